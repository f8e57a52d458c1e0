/*
 * Carries the first error number through write, sync, close and rename, so removing the temporary
 * file cannot change the reason reported.
 */
#include "engine/core/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ly {

namespace {
bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
} // namespace

bool replaceFile(const std::string& path, std::string_view bytes, std::string* why) {
    if (path.empty()) return fail(why, "no file name");
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(why, "not a plain file");
    std::string part = path + ".partXXXXXX";
    // The temporary name shares the target's directory because rename cannot cross file systems.
    // mkstemp creates the file readable by its owner only, hence the fchmod.
    int fd = ::mkstemp(part.data());
    if (fd < 0) return fail(why, std::strerror(errno));
    ::fchmod(fd, 0644);
    size_t done = 0;
    errno = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    // A write that returns 0 sets no errno, so a short result is then reported as EIO.
    int err = done == bytes.size() ? 0 : (errno ? errno : EIO);
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && std::rename(part.c_str(), path.c_str()) != 0) err = errno;
    if (!err) return true;
    std::remove(part.c_str());
    return fail(why, std::strerror(err));
}

} // namespace ly

#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace ly {
namespace {

struct Sink {
    std::FILE* file;
    bool failed = false;
};

void toFile(void* context, void* data, int size) {
    auto* s = static_cast<Sink*>(context);
    if (std::fwrite(data, 1, size_t(size), s->file) != size_t(size)) s->failed = true;
}

} // namespace

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    if (path.empty() || w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
    // Only ever a picture file: never a device or a folder of that name.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    // Written beside the target and renamed over it: a full disk leaves the old picture as it
    // was, and only the file made here is ever removed.
    std::string part = path + ".partXXXXXX";
    int fd = ::mkstemp(part.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    Sink sink{::fdopen(fd, "wb")};
    if (!sink.file) {
        ::close(fd);
        std::remove(part.c_str());
        return false;
    }
    int ok = stbi_write_png_to_func(&toFile, &sink, w, h, 4, rgba.data(), w * 4);
    bool flushed = std::fflush(sink.file) == 0 && ::fsync(::fileno(sink.file)) == 0;
    bool closed = std::fclose(sink.file) == 0;
    if (!ok || sink.failed || !flushed || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

bool writeScreenshot(Engine& engine, const std::string& path) {
    auto* m = engine.module<RenderModule>();
    if (!m || !engine.scene()) {
        engine.log("Screenshot failed: no renderer");
        return false;
    }
    return m->screenshot(*engine.scene(), path);
}

} // namespace ly

/*
 * Checks a web address, passes it to the running engine and starts a program with it as the one
 * argument. open() refuses a bad address before anything is recorded or started, then notes each
 * child's pid in children_; reap() drops the ended ones without waiting, so the list stands for
 * what still runs.
 */
#include "engine/services/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

extern char** environ;

namespace ly {

DesktopOpener::DesktopOpener(bool spawn, std::string program)
    : spawn_(spawn), program_(std::move(program)) {}

DesktopOpener::~DesktopOpener() { reap(); } // one still running is left to the system, never waited on

bool DesktopOpener::isWebAddress(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    std::string scheme = lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(sep + 3);
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false; // no host
    // Compared as unsigned char, so UTF-8 bytes from 0x80 up pass; as signed char they would be
    // negative and count as below the space.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\';
    });
}

bool DesktopOpener::open(std::string_view url) {
    Engine* e = Engine::current();
    std::string u(url);
    if (!isWebAddress(u)) {
        if (e) e->log("Refused to open \"" + u + "\": only http(s) addresses are opened");
        return false;
    }
    if (e) e->openURL(u);
    if (!spawn_) return true;
    // The argument vector takes writable, null-terminated strings, so both are copied.
    std::vector<char> arg0(program_.begin(), program_.end()), arg1(u.begin(), u.end());
    arg0.push_back('\0');
    arg1.push_back('\0');
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ) != 0) {
        if (e) e->log("Could not start " + program_ + " for " + u);
        return false;
    }
    children_.push_back(pid);
    return true;
}

size_t DesktopOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // WNOHANG gives 0 for a child still running, which keeps it in the list.
        return r == pid || r < 0; // ended, or not ours to wait for any more
    });
    return children_.size();
}

} // namespace ly

#pragma once
// Opens web addresses with the desktop's opener program, started directly with an argument
// vector (no shell), so an address can never become a command. Children are reaped as they
// end, checked once a frame.
#include <string>
#include <vector>
#include <sys/types.h>

#include "engine/core/Module.h"
#include "platform/AddressOpener.h"

namespace ly {

class DesktopOpener : public Module, public AddressOpener {
public:
    /// spawn false: addresses are checked and recorded but nothing is started (headless runs).
    explicit DesktopOpener(bool spawn, std::string program = "xdg-open");
    ~DesktopOpener() override;
    const char* name() const override { return "opener"; }
    bool open(std::string_view url) override;
    void pollEvents(Engine&) override { reap(); }
    /// Reaps the children that have ended; returns how many are still running.
    size_t reap();
    /// Is this an address the opener hands on: http or https, a host, no spaces or quotes?
    static bool isWebAddress(std::string_view url);

private:
    bool spawn_;
    std::string program_;
    std::vector<pid_t> children_;
};

} // namespace ly

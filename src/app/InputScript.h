#pragma once
/// A scripted player: events by frame, applied at the start of that frame's input phase.
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace ly {

class Engine;

class InputScript {
public:
    struct Event {
        int frame = 0;
        std::string verb;
        std::vector<std::string> args;
        int line = 0;
    };
    /// Parses a whole script; on a bad line returns false with "FILE:LINE: message".
    bool parse(const std::string& text, const std::string& fileLabel, std::string& error);
    /// Applies the events due at the engine's current frame.
    void apply(Engine& e);
    const std::vector<Event>& events() const { return events_; }

private:
    void run(Engine& e, const Event& ev);
    bool pointAt(Engine& e, const std::string& path, Vec2& out);
    std::vector<Event> events_;
    std::multimap<int, Event> later_; // second halves of tap and click
    size_t next_ = 0;
    Vec2 pointer_;
    bool pointerDown_ = false;
};

} // namespace ly

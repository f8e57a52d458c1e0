/*
 * Plays a text script of timed input into the engine. parse checks the lines and sorts the events
 * by frame; each call to apply passes those that are due to run, which feeds InputState or calls a
 * component method. tap and click put their second half into later_ for the next frame, and
 * pointer_ and pointerDown_ carry the finger from one event to the next. A malformed line stops
 * parse, while an element, component or method missing at run time is only logged.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "platform/Reflect.h"

namespace ly {

namespace {
// Splits on blanks; "double quoted" tokens may hold blanks. The rest of a call line is its text.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string t;
        // A quote counts only at the start of a token. Without a closing one, the rest of the line
        // is the token; i may then pass the end, which the loop condition handles.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            t = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            t = line.substr(i, end - i);
            i = end;
        }
        out.push_back(t);
    }
    return out;
}

// A finite number: "nan" or "inf" would poison every camera and axis that reads it.
bool isNumber(const std::string& s) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // run reads these values as floats, so 1e300 is refused although it fits a double.
    return !s.empty() && *end == '\0' && std::isfinite(d) &&
           std::fabs(d) <= double(std::numeric_limits<float>::max());
}

constexpr long kMaxFrame = std::numeric_limits<int>::max() - 1; // tap and click use the next frame

// The counts exclude the frame and the verb: call needs a path and Type.method, and what follows
// is its text.
struct VerbShape {
    const char* verb;
    size_t minArgs, maxArgs;
};
const VerbShape kVerbs[] = {{"down", 1, 1},    {"up", 1, 1},     {"tap", 1, 1},   {"press", 1, 1},
                            {"release", 1, 1}, {"click", 1, 1},  {"drag", 3, 3},  {"axis", 2, 2},
                            {"mouse", 2, 2},   {"wheel", 1, 1},  {"call", 2, 99}};
} // namespace

bool InputScript::parse(const std::string& text, const std::string& file, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    events_.clear();
    while (std::getline(in, line)) {
        ++n;
        // A line holding a quote is left whole, since its # may be part of the quoted text.
        if (auto hash = line.find('#'); hash != std::string::npos && line.find('"') == std::string::npos)
            line = line.substr(0, hash);
        auto t = tokens(line);
        if (t.empty()) continue;
        auto fail = [&](const std::string& m) {
            error = file + ":" + std::to_string(n) + ": " + m;
            return false;
        };
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so it is reset before
        // the call.
        errno = 0;
        long frame = std::strtol(t[0].c_str(), &end, 10);
        if (*end != '\0' || frame < 1) return fail("expected a frame number (1 or more), got \"" + t[0] + "\"");
        if (errno == ERANGE || frame > kMaxFrame)
            return fail("frame " + t[0] + " is beyond the last frame a run can reach");
        if (t.size() < 2) return fail("expected a verb after the frame number");
        const VerbShape* shape = nullptr;
        for (auto& v : kVerbs)
            if (t[1] == v.verb) shape = &v;
        if (!shape) return fail("unknown verb \"" + t[1] + "\"");
        Event ev{int(frame), t[1], {t.begin() + 2, t.end()}, n};
        if (ev.args.size() < shape->minArgs || ev.args.size() > shape->maxArgs)
            return fail("wrong number of arguments for " + ev.verb);
        // Keys are checked here, so run can pass on the result of keyFromName without a test.
        if (ev.verb == "down" || ev.verb == "up" || ev.verb == "tap")
            if (Input::keyFromName(ev.args[0]) == Key::Count || ev.args[0] == "None")
                return fail("unknown key \"" + ev.args[0] + "\"");
        if (ev.verb == "drag" && (!isNumber(ev.args[1]) || !isNumber(ev.args[2])))
            return fail("drag needs PATH DX DY");
        if ((ev.verb == "mouse" && (!isNumber(ev.args[0]) || !isNumber(ev.args[1]))) ||
            (ev.verb == "wheel" && !isNumber(ev.args[0])) ||
            (ev.verb == "axis" && !isNumber(ev.args[1])))
            return fail(ev.verb + " needs numbers");
        if (ev.verb == "call" && ev.args[1].find('.') == std::string::npos)
            return fail("call needs PATH Type.method [TEXT]");
        events_.push_back(std::move(ev));
    }
    // The sort is stable, so events of the same frame run in the order of the file.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    next_ = 0;
    return true;
}

bool InputScript::pointAt(Engine& e, const std::string& path, Vec2& out) {
    Node* n = e.scene() ? e.scene()->findPath(path) : nullptr;
    bool found = false;
    // Once a module has found the element, || keeps the others from being asked, so out holds the
    // first answer.
    if (n) e.forEachModule([&](Module& m) { found = found || m.elementCentre(*n, out); });
    if (found) return true;
    e.log("Input script: no on-screen element at " + path);
    return false;
}

void InputScript::run(Engine& e, const Event& ev) {
    InputState& in = e.input();
    const auto& a = ev.args;
    const long frame = e.time().frameCount;
    if (ev.verb == "down") in.keyDown(Input::keyFromName(a[0]));
    else if (ev.verb == "up") in.keyUp(Input::keyFromName(a[0]));
    else if (ev.verb == "tap") {
        in.keyDown(Input::keyFromName(a[0]));
        // A tap at frame 10 queues the release for frame 11, so the key is not pressed and
        // released within one frame.
        later_.insert({int(frame + 1), Event{int(frame + 1), "up", a, ev.line}});
    } else if (ev.verb == "press" || ev.verb == "click") {
        if (!pointAt(e, a[0], pointer_)) return;
        in.pointerDown(0, pointer_);
        pointerDown_ = true;
        if (ev.verb == "click") later_.insert({int(frame + 1), Event{int(frame + 1), "release", a, ev.line}});
    } else if (ev.verb == "release") {
        Vec2 p = pointer_;
        if (!pointerDown_ && !pointAt(e, a[0], p)) return;
        in.pointerUp(0, pointer_);
        pointerDown_ = false;
    } else if (ev.verb == "drag") {
        // A drag without a press first presses the element's centre. Later drags go on from
        // pointer_ and do not look up the path, so (10, 0) twice moves 20 in all; the finger stays
        // down until a release.
        if (!pointerDown_) {
            if (!pointAt(e, a[0], pointer_)) return;
            in.pointerDown(0, pointer_);
            pointerDown_ = true;
        }
        pointer_ += Vec2(std::strtof(a[1].c_str(), nullptr), std::strtof(a[2].c_str(), nullptr));
        in.pointerMove(0, pointer_);
    } else if (ev.verb == "axis") in.setVirtualAxis(a[0], std::strtof(a[1].c_str(), nullptr));
    else if (ev.verb == "mouse") in.mouseMove({std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr)});
    else if (ev.verb == "wheel") in.wheel(std::strtof(a[0].c_str(), nullptr));
    else if (ev.verb == "call") {
        Node* n = e.scene() ? e.scene()->findPath(a[0]) : nullptr;
        // Splits at the first dot, which parse made sure is there.
        std::string type = a[1].substr(0, a[1].find('.')), method = a[1].substr(a[1].find('.') + 1);
        std::string text;
        // Words are joined with one blank each, whatever stood between them in the script.
        for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
        Component* target = nullptr;
        for (size_t i = 0; n && i < n->componentCount() && !target; ++i)
            if (n->component(i)->typeName() == type) target = n->component(i);
        // m stays null if the node, the component or the method is missing, so one message covers
        // all three.
        const MethodInfo* m = target ? target->type()->findMethod(method) : nullptr;
        if (!m) {
            e.log("Input script: no " + a[1] + " on " + a[0]);
            return;
        }
        MethodArg arg;
        arg.kind = m->argKind;
        if ((m->argKind == MethodArg::Kind::Float || m->argKind == MethodArg::Kind::Int) && !isNumber(text)) {
            e.log("Input script: " + a[1] + " needs a number, got \"" + text + "\"");
            return;
        }
        arg.text = text;
        arg.flag = text == "true" || text == "1";
        // Clamped as a double, because converting a value beyond the range of int is undefined:
        // 1e12 becomes INT32_MAX, while 2.7 is cut to 2.
        arg.integer = int(std::clamp(std::strtod(text.c_str(), nullptr), double(INT32_MIN), double(INT32_MAX)));
        arg.number = std::strtof(text.c_str(), nullptr);
        m->call(target, arg);
    }
}

// Due entries of later_ go first: with taps of one key at frames 5 and 6, the release of the first
// comes before the second press.
void InputScript::apply(Engine& e) {
    const long frame = e.time().frameCount;
    for (auto it = later_.begin(); it != later_.end() && it->first <= frame;) {
        // Copied because erase destroys the entry. run may insert into later_, but only for the
        // frame after the current one, which this loop does not reach.
        Event ev = it->second;
        it = later_.erase(it);
        run(e, ev);
    }
    while (next_ < events_.size() && events_[next_].frame <= frame) run(e, events_[next_++]);
}

} // namespace ly

/*
 * Turns the argument list into a CommandLine in one pass, then checks the options against each
 * other. The first problem ends parsing with an empty result and a message in error. Number
 * options go through number or wholeNumber, so text such as "12x" or "nan" is refused before a
 * cast to int or float. Rules that join several options wait until the loop is over, which lets
 * those options come in any order.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ly {

const char* usageText() {
    return "usage:\n"
           "  liftyard                              the game in a window, from the main menu\n"
           "  liftyard --scene NAME                 start in a scene\n"
           "  liftyard --data DIR                   the game-data root (default: the shipped data/)\n"
           "  liftyard --data-dir DIR               where stored settings and the level profile live\n"
           "  liftyard --headless --frames N [--dt S] [--input FILE] [--dump FILE]\n"
           "           [--screenshot FILE[@FRAME]]  run without a window and sound\n"
           "  liftyard ... --debug-view             also draw the authoring aids (travel ends)\n"
           "  liftyard --bench-frames N [--headless] run N frames, print frame-time percentiles\n"
           "  liftyard --lint                       check every scene, prefab and config\n"
           "  liftyard --field-docs                 print every component's fields as Markdown\n"
           "  liftyard --help | --version\n";
}

namespace {
// A finite number written out in full ("nan" and "inf" are not numbers of frames or seconds).
bool number(const std::string& s, double& out) {
    // strtod leaves end at the first character it could not read, so "12x" fails on the x. An
    // empty string also leaves end at the terminator and needs its own test. out is written even
    // when the result is false.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
bool wholeNumber(const std::string& s, double lo, double& out) {
    // The upper bound keeps the callers' later cast to int in range.
    return number(s, out) && out >= lo && out <= std::numeric_limits<int>::max() && out == std::floor(out);
}
} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. The text is not looked at: "--scene --lint" gives a scene named "--lint".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        double d;
        if (a == "--scene") { if (!value(c.scene)) return {}; }
        else if (a == "--data") { if (!value(c.dataRoot)) return {}; }
        else if (a == "--data-dir") { if (!value(c.storeDir)) return {}; }
        else if (a == "--headless") c.headless = true;
        else if (a == "--frames") {
            if (!value(v)) return {};
            if (!wholeNumber(v, 0, d)) { error = "--frames needs a whole number"; return {}; }
            c.frames = int(d);
        } else if (a == "--dt") {
            if (!value(v)) return {};
            // A frame never counts more than 0.1 s of game time, so a longer one would be cut.
            if (!number(v, d) || !(d > 0 && d <= 0.1)) { error = "--dt needs seconds in (0, 0.1]"; return {}; }
            c.dt = float(d);
        } else if (a == "--bench-frames") {
            if (!value(v)) return {};
            // The range is tested before int(d), so the cast cannot overflow.
            if (!number(v, d) || d < 1 || d > 1e7 || d != int(d)) { error = "--bench-frames needs a whole number"; return {}; }
            c.benchFrames = int(d);
        } else if (a == "--input") { if (!value(c.inputFile)) return {}; }
        else if (a == "--dump") { if (!value(c.dumpFile)) return {}; }
        else if (a == "--screenshot") {
            if (!value(v)) return {};
            // The last @ splits file and frame: "shot.png@30" gives shot.png and 30. Without one,
            // at is npos and substr takes the whole value.
            auto at = v.rfind('@');
            c.screenshotFile = v.substr(0, at);
            if (c.screenshotFile.empty()) { error = "--screenshot needs a file name"; return {}; }
            if (at != std::string::npos) {
                if (!wholeNumber(v.substr(at + 1), 1, d)) {
                    error = "--screenshot FILE@FRAME needs a frame number";
                    return {};
                }
                c.screenshotFrame = int(d);
            }
        } else if (a == "--lint") c.lint = true;
        else if (a == "--debug-view") c.debugView = true;
        else if (a == "--field-docs") c.fieldDocs = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--version") c.version = true;
        else { error = "unknown option " + a; return {}; }
    }
    // --bench-frames also sets the run length, unless --frames gave one.
    if (c.benchFrames > 0 && c.frames < 0) c.frames = c.benchFrames;
    if (c.headless && c.frames < 0) { error = "--headless needs --frames N"; return {}; }
    // By now a benchmark run has frames >= 0 too, so the test of benchFrames is what lets it run
    // in a window.
    if (!c.headless && ((c.frames >= 0 && c.benchFrames < 0) || !c.inputFile.empty() || !c.dumpFile.empty() ||
                        !c.screenshotFile.empty())) {
        error = "--frames, --input, --dump and --screenshot go with --headless";
        return {};
    }
    // Without a chosen frame this compares -1, which is never greater than frames. With --frames
    // 10, @10 passes and @11 fails.
    if (c.screenshotFrame > c.frames) {
        error = "--screenshot frame " + std::to_string(c.screenshotFrame) + " is past the last frame (" +
                std::to_string(c.frames) + ")";
        return {};
    }
    return c;
}

} // namespace ly

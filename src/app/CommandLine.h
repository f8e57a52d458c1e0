#pragma once
/// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace ly {

struct CommandLine {
    std::string scene;      ///< --scene NAME (empty: the build list's first scene)
    std::string dataRoot;   ///< --data DIR (empty: the installed or source data/)
    std::string storeDir;   ///< --data-dir DIR
    bool headless = false;
    int frames = -1;
    float dt = 1.0f / 60.0f;
    std::string inputFile, dumpFile, screenshotFile;
    int screenshotFrame = -1; ///< -1: the last frame
    int benchFrames = -1;     ///< --bench-frames N: run N frames, print frame-time percentiles, exit
    bool lint = false, help = false, version = false, fieldDocs = false;
    bool debugView = false; ///< --debug-view: draw the authoring aids
};

/// Parses argv; on a problem returns nothing and sets error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* usageText();

} // namespace ly

#pragma once
/// Screenshots of the running game as PNG files.
#include <string>
#include <vector>

namespace ly {

class Engine;

/// Renders the engine's current frame offscreen (3D and on-screen UI) and writes it as a PNG.
/// Needs the render module; false (and a log line) when there is none or the file cannot be
/// written.
bool writeScreenshot(Engine& engine, const std::string& path);
/// Writes RGBA rows (top row first) as a PNG file.
bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba);

} // namespace ly

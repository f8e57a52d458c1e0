#pragma once
/// Scenes of the build list, quitting, outside addresses and the graphics-quality presets.
#include <string>
#include <string_view>
#include <vector>

namespace ly::SceneFlow {
/// Scene loads take effect after the current frame.
void load(int buildIndex);
void load(std::string_view name);
void reloadActive();
std::string activeName();
int activeIndex();
int sceneCount();
std::string nameAt(int buildIndex);
void quit();
bool quitRequested();
/// Opens an http(s) address in the system's browser; anything else is refused and logged.
void openURL(std::string_view url);
} // namespace ly::SceneFlow

namespace ly::Quality {
/// Names of the presets, lowest first.
const std::vector<std::string>& names();
int level();
void setLevel(int index);
} // namespace ly::Quality

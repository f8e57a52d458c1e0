#pragma once
/// The debug view: authoring aids (travel ends, markers) are drawn only while it is on. It is
/// off in normal play; the command line turns it on (--debug-view).

namespace ly::DebugView {
bool enabled();
void setEnabled(bool on);
} // namespace ly::DebugView

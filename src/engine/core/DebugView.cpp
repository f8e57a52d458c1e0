/*
 * Holds one debug view switch for the whole process, off at start.
 */
#include "platform/DebugView.h"

namespace ly::DebugView {

namespace {
bool on = false;
} // namespace

bool enabled() { return on; }
void setEnabled(bool value) { on = value; }

} // namespace ly::DebugView

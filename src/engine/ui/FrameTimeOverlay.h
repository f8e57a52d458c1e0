#pragma once
// The frame-time overlay, shown and hidden with F3: the mean and worst frame time of the last
// second at the top of the canvas. It lives outside the scene, so it changes nothing in play
// or in the run's dump (F3 is also a binding of the keyboard record and acts there as before).
#include <deque>

#include "engine/ui/UiModule.h"
#include "platform/Node.h"

namespace ly {

class Text;

class FrameTimeOverlay {
public:
    FrameTimeOverlay();
    /// Counts a frame's real time (seconds); toggles on a press of the key.
    void frame(float seconds, bool togglePressed);
    bool shown() const { return shown_; }
    /// Laid out for drawing, when shown.
    const std::vector<UiModule::Drawn>& drawList();
    /// The current readout ("16.7 ms  60 fps  worst 21.0 ms").
    std::string readout() const;

private:
    bool shown_ = false;
    std::deque<float> times_;  // the last second of frames
    float sinceUpdate_ = 0;
    Node node_{"FrameTimes"};
    Text* text_ = nullptr;
    std::vector<UiModule::Drawn> drawn_;
};

} // namespace ly

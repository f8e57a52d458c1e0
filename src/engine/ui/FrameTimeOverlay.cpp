/*
 * Collects frame times in a sliding window and shows their mean and worst in a text node of its
 * own. frame() feeds the window even while the overlay is hidden, so the figures are ready when it
 * appears, and drawList() lays the node out on demand.
 */
#include "engine/ui/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/ui/UiLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {
constexpr float kWindow = 1.0f;       // seconds of frames the readout covers
constexpr float kUpdateEvery = 0.25f; // seconds between readouts, so the figures can be read
} // namespace

FrameTimeOverlay::FrameTimeOverlay() {
    auto* r = node_.addComponent<UiRect>();
    // Top centre: the corners hold the game's own panels and buttons.
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
    r->position = {0, -6};
    r->size = {420, 28};
    text_ = node_.addComponent<Text>();
    text_->fontSize = 18;
    text_->font = "DejaVuSansMono";
    text_->alignment = Text::Alignment::MiddleCenter;
    text_->color = {255, 255, 160, 255};
    text_->shadow = {0, 0, 0, 220};
}

void FrameTimeOverlay::frame(float seconds, bool togglePressed) {
    if (togglePressed) shown_ = !shown_;
    times_.push_back(seconds);
    float total = std::accumulate(times_.begin(), times_.end(), 0.0f);
    // A frame is dropped only if the rest still fill the window: 0.3, 0.6 and 0.5 s lose the 0.3
    // (1.1 left) but keep the 0.6. One frame always stays.
    while (times_.size() > 1 && total - times_.front() >= kWindow) {
        total -= times_.front();
        times_.pop_front();
    }
    sinceUpdate_ += seconds;
    // The empty text makes the first frame produce a readout at once.
    if (sinceUpdate_ >= kUpdateEvery || text_->text.empty()) {
        sinceUpdate_ = 0;
        text_->text = readout();
    }
}

std::string FrameTimeOverlay::readout() const {
    if (times_.empty()) return "";
    float total = std::accumulate(times_.begin(), times_.end(), 0.0f);
    float mean = total / float(times_.size());
    float worst = *std::max_element(times_.begin(), times_.end());
    char buf[96];
    // A mean of 0.02 s reads as 20.0 ms and 50 fps; a zero mean shows 0 fps instead of dividing by
    // it.
    std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  worst %.1f ms", mean * 1000.0f,
                  mean > 0 ? 1.0f / mean : 0.0f, worst * 1000.0f);
    return buf;
}

const std::vector<UiModule::Drawn>& FrameTimeOverlay::drawList() {
    // The returned list is reused, so its contents last until the next call.
    drawn_.clear();
    if (!shown_) return drawn_;
    UiLayout::layOut(*node_.getComponent<UiRect>(), false);
    drawn_.emplace_back(text_, node_.getComponent<UiRect>(), 1.0f);
    return drawn_;
}

} // namespace ly

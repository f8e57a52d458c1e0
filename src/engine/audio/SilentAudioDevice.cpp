#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"

namespace ly {

namespace {
// Playback runs pitch times as fast as the clock; a pitch of 0 or below holds it.
float rate(const AudioSource& s) { return std::max(s.pitch, 0.0f); }
} // namespace

void SilentAudioDevice::advanceClip(AudioSource& s, float dt) {
    if (!s.playing_) return;
    const float length = s.clip ? s.clip->length() : 0.0f;
    if (length <= 0) {
        s.playing_ = false;
        s.time_ = 0;
        return;
    }
    s.time_ += dt * rate(s);
    if (s.time_ < length) return;
    if (s.loop) {
        s.time_ = std::fmod(s.time_, length);
    } else {
        s.playing_ = false;
        s.time_ = 0;
    }
}

void SilentAudioDevice::advance(AudioSource& s, float dt) {
    if (s.paused_) return;
    advanceClip(s, dt);
    for (auto& shot : s.oneShots_) shot.time += dt * rate(s);
    std::erase_if(s.oneShots_, [](const AudioSource::OneShot& shot) {
        return shot.time >= shot.clip->length();
    });
    s.oneShotsPlaying_ = int(s.oneShots_.size());
}

} // namespace ly

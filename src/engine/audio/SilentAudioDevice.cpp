/*
 * Moves a source's playback state on by clock time without making a sound. advance() leaves a
 * paused source alone; otherwise it steps the clip through advanceClip(), ages the one-shots and
 * drops the finished ones. Both work on the source's own state through BackendAccess, so the
 * device keeps none itself.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BackendAccess.h"
#include "platform/AudioSource.h"

namespace ly {

namespace {
// Playback runs pitch times as fast as the clock; a pitch of 0 or below holds it.
float rate(const AudioSource& s) { return std::max(s.pitch, 0.0f); }
} // namespace

void SilentAudioDevice::advanceClip(AudioSource& s, float dt) {
    bool& playing = BackendAccess::playing(s);
    float& time = BackendAccess::time(s);
    if (!playing) return;
    const float length = s.clip ? s.clip->length() : 0.0f;
    if (length <= 0) {
        playing = false;
        time = 0;
        return;
    }
    time += dt * rate(s);
    if (time < length) return;
    if (s.loop) {
        // The overshoot is kept: a 2 s clip at 1.9 s stepped by 0.3 s reaches 2.2 and goes on from
        // 0.2.
        time = std::fmod(time, length);
    } else {
        playing = false;
        time = 0;
    }
}

void SilentAudioDevice::advance(AudioSource& s, float dt) {
    if (BackendAccess::paused(s)) return;
    advanceClip(s, dt);
    auto& shots = BackendAccess::oneShots(s);
    for (auto& shot : shots) shot.time += dt * rate(s);
    std::erase_if(shots, [](const AudioSource::OneShot& shot) { return shot.time >= shot.clip->length(); });
    BackendAccess::oneShotsPlaying(s) = int(shots.size());
}

} // namespace ly

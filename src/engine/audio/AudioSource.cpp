/*
 * Keeps what a sound source asks for: its clip's play state and position, and a list of one-shots.
 * Nothing is sounded here; the methods only change state, which the audio device reads and brings
 * up to date each frame.
 */
#include "platform/AudioSource.h"

#include "platform/Reflect.h"

namespace ly {

void AudioSource::registerType(TypeRegistry& r) {
    LY_TYPE(r, AudioSource)
        LY_FIELDS(clip, playOnAwake, loop, pitch, volume, mute)
        LY_ENUM(group, {"effects", "music"})
        LY_FIELDS(spatialBlend, minDistance, maxDistance)
        .state("isPlaying", &AudioSource::playing_)
        .state("paused", &AudioSource::paused_)
        .state("time", &AudioSource::time_)
        .state("oneShots", &AudioSource::oneShotsPlaying_)
        LY_METHODS(play, stop, pause, unPause)
        .validate([](AudioSource& s, std::vector<FieldProblem>& out) {
            if (s.minDistance <= 0) out.push_back({"minDistance", "must be above 0"});
            if (s.maxDistance < s.minDistance)
                out.push_back({"maxDistance", "must not be below minDistance"});
        });
}

// Like a real mixer, a source that is switched off or on an inactive node plays nothing.
void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    // The new count tells the device to start over even if the clip was already playing, when
    // playing_ shows no change.
    ++playGeneration_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    resumeClip_ = false;
    time_ = 0;
    oneShots_.clear();
    oneShotsPlaying_ = 0;
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    // Remembers whether the clip was running, so unPause does not start one that had stopped. The
    // early return above keeps a second pause from overwriting this with false.
    resumeClip_ = playing_;
    playing_ = false;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = resumeClip_;
}

void AudioSource::playOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // The id ties this shot to its voice in the device, as the same clip may be in the list
    // several times.
    oneShots_.push_back({oneShot, volumeScale, 0, nextOneShotId_++});
    oneShotsPlaying_ = int(oneShots_.size());
}

void AudioSource::setClip(const Asset<AudioClip>& c) {
    clip = c;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A source that goes inactive falls silent; enabling it again starts afresh.
void AudioSource::onDisable() { stop(); }

} // namespace ly

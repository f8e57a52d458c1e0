#include "platform/AudioSource.h"

#include "platform/Reflect.h"

namespace ly {

void AudioSource::registerType(TypeRegistry& r) {
    r.add<AudioSource>("AudioSource")
        .asset("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("pitch", &AudioSource::pitch)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .enumeration("group", &AudioSource::group, {"effects", "music"})
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .state("isPlaying", &AudioSource::playing_)
        .state("paused", &AudioSource::paused_)
        .state("time", &AudioSource::time_)
        .state("oneShots", &AudioSource::oneShotsPlaying_)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause)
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

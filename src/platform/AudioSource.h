#pragma once
/// A sound source on a node: one clip that plays, loops, pauses and stops, plus one-shots of
/// any clip that overlap it. Pitch scales speed and frequency together (2 = twice as fast, an
/// octave up). Sources are heard from the rendering camera; without a sound card, and in
/// headless runs, a silent device keeps the same state (playing, time, loop, one-shots that end
/// after their length at the pitch).
///
///   { "type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": true,
///     "playOnAwake": true, "pitch": 1, "volume": 0.8, "group": "effects",
///     "spatialBlend": 1, "minDistance": 3, "maxDistance": 80 }
#include <vector>

#include "platform/Asset.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace ly {

struct BackendAccess;
class TypeRegistry;

/// The mix group a source plays in; the settings can mute each group.
enum class AudioGroup : int { Effects = 0, Music = 1 };

class AudioSource : public Component {
public:
    Asset<AudioClip> clip;     ///< what play() plays
    bool playOnAwake = false;  ///< play each time the source becomes active and enabled
    bool loop = false;         ///< the clip repeats until stopped
    float pitch = 1;           ///< playback rate; 1 = as recorded (read back as set)
    float volume = 1;          ///< 0..1
    bool mute = false;         ///< silent but still playing
    AudioGroup group = AudioGroup::Effects;
    float spatialBlend = 0;    ///< 0 = heard as is (2D), 1 = placed at the node (3D)
    float minDistance = 1;     ///< metres: full volume up to here
    float maxDistance = 500;   ///< metres: no further fall-off beyond here

    /// Plays the clip from its start (restarts it when already playing). Nothing without a
    /// clip or while the source is disabled or its node inactive.
    void play();
    /// Stops the clip and every one-shot of this source.
    void stop();
    /// Holds the clip and the one-shots where they are; unPause() carries on, play() restarts.
    void pause();
    void unPause();
    /// The clip is playing (false while paused or stopped; one-shots do not count).
    bool isPlaying() const { return playing_; }
    /// Plays a clip once over whatever the source plays, at volume × volumeScale and the
    /// source's pitch; stop() ends it. A null clip plays nothing, as does a disabled source.
    void playOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
    /// Changes the clip; a playing source stops (as a fresh source would be).
    void setClip(const Asset<AudioClip>& c);

    /// Seconds into the clip (0..length; it moves pitch times as fast as the clock).
    float time() const { return time_; }
    /// One-shots still sounding.
    int oneShotCount() const { return int(oneShots_.size()); }
    bool isPaused() const { return paused_; }

    static void registerType(TypeRegistry& r);

    void onEnable() override;
    void onDisable() override;

    struct OneShot {
        Asset<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;   ///< seconds into the one-shot's clip
        unsigned id = 0;  ///< unique per source, so the device can tell its voices apart
    };

private:
    // The audio engine advances this state (silent device) or mirrors the sound card into it.
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    bool playing_ = false;
    bool paused_ = false;
    bool resumeClip_ = false; // the clip was playing when the source was paused
    float time_ = 0;
    unsigned playGeneration_ = 0;
    unsigned nextOneShotId_ = 1;
    int oneShotsPlaying_ = 0; // mirrors oneShots_.size() for the dump
    std::vector<OneShot> oneShots_;
};

} // namespace ly

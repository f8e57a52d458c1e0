#pragma once
/// The sound card through OpenAL Soft: each source gets a voice for its clip and one per
/// one-shot; the card's state (playing, position in the clip, clip ended) is read back into
/// the source every frame. A loopback device mixes into memory instead, for tests.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "platform/Object.h"

namespace ly {

class AudioClip;

class OpenAlAudioDevice : public AudioDevice {
public:
    /// The system's default output; nullptr with the reason when there is none.
    static std::unique_ptr<OpenAlAudioDevice> openDefault(std::string& error);
    /// Mixes into memory, stereo float at the given rate, only when render() asks.
    static std::unique_ptr<OpenAlAudioDevice> openLoopback(int sampleRate, std::string& error);
    ~OpenAlAudioDevice() override;

    std::string name() const override { return name_; }
    void setListener(Vec3 position, Vec3 forward, Vec3 up) override;
    void update(AudioSource& source, const SourceMix& mix, float dt) override;
    void endFrame() override;
    void stopAll() override;

    /// Loopback only: mixes the next `frames` frames into out (interleaved left, right).
    void render(float* out, int frames);
    /// Voices in use (clip voices plus one-shot voices).
    size_t voiceCount() const;

private:
    struct ShotVoice {
        unsigned id = 0;     // the one-shot it plays
        unsigned source = 0; // 0: the card had no voice left; its time runs silently
    };
    struct Voices {
        RefBase owner;
        unsigned clip = 0;
        unsigned generation = 0;
        std::vector<ShotVoice> shots;
        bool seen = false;
    };
    struct Buffer {
        std::weak_ptr<void> clip;
        unsigned id = 0;
    };

    OpenAlAudioDevice(void* device, void* context, std::string name);
    void makeCurrent() const;
    unsigned newVoice();
    unsigned bufferFor(const std::shared_ptr<void>& clipData);
    void updateClip(AudioSource& s, Voices& v, const SourceMix& mix, float dt);
    void updateShots(AudioSource& s, Voices& v, const SourceMix& mix, float dt);
    void release(Voices& v);
    void dropUnusedBuffers();

    void* device_;  // ALCdevice
    void* context_; // ALCcontext
    std::string name_;
    std::unordered_map<uint64_t, Voices> voices_; // by source serial
    std::unordered_map<const void*, Buffer> buffers_;
};

} // namespace ly

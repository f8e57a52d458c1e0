#pragma once
/// The audio phase of the frame: the listener follows the rendering camera, every sound source
/// is mixed (volume, mute, its group's mute, placement) and handed to the device, which plays it
/// or, when silent, keeps its state.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Module.h"
#include "platform/AudioSource.h"
#include "platform/Node.h"

namespace ly {

class AudioModule : public Module {
public:
    explicit AudioModule(std::unique_ptr<AudioDevice> device);
    const char* name() const override { return "audio"; }
    void audio(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void dump(Scene& scene, nlohmann::ordered_json& out) override;

    /// A muted group keeps playing at zero volume. Mutes hold across scenes.
    void setGroupMuted(AudioGroup group, bool muted);
    bool groupMuted(AudioGroup group) const;

    AudioDevice& device() { return *device_; }
    /// The node heard from in the last audio phase (nullptr: none, heard from the origin).
    Node* listener() const { return listener_.get(); }

private:
    Node* findListener(Scene& scene) const;
    SourceMix mixFor(const AudioSource& s, Vec3 listenerPos) const;

    std::unique_ptr<AudioDevice> device_;
    bool muted_[2] = {false, false};
    Ref<Node> listener_;
};

} // namespace ly

#include "engine/audio/AudioModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "platform/Camera.h"

namespace ly {

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

void AudioModule::setGroupMuted(AudioGroup group, bool muted) { muted_[int(group) & 1] = muted; }

bool AudioModule::groupMuted(AudioGroup group) const { return muted_[int(group) & 1]; }

// The rendering camera; scenes without one may tag a node "MainCamera".
Node* AudioModule::findListener(Scene& scene) const {
    if (Camera* cam = Camera::main()) return &cam->node();
    Node* tagged = scene.findWithTag("MainCamera");
    return tagged && tagged->activeInHierarchy() ? tagged : nullptr;
}

SourceMix AudioModule::mixFor(const AudioSource& s, Vec3 listenerPos) const {
    SourceMix mix;
    mix.gain = (s.mute || groupMuted(s.group)) ? 0.0f : s.volume;
    if (s.spatialBlend > 0) {
        // OpenAL knows only placed or not; a partial blend pulls the sound toward the ears.
        mix.position = lerp(listenerPos, s.node().position(), s.spatialBlend);
        mix.headRelative = false;
    }
    return mix;
}

void AudioModule::audio(Scene& scene) {
    Node* ear = findListener(scene);
    listener_ = ear;
    const Vec3 earPos = ear ? ear->position() : Vec3{};
    if (ear) device_->setListener(earPos, ear->forward(), ear->up());
    else device_->setListener({}, Vec3::forward(), Vec3::up());
    // Sound runs on the clock, not game time: a frozen game (pause, game over) still hears its
    // music and the end of its sounds, as on the sound card.
    const float dt = scene.engine().time().unscaledDeltaTime;
    for (AudioSource* s : scene.componentsOf<AudioSource>()) device_->update(*s, mixFor(*s, earPos), dt);
    device_->endFrame();
}

void AudioModule::sceneUnloading(Scene&) {
    device_->stopAll();
    listener_ = nullptr;
}

void AudioModule::dump(Scene&, nlohmann::ordered_json& out) {
    Node* ear = listener_.get();
    out["audio"] = {{"device", device_->name()},
                    {"listener", ear ? nlohmann::ordered_json(ear->path()) : nlohmann::ordered_json()},
                    {"effectsMuted", groupMuted(AudioGroup::Effects)},
                    {"musicMuted", groupMuted(AudioGroup::Music)}};
}

} // namespace ly

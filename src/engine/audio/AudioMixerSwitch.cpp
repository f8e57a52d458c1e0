/*
 * Carries two settings toggles over to the mixer's group mutes, inverted because on means heard;
 * an unset toggle leaves its group alone.
 */
#include "platform/AudioMixerSwitch.h"

#include "platform/AudioMixer.h"
#include "platform/Reflect.h"
#include "platform/ui/Toggle.h"

namespace ly {

void AudioMixerSwitch::registerType(TypeRegistry& r) {
    LY_TYPE(r, AudioMixerSwitch)
        LY_FIELDS(soundToggle, musicToggle);
}

void AudioMixerSwitch::apply() const {
    if (Toggle* t = soundToggle.get()) Audio::setEffectsMuted(!t->isOn);
    if (Toggle* t = musicToggle.get()) Audio::setMusicMuted(!t->isOn);
}

} // namespace ly

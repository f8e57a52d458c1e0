#include "platform/AudioMixerSwitch.h"

#include "platform/AudioMixer.h"
#include "platform/Reflect.h"
#include "platform/ui/Toggle.h"

namespace ly {

void AudioMixerSwitch::registerType(TypeRegistry& r) {
    r.add<AudioMixerSwitch>("AudioMixerSwitch")
        .ref("soundToggle", &AudioMixerSwitch::soundToggle)
        .ref("musicToggle", &AudioMixerSwitch::musicToggle);
}

void AudioMixerSwitch::apply() const {
    if (Toggle* t = soundToggle.get()) Audio::setEffectsMuted(!t->isOn);
    if (Toggle* t = musicToggle.get()) Audio::setMusicMuted(!t->isOn);
}

} // namespace ly

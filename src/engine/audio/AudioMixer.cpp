// The settings' switches for the two mix groups, kept by the running engine's audio module.
#include "platform/AudioMixer.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace ly::Audio {

namespace {
AudioModule* mixer() {
    Engine* e = Engine::current();
    return e ? e->module<AudioModule>() : nullptr;
}
void setMuted(AudioGroup g, bool muted) {
    if (AudioModule* m = mixer()) m->setGroupMuted(g, muted);
}
bool muted(AudioGroup g) {
    AudioModule* m = mixer();
    return m && m->groupMuted(g);
}
} // namespace

void setEffectsMuted(bool m) { setMuted(AudioGroup::Effects, m); }
void setMusicMuted(bool m) { setMuted(AudioGroup::Music, m); }
bool effectsMuted() { return muted(AudioGroup::Effects); }
bool musicMuted() { return muted(AudioGroup::Music); }

} // namespace ly::Audio

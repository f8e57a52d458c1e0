#pragma once
/// Ties the settings panel's sound and music toggles to the mix: while a toggle is off its group
/// is muted. The mix follows the toggles' positions every frame, so it is right however and
/// whenever the panel sets them (restored from the stored settings, clicked, or set in data).
///   { "type": "AudioMixerSwitch", "soundToggle": "Settings/chkSound",
///     "musicToggle": "Settings/chkMusic" }
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Toggle;
class TypeRegistry;

class AudioMixerSwitch : public Component {
public:
    Ref<Toggle> soundToggle; ///< off mutes the effects group (optional)
    Ref<Toggle> musicToggle; ///< off mutes the music group (optional)

    static void registerType(TypeRegistry& r);
    void onFirstFrame() override { apply(); }
    void onAfterFrame() override { apply(); }

private:
    void apply() const;
};

} // namespace ly

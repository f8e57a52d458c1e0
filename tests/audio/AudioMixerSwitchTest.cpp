// The settings toggles mute the mix groups through the scene's mixer switch.
#include <gtest/gtest.h>

#include "platform/AudioMixer.h"
#include "platform/ui/Toggle.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

TEST(AudioMixerSwitch, GroupsFollowTheirToggles) {
    HeadlessGame game;
    game.load(R"({ "objects": [
        { "name": "Sound", "components": [ { "type": "Toggle", "isOn": false } ] },
        { "name": "Music", "components": [ { "type": "Toggle", "isOn": true } ] },
        { "name": "Mixer", "components": [ { "type": "AudioMixerSwitch",
            "soundToggle": "/Sound", "musicToggle": "/Music" } ] } ] })");
    game.frames(1);
    EXPECT_TRUE(Audio::effectsMuted());  // a toggle that comes up off mutes at once
    EXPECT_FALSE(Audio::musicMuted());

    game.get<Toggle>("/Sound")->setIsOn(true);
    game.get<Toggle>("/Music")->setIsOn(false);
    game.frames(1);
    EXPECT_FALSE(Audio::effectsMuted());
    EXPECT_TRUE(Audio::musicMuted());

    // A scene without toggles leaves the mix as the last settings made it.
    game.load(R"({ "objects": [ { "name": "Mixer", "components": [ { "type": "AudioMixerSwitch" } ] } ] })");
    game.frames(2);
    EXPECT_FALSE(Audio::effectsMuted());
    EXPECT_TRUE(Audio::musicMuted());
}

} // namespace
} // namespace ly::test

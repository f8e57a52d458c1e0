// A gamepad on SDL's virtual joystick (no hardware): plugged in while the game runs, its sticks
// drive and, with the layer button held, work the crane through the keys of the bindings record.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "crane/CraneFixture.h"
#include "engine/window/GamepadModule.h"

using namespace ly;
using namespace ly::test;

namespace {
// A virtual pad with every standard button and axis, so SDL maps it as a game controller.
struct VirtualPad {
    VirtualPad() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&d);
        joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        joystick = nullptr;
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down); }
    void axis(SDL_GameControllerAxis a, float v) { SDL_JoystickSetVirtualAxis(joystick, a, Sint16(v * 32767)); }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

struct PadRig : CraneRig {
    PadRig() {
        auto m = std::make_unique<GamepadModule>();
        pads = m.get();
        game.engine().addModule(std::move(m));
        game.engine().module<GamepadModule>()->sceneLoaded(*game.engine().scene());
        releaseHookByKey();
    }
    GamepadModule* pads = nullptr;
};
} // namespace

TEST(Gamepad, SticksWorkTheCraneWhileTheLayerButtonIsHeldAndDriveOtherwise) {
    PadRig rig;
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    rig.step();
    ASSERT_EQ(rig.pads->connected(), 1u); // plugged in after the game started

    // Driving layer: the left stick steers, the right trigger is throttle; the crane stays put.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    float slew0 = rig.slew();
    rig.step(2);
    EXPECT_NEAR(Input::axis("Horizontal"), -0.8f, 0.01f);
    EXPECT_NEAR(Input::axis("Vertical"), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(rig.slew(), slew0);

    // Crane layer: the same stick slews by the record's key, the right stick luffs and
    // telescopes (a chord: the pad holds the action key and its enable key).
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    rig.step(3);
    EXPECT_TRUE(Input::held(rig.keys()->rotationCraneLeft));
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 0.0f); // no driving in crane work
    EXPECT_NE(rig.slew(), slew0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    float s3 = rig.section(3);
    rig.step(3);
    EXPECT_TRUE(Input::held(rig.keys()->arrowBack_B) && Input::held(rig.keys()->arrow_AB));
    EXPECT_NE(rig.section(3), s3);

    // A rebound key is the one the pad holds; pulling the pad out lets every key go.
    rig.keys()->arrowBack_B = Key::F9;
    rig.step();
    EXPECT_TRUE(Input::held(Key::F9));
    EXPECT_FALSE(Input::held(Key::O));
    pad.unplug();
    rig.step();
    EXPECT_TRUE(Input::released(Key::F9));
    rig.step();
    EXPECT_EQ(rig.pads->connected(), 0u);
    EXPECT_FALSE(Input::held(Key::F9) || Input::held(Key::Z));
}

TEST(Gamepad, TheLayoutNamesWhatItCannotRead) {
    GamepadLayout shipped;
    std::string error;
    EXPECT_TRUE(shipped.load(std::string(LIFTYARD_SOURCE_DATA) + "/config/gamepad.json", error)) << error;
    EXPECT_EQ(GamepadLayout::control("RightY+").direction, 1);
    EXPECT_TRUE(GamepadLayout::control("LeftTrigger").isAxis);
    std::string bad = testing::TempDir() + "pad.json";
    std::ofstream(bad) << R"({"layerButton": "LeftX", "driving": [{"control": "A"}],
                            "crane": [{"control": "Turbo", "bindings": ["arrowUp"]}]})";
    GamepadLayout broken;
    EXPECT_FALSE(broken.load(bad, error));
    EXPECT_NE(error.find("layerButton: expected a button"), std::string::npos) << error;
    EXPECT_NE(error.find("driving[0]: give either an axis or bindings"), std::string::npos) << error;
    EXPECT_NE(error.find("crane[0]: unknown control \"Turbo\""), std::string::npos) << error;
}

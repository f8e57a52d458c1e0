/*
 * Builds a complete crane scene as JSON and wraps it in a running headless game. Components find
 * one another by absolute node paths, so the node names and nesting built in craneRig have to
 * match the path strings given to the controller and the panel. CraneRig loads the scene and
 * passes one frame; a test then presses keys, steps frames and reads the outcome from node
 * transforms or, through fieldOf, from the components' registered fields.
 */
#pragma once
// A small crane rig for the crane tests: bindings, a panel with real UI texts and images, a crane
// controller with four sections, four outriggers, cables, and (when asked) a hook on real physics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "crane/CraneController.h"
#include "crane/InfoPanelCrane.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "support/Headless.h"

namespace ly::test {

using nlohmann::json;

/// A field of a component by its registered name (run-time state included).
template <class T> T& fieldOf(Component* c, const char* name) {
    // The name must be registered and T must be the member's exact type, because the address comes
    // back untyped and the cast cannot check it.
    const FieldInfo* f = c->type()->findField(name);
    EXPECT_NE(f, nullptr) << name;
    return *static_cast<T*>(f->addr(c));
}

inline json uiNode(const std::string& name, const json& comp) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object.
    // json::array is spelled out so that the component list stays an array.
    return {{"name", name}, {"components", json::array({{{"type", "UiRect"}}, comp})}};
}

/// The rig's scene. withHook adds a boom head body, a hook body and a power controller.
inline json craneRig(bool withHook = false) {
    // Each path here needs a child of that name under Panel, which the loops below create.
    json panel = {
        {"type", "InfoPanelCrane"}, {"panelCraneIm", "/Panel/Im"}, {"panelCraneRot", "/Panel/Rot"},
        {"panelArrowPos1", "/Panel/Pos1"}, {"panelArrowPos2", "/Panel/Pos2"}, {"panelCraneImage", "/Panel/Icon1"},
        {"panelCraneBot", "/Panel/Icon2"}, {"rotZ", 0}, {"speesRotation", 10},
        {"textRotation", "/Panel/TextRot"}, {"textPosition1", "/Panel/TextPos1"}, {"meterArrowPos1", 0},
        {"arrowPos1", 113.6892}, {"speesArrowPos1", 20}, {"textPosition2", "/Panel/TextPos2"},
        {"meterArrowPos2", 0}, {"arrowPos2", 23.9}, {"speesArrowPos2", 20},
        {"textStartCrane", "/Panel/TextStart"}};
    // Images and texts are separate groups because the panel's fields refer to different component
    // types. The number texts start at "0" and the start text at "P".
    json panelKids = json::array();
    for (const char* n : {"Im", "Rot", "Pos1", "Pos2", "Icon1", "Icon2"})
        panelKids.push_back(uiNode(n, {{"type", "Image"}}));
    for (const char* n : {"TextRot", "TextPos1", "TextPos2"})
        panelKids.push_back(uiNode(n, {{"type", "Text"}, {"text", "0"}}));
    panelKids.push_back(uiNode("TextStart", {{"type", "Text"}, {"text", "P"}}));

    // arrowFor lists the sections in order, so its index i matches node Si and the forArrow_i and
    // backArrow_i values set below. The object is copied into craneNode later, so it has to be
    // complete by then.
    json crane = {
        {"type", "CraneController"}, {"keyControllerScript", "/Keys"},
        {"InfoPanelCraneScript", "/Panel"}, {"carControllerCraneScript", "/Crane"},
        {"rotationCrane", "/Crane/Super"}, {"speedRotationCrane", 30}, {"arrow0", "/Crane/Super/Pivot"},
        {"minValueArrow0", -20}, {"maxValueArrow0", 20}, {"speedArrow0", 10},
        {"pisA", "/Crane/Super/PisA"}, {"pisB", "/Crane/Super/Pivot/PisB"},
        {"arrowFor", {"/Crane/Super/Pivot/S0", "/Crane/Super/Pivot/S1", "/Crane/Super/Pivot/S2", "/Crane/Super/Pivot/S3"}},
        {"speedArrowFor", 1}, {"limitHook", 1}, {"speedHoock", 3}, {"speedRack", 1},
        {"speedSupport", 1}, {"onOffCrane_Bool", true},
        {"cableArrow1", "/Crane/Cables/C0"}, {"cableHook1", "/Crane/Cables/C1"}, {"cableHook2", "/Crane/Cables/C2"},
        {"cableHook3", "/Crane/Cables/C3"}, {"cableHook4", "/Crane/Cables/C4"},
        {"pointCable_1A", "/Crane/Super/P1"}, {"pointCable_2A", "/Crane/Super/Pivot/P2"}};
    // Every section has a different travel, so a test notices when two are mixed up. The values
    // are exact in binary, which keeps sums such as 2 + 1 + 3 + 0.5 = 6.5 free of rounding.
    const float travel[4] = {2, 1, 3, 0.5f};
    for (int i = 0; i < 4; ++i) {
        crane["forArrow_" + std::to_string(i)] = {0, 0, 0};
        // Section 2, for example, runs from z 0 to z 3. The starting z of 0.25 lies inside each
        // range, even the shortest one of 0 to 0.5.
        crane["backArrow_" + std::to_string(i)] = {0, 0, travel[i]};
    }
    // All eight hook cable points share two nodes, P2 for the first group and P1 for the second,
    // as the rig needs valid references but no realistic spread.
    for (const char* l : {"A", "B", "C", "D"}) {
        crane[std::string("pointHook1") + l] = "/Crane/Super/Pivot/P2";
        crane[std::string("pointHook2") + l] = "/Crane/Super/P1";
    }
    json outriggers = json::array();
    // The corner code completes field names and paths alike: FL gives rackFL with the path
    // /Crane/Out/BeamFL/RackFL.
    for (const char* c : {"FL", "FR", "BL", "BR"}) {
        std::string s = c;
        crane["rack" + s] = "/Crane/Out/Beam" + s + "/Rack" + s;
        crane["uPRack" + s] = {0, -1, 0};
        crane["downRack" + s] = {0, 0, 0};
        crane["support" + s] = "/Crane/Out/Beam" + s;
        crane["forSupport" + s] = {2, 0, 0};
        crane["backSupport" + s] = {0, 0, 0};
        // The beam starts at x 1, halfway between 0 and 2, and the rack at y -0.5, halfway between
        // -1 and 0. Both can therefore move either way from the start.
        outriggers.push_back({{"name", "Beam" + s}, {"position", {1, 0, 0}},
                              {"children", json::array({{{"name", "Rack" + s}, {"position", {0, -0.5, 0}}}})}});
    }
    // The sections are siblings under Pivot, not nested in one another, so the local z of one does
    // not include the travel of the others.
    json sections = json::array({{{"name", "S0"}, {"position", {0, 0, 0.25}}},
                                 {{"name", "S1"}, {"position", {0, 0, 0.25}}},
                                 {{"name", "S2"}, {"position", {0, 0, 0.25}}},
                                 {{"name", "S3"}, {"position", {0, 0, 0.25}}}, {{"name", "PisB"}, {"position", {0, 1, 3}}},
                                 {{"name", "P2"}, {"position", {0, 0, 5}}}});
    // C0 is the boom cable and C1 to C4 are the hook cables, matching the cable paths in the
    // controller.
    json cables = json::array();
    for (int i = 0; i < 5; ++i)
        cables.push_back({{"name", "C" + std::to_string(i)},
                          {"components", json::array({{{"type", "LineRenderer"}}})}});
    // The controller comes third in the component list, and the hook part below finds it by that
    // index. The car controller starts disabled.
    json craneNode = {
        {"name", "Crane"},
        {"components", json::array({{{"type", "AudioSource"}, {"pitch", 1}},
                                     {{"type", "CarControllerCrane"}, {"enabled", false},
                                      {"audioSourceCar", "/Crane"}},
                                     crane})},
        {"children", json::array({
             {{"name", "Super"},
              {"children", json::array({{{"name", "Pivot"}, {"position", {0, 2, 0}},
                                         {"children", sections}},
                                        {{"name", "PisA"}, {"position", {0, 0.5, 1}}},
                                        {{"name", "P1"}, {"position", {0, 1, -1}}}})}},
             {{"name", "Out"}, {"children", outriggers}},
             {{"name", "Cables"}, {"children", cables}}})}};
    // The order counts: the crane has to stay at index 2 for the hook part below.
    json objects = json::array({{{"name", "Keys"}, {"components", json::array({{{"type", "KeyController"}}})}},
                                {{"name", "Panel"},
                                 {"components", json::array({{{"type", "UiRect"}}, panel})},
                                 {"children", panelKids}},
                                craneNode});
    if (withHook) {
        // Edits the controller inside objects, because the earlier variable crane was copied and
        // changing it now would have no effect.
        auto& c = objects[2]["components"][2];
        c["oNOFFTruckCraneScripr"] = "/Power";
        c["arrowToHook"] = "/Crane/Super/Pivot/Head";
        c["hook"] = "/Crane/Super/Pivot/Head/Hook";
        c["hookCraneScript"] = "/Crane/Super/Pivot/Head/Hook";
        c["onHookPoint"] = "/Crane/Super/Pivot/Head/Stow";
        c["dopCable"] = "/Crane/Super/Pivot/Head/Dop";
        // Head sits where P2 does, at z 5 under Pivot. Hook starts at the same offset as Stow, one
        // unit below Head, so it begins in its stowed place. Both bodies are kinematic and do not
        // fall when the scene starts.
        json head = {
            {"name", "Head"}, {"position", {0, 0, 5}},
            {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 50}},
                                        {{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}})},
            {"children", json::array({
                 {{"name", "Stow"}, {"position", {0, -1, 0}}},
                 {{"name", "Dop"}},
                 {{"name", "Hook"}, {"tag", "Hook"}, {"position", {0, -1, 0}},
                  {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 100}},
                                              {{"type", "BoxCollider"}, {"size", {0.4, 0.8, 0.4}}},
                                              {{"type", "HookCrane"}, {"craneControllerScript", "/Crane"}}})}}})}};
        // These indexes lead from Crane to Super to Pivot, which gives Head the path used above.
        // Reordering those children would attach it elsewhere.
        objects[2]["children"][0]["children"][0]["children"].push_back(head);
        objects.push_back({{"name", "Power"},
                           {"components", json::array({{{"type", "ONOFFTruckCrane"}}})}});
    }
    return {{"objects", objects}};
}

/// The rig loaded in a headless game, with key helpers. Frames are 0.1 s so steps are round.
struct CraneRig {
    // All members are ready before this body runs, although game is declared further down. The one
    // frame lets the scene start up before a test reads from it.
    explicit CraneRig(bool withHook = false) { game.load(craneRig(withHook)); step(); }
    HeadlessGame game;
    // With 0.1 s frames a speed of 10 per second makes a step of 1, and ten frames make one
    // second.
    static constexpr float dt = 0.1f;

    CraneController* crane() { return game.get<CraneController>("/Crane"); }
    InfoPanelCrane* panel() { return game.get<InfoPanelCrane>("/Panel"); }
    KeyController* keys() { return game.get<KeyController>("/Keys"); }
    Node* node(const std::string& p) { return game.find(p); }
    template <class T> T& state(const char* name) { return fieldOf<T>(crane(), name); }

    // Only changes the input state; the game sees it on the next step, and the key stays down
    // until up is called.
    void down(Key k) { game.engine().input().keyDown(k); }
    void up(Key k) { game.engine().input().keyUp(k); }
    void step(int n = 1) { game.frames(n, dt); }
    /// Runs n frames with these keys held, then lets them go (one more frame passes).
    void hold(std::initializer_list<Key> ks, int n = 1) {
        // All keys go down before the first frame, so the n frames see them pressed together.
        for (Key k : ks) down(k);
        step(n);
        for (Key k : ks) up(k);
    }
    /// Taps the hook key so that the boom keys work (the rig's hook, if any, goes out).
    void releaseHookByKey() {
        // The key is read from the KeyController, so the helper follows its binding. Press and
        // release each get a frame of their own, so that the tap is seen as finished before other
        // keys are pressed.
        down(keys()->onOffHook);
        step();
        up(keys()->onOffHook);
        step();
    }
    // Read from the controller's own stored angle, while slew and section read the node transforms
    // that result.
    float luff() { return state<Vec3>("myRotationArrow0").x; }
    float slew() { return node("/Crane/Super")->localEulerAngles().y; }
    // The index must be 0 to 3, since the rig has only the nodes S0 to S3.
    float section(int i) { return node("/Crane/Super/Pivot/S" + std::to_string(i))->localPosition().z; }
};

} // namespace ly::test

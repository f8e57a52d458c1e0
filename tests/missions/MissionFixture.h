#pragma once
// Small scenes for the mission behaviours: tagged boxes dropped into drop zones, texts and
// toggles to read, and a receiver of the transition's advert message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsScenes.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/Headless.h"

namespace ly::missiontest {

using physcenes::comp;
using physcenes::node;
using physcenes::scene;
using nlohmann::json;

/// Counts the "ReklamAc" messages it receives (and their argument).
class AdvertProbe : public Behaviour {
public:
    std::vector<bool> received;
    void ReklamAc(bool show) { received.push_back(show); }
    static void registerOnce() {
        static bool done = [] {
            TypeRegistry::global().add<AdvertProbe>("AdvertProbe").method("ReklamAc", &AdvertProbe::ReklamAc);
            return true;
        }();
        (void)done;
    }
};

inline json uiNode(const std::string& name, json comps = json::array(), bool active = true) {
    json all = json::array({comp("UiRect", {{"size", {100, 30}}})});
    for (auto& c : comps) all.push_back(c);
    json n = {{"name", name}, {"components", all}};
    if (!active) n["active"] = false;
    return n;
}
inline json textNode(const std::string& name) { return uiNode(name, {comp("Text")}); }
inline json toggleNode(const std::string& name, bool on) {
    return uiNode(name, {comp("Toggle", {{"isOn", on}})});
}
inline json marker(const std::string& name, bool active = false) {
    json n = {{"name", name}};
    if (!active) n["active"] = false;
    return n;
}

/// A box of a tag that falls from `height` onto the ground at (x, z).
inline json load(const std::string& name, const std::string& tag, float x, float z, float height) {
    json n = physcenes::box(name, {x, height, z}, {0.6f, 0.6f, 0.6f}, 50);
    if (!tag.empty()) n["tag"] = tag;
    return n;
}

/// A drop zone 3 m wide and 1 m tall on the ground at (x, z), carrying the given zone behaviour.
inline json zone(const std::string& name, float x, float z, json behaviour) {
    return node(name, {x, 0, z},
                {comp("BoxCollider", {{"isTrigger", true}, {"size", {3, 1, 3}}, {"center", {0, 0.5, 0}}}),
                 behaviour});
}

class MissionTest : public ::testing::Test {
protected:
    void SetUp() override { AdvertProbe::registerOnce(); }
    std::string text(const std::string& path) { return game.get<Text>(path)->text; }
    bool active(const std::string& path) {
        Node* n = game.find(path);
        return n && n->activeInHierarchy();
    }
    int logged(const std::string& line) {
        int n = 0;
        for (auto& l : game.engine().logLines()) n += l == line;
        return n;
    }
    test::HeadlessGame game;
};

} // namespace ly::missiontest

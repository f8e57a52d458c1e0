// The machines' on-screen panels: they lie whole on the screen, their labels on a plate, and the small press-and-hold buttons of the machine panels carry their arrows in a large size; a word
// there (even "Aç") reads longer in another language ("Open") and spills over the button's edge.
// What is set large in them must read the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/StringTable.h"
#include "platform/Language.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/Headless.h"

using namespace ly;
namespace fs = std::filesystem;

namespace {
const nlohmann::json* component(const nlohmann::json& node, const char* type) {
    if (!node.contains("components") || !node["components"].is_array()) return nullptr;
    for (auto& c : node["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// Labels set large inside a button narrower than `narrow` pixels, with where they are.
void largeLabelsInNarrowButtons(const nlohmann::json& node, const std::string& where, float narrow,
                                std::vector<std::pair<std::string, std::string>>& out) {
    if (!node.is_object()) return;
    const auto* rect = component(node, "UiRect");
    bool small = component(node, "Button") && rect && rect->contains("size") &&
                 (*rect)["size"][0].get<float>() > 0 && (*rect)["size"][0].get<float>() < narrow;
    std::string path = where + "/" + node.value("name", "");
    if (!node.contains("children")) return;
    for (auto& child : node["children"]) {
        const auto* text = component(child, "Text");
        if (small && text && text->value("fontSize", 0) > 15)
            out.emplace_back(path, text->value("text", ""));
        largeLabelsInNarrowButtons(child, path, narrow, out);
    }
}
} // namespace

TEST(ButtonLabels, OnlyArrowsAreSetLargeInTheMachinePanelsNarrowButtons) {
    std::vector<std::pair<std::string, std::string>> large;
    int files = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (auto& f : fs::recursive_directory_iterator(fs::path(LIFTYARD_SOURCE_DATA) / folder)) {
            if (f.path().extension() != ".json") continue;
            std::ifstream in(f.path());
            auto doc = nlohmann::json::parse(in);
            std::string file = fs::relative(f.path(), LIFTYARD_SOURCE_DATA).string();
            ++files;
            if (doc.contains("root")) largeLabelsInNarrowButtons(doc["root"], file, 80, large);
            if (doc.contains("objects"))
                for (auto& o : doc["objects"]) largeLabelsInNarrowButtons(o, file, 80, large);
        }
    ASSERT_GT(files, 10);
    ASSERT_FALSE(large.empty()) << "the panels' arrow buttons were not found";
    for (auto& code : Language::codes()) {
        StringTable table;
        std::string error;
        ASSERT_TRUE(table.load(std::string(LIFTYARD_SOURCE_DATA) + "/strings/" + code + ".json", error)) << error;
        for (auto& [where, label] : large) {
            const std::string* shown = table.find(label);
            EXPECT_TRUE(!shown || *shown == label)
                << where << " \"" << label << "\" reads \"" << *shown << "\" in " << code << ", set large";
        }
    }
}

TEST(MachinePanels, EveryPlateAndButtonLiesWholeOnTheScreen) {
    struct Case { const char* scene; const char* panel; } cases[] = {
        {"backhoe_site", "/BackhoePanel"}, {"makine_parki", "/ParkPanel"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::HeadlessGame g;
        g.loadNamed(c.scene);
        g.frames(2);
        Node* panel = g.find(c.panel);
        ASSERT_NE(panel, nullptr);
        int seen = 0;
        std::vector<UiRect*> plates, labels; // plates: images that are no buttons
        std::function<void(Node&, const std::string&)> visit = [&](Node& n, const std::string& path) {
            auto* rect = n.getComponent<UiRect>();
            if (rect && n.name == "RowLabel") labels.push_back(rect);
            if (rect && n.getComponent<Image>() && n.activeInHierarchy()) {
                ++seen;
                if (!n.getComponent<Button>()) plates.push_back(rect);
                for (Vec2 corner : rect->worldCorners()) {
                    EXPECT_GE(corner.x, 0) << path;
                    EXPECT_LE(corner.x, 1280) << path;
                    EXPECT_GE(corner.y, 0) << path;
                    EXPECT_LE(corner.y, 720) << path;
                }
            }
            for (size_t i = 0; i < n.childCount(); ++i) visit(*n.child(i), path + "/" + n.child(i)->name);
        };
        visit(*panel, c.panel);
        EXPECT_GT(seen, 4);
        // The row labels are light text: they stand on a plate, never on the bare scenery.
        EXPECT_FALSE(labels.empty());
        for (UiRect* label : labels) {
            Vec2 centre = label->centre();
            bool onPlate = std::any_of(plates.begin(), plates.end(), [&](UiRect* p) { return p->containsPoint(centre); });
            EXPECT_TRUE(onPlate) << label->node().path() << " stands on the bare scenery";
        }
    }
}

TEST(MachinePanels, TheKeyHintsClearTheGoalLine) {
    struct Case { const char* scene; const char* help; } cases[] = {{"4", "/DrivingHud/Help"}, {"1", "/CranePanel/Help"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::HeadlessGame g;
        g.loadNamed(c.scene);
        g.find(c.help)->parent()->setActive(true); // the crane's hints show only in crane operation
        g.frames(2);
        auto goal = g.get<UiRect>("/MissionHud/GoalBar")->worldCorners();
        auto help = g.get<UiRect>(c.help)->worldCorners();
        EXPECT_LT(help[2].y, goal[0].y) << "the hints' top edge stays below the goal line's bottom edge";
    }
}

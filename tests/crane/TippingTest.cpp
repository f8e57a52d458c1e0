// The crane on the shipped yard with the 5 t block on its hook: a load past the chart pulls the
// carrier over when the cut-off is switched off (the sandbox), never while it stays within the
// chart, and with the cut-off on, lowering the boom stops at the chart's limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "crane/CraneController.h"
#include "crane/CraneFixture.h"
#include "crane/LoadMomentIndicator.h"
#include "crane/Props.h"
#include "platform/Node.h"
#include "vehicles/VehicleRecovery.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

constexpr float kStep = 0.02f;
const std::string kBoom = "/TruckCrane/Superstructure/BoomPivot";
const std::string kHead = kBoom + "/Section1/Section2/Section3/Section4/BoomHead";

struct Lift {
    const char* name;
    const char* load;   // the load's root in the yard
    float luff;         // boom angle, degrees (negative raises it)
    float extension;    // m each telescope section is run out
    bool outriggers;
    bool cutOff;
    bool tips;
};

struct Yard {
    HeadlessGame g;
    explicit Yard(const Lift& c) {
        g.loadNamed("crane_yard");
        g.frames(5, kStep);
        display()->cutOff = c.cutOff;
        // The boom over the side, where the carrier is narrowest.
        g.find("/TruckCrane/Superstructure")->setLocalEulerAngles({0, 90, 0});
        g.find(kBoom)->setLocalEulerAngles({c.luff, 0, 0});
        fieldOf<Vec3>(crane(), "myRotationArrow0") = {c.luff, 0, 0}; // where the luff steps go on from
        std::string sec = kBoom;
        for (int i = 1; i <= 4; ++i) {
            Node* n = g.find(sec += "/Section" + std::to_string(i));
            n->setLocalPosition(n->localPosition() + Vec3(0, 0, c.extension));
        }
        if (c.outriggers) setOutriggers();
        g.frames(25, kStep);
        crane()->hokac(); // the hook out on its rope
        g.frames(50, kStep);
        // The load slung under the hook, just off the ground.
        Node* load = g.find(std::string("/") + c.load + "/Load");
        load->setPosition(g.find(kHead + "/Hook")->position() - Vec3(0, 2.2f, 0));
        g.frames(1, kStep);
        g.get<Props>(std::string("/") + c.load + "/Load")->bagla();
    }
    // Beams out, then the jacks down at their own speed, as the keys would.
    void setOutriggers() {
        auto* k = crane();
        const std::pair<Ref<Node> CraneController::*, Vec3 CraneController::*> beams[] = {
            {&CraneController::supportFL, &CraneController::forSupportFL},
            {&CraneController::supportFR, &CraneController::forSupportFR},
            {&CraneController::supportBL, &CraneController::forSupportBL},
            {&CraneController::supportBR, &CraneController::forSupportBR}};
        const std::pair<Ref<Node> CraneController::*, Vec3 CraneController::*> jacks[] = {
            {&CraneController::rackFL, &CraneController::uPRackFL},
            {&CraneController::rackFR, &CraneController::uPRackFR},
            {&CraneController::rackBL, &CraneController::uPRackBL},
            {&CraneController::rackBR, &CraneController::uPRackBR}};
        for (auto& [part, target] : beams) (k->*part)->setLocalPosition(k->*target);
        for (int f = 0; f < 200; ++f) {
            for (auto& [part, target] : jacks)
                (k->*part)->setLocalPosition(moveTowards((k->*part)->localPosition(), k->*target, k->speedRack * kStep));
            g.frames(1, kStep);
        }
    }
    CraneController* crane() { return g.get<CraneController>("/TruckCrane"); }
    LoadMomentIndicator* display() { return g.get<LoadMomentIndicator>("/TruckCrane"); }
    float upright() { return g.find("/TruckCrane")->up().y; }
};

TEST(Tipping, PastTheChartTheCarrierGoesOverWithinItNever) {
    const Lift cases[] = {
        {"5 t far out on the tyres, sandbox", "ConcreteBlock", -30, 0, false, false, true},
        {"5 t far out on the outriggers, sandbox", "ConcreteBlock", -30, 3.5f, true, false, true},
        {"5 t within the outriggers' chart", "ConcreteBlock", -30, 0, true, true, false},
        {"crate within the tyres' chart", "Crate", -30, 0, false, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y(c);
        float lowest = 1;
        for (int i = 0; i < 500; ++i) {
            y.g.frames(1, kStep);
            lowest = std::min(lowest, y.upright());
        }
        auto* d = y.display();
        EXPECT_EQ(d->outriggersSet(), c.outriggers);
        if (c.tips) {
            EXPECT_LT(lowest, 0.5f) << "over on its side";
            // Lying still on its side, it is set back on its wheels where it started and lets go
            // of the load; a load the falling boom drove into the ground comes back too.
            y.g.frames(50 * 8, kStep);
            EXPECT_EQ(fieldOf<int>(y.g.get<VehicleRecovery>("/TruckCrane"), "recoveries"), 1);
            EXPECT_GT(y.upright(), 0.95f);
            Node* load = y.g.find(std::string("/") + c.load + "/Load");
            EXPECT_TRUE(load->getComponent<Props>()->cargoCapture_Bool) << "let go";
            EXPECT_GT(load->position().y, -1.0f);
            EXPECT_LT((load->position() - y.g.find("/TruckCrane")->position()).length(), 40.0f);
        } else {
            EXPECT_GT(lowest, 0.99f) << "stayed level";
            EXPECT_LT(d->momentShare(), 1.0f) << "radius " << d->workingRadius();
        }
    }
}

TEST(Tipping, TheCutOffStopsLoweringTheBoomAtTheChartsLimit) {
    // The block close in on the tyres, then the boom let down: the chart's limit is reached on
    // the way and the boom stops there, the carrier level.
    Yard y({"", "ConcreteBlock", -70, 0, false, true, false});
    ASSERT_LT(y.display()->momentShare(), 1.0f) << "starts inside the chart";
    float lowest = 1;
    for (int i = 0; i < 800; ++i) {
        y.crane()->Arron0UP(); // the boom-down key's step
        y.g.frames(1, kStep);
        lowest = std::min(lowest, y.upright());
    }
    EXPECT_GE(y.display()->momentShare(), 1.0f);
    EXPECT_LT(y.display()->momentShare(), 1.1f) << "stopped at the limit, not past it";
    EXPECT_GT(lowest, 0.99f);
}

} // namespace
} // namespace ly::test

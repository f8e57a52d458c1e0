/*
 * Drives the interstitial and the banner through whole game frames and checks when they appear,
 * who frees them and how many requests go out. The shared fixture loads a scene whose component
 * asks for an advert in its first frame; the load then takes a fixed delay, and a message sent by
 * name asks for the show. What is on screen is read from the advert nodes in the scene, what is
 * still held from the service's dump.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/World.h"
#include "services/ReklamInterstitial.h"
#include "services/ServiceFixture.h"
#include "services/banner.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiRect.h"
#include <nlohmann/json.hpp>

using namespace ly;
using namespace ly::test;

namespace {

// The transition object of a level-select change, and a plain scene to change to.
const char* kTransition = R"({ "objects": [ { "name": "Gecis", "components": [ { "type": "ReklamInterstitial" } ] } ] })";
const char* kPlain = R"({ "objects": [ { "name": "Bos" } ] })";
const char* kBanner = R"({ "objects": [ { "name": "Reklam", "components": [ { "type": "banner" } ] } ] })";

constexpr float kDelay = 0.5f; // seconds to load, 30 frames at 60 per second

struct Adverts : ::testing::Test {
    ServiceGame game;
    void SetUp() override {
        // Set before the scene loads, because the first request goes out in the frame below and
        // has to use this delay. The second value makes loads fail when true.
        game.ads().configure({kDelay, false});
        game.load(kTransition);
        game.frames(1); // the first request goes out
    }
    ReklamInterstitial* owner() { return game.get<ReklamInterstitial>("/Gecis"); }
    // Gives 0 once the owner is gone with its scene. The handle changes with each new request, so
    // a test that needs the old one must keep a copy.
    AdHandle current() { return game.get<ReklamInterstitial>("/Gecis") ? handleOf(*owner()) : 0; }
    static AdHandle handleOf(ReklamInterstitial& r) {
        // Reads the component's field through its type information and a cast from a raw address.
        // Renaming the field or giving it another type has to be followed here, as the compiler
        // cannot notice.
        return *static_cast<AdHandle*>(r.type()->findField("reklamObjesi")->addr(&r));
    }
    void send(bool goster) {
        MethodArg a;
        a.kind = MethodArg::Kind::Bool;
        a.flag = goster;
        World::sendMessage(*game.find("/Gecis"), "ReklamAc", a);
    }
    bool onScreen() {
        // The node can exist while it is hidden, so being found is not enough.
        Node* n = game.find("/AdInterstitial");
        return n && n->activeInHierarchy();
    }
};

} // namespace

TEST_F(Adverts, ReklamAcFalseDoesNothingAndTrueShowsOnTheFrameTheAdvertHasLoaded) {
    send(false);
    // Twice the 30 frames a load needs, so the advert is certainly ready and only the false
    // message can be what keeps it off the screen.
    game.frames(60);
    EXPECT_EQ(game.logCount("Çalıştı"), 0u);
    EXPECT_FALSE(onScreen());
    EXPECT_TRUE(game.ads().isInterstitialLoaded(current())) << "loaded and kept for a later message";

    // A fresh one, still loading, when the message comes.
    game.ads().destroy(current());
    // Starts a new load from zero, so the message on the next line comes while nothing is ready.
    owner()->YeniReklamAl(nullptr, nullptr);
    send(true);
    EXPECT_EQ(game.logCount("Çalıştı"), 1u);
    int frames = 0;
    // Stops at the first frame that has the advert loaded, and no further frame runs before the
    // check below, so a show that came one frame late would fail. The cap of 120 ends the loop if
    // the load never completes.
    while (!game.ads().isInterstitialLoaded(current()) && !onScreen() && frames < 120) {
        game.frames(1);
        ++frames;
    }
    EXPECT_TRUE(onScreen()) << "shown in the very frame its load completed";
    // 0.5 s at 60 frames a second is 30 frames, give or take one for rounding.
    EXPECT_NEAR(frames, kDelay * 60, 1);
}

// Counts the adverts the service still holds, loading or loaded, as its dump lists them. This is
// how the tests notice one that was not freed.
static size_t liveAdverts(ServiceGame& g) {
    nlohmann::ordered_json d;
    g.ads().dump(*g.engine().scene(), d);
    return d["adverts"].size();
}

TEST_F(Adverts, AnAlreadyLoadedAdvertShowsAtOnceAndStaysUpOverTheNextScene) {
    // Ten frames more than the load takes.
    game.frames(40);
    send(true);
    EXPECT_TRUE(onScreen()) << "no frame passes before the show";
    game.load(kPlain, "plain"); // the countdown changes scene in the same frame
    game.frames(1);
    EXPECT_TRUE(onScreen()) << "the player still has to close it";
    EXPECT_EQ(liveAdverts(game), 1u);
    game.click("/AdInterstitial/Card/Close");
    game.frames(1);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(liveAdverts(game), 0u) << "its owner is gone: freed on the close, nothing requested";
}

TEST_F(Adverts, AnAdvertStillLoadingWhenTheSceneChangesIsNeverShown) {
    send(true);
    game.load(kPlain, "plain");
    // The load would have completed around frame 30, so a late show would have had ample time to
    // appear.
    game.frames(90);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(liveAdverts(game), 0u) << "the interstitial went with its owner";
}

TEST_F(Adverts, ClosingTheShownAdvertFreesItOnceAndRequestsTheNext) {
    game.frames(40);
    AdHandle first = current();
    // Taken before the show, so that the comparison below counts just the request made by closing.
    int requests = game.ads().requestsMade();
    send(true);
    game.click("/AdInterstitial/Card/Close");
    // No frame runs between the press and this check: the close itself has to free the old advert
    // and put the new handle in place.
    EXPECT_NE(current(), first);
    EXPECT_EQ(game.ads().requestsMade(), requests + 1);
    EXPECT_EQ(liveAdverts(game), 1u) << "the closed one is gone, the new one loading";
    // The old handle must no longer reach anything. If it did, the late close or destroy would
    // take the new advert away and the count would drop to 0.
    game.ads().closeInterstitial(first); // a late second close of the freed one
    game.ads().destroy(first);
    EXPECT_EQ(liveAdverts(game), 1u);
    game.frames(40);
    send(true);
    EXPECT_TRUE(onScreen()) << "the next message finds the next advert ready";
}

TEST_F(Adverts, AFailedLoadLeavesTheGamePlayableAndTheSceneFree) {
    // The advert requested in SetUp went out under the working setting, so it is destroyed and a
    // new one requested that will fail.
    game.ads().configure({kDelay, true});
    game.ads().destroy(current());
    owner()->YeniReklamAl(nullptr, nullptr);
    send(true);
    game.frames(90);
    EXPECT_FALSE(onScreen());
    EXPECT_TRUE(game.logHas("House advert failed to load: liftyard-house-interstitial"));
    // The change is only requested here and happens in the next frame, while the show asked for
    // above has never been fulfilled.
    game.engine().requestLoad("Giris");
    game.frames(1);
    EXPECT_EQ(game.engine().scene()->name(), "Giris") << "the waiting sequence does not hold the change";
}

TEST(Banner, HidingAndShowingKeepsTheOneViewAndMakesNoNewRequest) {
    ServiceGame game;
    game.ads().configure({kDelay, false});
    game.load(kBanner);
    auto* b = game.get<banner>("/Reklam");
    game.frames(1);
    b->bannerkapat(); // hidden while it loads: it stays hidden once loaded
    game.frames(40);
    Node* view = game.find("/AdBanner");
    // Either is fine here: no view made yet, or one that is not active.
    EXPECT_TRUE(!view || !view->activeInHierarchy());
    b->bannerac();
    view = game.find("/AdBanner");
    // Checked without a frame in between, so showing a loaded banner has to take effect at once.
    ASSERT_TRUE(view && view->activeInHierarchy());
    b->bannerkapat();
    EXPECT_FALSE(view->activeInHierarchy());
    b->bannerac();
    EXPECT_EQ(game.find("/AdBanner"), view) << "the same view";
    EXPECT_EQ(game.ads().requestsMade(), 1);
    EXPECT_EQ(liveAdverts(game), 1u);
    // The standard banner at the top, across the middle of the canvas.
    game.frames(1);
    // The frame above lets the layout run, as lastBox holds the result of the last one.
    auto* rect = game.get<UiRect>("/AdBanner/View");
    ASSERT_TRUE(rect);
    auto box = rect->lastBox();
    EXPECT_EQ(box.size, Vec2(640, 100));
    // The canvas is 1280 by 720 with y pointing up. A banner 100 high against the top edge has its
    // centre at 720 - 50 = 670, and the middle across is 640.
    EXPECT_NEAR(rect->centre().y, 720 - 50, 1);
    EXPECT_NEAR(rect->centre().x, 640, 1);
}

TEST(Interstitial, TheShownAdvertTakesThePressesUntilItIsClosed) {
    ServiceGame game;
    game.ads().configure({kDelay, false});
    game.loadNamed("Giris");
    // The component is added by hand to a scene that has a real menu, so there is a button under
    // the advert to press.
    Node* gecis = ly::World::createNode("Gecis");
    gecis->addComponent<ReklamInterstitial>();
    game.frames(40);
    MethodArg yes;
    yes.kind = MethodArg::Kind::Bool;
    yes.flag = true;
    World::sendMessage(*gecis, "ReklamAc", yes);
    ASSERT_TRUE(game.find("/AdInterstitial") && game.find("/AdInterstitial")->activeInHierarchy());
    auto* menu = game.get<Animator>("/Menu");
    game.click("/Menu/Main/PlayButton");
    game.frames(1);
    EXPECT_FALSE(menu->getBool("Play")) << "the menu button lies under the advert";
    game.click("/AdInterstitial/Card/Close");
    // The same press again. That it works now shows the button can be reached, so the earlier
    // press was stopped by the advert and not by a wrong path.
    game.click("/Menu/Main/PlayButton");
    game.frames(1);
    EXPECT_TRUE(menu->getBool("Play"));
}

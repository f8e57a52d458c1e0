// Sound sources on the silent device of headless runs: the same state a sound card would give.
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class SilentSources : public ::testing::Test {
protected:
    SilentSources() {
        data_.write("audio/t_one_second.wav", sineWav(441, 1.0));
        data_.write("audio/t_half_second.wav", sineWav(882, 0.5));
        HeadlessOptions o;
        o.dataDir = data_.path();
        game_ = std::make_unique<HeadlessGame>(o);
    }
    // One node "S" with a source of the one-second clip and the given extra fields.
    AudioSource* loadSource(nlohmann::json fields) {
        fields["type"] = "AudioSource";
        fields["clip"] = "audio/t_one_second.wav";
        game_->load(nlohmann::json{{"objects", {{{"name", "S"}, {"components", {fields}}}}}});
        return game_->get<AudioSource>("/S");
    }
    Asset<AudioClip> halfSecond() {
        Asset<AudioClip> a;
        a.path = "audio/t_half_second.wav";
        std::string error;
        a.data = loadAsset("AudioClip", a.path, error);
        EXPECT_TRUE(a) << error;
        return a;
    }
    DataDir data_;
    std::unique_ptr<HeadlessGame> game_;
};

// A one-second clip and a half-second one-shot end after length / pitch; the time runs at the
// pitch and goes back to 0 at the end.
TEST_F(SilentSources, ClipAndOneShotEndAfterTheirLengthAtThePitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        AudioSource* s = loadSource({{"playOnAwake", true}, {"pitch", pitch}});
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isPlaying());
        s->playOneShot(halfSecond(), 0.5f);
        const int clipFrames = int(60 / pitch), shotFrames = int(30 / pitch);

        game_->frames(shotFrames - 2, kDt);
        EXPECT_EQ(s->oneShotCount(), 1);
        game_->frames(4, kDt);
        EXPECT_EQ(s->oneShotCount(), 0);
        EXPECT_NEAR(s->time(), (shotFrames + 2) * kDt * pitch, 1e-3);

        game_->frames(clipFrames - shotFrames - 4, kDt);
        EXPECT_TRUE(s->isPlaying());
        game_->frames(4, kDt);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
    }
}

TEST_F(SilentSources, LoopKeepsPlayingUntilStopped) {
    AudioSource* s = loadSource({{"playOnAwake", true}, {"loop", true}});
    game_->frames(150, kDt); // 2.5 s of a 1 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);

    // Pitch set while playing takes effect at once (the engine's pitch follows the throttle).
    s->pitch = 1.5f;
    game_->frames(12, kDt);
    EXPECT_NEAR(s->time(), 0.5f + 12 * kDt * 1.5f, 1e-3);

    s->playOneShot(halfSecond());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    game_->frames(10, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    // Playing again starts from the beginning; playing while playing restarts.
    s->play();
    game_->frames(30, kDt);
    s->play();
    game_->frames(6, kDt);
    EXPECT_NEAR(s->time(), 6 * kDt * 1.5f, 1e-3);
}

TEST_F(SilentSources, OneShotsOverlapTheClipAndEachOther) {
    AudioSource* s = loadSource({{"loop", true}});
    s->playOneShot(halfSecond()); // a one-shot on a source that plays nothing else
    EXPECT_FALSE(s->isPlaying());
    game_->frames(15, kDt);
    s->play();
    s->playOneShot(halfSecond());
    EXPECT_EQ(s->oneShotCount(), 2);
    game_->frames(20, kDt); // the first ends, the second and the loop go on
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    game_->frames(15, kDt);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());

    Asset<AudioClip> none;
    s->playOneShot(none);
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(SilentSources, PauseHoldsAndSwitchingOffStops) {
    AudioSource* s = loadSource({{"playOnAwake", true}, {"loop", true}});
    game_->frames(12, kDt);
    s->playOneShot(halfSecond());
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    game_->frames(60, kDt);
    EXPECT_NEAR(s->time(), 12 * kDt, 1e-4);
    EXPECT_EQ(s->oneShotCount(), 1);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    game_->frames(6, kDt);
    EXPECT_NEAR(s->time(), 18 * kDt, 1e-4);

    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    s->play();
    s->playOneShot(halfSecond());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);

    s->setEnabled(true); // plays on awake again, from the start
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->node().setActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentSources, MutedGroupKeepsPlayingAndMutesHoldAcrossScenes) {
    AudioSource* music = loadSource({{"playOnAwake", true}, {"loop", true}, {"group", "music"}});
    Audio::setMusicMuted(true);
    EXPECT_TRUE(Audio::musicMuted());
    EXPECT_FALSE(Audio::effectsMuted());
    game_->frames(30, kDt);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-3);

    music = loadSource({{"playOnAwake", true}, {"group", "music"}});
    EXPECT_TRUE(Audio::musicMuted());
    Audio::setEffectsMuted(true);
    Audio::setMusicMuted(false);
    auto dump = game_->engine().dump();
    EXPECT_EQ(dump["audio"]["device"], "silent");
    EXPECT_EQ(dump["audio"]["effectsMuted"], true);
    EXPECT_EQ(dump["audio"]["musicMuted"], false);
}

// The dump shows what each source is doing, through its field table.
TEST_F(SilentSources, DumpShowsSourceState) {
    AudioSource* s = loadSource({{"playOnAwake", true}, {"loop", true}, {"pitch", 1.25}});
    s->playOneShot(halfSecond());
    game_->frames(18, kDt);
    auto dump = game_->engine().dump();
    const nlohmann::ordered_json* fields = nullptr;
    for (auto& o : dump["objects"])
        if (o["path"] == "/S")
            for (auto& c : o["components"])
                if (c["type"] == "AudioSource") fields = &c["fields"];
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["clip"], "audio/t_one_second.wav");
    EXPECT_EQ((*fields)["isPlaying"], true);
    EXPECT_EQ((*fields)["oneShots"], 1);
    EXPECT_FLOAT_EQ((*fields)["pitch"].get<float>(), 1.25f);
    EXPECT_NEAR((*fields)["time"].get<float>(), 18 * kDt * 1.25f, 1e-3);
    EXPECT_EQ((*fields)["group"], "effects");
}

} // namespace
} // namespace ly::test

/*
 * Checks which sounds the game starts, skips, mutes or pauses, by reading its trace and the state
 * of its audio players. Most tests seed the settings store through start(), act on SoundManager or
 * GameManager, and let time pass with run() before looking. The pin test instead launches the game
 * as a separate process and reads the trace file it leaves. Settings that matter at startup have
 * to be seeded, since start() saves them before the game is registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../app/RunProcess.h"
#include "MetaScene.h"
#include "meta/SoundManager.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "play/Utils.h"
#include "session/GameManager.h"

namespace {

using metatest::MetaScene;


class Sounds : public MetaScene {
protected:
    // Looks through the effects player's clips of the current run; music is not included. The name
    // is given without its folder, so "acWin" matches "sounds/acWin".
    bool played(const std::string& clip) const {
        auto clips = effectClips();
        return std::find(clips.begin(), clips.end(), "sounds/" + clip) != clips.end();
    }
    // Gives an empty text when the music player has no clip, so a comparison with an expected path
    // fails instead of dereferencing null.
    std::string music() const {
        auto& m = engine->audio().music();
        return m.clip() ? m.clip()->path() : std::string();
    }
    void soundOff(engine::SettingsStore& s) { s.SetInt(Utils::Keys::sound, 0); }
};

// The runner taps the pin through the real input path, and its trace says what was heard.
std::vector<std::string> clipsOfAPinRun(const std::filesystem::path& data, const std::filesystem::path& trace) {
    auto r = apptest::runGame("--headless --seed 1 --data-dir '" + data.string() + "' --script '" BRASQUEL_TEST_DIR
                              "/mechanics/scripts/pins_free.json' --max-seconds 2 --trace '" + trace.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> clips;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
        // skipped by the check below.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("event", "") == "sound" && j.value("player", "") == "effects")
            clips.push_back(j.value("clip", ""));
    }
    return clips;
}

// The whole path must be equal: acMoveStickClick begins with acMoveStick, so a prefix search would
// take the click for the slide.
bool has(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), "sounds/" + clip) != clips.end();
}

TEST(SoundsOfAPin, APulledPinPlaysItsClickAndSlideAndWithSoundOffNothingPlays) {
    enginetest::TempDir dir;
    auto clips = clipsOfAPinRun(dir.path, dir.path / "on.jsonl");
    EXPECT_TRUE(has(clips, "acMoveStickClick"));
    EXPECT_TRUE(has(clips, "acMoveStick"));
    EXPECT_FALSE(has(clips, "acClick")) << "the pin is no button";
    {
        // This engine lives just long enough to store the switched-off sound. The inner scope
        // destroys it before the next process opens the same data folder.
        engine::Engine game{enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR)};
        game.settings().SetInt(Utils::Keys::sound, 0);
        game.settings().Save();
    }
    // The separate trace name keeps this result apart from the clips of the first run.
    EXPECT_TRUE(clipsOfAPinRun(dir.path, dir.path / "off.jsonl").empty());
}

TEST_F(Sounds, TurningSoundOnUnmutesAtOnce) {
    start("en", [this](engine::SettingsStore& s) { soundOff(s); });
    SoundManager::Instance()->PlaySound(SoundManager::acClick);
    EXPECT_TRUE(effectClips().empty());
    EXPECT_EQ(events("sound_skipped").size(), 1u);
    EXPECT_TRUE(engine->audio().effects().mute);
    // Setting the flag is the first half of the change; CheckSound() then carries it over to the
    // effects player's mute.
    Utils::state().isSoundOn = true;
    SoundManager::Instance()->CheckSound();
    EXPECT_FALSE(engine->audio().effects().mute);
    SoundManager::Instance()->PlaySound(SoundManager::acClick);
    EXPECT_TRUE(played("acClick"));
}

TEST_F(Sounds, ThePlaySceneMusicFollowsTheSelectedWorld) {
    struct Case {
        // Worlds 1 to 4 have their own music; 7 stands for a number outside that range and gets
        // the clip of world 1.
        int world;
        const char* clip;
    } cases[] = {{1, "acGamePlayMusic"}, {2, "acGamePlayMusic2"}, {3, "acGamePlayMusic3"}, {4, "acGamePlayMusic4"}, {7, "acGamePlayMusic"}};
    for (auto& c : cases) {
        start("en", [&](engine::SettingsStore& s) { s.SetInt(Utils::Keys::worldSelected, c.world); });
        SoundManager::Instance()->PlayBackgroundMusic();
        EXPECT_EQ(music(), std::string("sounds/") + c.clip) << c.world;
        EXPECT_TRUE(engine->audio().music().isPlaying());
    }
}

TEST_F(Sounds, WithMusicOffTheMusicStaysMutedAndKeepsItsClip) {
    start("en", [](engine::SettingsStore& s) { s.SetInt(Utils::Keys::worldSelected, 2); });
    // The scene's start has already chosen the clip of world 2. The test relies on that, because
    // it shows below that asking for world 3 with music off leaves this clip in place.
    ASSERT_EQ(music(), "sounds/acGamePlayMusic2");
    Utils::state().isMusicOn = false;
    engine->settings().SetInt(Utils::Keys::worldSelected, 3);
    SoundManager::Instance()->PlayBackgroundMusic();
    EXPECT_TRUE(engine->audio().music().mute);
    EXPECT_EQ(music(), "sounds/acGamePlayMusic2");
}

TEST_F(Sounds, WinningPausesTheMusicWhileTheJinglePlays) {
    start();
    run(1.0);
    ASSERT_TRUE(engine->audio().music().isPlaying());
    GameManager::Instance()->ShowWinPanel();
    // The jingle is still playing at 0.6 s, so the music is paused. The further 2.0 s bring the
    // total to 2.6 s, past the jingle's end, and the music must have resumed.
    run(0.6);
    EXPECT_TRUE(played("acWin"));
    EXPECT_TRUE(engine->audio().music().isPaused());
    run(2.0);  // the jingle is 1.4 s
    EXPECT_TRUE(engine->audio().music().isPlaying());
}

TEST_F(Sounds, ALostLevelRumblesOnlyWithVibrationOn) {
    for (bool vibrate : {false, true}) {
        // Each pass restarts the game with a new trace, so the rumble of one pass cannot be
        // counted in the other. The losing sound is expected in both.
        start("en", [&](engine::SettingsStore& s) { s.SetInt(Utils::Keys::vibrate, vibrate ? 1 : 0); });
        run(1.0);
        GameManager::Instance()->ShowLosePanel();
        run(0.6);
        EXPECT_TRUE(played("acLose"));
        auto rumbles = events("vibrate");
        EXPECT_EQ(rumbles.size(), vibrate ? 1u : 0u);
        if (vibrate) {
            // The default of true makes a missing rumble field fail the check as well.
            EXPECT_FALSE(rumbles[0].value("rumble", true)) << "headless, nothing can rumble";
        }
    }
}

TEST_F(Sounds, EveryClipThePiecesNameIsThere) {
    start();
    const char* clips[] = {"acMainMenuMusic", "acGamePlayMusic", "acGamePlayMusic2", "acGamePlayMusic3", "acGamePlayMusic4",
                           "acClick", "btnStart", "acWin", "acLose", "acHeroWin", "acHeroDie", "acHeroAttack", "acTakeSword",
                           "acFight", "acEnemyDie", "acMeleeAttack", "acPrincessApear", "acPrincessSave", "acPrincessDie",
                           "acMoveStick", "acMoveStickClick", "acFoundOtherStick", "acCutRope", "acLavaApear", "acLavaOnWater",
                           "acStoneApear", "acOpenChest", "acBtnCambioRopa", "acBtnCategoriaRopa"};
    for (const char* c : clips) EXPECT_NE(engine->audio().clip(std::string("sounds/") + c), nullptr) << c;
    auto* s = SoundManager::Instance();
    EXPECT_EQ(s->clipCount("acCoinApear"), 3);
    EXPECT_EQ(s->clipCount("acRocksApear"), 3);
    // nextIndex() moves on with each call, so two calls in a row on a set of three clips must give
    // different numbers.
    int first = s->nextIndex("acRocksApear");
    EXPECT_NE(s->nextIndex("acRocksApear"), first) << "each in turn";
}

}  // namespace

/*
 * Checks clip loading, the effects and music players and the wait for a sound, all without an open
 * audio device. Some tests write tiny sound files themselves, and the others use two fixture
 * sounds of known length. Playing is judged by game time alone, so a test starts a sound, runs
 * frames of chosen length and asks the player for its state. What was started or failed to load is
 * read back from the engine's trace, a file with one JSON object per line. Steps are binary
 * fractions such as 0.125 s, which add up exactly, so a sound can be expected to end on a
 * particular frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SoundWait.h"
#include "TestEngine.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::Engine;

namespace {

// A trace that can't be opened gives an empty list, the same as one without events of this kind.
// The tests call this while the engine is still running, so they depend on lines reaching the file
// as they are written.
std::vector<nlohmann::json> traceEvents(const fs::path& file, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == kind) out.push_back(j);
    }
    return out;
}

void putLE(std::string& s, std::uint64_t v, int bytes) {
    // Lowest byte first: 22050, or 0x5622, in four bytes becomes 22 56 00 00. The test on i is
    // needed because shifting a 64-bit value by 64 or more is undefined.
    for (int i = 0; i < bytes; ++i) s += i < 8 ? char((v >> (8 * i)) & 0xff) : char(0);  // wider fields are zero-padded
}

// A PCM WAV of silence with the given layout.
void writeWav(const fs::path& file, int rate, int channels, int bits, int frames) {
    // Bytes for one frame over all channels. Stereo at 16 bits needs 4, so 11025 frames make 44100
    // bytes.
    int block = channels * bits / 8;
    // Samples of 8 bits are unsigned in a WAV file, so their silence is the middle value 128 and
    // not 0.
    std::string data(std::size_t(frames) * block, bits == 8 ? char(128) : char(0));
    std::string s = "RIFF";
    // The size leaves out the first 8 bytes of the file. That makes 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header, 36 in all, plus the samples.
    putLE(s, 36 + data.size(), 4);
    s += "WAVEfmt ";
    putLE(s, 16, 4);
    putLE(s, 1, 2);
    putLE(s, channels, 2);
    putLE(s, rate, 4);
    putLE(s, std::uint64_t(rate) * block, 4);
    putLE(s, block, 2);
    putLE(s, bits, 2);
    s += "data";
    putLE(s, data.size(), 4);
    s += data;
    std::ofstream(file, std::ios::binary) << s;
}

// Builds a page with one packet in a single segment. The packet must be shorter than 255 bytes:
// its size goes into one byte, and 255 there would mean that the packet goes on.
std::string oggPage(std::uint64_t granule, std::uint8_t flags, const std::string& packet) {
    std::string s = "OggS";
    s += char(0);
    s += char(flags);
    putLE(s, granule, 8);
    putLE(s, 1, 4);  // stream
    putLE(s, 0, 4);  // sequence
    putLE(s, 0, 4);  // checksum, unread
    s += char(1);
    s += char(packet.size());
    return s + packet;
}

// The headers of an Ogg Vorbis stream: an identification packet, then pages up to the last one.
void writeOggHeaders(const fs::path& file, int rate, std::uint64_t samples) {
    std::string ident = "\x01vorbis";
    putLE(ident, 0, 4);
    ident += char(2);
    putLE(ident, rate, 4);
    putLE(ident, 0, 12);
    ident += char(0xb8);
    ident += char(1);
    std::string s = oggPage(0, 0x02, ident);
    // This page carries half the sample count, so a reader that stopped at the first audio page
    // would report half the length.
    s += oggPage(samples / 2, 0, std::string(40, 'x'));
    s += oggPage(~std::uint64_t{0}, 0, std::string(40, 'y'));  // a page on which no packet ends
    s += oggPage(samples, 0x04, std::string(40, 'z'));
    // The file ends with a page whose position is all ones, meaning no value. The length has to
    // come from the page before it: 144000 samples at 48000 per second are 3 s.
    s += oggPage(~std::uint64_t{0}, 0, std::string(10, 'w'));
    std::ofstream(file, std::ios::binary) << s;
}

struct Waiter : engine::Component {
    std::shared_ptr<AudioClip> clip;
    // Empty until the wait is over, so "not resumed yet" can't be confused with resuming at time
    // 0.
    std::optional<double> resumedAt;
    engine::Coroutine run() {
        // The clip has to be playing before the wait begins, because the wait lasts only as long
        // as the clip sounds.
        engine().audio().effects().PlayOneShot(clip);
        co_await engine::WaitWhileSoundPlays(engine().audio(), clip);
        resumedAt = engine().time().time;
    }
};

}  // namespace

// The fixture sounds: "sounds/blip" lasts 0.5 s, "sounds/tock" 0.25 s.
class AudioTest : public testing::Test {
protected:
    // The folder comes first for the engine's configuration, and the clips last because they are
    // loaded through the engine's audio. Both clips are loaded before a test can open its trace.
    enginetest::TempDir data;
    Engine engine{enginetest::headlessConfig(data.path)};
    engine::Audio& audio = engine.audio();
    std::shared_ptr<AudioClip> blip = audio.clip("sounds/blip");
    std::shared_ptr<AudioClip> tock = audio.clip("sounds/tock");

    fs::path openTrace() {
        fs::path file = data.path / "trace.jsonl";
        // An ASSERT can't be used here, since it returns without a value and this function has to
        // return the path.
        EXPECT_TRUE(engine.trace().open(file.string()));
        return file;
    }
};

TEST(AudioClipTest, LengthIsReadWithoutADevice) {
    struct Case {
        const char* name;
        int rate, channels, bits, frames;
        double seconds;
    };
    // The length is frames divided by rate, whatever the channels and bits: 33075 frames at 22050
    // per second last 1.5 s. The last entry has a valid header and no samples, and must load with
    // length 0 instead of failing.
    const Case cases[] = {
        {"mono8", 8000, 1, 8, 4000, 0.5},
        {"mono16", 22050, 1, 16, 22050 * 3 / 2, 1.5},
        {"stereo16", 44100, 2, 16, 11025, 0.25},
        {"empty", 22050, 1, 16, 0, 0.0},
    };
    enginetest::TempDir dir;
    const fs::path& assets = dir.path;
    for (auto& c : cases) writeWav(assets / (std::string(c.name) + ".wav"), c.rate, c.channels, c.bits, c.frames);
    writeOggHeaders(assets / "song.ogg", 48000, 48000 * 3);
    Engine engine{enginetest::headlessConfig(assets / "data", assets)};
    for (auto& c : cases) {
        auto clip = engine.audio().clip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-9) << c.name;
        EXPECT_EQ(clip->path(), c.name);
    }
    auto song = engine.audio().clip("song");
    ASSERT_NE(song, nullptr);
    EXPECT_NEAR(song->length(), 3.0, 1e-9);
    EXPECT_FALSE(engine.audio().deviceOpen());
}

TEST(AudioClipTest, UnreadableFileIsNullAndToldOnce) {
    enginetest::TempDir dir;
    const fs::path& assets = dir.path;
    std::ofstream(assets / "noise.wav") << "not a sound at all";
    std::ofstream(assets / "noise2.ogg") << "OggS but nothing else";
    Engine engine{enginetest::headlessConfig(assets / "data", assets)};
    fs::path trace = assets / "trace.jsonl";
    engine.trace().open(trace.string());
    EXPECT_EQ(engine.audio().clip("noise"), nullptr);
    EXPECT_EQ(engine.audio().clip("noise"), nullptr);
    EXPECT_EQ(engine.audio().clip("noise2"), nullptr);
    // Three requests for two bad files give two errors: the repeated request for "noise" adds
    // none. The second file starts with the right signature, so looking at that alone would not
    // expose it.
    EXPECT_EQ(traceEvents(trace, "error").size(), 2u);
}

TEST_F(AudioTest, ClipsAreLoadedOncePerPath) {
    ASSERT_NE(blip, nullptr);
    ASSERT_NE(tock, nullptr);
    EXPECT_DOUBLE_EQ(blip->length(), 0.5);
    EXPECT_DOUBLE_EQ(tock->length(), 0.25);
    // The same pointer comes back, so everyone who asks for this path shares one clip.
    EXPECT_EQ(audio.clip("sounds/blip"), blip);
    EXPECT_NE(audio.clip("sounds/blip.wav"), nullptr);  // the file's own name finds it too
}

TEST_F(AudioTest, MissingClipIsNullToldOnceAndHarmless) {
    auto trace = openTrace();
    EXPECT_EQ(audio.clip("sounds/none"), nullptr);
    EXPECT_EQ(audio.clip("sounds/none"), nullptr);
    auto errors = traceEvents(trace, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["line"].get<std::string>().find("sounds/none"), std::string::npos);

    audio.effects().PlayOneShot(nullptr);
    audio.music().setClip(nullptr);
    audio.music().Play();
    engine.Frame(0.25f);
    EXPECT_FALSE(audio.effects().isPlaying());
    EXPECT_FALSE(audio.effects().isPlaying(nullptr));
    EXPECT_FALSE(audio.music().isPlaying());
    // Playing a null clip starts nothing, so no sound may show up in the trace either.
    EXPECT_TRUE(traceEvents(trace, "sound").empty());
}

TEST_F(AudioTest, OneShotPlaysForItsLengthOfGameTime) {
    auto& fx = audio.effects();
    fx.PlayOneShot(blip);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_TRUE(fx.isPlaying(blip));
    EXPECT_FALSE(fx.isPlaying(tock));

    engine.time().timeScale = 0.5f;  // game time, not wall time, runs the sound out
    // At half speed 0.75 s of frame time is 0.375 s of game time, which leaves blip 0.125 s.
    // Without the scale it would already be over.
    engine.Frame(0.75f);
    engine.time().timeScale = 1.f;
    EXPECT_TRUE(fx.isPlaying(blip));
    fx.PlayOneShot(tock);  // over the one still playing
    EXPECT_TRUE(fx.isPlaying(blip));
    EXPECT_TRUE(fx.isPlaying(tock));

    // Game time reaches 0.5 s, the end of blip. Tock began at 0.375 s and lasts until 0.625 s, one
    // more frame.
    engine.Frame(0.125f);
    EXPECT_FALSE(fx.isPlaying(blip));
    EXPECT_TRUE(fx.isPlaying(tock));
    EXPECT_TRUE(fx.isPlaying());
    engine.Frame(0.125f);
    EXPECT_FALSE(fx.isPlaying(tock));
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(AudioTest, OneShotCanRepeatAndStopEndsEverything) {
    auto& fx = audio.effects();
    fx.PlayOneShot(tock);
    engine.Frame(0.125f);
    fx.PlayOneShot(tock);
    // The first tock ends here at 0.25 s. The second began at 0.125 s and runs on to 0.375 s, so
    // the clip as a whole still counts as playing.
    engine.Frame(0.125f);
    EXPECT_TRUE(fx.isPlaying(tock));  // the second one still sounds
    fx.PlayOneShot(blip);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.isPlaying(blip));
}

TEST_F(AudioTest, MusicStateFollowsEachCall) {
    enum Call { Play, Pause, Resume, Stop };
    struct Step {
        Call call;
        bool playing, paused;
    };
    // The steps run in order on one player, so each row depends on the state left by the rows
    // above it. Moving or removing one can change what the later rows should expect.
    const Step steps[] = {
        {Pause, false, false},  // nothing to pause yet
        {Resume, false, false},
        {Play, true, false},
        {Pause, false, true},
        {Pause, false, true},
        {Resume, true, false},
        {Resume, true, false},
        {Stop, false, false},
        {Resume, false, false},
        {Play, true, false},
        {Pause, false, true},
        {Play, true, false},  // from a pause, starts over
        {Stop, false, false},
        {Stop, false, false},
    };
    auto& music = audio.music();
    music.setClip(blip);
    int i = 0;
    for (auto& s : steps) {
        switch (s.call) {
            case Play: music.Play(); break;
            case Pause: music.Pause(); break;
            case Resume: music.Resume(); break;
            case Stop: music.Stop(); break;
        }
        // The music loops, so these frames can't bring it to its end, and changes of state come
        // from the calls alone.
        engine.Frame(0.125f);
        EXPECT_EQ(music.isPlaying(), s.playing) << "step " << i;
        EXPECT_EQ(music.isPaused(), s.paused) << "step " << i;
        EXPECT_EQ(music.clip(), blip) << "step " << i;
        ++i;
    }
}

TEST_F(AudioTest, MusicLoopsByDefaultAndPausedTimeDoesNotCount) {
    auto& music = audio.music();
    music.setClip(blip);
    music.Play();
    // Four times the length of the clip, so only a loop can still be playing.
    engine.Frame(2.f);
    EXPECT_TRUE(music.isPlaying());

    music.Play(false);
    engine.Frame(0.25f);
    music.Pause();
    // The pause is longer than the whole clip. If it counted, the music would be over, but only
    // 0.25 s have been used, and the next two frames bring that to 0.375 and then to 0.5 s.
    engine.Frame(1.f);
    EXPECT_TRUE(music.isPaused());
    music.Resume();
    engine.Frame(0.125f);
    EXPECT_TRUE(music.isPlaying());
    engine.Frame(0.125f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isPaused());
    music.Pause();  // over: nothing to pause
    EXPECT_FALSE(music.isPaused());
}

TEST_F(AudioTest, AnotherClipStopsTheMusic) {
    auto& music = audio.music();
    music.setClip(blip);
    music.Play();
    music.setClip(blip);  // the same clip goes on
    EXPECT_TRUE(music.isPlaying());
    music.setClip(tock);
    // Changing the clip stops the player and doesn't start the new one, which needs a Play of its
    // own.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.clip(), tock);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, MuteKeepsEveryState) {
    auto& fx = audio.effects();
    auto& music = audio.music();
    fx.mute = true;
    music.mute = true;
    fx.PlayOneShot(tock);
    music.setClip(blip);
    music.Play(false);
    engine.Frame(0.125f);
    EXPECT_TRUE(fx.isPlaying(tock));
    EXPECT_TRUE(music.isPlaying());
    music.Pause();
    EXPECT_TRUE(music.isPaused());
    music.mute = false;
    fx.mute = false;
    engine.Frame(0.125f);
    EXPECT_TRUE(music.isPaused());
    // The 0.125 s spent muted count in full, so with this frame tock reaches its 0.25 s.
    EXPECT_FALSE(fx.isPlaying(tock));  // ran out its length while muted
    music.Resume();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, TraceTellsEverySoundStarted) {
    auto trace = openTrace();
    audio.effects().PlayOneShot(blip);
    engine.Frame(0.25f);
    audio.music().mute = true;
    audio.music().setClip(tock);
    audio.music().Play();
    audio.music().Pause();
    audio.music().Resume();  // carries on: no new sound
    audio.effects().mute = true;
    audio.effects().PlayOneShot(blip);

    auto sounds = traceEvents(trace, "sound");
    // Three calls started a sound. The muted ones are recorded too, with the flag set, while Pause
    // and Resume add nothing.
    ASSERT_EQ(sounds.size(), 3u);
    const nlohmann::json expected[] = {
        {{"t", 0.0}, {"event", "sound"}, {"clip", "sounds/blip"}, {"player", "effects"}, {"muted", false}},
        {{"t", 0.25}, {"event", "sound"}, {"clip", "sounds/tock"}, {"player", "music"}, {"muted", true}},
        {{"t", 0.25}, {"event", "sound"}, {"clip", "sounds/blip"}, {"player", "effects"}, {"muted", true}},
    };
    // Whole objects are compared, so a field added to the trace's sound events has to be added to
    // the expected ones as well.
    for (std::size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(sounds[i], expected[i]) << i;
}

TEST_F(AudioTest, WaitWhileSoundPlaysResumesWhenTheClipEnds) {
    auto& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    waiter.clip = blip;
    waiter.StartCoroutine(waiter.run());
    engine.Frame(0.25f);
    EXPECT_FALSE(waiter.resumedAt);
    engine.Frame(0.125f);
    EXPECT_FALSE(waiter.resumedAt);
    engine.Frame(0.125f);
    // The frame that brings game time to 0.5 s also resumes the coroutine, with no extra frame of
    // delay. The ASSERT protects the dereference below.
    ASSERT_TRUE(waiter.resumedAt);
    EXPECT_DOUBLE_EQ(*waiter.resumedAt, 0.5);
}

TEST_F(AudioTest, WaitWhileSoundPlaysFollowsTheMusicToo) {
    auto& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    audio.music().setClip(tock);
    // Without looping, because a looping clip would never stop and the wait would never end.
    audio.music().Play(false);
    // The waiter and the clip are passed as parameters and not captured. The lambda object is gone
    // once this statement ends, and its captures with it, while the parameters live in the
    // coroutine's own frame. The waiter is held by reference, so it has to outlive the coroutine.
    waiter.StartCoroutine([](Waiter& w, std::shared_ptr<AudioClip> clip) -> engine::Coroutine {
        co_await engine::WaitWhileSoundPlays(w.engine().audio(), clip);
        w.resumedAt = w.engine().time().time;
    }(waiter, tock));
    engine.Frame(0.125f);
    EXPECT_FALSE(waiter.resumedAt);
    engine.Frame(0.125f);
    ASSERT_TRUE(waiter.resumedAt);
    EXPECT_DOUBLE_EQ(*waiter.resumedAt, 0.25);
}

/*
 * Moves progress and settings between the engine's State fields and its settings store. Attach has
 * to come first: the operations reach the store through State::attached and give up when it is
 * null. Most savers take their value from the State field, so callers change the field and then
 * call the saver. LoadGameData fills the fields the other way. Operations that store several
 * related values open a Batch, which joins their saves into one.
 */
#include "play/Utils.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "play/StoredMoment.h"

namespace {

// Checks for a current engine before asking for its State, as the State belongs to an engine.
engine::SettingsStore* store() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    engine::Engine* attached = Utils::state().attached;
    return attached ? &attached->settings() : nullptr;
}

// A settings flag is stored as 1 or 0 and saved at once, so that a quit or a kill keeps it.
void storeFlag(const char* key, bool on) {
    auto* s = store();
    if (!s) return;
    s->SetInt(key, on ? 1 : 0);
    s->Save();
}

constexpr int NO_LEVEL_STORED = 1;  // read default of the highest index: levels 1 and 2 start unlocked
constexpr int DAILY_GIFT_DAYS = 7;
constexpr const char* DEFAULT_SKIN_SWORD = "kiem";

// Any stored number but 0 counts as on; the default goes in as 1 or 0.
bool flag(const engine::SettingsStore& s, const char* key, bool byDefault) { return s.GetInt(key, byDefault) != 0; }

}  // namespace

void Utils::Attach(engine::Engine& engine) {
    engine.MakeCurrent();
    engine.services().obtain<State>().attached = &engine;
}

Utils::State& Utils::state() { return engine::state<State>(); }

// Drops the State itself, so the next state() call starts from the defaults, with attached null.
void Utils::Detach() {
    if (engine::Engine* e = engine::Engine::current()) e->services().disown<State>();
}

bool Utils::attached() { return engine::Engine::current() && state().attached != nullptr; }

// The group lasts as long as this object, so it must be a named local: an unnamed temporary would
// close at once.
Utils::Batch::Batch() {
    if (auto* s = store()) held_.emplace(*s);
}

int Utils::RealLevelIndex() {
    auto* s = store();
    return s ? s->GetInt(Keys::realIndexLevelPlay, NO_LEVEL_STORED) : NO_LEVEL_STORED;
}

// An index turned into a level number: a highest index of 5 gives 6, so levels 1 to 6 are
// unlocked.
int Utils::getLevelAchived() { return RealLevelIndex() + 1; }

void Utils::setLevel(int level_index) {
    auto* s = store();
    if (!s) return;
    Batch together;  // leaving arcade mode and the level it wrapped to
    // Past the last level: a random unlocked one. Drawn again only if the store claims more
    // levels reached than there are.
    while (level_index >= state().MAX_LEVELS) {
        s->SetInt(Keys::arcadeMode, 0);
        s->Save();
        level_index = state().attached->random().Range(0, getLevelAchived());
    }
    state().LEVEL_INDEX = level_index;
    s->SetInt(Keys::level, level_index);
    // The world follows from the final index, after any redraw: index 35 is in world 1, index 36
    // in world 2.
    s->SetInt(Keys::worldSelected, WorldOf(level_index));
    s->Save();
}

void Utils::SaveLevel() {
    auto* s = store();
    if (!s) return;
    // With nothing stored the default of 1 stands in, so index 1 is not written but index 2 is;
    // reads give 1 either way.
    if (s->GetInt(Keys::realIndexLevelPlay, NO_LEVEL_STORED) < state().LEVEL_INDEX)
        s->SetInt(Keys::realIndexLevelPlay, state().LEVEL_INDEX);
    s->Save();
}

void Utils::SaveCoin() {
    auto* s = store();
    if (!s) return;
    s->SetInt(Keys::coin, state().currentCoin);
    s->Save();
}

void Utils::SaveHearts() {
    auto* s = store();
    if (!s) return;
    s->SetInt(Keys::heart, state().currentHearts);
    s->Save();
}

void Utils::LoadHearts() {
    auto* s = store();
    if (!s) return;
    // With no stored count the hearts in play stay as they are.
    state().currentHearts = s->GetInt(Keys::heart, state().currentHearts);
    s->Save();
}

void Utils::AddLife() {
    if (!attached()) return;
    // Capped at the maximum: 2 of 3 becomes 3, and 3 stays 3. The stored countdown start is left
    // alone.
    state().currentHearts = std::min(state().currentHearts + 1, state().MAX_HEARTS);
    SaveHearts();
}

void Utils::RemoveLife() {
    auto* s = store();
    if (!s) return;
    Batch together;  // the countdown's start and the heart it counts for
    // Tested before the heart is taken, and only at full hearts: going from 3 to 2 stamps the
    // time, while going from 2 to 1 leaves the running countdown its start.
    if (state().currentHearts == state().MAX_HEARTS) {
        s->SetString(Keys::lastTimeHeart, MomentToStored(state().attached->clock().unixSeconds()));
        s->Save();
    }
    state().currentHearts = std::max(state().currentHearts - 1, 0);
    SaveHearts();
}

void Utils::LoadGameData() {
    auto* s = store();
    if (!s) return;
    // Falls back to 0 here, not NO_LEVEL_STORED, so an empty store starts play at the first level
    // although the second is unlocked too.
    int reached = s->GetInt(Keys::realIndexLevelPlay, 0);
    state().currentHearts = s->GetInt(Keys::heart, state().currentHearts);
    state().LEVEL_INDEX = s->GetInt(Keys::level, reached);
    state().currentCoin = s->GetInt(Keys::coin, 0);
    state().useMediumImage = flag(*s, Keys::qualityImage, false);
    state().isSoundOn = flag(*s, Keys::sound, true);
    state().isMusicOn = flag(*s, Keys::music, true);
    state().isVibrateOn = flag(*s, Keys::vibrate, false);
    state().skinSword = GetCurSkinSword();
    state().especialCcurDailyGift = s->GetInt(Keys::currentSpecialDailyGift, 0);
    state().curDailyGift = s->GetInt(Keys::currentDailyGift, 1);
    // A day past the end of the cycle starts it again: 8 becomes 1.
    if (state().curDailyGift > DAILY_GIFT_DAYS) state().curDailyGift = 1;
}

void Utils::SaveGameData() {
    auto* s = store();
    if (!s) return;
    // SaveCoin and SaveLevel each save on their own; the group holds those back until this
    // function returns. Inside a caller's Batch they wait for that one.
    Batch together;
    SaveCoin();
    SaveLevel();
    s->SetInt(Keys::heart, state().currentHearts);
    s->Save();
}

void Utils::SaveImageSeting() { storeFlag(Keys::qualityImage, state().useMediumImage); }

void Utils::ChangeSound() { storeFlag(Keys::sound, state().isSoundOn); }

void Utils::ChangeMusic() { storeFlag(Keys::music, state().isMusicOn); }

void Utils::ChangeVibrate() { storeFlag(Keys::vibrate, state().isVibrateOn); }

std::string Utils::SReward() {
    auto* s = store();
    return s ? s->GetString(Keys::dailyReward, "") : std::string();
}

// Compares local calendar days, not elapsed hours: a claim made at 23:59 no longer counts two
// minutes later.
bool Utils::IsClaimReward() {
    if (!attached()) return false;
    auto today = state().attached->clock().localNow();
    return ClaimDate(today.day, today.month) == SReward();
}

void Utils::HasClaimReward() {
    auto* s = store();
    if (!s) return;
    auto today = state().attached->clock().localNow();
    s->SetString(Keys::dailyReward, ClaimDate(today.day, today.month));
    s->Save();
}

void Utils::SaveDailyGift() {
    auto* s = store();
    if (!s) return;
    Batch together;
    s->SetInt(Keys::currentSpecialDailyGift, state().especialCcurDailyGift);
    s->Save();
    s->SetInt(Keys::currentDailyGift, state().curDailyGift);
    s->Save();
}

std::string Utils::GetCurSkinSword() {
    auto* s = store();
    return s ? s->GetString(Keys::skinSword, DEFAULT_SKIN_SWORD) : std::string(DEFAULT_SKIN_SWORD);
}

// Writes the store alone; LoadGameData is what copies the stored name into state().skinSword.
void Utils::SetSkinSword(const std::string& skinName) {
    auto* s = store();
    if (!s) return;
    s->SetString(Keys::skinSword, skinName);
    s->Save();
}

std::string Utils::MomentToStored(double unixSeconds) { return StoredMoment::FromUnixSeconds(unixSeconds).ToStored(); }

// Text that StoredMoment cannot parse gives nullopt, so callers must check before using the
// seconds.
std::optional<double> Utils::StoredToMoment(const std::string& text) {
    auto moment = StoredMoment::Parse(text);
    if (!moment) return std::nullopt;
    return moment->unixSeconds();
}

std::string Utils::ClaimDate(int day, int month) { return std::to_string(day) + "_" + std::to_string(month); }

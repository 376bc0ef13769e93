/*
 * Copies the player's progress, hearts, coins, daily gifts and settings between Utils fields and
 * the attached engine's settings store. Attach has to come first: until then the savers do nothing
 * and the readers return fallbacks. LoadGameData fills the fields; after that callers change them,
 * directly or through methods such as RemoveLife, and the save methods write them out. Methods
 * that write several related keys hold a Batch while they do so.
 */
#include "session/Utils.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "session/StoredMoment.h"

namespace {

// Not owned: the engine must stay alive until Detach or until another Attach replaces it.
engine::Engine* attachedEngine = nullptr;

engine::SettingsStore* store() { return attachedEngine ? &attachedEngine->settings() : nullptr; }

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

// The default passes through as 1 or 0, and any stored number other than 0 counts as on.
bool flag(const engine::SettingsStore& s, const char* key, bool byDefault) { return s.GetInt(key, byDefault) != 0; }

}  // namespace

void Utils::Attach(engine::Engine& engine) { attachedEngine = &engine; }

// Puts the fields back to fixed starting values without writing to the store, so unsaved changes
// are lost. Sound and music become false here although LoadGameData defaults them to true, so load
// again after the next Attach.
void Utils::Detach() {
    attachedEngine = nullptr;
    MAX_LEVELS = LEVEL_NUMBERS;
    MAX_HEARTS = 3;
    TIME_NEW_HEART = 300;
    LEVEL_INDEX = 0;
    currentCoin = 0;
    currentHearts = 3;
    useMediumImage = false;
    isSoundOn = false;
    isMusicOn = false;
    isVibrateOn = false;
    curDailyGift = 0;
    especialCcurDailyGift = 0;
    cantakegiftdaily = false;
    skinSword.clear();
}

bool Utils::attached() { return attachedEngine != nullptr; }

// Without an engine held_ stays empty. Otherwise it lives as long as the Batch, so a local one
// also spans the saves of methods called later in the same scope.
Utils::Batch::Batch() {
    if (auto* s = store()) held_.emplace(*s);
}

int Utils::RealLevelIndex() {
    auto* s = store();
    return s ? s->GetInt(Keys::realIndexLevelPlay, NO_LEVEL_STORED) : NO_LEVEL_STORED;
}

// Turns the highest index into a count: a stored 4 gives 5, and nothing stored gives 2.
int Utils::getLevelAchived() { return RealLevelIndex() + 1; }

void Utils::setLevel(int level_index) {
    auto* s = store();
    if (!s) return;
    Batch together;  // leaving arcade mode and the level it wrapped to
    // Past the last level: a random unlocked one. Drawn again only if the store claims more
    // levels reached than there are.
    while (level_index >= MAX_LEVELS) {
        // Reached only for an index past the end; an ordinary level leaves the arcade flag as it
        // was. MAX_LEVELS must be above 0, or no drawn index could end the loop.
        s->SetInt(Keys::arcadeMode, 0);
        s->Save();
        level_index = attachedEngine->random().Range(0, getLevelAchived());
    }
    // Set after the loop, so the field and both keys below get the final index, not the one asked
    // for.
    LEVEL_INDEX = level_index;
    s->SetInt(Keys::level, level_index);
    s->SetInt(Keys::worldSelected, WorldOf(level_index));
    s->Save();
}

void Utils::SaveLevel() {
    auto* s = store();
    if (!s) return;
    // The stored index only rises: with 5 stored, finishing level index 3 changes nothing. With
    // nothing stored the fallback is 1, so index 2 is the first to be written.
    if (s->GetInt(Keys::realIndexLevelPlay, NO_LEVEL_STORED) < LEVEL_INDEX)
        s->SetInt(Keys::realIndexLevelPlay, LEVEL_INDEX);
    s->Save();
}

void Utils::SaveCoin() {
    auto* s = store();
    if (!s) return;
    s->SetInt(Keys::coin, currentCoin);
    s->Save();
}

void Utils::SaveHearts() {
    auto* s = store();
    if (!s) return;
    s->SetInt(Keys::heart, currentHearts);
    s->Save();
}

void Utils::LoadHearts() {
    auto* s = store();
    if (!s) return;
    // The current value is the fallback, so a missing key leaves the hearts unchanged.
    currentHearts = s->GetInt(Keys::heart, currentHearts);
    s->Save();
}

void Utils::AddLife() {
    // Checked before the field changes, so that without an engine the count in memory stays put
    // too.
    if (!attached()) return;
    currentHearts = std::min(currentHearts + 1, MAX_HEARTS);
    SaveHearts();
}

void Utils::RemoveLife() {
    auto* s = store();
    if (!s) return;
    Batch together;  // the countdown's start and the heart it counts for
    // Only the loss that leaves full hearts sets the start time, and it must be tested before the
    // decrement. With a maximum of 3, going from 3 to 2 stamps the time; going from 2 to 1 keeps
    // it, so the running countdown is not restarted.
    if (currentHearts == MAX_HEARTS) {
        s->SetString(Keys::lastTimeHeart, MomentToStored(attachedEngine->clock().unixSeconds()));
        s->Save();
    }
    currentHearts = std::max(currentHearts - 1, 0);
    SaveHearts();
}

void Utils::LoadGameData() {
    auto* s = store();
    if (!s) return;
    int reached = s->GetInt(Keys::realIndexLevelPlay, 0);
    currentHearts = s->GetInt(Keys::heart, currentHearts);
    // With no level stored, play resumes at the highest index reached, which here falls back to 0
    // rather than NO_LEVEL_STORED.
    LEVEL_INDEX = s->GetInt(Keys::level, reached);
    currentCoin = s->GetInt(Keys::coin, 0);
    useMediumImage = flag(*s, Keys::qualityImage, false);
    isSoundOn = flag(*s, Keys::sound, true);
    isMusicOn = flag(*s, Keys::music, true);
    isVibrateOn = flag(*s, Keys::vibrate, false);
    skinSword = GetCurSkinSword();
    especialCcurDailyGift = s->GetInt(Keys::currentSpecialDailyGift, 0);
    curDailyGift = s->GetInt(Keys::currentDailyGift, 1);
    // Day 8 wraps to day 1 in memory only; the store keeps the old number until SaveDailyGift.
    if (curDailyGift > DAILY_GIFT_DAYS) curDailyGift = 1;
}

// Covers coins, the highest level and hearts. The current level is stored by setLevel, and the
// settings flags by their own methods.
void Utils::SaveGameData() {
    auto* s = store();
    if (!s) return;
    Batch together;
    SaveCoin();
    SaveLevel();
    s->SetInt(Keys::heart, currentHearts);
    s->Save();
}

void Utils::SaveImageSeting() { storeFlag(Keys::qualityImage, useMediumImage); }

// Does not toggle anything: the caller sets isSoundOn first and this stores it. The music, vibrate
// and image methods work the same way.
void Utils::ChangeSound() { storeFlag(Keys::sound, isSoundOn); }

void Utils::ChangeMusic() { storeFlag(Keys::music, isMusicOn); }

void Utils::ChangeVibrate() { storeFlag(Keys::vibrate, isVibrateOn); }

std::string Utils::SReward() {
    auto* s = store();
    return s ? s->GetString(Keys::dailyReward, "") : std::string();
}

// Compares today's local date, as ClaimDate writes it, with the text HasClaimReward stored last.
bool Utils::IsClaimReward() {
    if (!attached()) return false;
    auto today = attachedEngine->clock().localNow();
    return ClaimDate(today.day, today.month) == SReward();
}

// Records the claim rather than asking about it; IsClaimReward is true afterwards until the local
// date changes.
void Utils::HasClaimReward() {
    auto* s = store();
    if (!s) return;
    auto today = attachedEngine->clock().localNow();
    s->SetString(Keys::dailyReward, ClaimDate(today.day, today.month));
    s->Save();
}

void Utils::SaveDailyGift() {
    auto* s = store();
    if (!s) return;
    Batch together;
    s->SetInt(Keys::currentSpecialDailyGift, especialCcurDailyGift);
    s->Save();
    s->SetInt(Keys::currentDailyGift, curDailyGift);
    s->Save();
}

std::string Utils::GetCurSkinSword() {
    auto* s = store();
    return s ? s->GetString(Keys::skinSword, DEFAULT_SKIN_SWORD) : std::string(DEFAULT_SKIN_SWORD);
}

// Changes the store only. GetCurSkinSword sees the new name at once, while the skinSword field
// keeps the old one until LoadGameData.
void Utils::SetSkinSword(const std::string& skinName) {
    auto* s = store();
    if (!s) return;
    s->SetString(Keys::skinSword, skinName);
    s->Save();
}

std::string Utils::MomentToStored(double unixSeconds) { return StoredMoment::FromUnixSeconds(unixSeconds).ToStored(); }

// The inverse of MomentToStored; text that does not parse gives nullopt, not a made-up time.
std::optional<double> Utils::StoredToMoment(const std::string& text) {
    auto moment = StoredMoment::Parse(text);
    if (!moment) return std::nullopt;
    return moment->unixSeconds();
}

// No zero padding: 5 March is "5_3". Stored claims are compared as text, so changing the format
// would make a claim already stored today stop matching.
std::string Utils::ClaimDate(int day, int month) { return std::to_string(day) + "_" + std::to_string(month); }

#include "characters/CharsBase.h"

#include "characters/PlayerManager.h"
#include "play/GameSounds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"

const std::vector<std::pair<std::string, CharsBase::CHAR_TYPE>>& engine::EnumNames<CharsBase::CHAR_TYPE>::list() {
    using T = CharsBase::CHAR_TYPE;
    static const std::vector<std::pair<std::string, T>> names{{"ENEMY", T::ENEMY}, {"HOSTAGE", T::HOSTAGE}};
    return names;
}

void CharsBase::Awake() {
    if (!saPlayer) saPlayer = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skull) skull = gameObject().FindDescendant("HostageSkull");
}

void CharsBase::PlayAnim(const std::string& anim_, bool isLoop) {
    if (saPlayer) saPlayer->state().SetAnimation(0, anim_, isLoop);
}

void CharsBase::ChoosePlayer(int i) {
    if (!saPlayer || (i != 0 && i != 1)) return;
    saPlayer->skeletonData = i == 1 ? sdaP2 : sdaP1;
    saPlayer->Initialize(true);
    PlayAnim(str_idle, true);
}

void CharsBase::OnDie_(bool effect) {
    if (_charType != CHAR_TYPE::HOSTAGE || _charStage == CHAR_STATE::DIE) return;
    // A won level is not lost by her death; a lost one is reported once, by whoever ends it.
    LevelSession* gm = LevelSession::Instance();
    if (gm && !gm->gameState.set(LevelSession::GAMESTATE::LOSE, "hostage")) return;
    _charStage = CHAR_STATE::DIE;
    PlayAnim(str_Lose, false);
    engine().trace().event("hostage", {{"name", gameObject().name}, {"what", "die"}, {"effect", effect}});
    // The hero dies with her and his death reports the loss; without a hero hers does.
    if (PlayerManager::Instance()) PlayerManager::Instance()->OnPlayerDie(effect, "hostage");
    else if (LevelRoot::Instance()) LevelRoot::Instance()->OnLose();
    if (auto* s = GameSounds::Instance()) s->PlaySound("acPrincessDie");
}

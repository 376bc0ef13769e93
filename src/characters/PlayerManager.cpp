/*
 * Turns three inputs into the hero's motion and end: probes in the physics step, trigger contacts,
 * and callbacks from the skeleton's animations. FixedUpdate probes first, then converts beginMove,
 * isMoveLeft and isMoveRight into a velocity, so most contacts steer him by setting flags rather
 * than by moving him. pState limits what still has effect, and the outcome reaches LevelRoot
 * through short coroutines, so the pose can start before the level ends. Most animation requests
 * go through PlayAnim, which remembers the last name asked for.
 */
#include "characters/PlayerManager.h"
#include "play/GameSounds.h"
#include "play/Singletons.h"

#include <cmath>

#include "characters/EnemyBase.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Skin.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"
#include "play/Utils.h"


namespace {
using GS = LevelSession::GAMESTATE;

constexpr float kGroundProbe = 0.15f;  // how far below the feet the ground probe reaches
// Upward speed that HeroJump pairs with a sideways speed of facing(), so a hop to the right starts
// at (1, 4).
constexpr float kHopSpeed = 4.f;

// The limit applies to the squared distance, so the real tolerance is 1e-5: (1.000001, 0) matches
// (1, 0), while (1.5, 0) does not.
bool sameVelocity(engine::Vec2 a, engine::Vec2 b) { return (a - b).sqrLength() < 1e-10f; }
}  // namespace

const char* PlayerManager::stateName(P_STATE s) { return engine::enumName(s, "PLAYING"); }

// Looks up only the references that are still null, so ones assigned beforehand are kept. rig_ may
// stay null, and keepRigUnmirrored then does nothing.
void PlayerManager::Awake() {
    play::claimSceneBound<HeroLife>(*this);
    if (!_rig2D) _rig2D = GetComponent<engine::Rigidbody2D>();
    rig_ = gameObject().FindChild("Rig");
    if (!saPlayer) saPlayer = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!heroAnimator) heroAnimator = GetComponent<engine::Animator>();
    if (weapon) weapon->setActive(false);
    // The hero chosen in the dressing room picks its skin from the game data store; until that
    // store exists the skeleton keeps the skin it was authored with.
    keepRigUnmirrored();
}

void PlayerManager::Start() {
    if (LevelSession::Instance()) LevelSession::Instance()->gTargetFollow = gameObject().handle();
    OnIdleState();
    if (!saPlayer) return;
    // lock() fails once self_ has been destroyed with the component, so a late callback does
    // nothing instead of using a dead pointer.
    std::weak_ptr<PlayerManager*> self = self_;
    saPlayer->state().AddCompleteListener([self](int, engine::TrackEntry&) {
        if (auto p = self.lock()) (*p)->onAnimationComplete();
    });
    saPlayer->state().AddEventListener([self](int, engine::TrackEntry&, const engine::AnimationEvent& e) {
        if (auto p = self.lock()) (*p)->onAnimationEvent(e.name);
    });
}

void PlayerManager::OnDestroy() {
    play::releaseSceneBound<HeroLife>(*this);
}

// ---- animation ----

std::string PlayerManager::currentAnimation() const {
    if (!saPlayer) return {};
    const engine::TrackEntry* e = saPlayer->state().GetCurrent(0);
    return e ? e->animationName() : std::string();
}

bool PlayerManager::finalAnimationPlaying() const {
    std::string a = currentAnimation();
    return a == str_Win || a == str_Win2 || a == str_OpenWithSword || a == str_OpenWithoutSword;
}

float PlayerManager::facing() const { return saPlayer ? saPlayer->skeleton().scaleX : 1.f; }

// Two separate guards apply. str_antMove limits the side effects (animator trigger, weapon, sound)
// to a change of request, while the skeleton's real track decides whether SetAnimation is needed.
// Asking for "run" on each physics step therefore triggers "Run" once, yet the skeleton restarts
// it if something else has taken over track 0.
void PlayerManager::PlayAnim(const std::string& anim_, bool isLoop) {
    if (anim_ != str_antMove) {
        auto trigger = [this](const char* name) {
            if (heroAnimator) heroAnimator->SetTrigger(name);
        };
        auto showWeapon = [this](bool on) {
            if (weapon) weapon->setActive(on);
        };
        if (anim_ == str_idle) trigger("Idle");
        else if (anim_ == str_Move) trigger("Run");
        else if (anim_ == str_MoveWithSword) { trigger("Run"); showWeapon(true); }
        else if (anim_ == str_Win || anim_ == str_Win2) trigger("Win");
        else if (anim_ == str_Lose) trigger("Die");
        else if (anim_ == str_Att) {
            trigger("Attack");
            showWeapon(true);
            if (auto* s = GameSounds::Instance()) s->PlaySound("acHeroAttack");
        }
        else if (anim_ == str_OpenWithSword || anim_ == str_TakeSword) showWeapon(true);
        else if (anim_ == str_OpenWithoutSword) showWeapon(false);
        str_antMove = anim_;
    }
    if (!saPlayer || currentAnimation() == anim_) return;
    if (saPlayer->state().SetAnimation(0, anim_, isLoop))
        engine().trace().event("hero_anim", {{"anim", anim_}, {"loop", isLoop}});
}

// Second half of OnWin(true): the display begins when the open animation ends. The looping win
// pose completes repeatedly too, but its name is not matched here, so it does not start the
// display again.
void PlayerManager::onAnimationComplete() {
    std::string a = currentAnimation();
    if (a == str_OpenWithSword || a == str_OpenWithoutSword) StartCoroutine(ISShowWin(), "ISShowWin");
}

// The enemy dies when the skeleton raises an event named like the attack animation, not when
// OnAttackEnemy is called, so the death coincides with the blow.
void PlayerManager::onAnimationEvent(const std::string& name) {
    if (name != str_Att) return;
    if (EnemyBase* enemy = enBase.get(engine())) enemy->OnDie_();
}

// Index 0 takes sdaP1 and 1 takes sdaP2; other values change nothing. Idle starts only if the
// skeleton initializes.
void PlayerManager::ChoosePlayer(int i) {
    if (!saPlayer || (i != 0 && i != 1)) return;
    saPlayer->skeletonData = i == 0 ? sdaP1 : sdaP2;
    if (saPlayer->Initialize(true)) saPlayer->state().SetAnimation(0, str_idle, true);
}

// ---- every frame ----

void PlayerManager::Update() {
    keepRigUnmirrored();
    // Time counts only while idle is on track 0 and is kept across a walk: 1.5 s of idling, a walk
    // and another 0.5 s of idling give a blink. It plays on track 1, so idle continues beneath it.
    if (currentAnimation() == str_idle) {
        timeBlink += engine().time().deltaTime;
        if (timeBlink >= timeConst) {
            if (saPlayer) saPlayer->state().SetAnimation(1, str_Blink, false);
            timeBlink = 0.f;
        }
    }
    float sx = gameObject().localScale().x;
    engine::Vec2 v = velocity();
    // Reacts only to a level speed of one unit. Walking at the default moveSpeed of 1.5 does not
    // match, and move() records the side itself.
    if (sx == -1.f && sameVelocity(v, {1, 0})) setObjectScaleX(1.f);
    else if (sx == 1.f && sameVelocity(v, {-1, 0})) setObjectScaleX(-1.f);
    // The armed flag has the last word each frame: a weapon that PlayAnim showed on an unarmed
    // hero is hidden again here.
    if (weapon) weapon->setActive(isTakeSword);
    traceWalking();
}

// ---- every physics step: the movement decision ----

void PlayerManager::FixedUpdate() {
    keepRigUnmirrored();
    LevelSession* gm = LevelSession::Instance();
    if (!gm || !gm->playerMove) return;
    if (finalAnimationPlaying()) return;

    // The probes must precede the decisions, because the code below reads hitDown and hitForward
    // and move() reads hit2D. The ground probe also runs for a hero standing still, since finding
    // ground is what allows him to start.
    if (pState != P_STATE::DIE) CheckStickBarrier();
    if (pState != P_STATE::DIE && beginMove) CheckVatCan();
    if (pState != P_STATE::DIE) HitDownMapObject();

    // Starts an unarmed hero once no pins are left. An armed one is not started here; he needs a
    // run or ChangeDir trigger.
    if (hitDown) {
        isJump = false;
        LevelRoot* level = LevelRoot::Instance();
        if (!beginMove && !isTakeSword && level && level->lstAllStick.size() <= 0) PrepareRotate();
    }
    // Clearing isJump here lets HeroJump fire again on each step that still finds a stone ahead,
    // renewing the upward speed until he is over it. Stones named "FallingStone" are not hopped.
    if (hitForward) {
        isJump = false;
        const engine::GameObject& o = hitForward.collider->gameObject();
        if (o.tag != Utils::TAG_WALL_BOTTOM &&
            ((o.tag == Utils::TAG_STONE && o.name != "FallingStone") || o.tag == "Chan"))
            HeroJump();
    }
    // Must follow the hop: with no barrier ahead, move() replaces the sideways speed and keeps the
    // vertical one, so a hop of (1, 4) continues as (1.5, 4) at the default moveSpeed.
    if (beginMove && gm->gameState != GS::WIN) {
        if (isMoveLeft) MoveLeft();
        else if (isMoveRight) MoveRight();
    }
    traceWalking();
}

// Casts from the body to the probe point on the side he faces, so a pin behind him does not stop
// him. If either point is missing, hit2D keeps its last value.
void PlayerManager::CheckStickBarrier() {
    engine::GameObject* end = facing() > 0.f ? rightCheckStick : leftCheckStick;
    if (!body || !end) return;
    vStart = body->position();
    vEnd = end->position();
    hit2D = engine().physics().Linecast(vStart, vEnd, lmColl);
}

// Same idea at foot height, on the layers he can stand on.
void PlayerManager::CheckVatCan() {
    engine::GameObject* end = facing() > 0.f ? rightJump : leftJump;
    if (!ground || !end) return;
    checkJumpStart = ground->position();
    checkJumpEnd = end->position();
    hitForward = engine().physics().Linecast(checkJumpStart, checkJumpEnd, lmMapObject);
}

// Casts straight down from the feet: with ground at y = 1, the line ends at y = 0.85.
void PlayerManager::HitDownMapObject() {
    if (!ground) return;
    _vStart = ground->position();
    _vEnd = _vStart - engine::Vec2{0, kGroundProbe};
    hitDown = engine().physics().Linecast(_vStart, _vEnd, lmMapObject);
}

void PlayerManager::PrepareRotate() {
    if (LevelSession::Instance() && LevelSession::Instance()->playerMove) StartCoroutine(delayMove(), "delayMove");
}

engine::Coroutine PlayerManager::delayMove() {
    // He may die, win, pick up the sword or lose his footing during this wait, so the conditions
    // are tested again afterwards. The direction comes from the facing at that later moment.
    co_await engine::WaitForSeconds(0.25);
    if (finalAnimationPlaying() || isTakeSword || pState == P_STATE::DIE || pState == P_STATE::WIN || !hitDown)
        co_return;
    beginMove = true;
    isMoveLeft = facing() < 0.f;
    isMoveRight = !isMoveLeft;
}

void PlayerManager::MoveLeft() { move(-1.f); }
void PlayerManager::MoveRight() { move(1.f); }

// One walking step towards `direction` (-1 left, +1 right).
void PlayerManager::move(float direction) {
    engine::Vec2 v = velocity();
    // A barrier halts an unarmed hero but leaves beginMove set, so he walks on by himself once the
    // pin is gone. An armed hero ignores the probe.
    if (hit2D && !isTakeSword) {
        if (pState == P_STATE::DIE) return;
        setVelocity({0, v.y});
        if (!finalAnimationPlaying()) PlayAnim(str_idle, true);
        return;
    }
    // OnPlayerDie leaves beginMove set, so a dead hero can still get here. Only the sideways speed
    // is cleared, which lets the body go on falling.
    if (pState == P_STATE::DIE) {
        setVelocity({0, v.y});
        return;
    }
    movement = {direction * moveSpeed, 0};
    setVelocity({direction * moveSpeed, v.y});
    if (!finalAnimationPlaying()) {
        PlayAnim(isTakeSword ? str_MoveWithSword : str_Move, true);
        setObjectScaleX(direction);
    }
}

// isJump blocks a second hop until the ground probe, the step probe or a "Jump" trigger clears it.
void PlayerManager::HeroJump() {
    if (pState == P_STATE::DIE || pState == P_STATE::WIN || isJump) return;
    setVelocity({facing(), kHopSpeed});
    isJump = true;
    engine::Vec2 p = gameObject().position();
    engine().trace().event("hero_hop", {{"x", p.x}, {"y", p.y}});
}

// Walks towards the current facing without consulting beginMove or the barrier probe, and only
// while the level is being played. An open animation keeps running while he moves.
void PlayerManager::MoveToTarget() {
    LevelSession* gm = LevelSession::Instance();
    if (!gm || gm->gameState != GS::PLAYING) return;
    float f = facing() > 0.f ? 1.f : -1.f;
    setVelocity({f * moveSpeed, velocity().y});
    setObjectScaleX(f);
    std::string a = currentAnimation();
    if (a != str_OpenWithSword && a != str_OpenWithoutSword) PlayAnim(isTakeSword ? str_MoveWithSword : str_Move, true);
}

// ---- contacts of the hero's own colliders ----

void PlayerManager::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    const std::string& tag = o.tag;
    auto dieByContact = [this](const char* cause) {
        LevelSession* gm = LevelSession::Instance();
        if (alive() && !(gm && gm->gameState == GS::WIN)) OnPlayerDie(true, cause);
    };
    if (tag == "wait") {
        // For an unarmed hero on the ground with no pins left this is only a pause: FixedUpdate
        // sees beginMove cleared and delayMove sets him off again after a quarter of a second.
        beginMove = isMoveLeft = isMoveRight = false;
    } else if (tag == "Jump") {
        // Cleared first so that the trigger can launch him even in the middle of a hop.
        isJump = false;
        HeroJump();
    } else if (tag == "run_Right") {
        beginMove = true;
        isMoveLeft = false;
        isMoveRight = true;
        // The tag gives the walking direction, but the facing comes from the trigger's own scale,
        // so a "run_Right" object needs a positive x scale for the two to agree.
        faceFrom(o);
    } else if (tag == "run_Left") {
        beginMove = true;
        isMoveLeft = true;
        isMoveRight = false;
        faceFrom(o);
    } else if (tag == "ChangeDir") {
        // One tag serves both directions: an x scale of 1 sends him right, -1 or 0 left. An
        // unarmed hero who is standing only has his direction changed, while an armed one also
        // starts walking.
        isMoveRight = o.localScale().x > 0.f;
        isMoveLeft = !isMoveRight;
        if (isTakeSword) beginMove = true;
        faceFrom(o);
    } else if (tag == "Trap_Other") {
        dieByContact("trap");
    } else if (tag == "arrow") {
        // The arrow is spent even when the contact does not kill him.
        o.setActive(false);
        dieByContact("enemy");
    }
}

// Turns the skeleton and resets the object's own scale to +1; the next unblocked step in move()
// records the walking side again.
void PlayerManager::faceFrom(const engine::GameObject& other) {
    if (saPlayer) saPlayer->skeleton().scaleX = other.localScale().x > 0.f ? 1.f : -1.f;
    setObjectScaleX(1.f);
}

// ---- states ----

void PlayerManager::OnIdleState() {
    // Returns to PLAYING from whatever state he is in, which is why IEWaitToIdleAfterAttack rules
    // out death and victory before calling this.
    setState(P_STATE::PLAYING);
    setVelocity({0, 0});
    beginMove = false;
    if (saPlayer) saPlayer->state().SetAnimation(1, str_Blink, false);
    PlayAnim(str_idle, true);
}

// Leaves him standing: both directions are cleared here and beginMove in OnIdleState, so he waits
// for a trigger to set him walking.
void PlayerManager::OnTakeSword(engine::GameObject* _tr) {
    isTakeSword = true;
    if (_tr) _tr->setActive(false);
    engine().trace().event("hero_sword", {{"sword", _tr ? _tr->name : std::string()}});
    applySwordSkin();
    isMoveLeft = isMoveRight = false;
    if (auto* s = GameSounds::Instance()) s->PlaySound("acTakeSword");
    OnIdleState();
}

void PlayerManager::applySwordSkin() {
    if (!saPlayer) return;
    engine::Skeleton& sk = saPlayer->skeleton();
    // A sword skin named in the shared state takes precedence over the component's own; if both
    // are empty, the skin is left alone.
    const std::string& name = !Utils::state().skinSword.empty() ? Utils::state().skinSword : skinSword;
    if (!name.empty() && !sk.SetSkin(name))
        engine().log().error("hero \"" + gameObject().name + "\": the skeleton has no sword skin \"" + name + "\"");
    // Outside test mode the armed look comes from the selected hero's entry in the game data
    // store, which does not exist yet: the sword skin above stays.
    LevelSession* gm = LevelSession::Instance();
    if (!gm || !gm->isTest) return;
    engine::Skin composite("new-skin");
    composite.AddSkin(sk.data().FindSkin("kiem"));
    sk.SetSkin(composite);
    // A new skin does not by itself clear attachments already in the slots. Resetting them to the
    // setup pose and applying the animation again makes the new skin show at once.
    sk.SetSlotsToSetupPose();
    saPlayer->state().Apply(sk);
}

void PlayerManager::OnAttackEnemy(EnemyBase* _enBase) {
    setState(P_STATE::ATTACK);
    // Empties track 0 so that PlayAnim sees a different current animation and restarts the swing
    // even if the last attack is still there.
    if (saPlayer) saPlayer->state().SetEmptyAnimation(0, 0.f);
    enBase = engine::ComponentHandle<EnemyBase>(_enBase);
    engine().trace().event("hero_attack", {{"enemy", _enBase ? _enBase->gameObject().name : std::string()}});
    PlayAnim(str_Att, false);
    if (LevelRoot::Instance()) LevelRoot::Instance()->trTarget = nullptr;
    beginMove = isMoveLeft = isMoveRight = false;
    setVelocity({0, 0});
    StartCoroutine(IEWaitToIdleAfterAttack(), "IEWaitToIdleAfterAttack");
}

engine::Coroutine PlayerManager::IEWaitToIdleAfterAttack() {
    co_await engine::WaitForSeconds(3.0);
    // Only a hero still fighting goes back to idle: a dead one stays dead and a winner keeps his pose.
    LevelSession* gm = LevelSession::Instance();
    // win is tested as well as pState because OnWin(true) sets it at once, while pState becomes
    // WIN only a second later in delayWin.
    if (pState == P_STATE::DIE || pState == P_STATE::WIN || win || (gm && gm->gameState.over())) co_return;
    OnIdleState();
}

void PlayerManager::OnPlayerDie(bool effect, const std::string& cause) {
    LevelSession* gm = LevelSession::Instance();
    if (gm && gm->gameState == GS::WIN) return;
    // A hero dies once: a second hazard reaching the body must not end the level a second time.
    if (pState == P_STATE::DIE) return;
    setState(P_STATE::DIE);
    // The session is lost immediately and keeps the cause; LevelRoot is told 0.1 s later by
    // IEWait.
    if (gm) gm->gameState.set(GS::LOSE, cause);
    setVelocity({0, 0});
    stopAndUpright();
    PlayAnim(str_idle, true);
    if (effectDie) effectDie->setActive(effect);
    if (skull) skull->setActive(effect);
    engine::Vec2 p = gameObject().position();
    engine().trace().event("hero_die", {{"effect", effect}, {"x", p.x}, {"y", p.y}});
    // Fades out the blink track over 0.2 s so that it does not play on over the death animation.
    if (saPlayer) saPlayer->state().SetEmptyAnimation(1, 0.2f);
    if (auto* s = GameSounds::Instance()) s->PlaySound("acHeroDie");
    PlayAnim(str_Lose, false);
    StartCoroutine(IEWait(), "IEWait");
}

engine::Coroutine PlayerManager::IEWait() {
    co_await engine::WaitForSeconds(0.1);
    if (LevelRoot::Instance()) LevelRoot::Instance()->OnLose();
}

// With playcollect false the win display starts directly. With true the open animation plays first
// and its completion starts the display, while win keeps a second collect from repeating it. The
// vertical speed is kept, so a hero in the air still lands.
void PlayerManager::OnWin(bool playcollect) {
    setVelocity({0, velocity().y});
    stopAndUpright();
    beginMove = false;
    if (!playcollect) {
        engine().trace().event("hero_win", {{"playcollect", false}});
        StartCoroutine(ISShowWin(), "ISShowWin");
        return;
    }
    if (win) return;
    engine().trace().event("hero_win", {{"playcollect", true}});
    PlayAnim(isTakeSword ? str_OpenWithSword : str_OpenWithoutSword, false);
    isMoveLeft = isMoveRight = false;
    win = true;
    if (auto* s = GameSounds::Instance()) s->PlaySound("acHeroWin");
    StartCoroutine(delayWin(), "delayWin");
    // Without a skeleton no open animation completes to start the display, so it starts here.
    if (!saPlayer || !saPlayer->valid()) StartCoroutine(ISShowWin(), "ISShowWin");
}

engine::Coroutine PlayerManager::delayWin() {
    co_await engine::WaitForSeconds(1.0);
    if (pState == P_STATE::DIE) co_return;
    // The chest and the hostage decide the level as the hero touches them; what waits for this is a gem.
    if (LevelSession::Instance() && !LevelSession::Instance()->gameState.set(GS::WIN, "gems")) co_return;
    setState(P_STATE::WIN);
}

engine::Coroutine PlayerManager::ISShowWin() {
    co_await engine::WaitForSeconds(0.5);
    // A hero that died meanwhile shows no win, and the level is not won.
    if (currentAnimation() == str_Lose && pState == P_STATE::DIE) co_return;
    if (heroAnimator) heroAnimator->SetTrigger("Win");
    LevelRoot* level = LevelRoot::Instance();
    // The hostage quest plays its pose once, other quests loop theirs. LevelRoot hears of the win
    // half a second after the pose starts, one second after this coroutine began.
    if (level && level->questType == LevelRoot::QUEST_TYPE::SAVE_HOSTAGE) PlayAnim(str_Win2, false);
    else PlayAnim(str_Win, true);
    co_await engine::WaitForSeconds(0.5);
    if (LevelRoot::Instance()) LevelRoot::Instance()->OnWin();
}

// ---- helpers ----

void PlayerManager::setState(P_STATE s) {
    if (pState == s) return;
    pState = s;
    engine().trace().event("hero", {{"pState", stateName(s)}});
}

// The rig is corrected in the same call, so the hero is not drawn mirrored twice until the next
// update.
void PlayerManager::setObjectScaleX(float x) {
    engine::Vec2 s = gameObject().localScale();
    gameObject().setLocalScale({x, s.y});
    keepRigUnmirrored();
}

// Gives the rig the sign of the object's scale so that the two cancel: -1 on the object times -1
// on the rig is +1. Update and FixedUpdate repeat it to catch scale changes made elsewhere.
void PlayerManager::keepRigUnmirrored() {
    if (!rig_) return;
    float sx = gameObject().localScale().x < 0.f ? -1.f : 1.f;
    engine::Vec2 s = rig_->localScale();
    if (s.x != sx) rig_->setLocalScale({sx, s.y});
}

void PlayerManager::setVelocity(engine::Vec2 v) {
    if (_rig2D) _rig2D->setVelocity(v);
}

engine::Vec2 PlayerManager::velocity() const { return _rig2D ? _rig2D->velocity() : engine::Vec2{}; }

// Leaves the velocity alone; callers set it beforehand. Body and object are both turned upright so
// that they agree.
void PlayerManager::stopAndUpright() {
    if (_rig2D) {
        _rig2D->setRotation(0);
        _rig2D->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    gameObject().setRotation(0);
}

// Called from both update loops but writes only when walking() changes. With both direction flags
// cleared, "dir" reads "right".
void PlayerManager::traceWalking() {
    bool now = walking();
    if (now == tracedWalking_) return;
    tracedWalking_ = now;
    engine().trace().event("hero_walk", {{"walking", now}, {"dir", isMoveLeft ? "left" : "right"}});
}

nlohmann::json PlayerManager::report() {
    PlayerManager* h = Instance();
    if (!h) return nullptr;
    engine::Vec2 p = h->gameObject().position();
    return {{"pState", stateName(h->pState)}, {"x", p.x},           {"y", p.y},
            {"facing", h->facing()},         {"armed", h->isTakeSword}, {"walking", h->walking()}};
}

void PlayerManager::Register(engine::ComponentRegistry& r) {
    r.add<PlayerManager>("PlayerManager")
        .object("skull", &PlayerManager::skull)
        .object("effectDie", &PlayerManager::effectDie)
        .component("heroAnimator", &PlayerManager::heroAnimator)
        .object("weapon", &PlayerManager::weapon)
        .field("sdaP1", &PlayerManager::sdaP1)
        .field("sdaP2", &PlayerManager::sdaP2)
        .field("skinSword", &PlayerManager::skinSword)
        .field("lmColl", &PlayerManager::lmColl)
        .field("lmMapObject", &PlayerManager::lmMapObject)
        .component("saPlayer", &PlayerManager::saPlayer)
        .component("_rig2D", &PlayerManager::_rig2D)
        .field("moveSpeed", &PlayerManager::moveSpeed)
        .object("leftCheckStick", &PlayerManager::leftCheckStick)
        .object("rightCheckStick", &PlayerManager::rightCheckStick)
        .object("leftJump", &PlayerManager::leftJump)
        .object("rightJump", &PlayerManager::rightJump)
        .object("ground", &PlayerManager::ground)
        .object("body", &PlayerManager::body);
}

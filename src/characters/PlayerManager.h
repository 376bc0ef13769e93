#pragma once
#include "platform/Engine.h"
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ComponentHandle.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/RaycastHit2D.h"
#include "platform/Vec2.h"
#include "play/HeroLife.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine
class EnemyBase;

// The hero of the pin levels. It stands still until the last key pin is gone, then walks the way
// it faces, stops in front of pins, hops over low stones, picks up a sword, fights, dies in hazards
// and plays its win. Hazards, pickups, enemies and the hostage reach it through `Instance`.
//
// Facing is the skeleton's horizontal scale. The object's own horizontal scale separately records the
// walking side; the child "Rig" (skeleton, probe points) is kept unmirrored by it, so the drawing and
// the probes follow the skeleton's facing alone and the hero is never mirrored twice.
class PlayerManager : public engine::Component, public HeroLife {
public:

    static constexpr const char* str_idle = "idle";
    static constexpr const char* str_Move = "run";
    static constexpr const char* str_MoveWithSword = "run (kiem)";
    static constexpr const char* str_Att = "attack (kiem)";
    static constexpr const char* str_TakeSword = "nhat kiem (kiem)";
    static constexpr const char* str_OpenWithSword = "open (kiem)";
    static constexpr const char* str_OpenWithoutSword = "open ( k kiem)";
    static constexpr const char* str_Win = "win";
    static constexpr const char* str_Win2 = "quy goi";
    static constexpr const char* str_Lose = "die";
    static constexpr const char* str_Blink = "nhay mat";
    static constexpr float timeConst = 2.f;  // seconds between blinks while idle

    // The one of the running engine (a service it hands out); nullptr when there is none.
    static PlayerManager* Instance() { return engine::service<PlayerManager>(); }

    engine::GameObject* skull = nullptr;
    engine::GameObject* effectDie = nullptr;
    engine::Animator* heroAnimator = nullptr;
    engine::GameObject* weapon = nullptr;
    std::string sdaP1, sdaP2;  // skeleton resource paths for ChoosePlayer
    std::string skinSword;     // skin worn once armed, unless the store names one
    bool isTakeSword = false;
    int lmColl = 0;       // layers that block walking
    int lmMapObject = 0;  // layers the hero stands on and hops over
    engine::SkeletonAnimation* saPlayer = nullptr;
    engine::Rigidbody2D* _rig2D = nullptr;
    float moveSpeed = 1.5f;
    bool beginMove = false;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    engine::RaycastHit2D hit2D;       // blocking probe
    engine::RaycastHit2D hitDown;     // ground probe
    engine::RaycastHit2D hitForward;  // step probe
    engine::Vec2 vStart, vEnd;        // ends of the last blocking probe
    engine::Vec2 _vStart, _vEnd;      // ends of the last ground probe
    engine::Vec2 checkJumpStart, checkJumpEnd;
    engine::ComponentHandle<EnemyBase> enBase;  // so that a blow never lands on a destroyed enemy
    std::string str_antMove = str_idle;
    float timeBlink = 0.f;
    engine::GameObject* leftCheckStick = nullptr;
    engine::GameObject* rightCheckStick = nullptr;
    engine::GameObject* leftJump = nullptr;
    engine::GameObject* rightJump = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* body = nullptr;
    bool isJump = false;
    engine::Vec2 movement;
    bool win = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    // Alive and in play, as hazards see it.

    // `cause` names what killed him ("lava", "saw", ...): the level's end keeps it for reports.
    void OnPlayerDie(bool effect, const std::string& cause = {}) override;
    void OnWin(bool playcollect) override;
    engine::GameObject& heroObject() override { return gameObject(); }
    void OnAttackEnemy(EnemyBase* _enBase);
    void OnTakeSword(engine::GameObject* _tr);
    void OnIdleState();
    void PlayAnim(const std::string& anim_, bool isLoop);
    void ChoosePlayer(int i);
    void MoveToTarget();
    void MoveLeft();
    void MoveRight();
    void HeroJump();

    // +1 facing right, -1 facing left (the skeleton's horizontal scale; +1 without a skeleton).
    float facing() const;
    // The track-0 animation now playing; empty when none.
    std::string currentAnimation() const;
    // "win", "quy goi" or one of the "open" animations is current: no movement decision is taken.
    bool finalAnimationPlaying() const;
    bool walking() const { return beginMove && (isMoveLeft || isMoveRight); }

    static const char* stateName(P_STATE s);
    // {"pState", "x", "y", "facing", "armed", "walking"} of the level's hero; null without one.
    static nlohmann::json report();
    static void Register(engine::ComponentRegistry& r);

private:
    void CheckStickBarrier();
    void CheckVatCan();
    void HitDownMapObject();
    void PrepareRotate();
    void move(float direction);
    void faceFrom(const engine::GameObject& other);
    void setState(P_STATE s);
    void setObjectScaleX(float x);
    void keepRigUnmirrored();
    void setVelocity(engine::Vec2 v);
    engine::Vec2 velocity() const;
    void stopAndUpright();
    void applySwordSkin();
    void traceWalking();
    void onAnimationComplete();
    void onAnimationEvent(const std::string& name);

    engine::Coroutine delayMove();
    engine::Coroutine IEWaitToIdleAfterAttack();
    engine::Coroutine IEWait();
    engine::Coroutine delayWin();
    engine::Coroutine ISShowWin();

    engine::GameObject* rig_ = nullptr;
    bool tracedWalking_ = false;
    // The skeleton's listeners hold this, not the component, so they outlive it safely.
    std::shared_ptr<PlayerManager*> self_ = std::make_shared<PlayerManager*>(this);
    int completeListener_ = 0;
    int eventListener_ = 0;
};

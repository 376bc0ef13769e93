#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "characters/ObjectRef.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Coroutine.h"
#include "platform/RaycastHit2D.h"
#include "platform/Vec2.h"

namespace engine {
class Animator;
class Engine;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

// An enemy of the pin levels. It watches both sides along a horizontal line; a living hero or
// hostage in plain sight makes it walk up (melee), shoot (ranged) or charge (monster); within
// attack reach it strikes an unarmed hero and falls to an armed one. Traps, arrows and things
// falling on its head kill it, and in a kill quest the last death wins the level.
// Facing is the skeleton's horizontal scale: +1 faces left, -1 faces right. The object's own
// horizontal scale follows it; the skeleton's object (with the probe points under it) is kept
// unmirrored, so the drawing and the probes follow the skeleton's facing alone.
class EnemyBase : public engine::Component {
public:
    enum class ENEMY_TYPE { MELEE = 0, RANGE = 1, MONSTER = 2 };
    enum class CHAR_STATE { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };

    static constexpr const char* stridle = "idle";
    static constexpr const char* strWin = "win";
    static constexpr const char* strLose = "die";
    static constexpr const char* strMove = "run";
    static constexpr const char* strAtt = "attack";

    engine::Animator* enemyAnimator = nullptr;
    std::string str_antMove = "idle";
    engine::GameObject* skull = nullptr;
    engine::GameObject* pBlood = nullptr;
    ENEMY_TYPE enemyType = ENEMY_TYPE::MELEE;
    CHAR_STATE _charStage = CHAR_STATE::PLAYING;
    engine::SkeletonAnimation* saPlayer = nullptr;
    std::string sdaP1, sdaP2;  // skeleton resource paths
    std::string str_idle = "idle", str_Win = "win", str_Lose = "die", str_Att = "attack", str_Run = "run";
    float moveSpeed = 1.f;
    engine::Rigidbody2D* rig = nullptr;
    int lmColl = 0;
    int lmPlayer = 0;
    int lmMapObject = 0;
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
    engine::RaycastHit2D hit2D, hit2D_1;
    engine::RaycastHit2D hitPlayer;
    bool hitDown = false;
    engine::Vec2 vStart, vEnd, vStartForward, vEndForward, _vStart, _vEnd;
    engine::GameObject* center = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* leftAttack = nullptr;
    engine::GameObject* rightAttack = nullptr;
    bool _isCanMoveToTarget = false;
    ObjectRef target;

    // Unset parts are the enemy's own children by name ("EnemyCenter", "EnemyLeft", "EnemyRight",
    // "EnemyGround", "EnemyLeftAttack", "EnemyRightAttack", "EnemyBody", "EnemyHead", "EnemySkull",
    // "EnemyBlood"), its skeleton, body and animator. The names are the enemy's own, so that objects
    // elsewhere in a level that look their parts up by name never find an enemy's.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    virtual void OnMoveToTarget();
    virtual void OnPrepareAttack();
    virtual void OnDie_();

    void PlayAnim(const std::string& anim, bool isLoop);
    void ChoosePlayer(int i);

    // The skeleton's horizontal scale (+1 when there is no skeleton).
    float facing() const;
    bool dead() const { return _charStage == CHAR_STATE::DIE; }

    static const char* typeName(ENEMY_TYPE t);
    // Every enemy of the scene: name, kind, alive, position.
    static nlohmann::json report(engine::Engine& engine);

protected:
    template <class T> static void registerFields(engine::ComponentRegistry::Builder<T>& b);

private:
    // A side probe against lmColl that sees past arrows in flight.
    engine::RaycastHit2D sideProbe(engine::Vec2 from, engine::Vec2 to);
    void examineSide(const engine::RaycastHit2D& hit);
    void onSkeletonEvent();
    void syncObjectScale();
    void setVelocity(engine::Vec2 v);
    void trace(const char* what, nlohmann::json fields = nlohmann::json::object());
    engine::Coroutine delayDie();

    // Lets the skeleton's listener outlive this component safely.
    std::shared_ptr<EnemyBase*> self_ = std::make_shared<EnemyBase*>(this);
    bool listening_ = false;
};

template <> struct engine::EnumNames<EnemyBase::ENEMY_TYPE> {
    static const std::vector<std::pair<std::string, EnemyBase::ENEMY_TYPE>>& list();
};

template <class T> void EnemyBase::registerFields(engine::ComponentRegistry::Builder<T>& b) {
    b.template component<engine::Animator>("enemyAnimator", &T::enemyAnimator)
        .object("skull", &T::skull)
        .object("pBlood", &T::pBlood)
        .template field<ENEMY_TYPE>("enemyType", &T::enemyType)
        .template component<engine::SkeletonAnimation>("saPlayer", &T::saPlayer)
        .template field<std::string>("sdaP1", &T::sdaP1)
        .template field<std::string>("sdaP2", &T::sdaP2)
        .template field<std::string>("str_idle", &T::str_idle)
        .template field<std::string>("str_Win", &T::str_Win)
        .template field<std::string>("str_Lose", &T::str_Lose)
        .template field<std::string>("str_Att", &T::str_Att)
        .template field<std::string>("str_Run", &T::str_Run)
        .template field<float>("moveSpeed", &T::moveSpeed)
        .template component<engine::Rigidbody2D>("rig", &T::rig)
        .template field<int>("lmColl", &T::lmColl)
        .template field<int>("lmPlayer", &T::lmPlayer)
        .template field<int>("lmMapObject", &T::lmMapObject)
        .object("body", &T::body)
        .object("head", &T::head)
        .object("center", &T::center)
        .object("left", &T::left)
        .object("right", &T::right)
        .object("ground", &T::ground)
        .object("leftAttack", &T::leftAttack)
        .object("rightAttack", &T::rightAttack);
}

/*
 * Runs an enemy from its first physics step to its death. Each step on the ground probes both
 * sides, lets a hero or hostage found there turn and move the enemy, then probes the attack reach.
 * That last result stays in hitPlayer, which the skeleton's animation events read later to land a
 * blow. Facing is kept in the skeleton's scale, and the object scales are copied from it. Delayed
 * and trigger deaths both end in OnDie_, which takes the enemy off the level root's list and may
 * win a kill quest; from then on dead() ends further steps and hits early.
 */
#include "characters/EnemyBase.h"

#include <algorithm>
#include <cmath>

#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "play/GameSounds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"
#include "play/Utils.h"

using engine::Vec2;

const std::vector<std::pair<std::string, EnemyBase::ENEMY_TYPE>>& engine::EnumNames<EnemyBase::ENEMY_TYPE>::list() {
    using T = EnemyBase::ENEMY_TYPE;
    static const std::vector<std::pair<std::string, T>> names{
        {"MELEE", T::MELEE}, {"RANGE", T::RANGE}, {"MONSTER", T::MONSTER}};
    return names;
}

// The pointer leads into the static name list, so callers need not copy or free it. A value that
// is not in the list reads as MELEE.
const char* EnemyBase::typeName(ENEMY_TYPE t) {
    for (auto& [n, v] : engine::EnumNames<ENEMY_TYPE>::list())
        if (v == t) return n.c_str();
    return "MELEE";
}

namespace {
// What a probe met: the body the collider belongs to (a character's trigger areas and sensors
// stand for the character), else the collider's own object.
engine::GameObject& struck(const engine::RaycastHit2D& hit) {
    if (engine::Rigidbody2D* rb = hit.collider->attachedRigidbody()) return rb->gameObject();
    return hit.collider->gameObject();
}

Vec2 at(const engine::GameObject* point, const engine::GameObject& fallback) {
    return point ? point->position() : fallback.position();
}
}  // namespace

// Positive means left. Without a skeleton the enemy counts as facing left.
float EnemyBase::facing() const { return saPlayer ? saPlayer->skeleton().scaleX : 1.f; }

// Name and what are written last, so they replace a caller's field of the same key.
void EnemyBase::trace(const char* what, nlohmann::json fields) {
    fields["name"] = gameObject().name;
    fields["what"] = what;
    engine().trace().event("enemy", std::move(fields));
}

void EnemyBase::setVelocity(Vec2 v) {
    if (rig) rig->setVelocity(v);
}

void EnemyBase::Awake() {
    engine::GameObject& o = gameObject();
    // Fills only the parts still unset, so a part assigned through the registered fields wins over
    // a child of that name.
    auto child = [&o](engine::GameObject*& field, const char* name) {
        if (!field) field = o.FindDescendant(name);
    };
    child(center, "EnemyCenter");
    child(left, "EnemyLeft");
    child(right, "EnemyRight");
    child(ground, "EnemyGround");
    child(leftAttack, "EnemyLeftAttack");
    child(rightAttack, "EnemyRightAttack");
    child(body, "EnemyBody");
    child(head, "EnemyHead");
    child(skull, "EnemySkull");
    child(pBlood, "EnemyBlood");
    if (!rig) rig = GetComponent<engine::Rigidbody2D>();
    if (!saPlayer) saPlayer = o.GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!enemyAnimator) enemyAnimator = GetComponent<engine::Animator>();
}

void EnemyBase::Start() {
    // The level root lists its enemies once when it is made; one made later joins here.
    if (LevelRoot* map = LevelRoot::Instance()) {
        auto& list = map->lstAllEnemies;
        if (!dead() && std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    }
    if (saPlayer && !listening_) {
        // The listener holds a weak pointer to self_, not the component itself: once the component
        // is gone the lock fails and the event is dropped, where a plain pointer would dangle.
        // listening_ keeps a second Start from adding a second listener, which would double each
        // blow.
        std::weak_ptr<EnemyBase*> weak = self_;
        saPlayer->state().AddEventListener([weak](int, engine::TrackEntry&, const engine::AnimationEvent&) {
            if (auto self = weak.lock()) (*self)->onSkeletonEvent();
        });
        listening_ = true;
    }
    syncObjectScale();
}

// Copies the facing only when it is exactly +1 or -1; at other values the objects keep the scale
// they had. With the skeleton's object directly under the enemy, a right facing gives -1 on both,
// and -1 times -1 is +1, so the two mirrorings cancel out.
void EnemyBase::syncObjectScale() {
    float s = facing();
    if (s != 1.f && s != -1.f) return;
    engine::GameObject& o = gameObject();
    o.setLocalScale({s, o.localScale().y});
    // The skeleton draws its own facing: its object must not be turned a second time.
    if (saPlayer && &saPlayer->gameObject() != &o) {
        engine::GameObject& so = saPlayer->gameObject();
        so.setLocalScale({s, so.localScale().y});
    }
}

// Callers repeat this on every physics step, so both halves act only on a change: the animator
// gets a trigger when the name differs from the last one asked for, and the skeleton restarts only
// when track 0 plays something else. As str_antMove begins as "idle", a first call with "idle"
// sends no trigger.
void EnemyBase::PlayAnim(const std::string& anim, bool isLoop) {
    if (anim != str_antMove) {
        if (enemyAnimator) {
            if (anim == "idle") enemyAnimator->SetTrigger("Idle");
            else if (anim == "win") enemyAnimator->SetTrigger("Win");
            else if (anim == "die") enemyAnimator->SetTrigger("Die");
            else if (anim == "run") enemyAnimator->SetTrigger("Run");
            else if (anim == "attack") enemyAnimator->SetTrigger("Attack");
        }
        str_antMove = anim;
    }
    if (!saPlayer) return;
    engine::TrackEntry* current = saPlayer->state().GetCurrent(0);
    if (!current || current->animationName() != anim) saPlayer->state().SetAnimation(0, anim, isLoop);
}

// 0 picks sdaP1 and 1 picks sdaP2; other numbers change nothing. The path has to be set before
// Initialize, which rebuilds from it.
void EnemyBase::ChoosePlayer(int i) {
    if (!saPlayer || (i != 0 && i != 1)) return;
    saPlayer->skeletonData = i == 1 ? sdaP2 : sdaP1;
    saPlayer->Initialize(true);
    PlayAnim(str_idle, true);
}

void EnemyBase::FixedUpdate() {
    if (dead()) return;
    engine::PhysicsWorld& physics = engine().physics();
    engine::GameObject& self = gameObject();

    // An enemy with no ground within 0.05 of its foot point neither looks nor attacks, and
    // hitPlayer keeps its value from the last grounded step.
    hitDown = static_cast<bool>(physics.OverlapCircle(at(ground, self), 0.05f, lmMapObject));
    if (!hitDown) return;

    Vec2 c = at(center, self);
    vStart = c;
    vEnd = at(right, self);
    hit2D_1 = sideProbe(vStart, vEnd);
    _vStart = c;
    _vEnd = at(left, self);
    hit2D = sideProbe(_vStart, _vEnd);

    // hitPlayer still holds the previous step's result here, so an enemy with somebody in reach
    // does not walk on. The right side is examined last: when both sides show a target, that one
    // stays in target.
    if (!hitPlayer) {
        examineSide(hit2D);
        examineSide(hit2D_1);
    }

    vStartForward = c;
    // Must follow the side probes, since those may just have turned the enemy and the reach has to
    // lie on the new side.
    vEndForward = facing() >= 0.f ? at(leftAttack, self) : at(rightAttack, self);
    hitPlayer = physics.Linecast(vStartForward, vEndForward, lmPlayer);
    if (hitPlayer) OnPrepareAttack();
}

engine::RaycastHit2D EnemyBase::sideProbe(Vec2 from, Vec2 to) {
    engine::PhysicsWorld& physics = engine().physics();
    engine::RaycastHit2D hit = physics.Linecast(from, to, lmColl);
    // An arrow in flight hides nothing: the probe goes on from where it leaves the arrow's box, so
    // that an archer keeps its target in sight behind its own arrows.
    const Vec2 dir = (to - from).normalized();
    // Measured once from the first start point, so that travelled is compared with the whole probe
    // however often the start moves.
    const float length = Vec2::distance(from, to);
    float travelled = 0.f;
    while (hit && struck(hit).tag == "arrow") {
        engine::Rect box = hit.collider->bounds();
        // Finds the nearest box edge ahead on each axis. For a probe from x 0 to 5 and an arrow
        // box from 2 to 2.5, the exit is 2.5 / 1 = 2.5. An axis with no movement is skipped, which
        // also avoids dividing by zero.
        float exit = length;
        if (dir.x > 0.f) exit = std::min(exit, (box.x + box.w - from.x) / dir.x);
        if (dir.x < 0.f) exit = std::min(exit, (box.x - from.x) / dir.x);
        if (dir.y > 0.f) exit = std::min(exit, (box.y + box.h - from.y) / dir.y);
        if (dir.y < 0.f) exit = std::min(exit, (box.y - from.y) / dir.y);
        // The extra 0.001 puts the new start just outside the box. It also makes each pass
        // advance, so the loop ends even where the computed exit is 0 or less.
        exit = std::max(exit, 0.f) + 1e-3f;
        travelled += exit;
        if (travelled >= length) return {};
        from = from + dir * exit;
        hit = physics.Linecast(from, to, lmColl);
    }
    return hit;
}

// Sticks and "Chan" objects leave the earlier decision as it was, while other obstacles clear
// _isCanMoveToTarget but keep the old target. A dead hero or hostage is still stored as target,
// yet causes no move.
void EnemyBase::examineSide(const engine::RaycastHit2D& hit) {
    if (!hit) return;
    engine::GameObject& o = struck(hit);
    if (o.tag == Utils::TAG_STICKBARRIE || o.tag == "Chan") return;
    if (o.name == "Hostage_Female") {
        HostageManager* hostage = o.GetComponentInParent<HostageManager>();
        _isCanMoveToTarget = !hostage || hostage->_charStage != CharsBase::CHAR_STATE::DIE;
    } else if (o.tag == "BodyPlayer") {
        PlayerManager* hero = PlayerManager::Instance();
        _isCanMoveToTarget = hero && hero->pState != PlayerManager::P_STATE::DIE;
    } else {
        _isCanMoveToTarget = false;
        return;
    }
    target = ObjectRef(&o);
    if (_isCanMoveToTarget) OnMoveToTarget();
}

// Only a melee enemy is given a speed here, with its vertical speed kept so that falling goes on;
// the other two kinds just change animation. An enemy at x 3 with a target at x 1 gets scale 1 and
// faces left.
void EnemyBase::OnMoveToTarget() {
    switch (enemyType) {
        case ENEMY_TYPE::MONSTER: PlayAnim(str_Run, true); break;
        case ENEMY_TYPE::RANGE: PlayAnim(str_Att, false); break;
        case ENEMY_TYPE::MELEE: {
            float vy = rig ? rig->velocity().y : 0.f;
            setVelocity({facing() > 0.f ? -moveSpeed : moveSpeed, vy});
            PlayAnim(str_Run, true);
            break;
        }
    }
    if (engine::GameObject* t = target.get(engine()); t && saPlayer)
        saPlayer->skeleton().scaleX = gameObject().position().x > t->position().x ? 1.f : -1.f;
    syncObjectScale();
}

// Reached on each grounded step with somebody in reach, so it must bear repeating. Against a hero
// with the sword a melee enemy or monster is handed to him once, while he is not yet in ATTACK,
// and dies after the delay; otherwise it only starts its attack, and the blow itself comes from
// onSkeletonEvent.
void EnemyBase::OnPrepareAttack() {
    setVelocity({0, 0});
    PlayerManager* hero = PlayerManager::Instance();
    if (enemyType == ENEMY_TYPE::RANGE) {
        if (hitPlayer && hero && hero->isTakeSword) PlayAnim(str_Att, false);
        return;
    }
    if (!hitPlayer) {
        PlayAnim(str_idle, true);
        return;
    }
    if (hero && hero->isTakeSword) {
        if (hero->pState != PlayerManager::P_STATE::ATTACK) {
            trace("engaged", {{"hero", hero->gameObject().name}});
            hero->OnAttackEnemy(this);
        }
        PlayAnim(str_Att, true);
        StartCoroutine(delayDie(), "delayDie");
    } else {
        PlayAnim(str_Att, false);
    }
}

// Leaves 0.3 seconds for the fight to show. OnDie_ stops the coroutine of this name, so keep that
// call last here.
engine::Coroutine EnemyBase::delayDie() {
    co_await engine::WaitForSeconds(0.3);
    OnDie_();
}

// Any event of the attack animation counts, whatever its name. The victim is the one found by the
// last attack probe, not looked up anew. A monster with somebody in reach only makes the sound.
void EnemyBase::onSkeletonEvent() {
    if (!saPlayer) return;
    engine::TrackEntry* current = saPlayer->state().GetCurrent(0);
    if (!current || current->animationName() != str_Att) return;
    LevelSession* gm = LevelSession::Instance();
    if (hitPlayer) {
        engine::GameObject& o = struck(hitPlayer);
        if (enemyType == ENEMY_TYPE::MELEE) {
            if (o.tag == "BodyPlayer") {
                trace("strike", {{"victim", o.name}});
                // The hero's death decides the level; a blow after a win changes nothing.
                if (PlayerManager::Instance()) PlayerManager::Instance()->OnPlayerDie(true, "enemy");
                else if (gm) gm->gameState.set(LevelSession::GAMESTATE::LOSE, "enemy");
            } else if (o.name == "Hostage_Female") {
                trace("strike", {{"victim", o.name}});
                if (HostageManager* hostage = o.GetComponentInParent<HostageManager>()) hostage->OnDie_(true);
            }
        }
        if (auto* s = GameSounds::Instance()) s->PlaySound("acMeleeAttack");
    }
    if (enemyType != ENEMY_TYPE::RANGE) return;
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (!pools || !pools->arrowPooler) return;
    engine::GameObject* arrow = pools->arrowPooler->GetPooledObject();
    if (!arrow) return;
    float s = facing();
    engine::GameObject& self = gameObject();
    // The arrow is placed and turned before it is activated, so it never appears at its former
    // spot. Facing 1 means the left attack point and a speed of -4, facing -1 the right one and
    // +4.
    arrow->setPosition(s > 0.f ? at(leftAttack, self) : at(rightAttack, self));
    arrow->setLocalScale({s, arrow->localScale().y});
    arrow->setActive(true);
    if (auto* arrowBody = arrow->GetComponent<engine::Rigidbody2D>()) arrowBody->setVelocity({s > 0.f ? -4.f : 4.f, 0});
    trace("shoot", {{"x", arrow->position().x}, {"y", arrow->position().y}, {"vx", s > 0.f ? -4 : 4}});
}

// Counts a death once, as dead() turns later calls away. The stage is set before the level is
// told, and the enemy leaves the list before the quest is judged: with two enemies the first death
// leaves 1 and returns, the second leaves 0 and can win.
void EnemyBase::OnDie_() {
    if (dead()) return;
    // An attacking hero is free again at once; a dead or winning one stays as it is.
    if (PlayerManager* hero = PlayerManager::Instance(); hero && hero->pState == PlayerManager::P_STATE::ATTACK)
        hero->pState = PlayerManager::P_STATE::PLAYING;
    PlayAnim(str_Lose, false);
    _charStage = CHAR_STATE::DIE;
    setVelocity({0, 0});
    if (rig) {
        // Set upright and kept from turning, so the body does not topple while the death animation
        // plays.
        rig->setRotation(0);
        rig->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    gameObject().setRotation(0);
    if (body) body->setActive(false);
    if (head) head->setActive(false);
    if (pBlood) pBlood->setActive(true);
    if (skull) skull->setActive(true);
    StopCoroutine("delayDie");
    LevelSession* gm = LevelSession::Instance();
    if (gm) gm->enemyKill += 1;
    LevelRoot* map = LevelRoot::Instance();
    std::size_t left = 0;
    if (map) {
        auto& list = map->lstAllEnemies;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        left = list.size();
    }
    trace("die", {{"enemiesLeft", left}});
    if (auto* s = GameSounds::Instance()) s->PlaySound("acEnemyDie");
    if (!map || map->questType != LevelRoot::QUEST_TYPE::KILL || !map->lstAllEnemies.empty()) return;
    // The kill rule decides the level like any other win: a level already lost stays lost, and a won
    // one is WIN at once, so that nothing can lose it behind the win panel.
    if (gm && !gm->gameState.set(LevelSession::GAMESTATE::WIN, "enemies killed")) return;
    if (PlayerManager::Instance()) PlayerManager::Instance()->OnWin(false);
}

// Dies first and then deals with the cause: lava adds a pooled burn effect where the enemy stood,
// and an arrow is switched off rather than destroyed, as arrows come from a pool.
void EnemyBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (dead()) return;
    engine::GameObject& o = other.gameObject();
    const std::string& tag = o.tag;
    if (tag != Utils::TAG_LAVA && tag != "Trap_Other" && tag != Utils::TAG_GAS && tag != "arrow") return;
    trace("hit", {{"by", tag}});
    OnDie_();
    if (tag == Utils::TAG_LAVA) {
        ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
        if (pools && pools->effectDestroyPooler)
            if (engine::GameObject* burn = pools->effectDestroyPooler->GetPooledObject()) {
                burn->setPosition(gameObject().position());
                burn->setActive(true);
            }
    } else if (tag == "arrow") {
        o.setActive(false);
    }
}

// Dead enemies stay in the report with alive false until their object is destroyed. Positions are
// rounded to two decimals, so 1.237 becomes 124 / 100 = 1.24.
nlohmann::json EnemyBase::report(engine::Engine& engine) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        for (EnemyBase* e : o->GetComponents<EnemyBase>()) {
            Vec2 p = o->position();
            list.push_back({{"name", o->name},
                            {"enemyType", typeName(e->enemyType)},
                            {"alive", !e->dead()},
                            {"x", std::round(p.x * 100.f) / 100.f},
                            {"y", std::round(p.y * 100.f) / 100.f}});
        }
    }
    return list;
}

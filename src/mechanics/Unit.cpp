/*
 * Holds what the units of a heap share: hardening to stone, killing the hero, contact sounds and
 * the setup of gems and gas. Hardening has two stages: ChangeStone switches layer, material, tags
 * and activeChangeStone at once, and showStone swaps the visible parts a moment later. _spawnType
 * keeps the original kind throughout, so reports count a hardened unit under what it used to be.
 * The trace records hardenings, kills and contact sounds.
 */
#include "mechanics/Unit.h"

#include <cctype>

#include <array>

#include "play/HeroLife.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "play/GameSounds.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelSession.h"
#include "play/Utils.h"

using engine::GameObject;

void Unit::Awake() { findParts(); }

// Fills only what is unset, so it can be called repeatedly; ChangeStone and BeginCreateGas do so
// and needn't rely on Awake having run.
void Unit::findParts() {
    if (!rid) rid = GetComponent<engine::Rigidbody2D>();
    if (!colliderBegin) colliderBegin = GetComponent<engine::Collider2D>();
}

void Unit::ChangeStone() {
    // Hardening happens once: further contacts would otherwise start the coroutine and write the
    // trace again.
    if (activeChangeStone) return;
    findParts();
    LevelSession* gm = LevelSession::Instance();
    if (colliderBegin) {
        colliderBegin->gameObject().setLayer(kStoneLayer);
        // The stone material comes from the session; without one the unit still hardens but keeps
        // its old material.
        if (gm) colliderBegin->setSharedMaterial(gm->matStone);
    }
    if (rid && gm) rid->setSharedMaterial(gm->matStone);
    becomeStone();
    // From here on killHero does nothing, though the unit looks unchanged until showStone has
    // waited.
    activeChangeStone = true;
    engine::Vec2 p = gameObject().position();
    engine().trace().event("harden", {{"unit", gameObject().name}, {"kind", kindName(_spawnType)},
                                      {"x", p.x}, {"y", p.y}});
    StartCoroutine(showStone(), "showStone");
}

namespace {
void tagSubtree(GameObject& o, const char* tag) {
    o.tag = tag;
    for (GameObject* c : o.children()) tagSubtree(*c, tag);
}
}  // namespace

// Gems, the chest, characters, the hero's probes and sensors all tell a stone by its tag; the unit
// and its touch colliders take it, so the lava or gas tag is gone wherever the unit is met.
void Unit::becomeStone() { tagSubtree(gameObject(), Utils::TAG_STONE); }

bool Unit::isHardened(const GameObject& o) {
    // Searches upwards too, so a child collider of the unit gives the same answer as the unit
    // itself.
    const Unit* u = o.GetComponentInParent<Unit>();
    return u && u->activeChangeStone;
}

engine::Coroutine Unit::showStone() {
    co_await engine::WaitForSeconds(0.1);
    if (check) check->setActive(false);
    if (stone) stone->setActive(true);
    if (sp) sp->gameObject().setActive(false);
    if (effect) effect->setActive(false);
    if (effect2) effect2->setActive(false);
    stoneShown_ = true;
    int r = engine().random().Range(0, 100);
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // About one unit in ten gets the sound and the puff, so a heap of 100 hardening together makes
    // around ten.
    if (r <= 9 && pools) {
        if (LevelSession::Instance()) LevelSession::Instance()->PlaySoundLavaOnWater();
        if (pools->effectWaterFirePooler)
            if (GameObject* puff = pools->effectWaterFirePooler->GetPooledObject()) {
                // Placed before it is switched on, so it doesn't appear at the spot of its last
                // use.
                puff->setPosition(gameObject().position());
                puff->setActive(true);
            }
    }
}

void Unit::OnUpdate(float) {}

void Unit::DisableSprite() {
    // With no sprites to choose from, the draw would have no valid index.
    if (spriteGem.empty()) return;
    randomDisplayEffect = engine().random().Range(0, static_cast<int>(spriteGem.size()));
    if (sp) sp->spritePath = spriteGem[static_cast<std::size_t>(randomDisplayEffect)];
}

void Unit::BeginCreateGas() {
    findParts();
    ranGas = engine().random().Range(0.5f, 1.0f);
    // A set isGravity gives scale 0, so the unit doesn't fall; a clear one gives 0.1, a tenth of
    // normal gravity.
    if (rid) rid->setGravityScale(isGravity ? 0.f : 0.1f);
    // The same factor on both axes, so a round unit stays round.
    gameObject().setLocalScale({ranGas, ranGas});
    speedMove = engine().random().Range(1.0f, 1.5f);
}

void Unit::killHero() {
    if (activeChangeStone) return;
    HeroLife* hero = HeroLife::Instance();
    // Several units may touch the hero at once; after the first kill the others stop here.
    if (!hero || !hero->alive()) return;
    LevelSession* gm = LevelSession::Instance();
    if (gm && gm->gameState == LevelSession::GAMESTATE::WIN) return;
    engine().trace().event("unit_kill", {{"unit", gameObject().name}, {"kind", kindName(_spawnType)}});
    // The kind's name is passed on as the cause of death.
    hero->OnPlayerDie(true, kindName(_spawnType));
}

void Unit::contactSound(const char* clip, int index) {
    nlohmann::json f = {{"unit", gameObject().name}, {"clip", clip}};
    // A negative index means the clip has no numbered variants; it is then left out of the trace
    // and of the call.
    if (index >= 0) f["index"] = index;
    // Recorded before the sound is looked up, so the trace is the same with or without GameSounds.
    engine().trace().event("unit_sound", std::move(f));
    if (auto* s = GameSounds::Instance()) index >= 0 ? s->PlaySound(clip, index) : s->PlaySound(clip);
}

bool Unit::quietFor(const std::string& tag, std::initializer_list<const char*> quiet) {
    for (const char* q : quiet)
        if (tag == q) return true;
    return false;
}

const char* Unit::kindName(LevelRoot::SPAWNTYPE t) {
    // The report's and the trace's lower-case names of the members.
    static const std::vector<std::string> lower = [] {
        std::vector<std::string> names;
        for (auto& [name, member] : engine::EnumNames<LevelRoot::SPAWNTYPE>::list()) {
            std::string n = name;
            for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            names.push_back(n);
        }
        return names;
    }();
    auto i = static_cast<std::size_t>(t);
    return i < lower.size() ? lower[i].c_str() : "unknown";
}

nlohmann::json Unit::report(engine::Engine& engine) {
    // One pair for each kind: all its units, then the hardened ones among them.
    std::array<std::array<int, 2>, 5> counts{};
    for (auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        for (Unit* u : o->GetComponents<Unit>()) {
            auto k = static_cast<std::size_t>(u->_spawnType);
            // A kind beyond the table is skipped, as counting it would write past the end.
            if (k >= counts.size()) continue;
            ++counts[k][0];
            if (u->activeChangeStone) ++counts[k][1];
        }
    }
    // Kinds without units are left out. Three units of one kind, one of them stone, give count 3
    // and hardened 1: the hardened are part of the count.
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k][0] > 0)
            out[kindName(static_cast<LevelRoot::SPAWNTYPE>(k))] = {{"count", counts[k][0]},
                                                                         {"hardened", counts[k][1]}};
    return out;
}

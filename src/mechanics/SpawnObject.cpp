/*
 * Makes a heap's units from one template and places them. Awake runs Fill, which creates the
 * copies, sets each up for its kind and calls layOut; Start may lay them out again, then sets the
 * gem allowance or starts the lava sound. gGems and jitter_ run in parallel, so index k means the
 * same unit in both and in the layout's points. After that only a gas heap has work each frame.
 */
#include "mechanics/SpawnObject.h"

#include <algorithm>

#include "mechanics/HeapLayout.h"
#include "mechanics/Unit.h"
#include "play/GameSounds.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefab.h"
#include "play/LevelSession.h"

using S = LevelRoot::SPAWNTYPE;

void SpawnObject::Awake() { Fill(); }

namespace {

// The reach of the unit's solid shapes from its point: half the spacing its heap packs it at.
float solidReach(engine::GameObject& unit) {
    // Takes the farthest shape: distance from the unit's point to the middle of the bounds, plus
    // half their longer side. A 0.2 by 0.2 box centred 0.05 away gives 0.05 + 0.1 = 0.15. Triggers
    // don't count, since they take no room.
    float reach = 0.f;
    engine::Vec2 at = unit.position();
    for (engine::Collider2D* c : unit.GetComponentsInChildren<engine::Collider2D>()) {
        if (c->isTrigger() || !c->inWorld()) continue;
        engine::Rect b = c->bounds();
        engine::Vec2 mid{b.x + 0.5f * b.w, b.y + 0.5f * b.h};
        reach = std::max(reach, (mid - at).length() + 0.5f * std::max(b.w, b.h));
    }
    // The fallback keeps the radius above zero, which layOut requires.
    return reach > 0.f ? reach : 0.1f;
}

}  // namespace

void SpawnObject::Fill() {
    if (loadObjectChild || gInstantiate.empty()) return;
    // Set before the template loads, so a failed load isn't tried again.
    loadObjectChild = true;
    auto prefab = engine::Prefab::Load(engine(), gInstantiate);
    if (!prefab) return;
    engine::Random& random = engine().random();
    for (int i = static_cast<int>(gGems.size()); i < totalGems; ++i) {
        // Two draws a unit, as many as the scatter of old took, so later draws stay the same.
        float jx = random.Range(-HeapLayout::kJitter, HeapLayout::kJitter);
        float jy = random.Range(-HeapLayout::kJitter, HeapLayout::kJitter);
        // Pads with zero offsets for units that were in gGems before the fill, so that the new
        // offset lands at index i.
        jitter_.resize(static_cast<std::size_t>(i));
        jitter_.push_back({jx, jy});
        engine::InstantiateOptions where;
        where.parent = &gameObject();
        where.position = gameObject().position();
        engine::GameObject* copy = engine::Instantiate(engine(), *prefab, where);
        if (!copy) return;
        Unit* unit = copy->GetComponent<Unit>();
        if (!unit) {
            engine().log().error("SpawnObject \"" + gameObject().name + "\": template \"" + gInstantiate +
                                 "\" has no unit component");
            engine().Destroy(*copy);
            return;
        }
        // Measured once, on the first copy, and before BeginCreateGas below gives a gas unit its
        // random scale.
        if (unitRadius_ <= 0.f) unitRadius_ = solidReach(*copy);
        switch (unit->_spawnType) {
            case S::LAVA:
                randomDisplayEffect = random.Range(0, 100);
                if (randomDisplayEffect <= 20 && unit->effect2) unit->effect2->setActive(true);
                break;
            case S::GEMS:
                // Picks the gem's sprite, then shares the water case's draw for the effect, which
                // switches it on for about three units in ten.
                unit->DisableSprite();
                [[fallthrough]];
            case S::WATER:
                randomDisplayEffect = random.Range(0, 100);
                if (randomDisplayEffect <= 30 && unit->effect) unit->effect->setActive(true);
                break;
            case S::GAS:
                // Must come before BeginCreateGas, which turns the flag into a gravity scale:
                // units 0, 2, 4 and so on get 0.1.
                if (i % 2 == 0) unit->isGravity = false;
                unit->BeginCreateGas();
                break;
            case S::STONE:
                break;
        }
        if (std::find(gGems.begin(), gGems.end(), unit) == gGems.end()) gGems.push_back(unit);
    }
    layOut();
}

void SpawnObject::layOut() {
    if (gGems.empty() || unitRadius_ <= 0.f) return;
    // Tells the packing which colliders to ignore: this heap's own units and those of heaps not
    // yet placed for good. If A is placed before B, A ignores B's provisional units, while B packs
    // around A's.
    auto roomless = [this](const engine::Collider2D& c) {
        const SpawnObject* heap = c.gameObject().GetComponentInParent<SpawnObject>();
        return heap && (heap == this || !heap->placed_);
    };
    engine::GameObject& self = gameObject();
    int layer = gGems.front()->gameObject().layer();
    HeapLayout layout = HeapLayout::pack(engine().physics(), self.position(), static_cast<int>(gGems.size()),
                                         unitRadius_, layer, _spawnType == S::GEMS, roomless);
    placed_ = started();
    if (placed_ && layout.roomy < static_cast<int>(gGems.size()))
        engine().log().error("SpawnObject \"" + self.name + "\": its chamber has room for " +
                             std::to_string(layout.roomy) + " of its " + std::to_string(gGems.size()) +
                             " units; the others start pressed among them");
    for (std::size_t k = 0; k < gGems.size(); ++k) {
        // Units beyond the end of jitter_ sit exactly on their point.
        engine::Vec2 j = k < jitter_.size() ? jitter_[k] : engine::Vec2{};
        gGems[k]->gameObject().setPosition(layout.points[k] + j);
    }
    // Start compares this with the current fixed time: equal means no physics step has run since,
    // so the units can't have drifted and may be placed again.
    laidOutAt_ = engine().time().fixedTime;
    if (placed_) engine().physics().findNewPairs();  // while the level loads, not in its first step
}

void SpawnObject::Start() {
    // Walls and pins loaded after the heap take room too: lay out again unless the units have moved.
    if (laidOutAt_ == engine().time().fixedTime) layOut();
    if (_spawnType == S::GEMS && LevelSession::Instance()) {
        int n = static_cast<int>(gGems.size());
        // Leaves out three tenths, rounded down: of 25 gems, 7.5 becomes 7 and the allowance is
        // 18.
        LevelSession::Instance()->totalGems = n - static_cast<int>(static_cast<float>(n) * 0.3f);
    }
    if (_spawnType == S::LAVA && GameSounds::Instance()) StartCoroutine(soundLavaApear(), "soundLavaApear");
}

engine::Coroutine SpawnObject::soundLavaApear() {
    co_await engine::WaitForSeconds(0.5);
    // Looked up again, as the sounds may have gone during the wait.
    if (auto* s = GameSounds::Instance()) s->PlaySound("acLavaApear");
}

void SpawnObject::Update() {
    if (_spawnType != S::GAS) return;
    float dt = engine().time().deltaTime;
    for (Unit* u : gGems) u->OnUpdate(dt);
}

void SpawnObject::Register(engine::ComponentRegistry& r) {
    r.add<SpawnObject>("SpawnObject")
        .field("_spawnType", &SpawnObject::_spawnType)
        .field("totalGems", &SpawnObject::totalGems, 0, SpawnObject::kMaxUnits)
        .field("gInstantiate", &SpawnObject::gInstantiate);
}

#include "mechanics/SpawnObject.h"

#include <algorithm>

#include "mechanics/Unit.h"
#include "play/GameSounds.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "play/LevelSession.h"

using S = LevelRoot::SPAWNTYPE;

void SpawnObject::Awake() { Fill(); }

void SpawnObject::Fill() {
    if (loadObjectChild || gInstantiate.empty()) return;
    loadObjectChild = true;
    auto prefab = engine::Prefab::Load(engine(), gInstantiate);
    if (!prefab) return;
    engine::Random& random = engine().random();
    for (int i = static_cast<int>(gGems.size()); i < totalGems; ++i) {
        float dx = random.Range(-0.2f, 0.2f);
        float dy = random.Range(-0.2f, 0.2f);
        engine::InstantiateOptions where;
        where.parent = &gameObject();
        where.position = gameObject().position() + engine::Vec2{dx, dy};
        engine::GameObject* copy = engine::Instantiate(engine(), *prefab, where);
        if (!copy) return;
        Unit* unit = copy->GetComponent<Unit>();
        if (!unit) {
            engine().log().error("SpawnObject \"" + gameObject().name + "\": template \"" + gInstantiate +
                                 "\" has no unit component");
            engine().Destroy(*copy);
            return;
        }
        switch (unit->_spawnType) {
            case S::LAVA:
                randomDisplayEffect = random.Range(0, 100);
                if (randomDisplayEffect <= 20 && unit->effect2) unit->effect2->setActive(true);
                break;
            case S::GEMS:
                unit->DisableSprite();
                [[fallthrough]];
            case S::WATER:
                randomDisplayEffect = random.Range(0, 100);
                if (randomDisplayEffect <= 30 && unit->effect) unit->effect->setActive(true);
                break;
            case S::GAS:
                if (i % 2 == 0) unit->isGravity = false;
                unit->BeginCreateGas();
                break;
            case S::STONE:
                break;
        }
        if (std::find(gGems.begin(), gGems.end(), unit) == gGems.end()) gGems.push_back(unit);
    }
}

void SpawnObject::Start() {
    if (_spawnType == S::GEMS && LevelSession::Instance()) {
        int n = static_cast<int>(gGems.size());
        LevelSession::Instance()->totalGems = n - static_cast<int>(static_cast<float>(n) * 0.3f);
    }
    if (_spawnType == S::LAVA && GameSounds::Instance()) StartCoroutine(soundLavaApear(), "soundLavaApear");
}

engine::Coroutine SpawnObject::soundLavaApear() {
    co_await engine::WaitForSeconds(0.5);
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

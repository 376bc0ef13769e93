/*
 * Joins the mechanics to the rest of the program in two places: one function passes the registry
 * to each component's own Register, the other gives the run report a callable for each key.
 */
#include "mechanics/RegisterMechanics.h"

#include "mechanics/CamFollow.h"
#include "mechanics/ChildUnit.h"
#include "mechanics/FallingStoneColliderManager.h"
#include "mechanics/FluidRenderer.h"
#include "mechanics/GasController.h"
#include "mechanics/LavaController.h"
#include "mechanics/LayerCollisionMatrix.h"
#include "mechanics/SpawnObject.h"
#include "mechanics/TouchArea.h"
#include "mechanics/Unit.h"
#include "mechanics/WaterCollison.h"
#include "mechanics/ChangeDirController.h"
#include "mechanics/Chest.h"
#include "mechanics/DetectHearts.h"
#include "mechanics/HeadStick.h"
#include "mechanics/Gems.h"
#include "mechanics/ObjectPoolManagerHaveScript.h"
#include "mechanics/RopeManager.h"
#include "mechanics/RopeNode.h"
#include "mechanics/Saw.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/TouchManager.h"
#include "mechanics/WallRenderer.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "play/LevelSession.h"

// A new component needs its include and a line here. Unit has no line of its own: it is a base
// class, and subclasses such as Gems and LavaController add its fields through registerFields.
void registerMechanics(engine::ComponentRegistry& registry) {
    CamFollow::Register(registry);
    WaterCollison::Register(registry);
    LavaController::Register(registry);
    GasController::Register(registry);
    FallingStoneColliderManager::Register(registry);
    ChildUnit::Register(registry);
    SpawnObject::Register(registry);
    FluidRenderer::Register(registry);
    LayerCollisionMatrix::Register(registry);
    TouchArea::Register(registry);
    StickBarrier::Register(registry);
    HeadStick::Register(registry);
    TouchManager::Register(registry);
    ChangeDirController::Register(registry);
    Chest::Register(registry);
    Saw::Register(registry);
    RopeManager::Register(registry);
    RopeNode::Register(registry);
    DetectHearts::Register(registry);
    Gems::Register(registry);
    ObjectPoolManagerHaveScript::Register(registry);
    WallRenderer::Register(registry);
}

// Each value is worked out when its callable runs, not when it is added. The callables hold the
// engine by reference, so it must outlive them.
void addMechanicsReports(engine::Engine& engine, const ReportAdder& add) {
    add("units", [&engine] { return Unit::report(engine); });
    // The session is looked up on each call, since there may be none at that moment; the total
    // then reads 0.
    add("totalGems", [] { return nlohmann::json(LevelSession::Instance() ? LevelSession::Instance()->totalGems : 0); });
    add("chest", [&engine] { return Chest::report(engine); });
    add("pins", [&engine] { return StickBarrier::report(engine); });
    add("keyPins", [] { return StickBarrier::keyPinsReport(); });
    add("ropes", [&engine] { return RopeManager::report(engine); });
}

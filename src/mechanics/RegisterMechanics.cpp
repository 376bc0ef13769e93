#include "mechanics/RegisterMechanics.h"

#include "mechanics/CamFollow.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

void registerMechanics(engine::ComponentRegistry& registry) {
    CamFollow::Register(registry);
}

void addMechanicsReports(engine::Engine& engine, const ReportAdder& add) {
    (void)engine;
    (void)add;
}

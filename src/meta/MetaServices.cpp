/*
 * Gives each of the two services its own object, named after the component it carries.
 */
#include "meta/MetaServices.h"

#include "meta/DataController.h"
#include "meta/SoundManager.h"
#include "platform/Engine.h"

void makeMetaServices(engine::Engine& engine) {
    engine.CreateObject("DataController").AddComponent<DataController>();
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();
}

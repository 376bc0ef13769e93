/*
 * Hands each authored layer pair to the physics world on waking, so the two layers stop colliding.
 */
#include "mechanics/LayerCollisionMatrix.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"

void LayerCollisionMatrix::Awake() {
    for (const auto& pair : ignore) {
        // The size test comes first because it guards the indexing. A pair such as [3, 32] is
        // logged and skipped, and the rest still apply.
        if (pair.size() != 2 || pair[0] < 0 || pair[0] > 31 || pair[1] < 0 || pair[1] > 31) {
            engine().log().error("LayerCollisionMatrix on \"" + gameObject().name +
                                 "\": each entry of ignore is two layers 0..31");
            continue;
        }
        engine().physics().IgnoreLayerCollision(pair[0], pair[1], true);
    }
}

void LayerCollisionMatrix::Register(engine::ComponentRegistry& r) {
    r.add<LayerCollisionMatrix>("LayerCollisionMatrix").field("ignore", &LayerCollisionMatrix::ignore);
}

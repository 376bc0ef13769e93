/*
 * Cuts ropes and reports which are cut. A cut starts from one RopeNode, whose parent object stands
 * for the whole rope, and the report groups nodes by that same parent.
 */
#include "mechanics/RopeManager.h"
#include "play/Singletons.h"

#include <algorithm>

#include "mechanics/RopeNode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"


void RopeManager::Awake() {
    play::claimSceneBound(*this);
    // The finger trail shows in rope levels.
    if (LevelSession::Instance()) LevelSession::Instance()->canUseTrail = true;
}

void RopeManager::OnDestroy() {
    play::releaseSceneBound(*this);
}

// Switches off the node's hinge, then all segments of its rope, then wakes what hung from them. A
// node without a rope parent loses just its hinge.
void RopeManager::UnUseRope(RopeNode* node) {
    if (!node) return;
    if (node->hingeJoin2D) node->hingeJoin2D->setEnabled(false);
    if (node->gRopeParent) {
        engine::GameObject& rope = *node->gRopeParent;
        for (engine::GameObject* segment : rope.children()) segment->setActive(false);
        // What hung from the rope may have gone to sleep while it hung still: wake it so it falls.
        for (auto& o : engine().objects()) {
            // The rope's own segments are passed over; the search is for outside objects with a
            // hinge connected to a body within the rope.
            if (o->destroyed() || o->isDescendantOf(rope)) continue;
            for (auto* joint : o->GetComponents<engine::HingeJoint2D>()) {
                engine::Rigidbody2D* held = joint->connectedBody();
                if (!held || !held->gameObject().isDescendantOf(rope)) continue;
                if (auto* body = o->GetComponent<engine::Rigidbody2D>()) body->WakeUp();
            }
        }
    }
    engine().trace().event("rope", {{"name", node->gRopeParent ? node->gRopeParent->name : node->gameObject().name},
                                    {"ropeIndex", node->ropeIndex},
                                    {"node", node->gameObject().name}});
}

// Gives one entry per rope, however many nodes it has, and one cut node marks the whole rope as
// cut. With three nodes and the second cut, the first adds the entry with cut false and the second
// turns it true.
nlohmann::json RopeManager::report(engine::Engine& engine) {
    nlohmann::json ropes = nlohmann::json::array();
    std::vector<const engine::GameObject*> seen;
    for (auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        auto* node = o->GetComponent<RopeNode>();
        if (!node) continue;
        // A node without a parent counts as a rope of its own.
        const engine::GameObject* rope = node->gRopeParent ? node->gRopeParent : o.get();
        auto at = std::find(seen.begin(), seen.end(), rope);
        if (at == seen.end()) {
            seen.push_back(rope);
            ropes.push_back({{"name", rope->name}, {"cut", node->cut()}});
        } else if (node->cut()) {
            // seen and ropes grow together, so a position in one is valid in the other.
            ropes[at - seen.begin()]["cut"] = true;
        }
    }
    return ropes;
}

void RopeManager::Register(engine::ComponentRegistry& r) {
    r.add<RopeManager>("RopeManager")
        .custom("ropeNode", "list",
                [](engine::Component& c, const nlohmann::json& j,
                   engine::ComponentRegistry::Context& ctx) -> std::string {
                    if (!j.is_array()) return "expected a list of object names, got " + j.dump();
                    std::vector<std::string> names;
                    for (auto& e : j) {
                        if (!e.is_string()) return "expected a list of object names, got " + j.dump();
                        names.push_back(e.get<std::string>());
                    }
                    auto* manager = static_cast<RopeManager*>(&c);
                    // Names are turned into nodes in a fixup rather than here, as the objects they
                    // name may not have been created yet. The names are copied but ctx is held by
                    // reference, so it must live until the fixups have run. A name with no object
                    // or no RopeNode is left out without an error.
                    ctx.fixups.push_back([manager, names, &ctx] {
                        manager->ropeNode.clear();
                        for (auto& n : names) {
                            engine::GameObject* o = ctx.findObject ? ctx.findObject(n) : nullptr;
                            if (auto* node = o ? o->GetComponent<RopeNode>() : nullptr) manager->ropeNode.push_back(node);
                        }
                    });
                    // An empty string means the value was accepted; other returns carry the error
                    // text.
                    return {};
                });
}

/*
 * Sets whether obj is active again on each frame, so a change in the heart count or a call to
 * setClose shows at the next refresh without any notification.
 */
#include "mechanics/DetectHearts.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

void DetectHearts::Start() { refresh(); }

void DetectHearts::Update() { refresh(); }

void DetectHearts::refresh() {
    if (!obj) return;
    if (Utils::state().currentHearts >= Utils::state().MAX_HEARTS || setclose) {
        obj->setActive(false);
    } else {
        obj->setActive(true);
        setclose = false;
    }
}

void DetectHearts::Register(engine::ComponentRegistry& r) {
    r.add<DetectHearts>("DetectHearts").object("obj", &DetectHearts::obj);
}

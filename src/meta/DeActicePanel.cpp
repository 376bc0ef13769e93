/*
 * Deactivates the object that carries the component, on request.
 */
#include "meta/DeActicePanel.h"

#include "platform/GameObject.h"

void DeActicePanel::Hide() { gameObject().setActive(false); }

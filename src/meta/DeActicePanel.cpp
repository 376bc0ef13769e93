#include "meta/DeActicePanel.h"

#include "platform/GameObject.h"

void DeActicePanel::Hide() { gameObject().SetActive(false); }

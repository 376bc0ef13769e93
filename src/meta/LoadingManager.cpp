/*
 * Asks for the menu scene from Start, without waiting or checking.
 */
#include "meta/LoadingManager.h"

#include "platform/Engine.h"

void LoadingManager::Start() { engine().LoadScene("MainMenu"); }

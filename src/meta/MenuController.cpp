#include "meta/MenuController.h"

bool MenuController::openAchievement = false;
bool MenuController::openCastle = false;

/*
 * Polls for a request each frame and writes the screen to a file named after the running time.
 */
#include "meta/screenshot.h"

#include <cstdio>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"

std::string screenshot::shotPath() const {
    char name[64];
    std::snprintf(name, sizeof name, "shot_%.3f.png", engine().time().unscaledTime);
    return (engine().config().dataDir / name).string();
}

void screenshot::Update() {
    if (!engine().input().screenshotKeyPressed() && !TakeAShot) return;
    // Cleared before the capture, so one request makes one attempt even if saving fails.
    TakeAShot = false;
    std::string path = shotPath();
    if (engine().device().captureScreen(path, 2)) engine().log().dev("screenshot saved to " + path);
}

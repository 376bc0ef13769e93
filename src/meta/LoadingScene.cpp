/*
 * Makes the startup scene in code: the camera, the services and hearts manager, the loading
 * picture, and last the LoadingManager, whose Start leaves for the menu.
 */
#include "meta/LoadingScene.h"

#include "meta/HeartsManager.h"
#include "meta/LoadingManager.h"
#include "meta/MenuBuild.h"
#include "meta/MetaServices.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"

void buildLoadingScene(engine::Engine& e) {
    engine::GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = {0.08f, 0.07f, 0.06f, 1.f};
    makeMetaServices(e);  // the data store and the sound player for the whole run
    HeartsManager::Create(e);
    engine::GameObject& canvas = menu::canvasRoot(e, "CanvasLoading", 0);
    // Without the kept aspect the picture is stretched to the full screen.
    menu::picture(menu::fullScreen(e, "loadingPicture", canvas), "Images/InGame/UI/loading", false).preserveAspect =
        false;
    e.CreateObject("LoadingManager").AddComponent<LoadingManager>();
}

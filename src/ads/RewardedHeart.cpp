/*
 * Pays a watched video with one life. The life is added before onHeart runs, so onHeart already
 * finds it there.
 */
#include "ads/RewardedHeart.h"

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "play/Utils.h"

bool askHeartForVideo(std::function<void()> onHeart) {
    PubliController* c = PubliController::Instance();
    if (!c || !ControladorIncentivado::hayIncentivado()) return false;
    c->mostrarIncentivadoAc([onHeart = std::move(onHeart)](bool earned) {
        if (!earned) return;
        Utils::AddLife();
        if (onHeart) onHeart();
    });
    return true;
}

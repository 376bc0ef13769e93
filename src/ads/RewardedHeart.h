#pragma once
#include <functional>

// The out-of-hearts panel's video: asks for a rewarded video and adds one heart when it is
// watched to the end, then calls `onHeart` (to hide the panel). False when there is no ad
// controller or no video loaded: nothing is asked and the panel should not offer it.
bool askHeartForVideo(std::function<void()> onHeart = {});

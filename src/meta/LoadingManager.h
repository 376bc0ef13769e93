#pragma once
#include "platform/Component.h"

// The first scene's one job: once it runs, the menu scene loads.
class LoadingManager : public engine::Component {
public:
    void Start() override;
};

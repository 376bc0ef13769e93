#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

// Tints the picture on its object in the bars' green when it first runs.
class cambiarColorBarra : public engine::Component {
public:
    static constexpr engine::Color kBarColor{0.616f, 0.902f, 0.165f, 1.f};
    void Start() override;
};

#pragma once
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

// A short effect taken from a pool: each time it is shown it plays (its Animator starts over on
// its own), fades its pictures out over `duration` seconds and then hides itself, which returns
// it to its pool.
class PooledEffect : public engine::Component {
public:
    float duration = 0.6f;
    bool fadeOut = true;

    float elapsed() const { return elapsed_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void setFade(float visible);

    struct Picture {
        engine::SpriteRenderer* renderer;
        float alpha;
    };
    std::vector<Picture> pictures_;
    float elapsed_ = 0.f;
};

/*
 * Times a shown effect and scales the alpha of its sprites until it deactivates its object.
 */
#include "play/PooledEffect.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void PooledEffect::Awake() {
    // Starting alphas are kept before any fade, so setFade(1) can restore them.
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        pictures_.push_back({r, r->color.a});
}

void PooledEffect::OnEnable() {
    elapsed_ = 0.f;
    setFade(1.f);
}

void PooledEffect::Update() {
    elapsed_ += engine().time().deltaTime;
    if (elapsed_ >= duration) {
        gameObject().setActive(false);
        return;
    }
    // At 0.15 s of 0.6 s the share is 0.75, so a starting alpha of 0.8 becomes 0.6.
    if (fadeOut && duration > 0.f) setFade(1.f - elapsed_ / duration);
}

void PooledEffect::setFade(float visible) {
    for (auto& p : pictures_) p.renderer->color.a = p.alpha * visible;
}

void PooledEffect::Register(engine::ComponentRegistry& r) {
    r.add<PooledEffect>("PooledEffect")
        .field("duration", &PooledEffect::duration)
        .field("fadeOut", &PooledEffect::fadeOut);
}

/*
 * Sets the image's path once, in Awake, by comparing the language code with "es"; an object
 * without an image is left alone. Register exposes both paths as fields.
 */
#include "meta/LocalizarImagen.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"

void LocalizarImagen::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->spritePath = engine().device().language() == "es" ? imEsp : imIng;
}

void LocalizarImagen::Register(engine::ComponentRegistry& r) {
    r.add<LocalizarImagen>("LocalizarImagen").field("imIng", &LocalizarImagen::imIng).field("imEsp", &LocalizarImagen::imEsp);
}

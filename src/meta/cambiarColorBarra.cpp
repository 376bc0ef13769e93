/*
 * Sets a fixed colour once, if the object has an image.
 */
#include "meta/cambiarColorBarra.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

void cambiarColorBarra::Start() {
    if (auto* img = GetComponent<engine::Image>()) img->color = kBarColor;
}

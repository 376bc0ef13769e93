#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class Renderer;
class RenderTarget;
struct RenderStates;

// Everything a picture depends on, folded into one number (FNV-1a over the bytes): two keys that
// differ mean the picture may have changed.
class PictureKey {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    PictureKey& add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) mix(b);
        return *this;
    }
    PictureKey& add(std::string_view text) {
        add(text.size());
        for (char c : text) mix(static_cast<unsigned char>(c));
        return *this;
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(unsigned char b) { hash_ = (hash_ ^ b) * 1099511628211ull; }
    std::uint64_t hash_ = 1469598103934665603ull;
};

// What the renderer draws and watches for visibility: something with world bounds, drawn in
// order of sortingOrder (then creation). Subclasses that override Awake call this one's.
class RendererComponent : public Component {
public:
    int sortingOrder = 0;

    virtual Rect bounds() const = 0;  // world units
    bool isVisible() const { return visible_; }  // seen by some enabled camera at the last check

    // Draws in world units onto the target; the states carry the camera's view of the world.
    virtual void draw(RenderTarget& target, const RenderStates& states) = 0;

    // A renderer whose picture stays put (the walls, the backdrop) says so and keys everything its
    // picture depends on in world units; the renderer then keeps runs of such neighbours in the
    // draw order in one picture for the camera's view, drawn again only when a key changes.
    virtual bool staysPut() const { return false; }
    virtual void pictureKey(PictureKey&) const {}

    void Awake() override;
    ~RendererComponent() override;

protected:
    RendererComponent() = default;

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
    std::uint64_t order_ = 0;  // creation order among renderers on one object
    bool visible_ = false;
};

}  // namespace engine

#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <map>
#include <string>
#include <utility>

#include "platform/Vec2.h"

namespace engine {

// A picture that a slot can show: where it sits on the slot's bone, in world units.
struct Attachment {
    std::string name;    // what slots and animation keys call it
    std::string image;   // resource path of the picture
    Vec2 offset{};       // centre of the picture in the bone's space
    float rotation = 0;  // degrees, counter-clockwise, about the centre
    Vec2 size{};         // width and height
};

// Which picture each slot shows under each attachment name. A skeleton asks its skin first and
// the data's "default" skin second, so a look only lists the parts it changes.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetAttachment(int slotIndex, Attachment attachment);  // replaces one of the same slot and name
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;  // null if none
    // Copies every attachment of another skin in, replacing those of the same slot and name; null is ignored.
    void AddSkin(const Skin* other);
    void AddSkin(const Skin& other) { AddSkin(&other); }

    using Key = std::pair<int, std::string>;  // slot index, attachment name
    const std::map<Key, Attachment>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<Key, Attachment> attachments_;
};

}  // namespace engine

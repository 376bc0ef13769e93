// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, Attachment attachment) {
    Key key{slotIndex, attachment.name};
    attachments_.insert_or_assign(std::move(key), std::move(attachment));
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = attachments_.find(Key{slotIndex, attachmentName});
    return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin* other) {
    if (!other || other == this) return;
    for (const auto& [key, attachment] : other->attachments_) attachments_.insert_or_assign(key, attachment);
}

}  // namespace engine

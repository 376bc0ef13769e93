#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

// A run of label text in one colour; no colour means the label's own.
struct TextSpan {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextSpan&) const = default;
};

// Splits "<color=#RRGGBB>...</color>" (or #RRGGBBAA) markup into coloured spans, nesting
// allowed. The tags are not shown; a tag that is malformed or has no partner stays as text.
std::vector<TextSpan> parseRichText(std::string_view text);
// The words a reader sees of such a text: the spans joined, the tags left out.
std::string plainText(std::string_view text);

}  // namespace engine

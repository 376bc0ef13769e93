#pragma once
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

// A PNG's width and height in pixels, read from its header (the first chunk) without decoding
// the picture: a headless run never draws most of the pictures it loads. Nothing when the file
// does not start as a PNG does.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file);

}  // namespace engine

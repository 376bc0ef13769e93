#include "platform/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    // Signature, then the header chunk: length 13, "IHDR", width and height big-endian.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    auto word = [&](std::size_t at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    if (std::memcmp(head.data(), kSignature, 8) != 0 || word(8) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t w = word(16), h = word(20);
    // The format allows up to 2^31 - 1 each way; zero is not a picture.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace engine

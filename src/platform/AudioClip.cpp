/*
 * Loads a sound in one of two ways and records its length in seconds. With decoding, the mixer
 * produces a chunk and the length follows from the chunk's byte count; without, the length comes
 * from the file itself, through SDL for WAV or the page headers for Ogg, and the clip holds no
 * chunk. Failures of either way end in one log line and a null clip.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"

namespace engine {

namespace {

// A frame is one sample for every channel, so 176400 bytes of 16-bit stereo at 44100 Hz last
// 176400 / 4 / 44100 = 1 second. A zero rate or channel count gives 0 instead of a division by
// zero.
double bytesToSeconds(double bytes, int frequency, int channels, SDL_AudioFormat format) {
    double frame = double(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    if (frequency <= 0 || frame <= 0) return 0.0;
    return bytes / frame / frequency;
}

std::optional<double> wavLength(const std::filesystem::path& file) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream over to SDL, which closes it whether or not the load succeeds.
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1, &wav, &buffer, &length))
        return std::nullopt;
    SDL_FreeWAV(buffer);
    return bytesToSeconds(length, wav.freq, wav.channels, wav.format);
}

std::uint64_t readLE(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    // Starts at the highest byte, which comes last in the file: 44 AC 00 00 in hex becomes 0xAC44,
    // or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Hand-written: SDL's own WAV reader does not read Ogg and the mixer decodes only once the
// device is open, so the length of an Ogg Vorbis file is taken from its headers: the sample
// rate from the identification packet and the sample count from the last page's position.
std::optional<double> oggLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    std::array<unsigned char, 64> head{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    auto got = static_cast<std::size_t>(in.gcount());
    // A file under 64 bytes leaves the failure flag set after the short read, and the later read
    // of the tail would then fail too.
    in.clear();
    if (got < 27 || std::string_view(reinterpret_cast<char*>(head.data()), 4) != "OggS") return std::nullopt;
    // The page header is 27 bytes plus a segment table whose length is in byte 26. With one
    // segment the packet starts at 28, and its first 16 bytes, ending with the sample rate, must
    // lie within what was read.
    std::size_t packet = 27 + head[26];
    if (packet + 16 > got || head[packet] != 1 ||
        std::string_view(reinterpret_cast<char*>(&head[packet + 1]), 6) != "vorbis")
        return std::nullopt;
    auto rate = readLE(&head[packet + 12], 4);
    if (rate == 0) return std::nullopt;

    // A page is at most 27 + 255 + 255 * 255 bytes long, so the last one starts in this tail.
    std::streamoff tailSize = std::min<std::streamoff>(size, 27 + 255 + 255 * 255);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    in.seekg(size - tailSize);
    in.read(reinterpret_cast<char*>(tail.data()), tailSize);
    if (!in) return std::nullopt;
    // Runs backwards, so the last page is met first. Only offsets with room for a 27-byte header
    // are tried: a tail of 100 bytes starts at 73 and ends its header at byte 99.
    for (std::size_t i = tail.size() < 27 ? 0 : tail.size() - 26; i-- > 0;) {
        const unsigned char* p = &tail[i];
        if (p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S' || p[4] != 0) continue;
        std::uint64_t granule = readLE(p + 6, 8);
        if (granule == ~std::uint64_t{0}) continue;  // no packet ends on this page
        return double(granule) / double(rate);
    }
    return std::nullopt;
}

bool isOgg(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ogg";
}

}  // namespace

void AudioClip::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioClip::AudioClip(std::string path, double length, ChunkPtr chunk)
    : path_(std::move(path)), length_(length), chunk_(std::move(chunk)) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, const std::filesystem::path& file, bool decode,
                                           Log& log) {
    if (decode) {
        ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
        if (!chunk) {
            log.error("cannot decode sound \"" + file.string() + "\": " + Mix_GetError());
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The mixer converts samples to its output format while loading, so the chunk is measured
        // by that format, not by the file's own.
        Mix_QuerySpec(&frequency, &format, &channels);
        double length = bytesToSeconds(chunk->alen, frequency, channels, format);
        return std::make_shared<AudioClip>(path, length, std::move(chunk));
    }
    auto length = isOgg(file) ? oggLength(file) : wavLength(file);
    if (!length) {
        // SDL's error text is added for WAV only, because the Ogg reader does not go through SDL.
        log.error("cannot read sound \"" + file.string() + "\"" + (isOgg(file) ? "" : std::string(": ") + SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, *length, nullptr);
}

}  // namespace engine

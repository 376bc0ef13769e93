#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class Log;

// A sound by resource path. Its length is always known (read from the file's header when no
// device is open, so silent runs time sounds exactly as heard ones); its samples are decoded
// only when the mixer is open.
class AudioClip {
public:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // Reads `file` (the resource `path` found on disk); with `decode`, into a mixer chunk.
    // Returns nullptr and logs one line when the file cannot be read as a sound.
    static std::shared_ptr<AudioClip> load(const std::string& path, const std::filesystem::path& file, bool decode,
                                           Log& log);

    AudioClip(std::string path, double length, ChunkPtr chunk);

    const std::string& path() const { return path_; }
    double length() const { return length_; }  // seconds
    Mix_Chunk* chunk() const { return chunk_.get(); }

private:
    friend class Audio;
    void releaseChunk() { chunk_.reset(); }  // the mixer is closing

    std::string path_;
    double length_;
    ChunkPtr chunk_;
};

}  // namespace engine

#pragma once
#include <stdlib.h>

#include <filesystem>
#include <system_error>

// A folder of its own under /tmp for a benchmark's engine (its settings store, written files),
// removed with everything in it when the benchmark is done.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/brasquel-bench-XXXXXX";
        if (const char* made = mkdtemp(tmpl)) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

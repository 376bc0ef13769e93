#pragma once
#include <filesystem>
#include <fstream>

namespace enginetest {

// How many transactions have been committed to a settings store file: SQLite counts them in its
// header (the file change counter, four big-endian bytes at offset 24). 0 for no file.
inline unsigned storeCommits(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[28] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    return (unsigned(header[24]) << 24) | (unsigned(header[25]) << 16) | (unsigned(header[26]) << 8) | header[27];
}

}  // namespace enginetest

// Our picture archive format: a little-endian index of named pictures with their PNG data.
//
//   offset 0   char[4]  "CVLA"
//   offset 4   u32      version (1)
//   offset 8   u32      entry count N
//   offset 12  N entries of: char[64] name (zero-padded, at least one zero byte),
//                            u32 offset of the PNG data from the start of the file,
//                            u32 size of the PNG data
//   then the PNG data.
// Pure C++ (no SDL): the packer and the stand-in generator use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ArchiveEntry {
    std::string name;
    std::vector<uint8_t> data;  // PNG file bytes
};

// Serialises entries into the archive format. Names longer than 63 bytes are refused.
bool write_archive(const std::string& path, const std::vector<ArchiveEntry>& entries);
std::vector<uint8_t> build_archive(const std::vector<ArchiveEntry>& entries);

// Finds one picture's bytes; nullopt when the file is missing, damaged or lacks the
// name. Every offset and size is checked against the file before it is used.
// At most max_bytes of the picture are read (the start of a PNG is enough for its size).
std::optional<std::vector<uint8_t>> read_archive_entry(const std::string& path, const std::string& name,
                                                       size_t max_bytes = SIZE_MAX);
// The whole of a picture no longer than max_bytes; nullopt as well for a longer one, of
// which nothing is read.
std::optional<std::vector<uint8_t>> read_whole_archive_entry(const std::string& path, const std::string& name,
                                                             size_t max_bytes);
// Lists the names of a valid archive (empty for a damaged one).
std::vector<std::string> list_archive(const std::string& path);
// The same over bytes already in memory (fuzzing, tests).
std::optional<std::vector<uint8_t>> find_archive_entry(const uint8_t* data, size_t size, const std::string& name);

// Encodes 32-bit RGBA pixels (R, G, B, A bytes in memory order) as a PNG file.
std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgba);

// Width and height from a PNG file's IHDR chunk, without decoding; false when the bytes
// do not start like a PNG file.
bool png_dimensions(const uint8_t* data, size_t size, int* width, int* height);

// pack_archive OUT.dat DIR: packs every PNG file of DIR into a picture archive; each
// picture is named after its file without ".png".
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/archive.h"

namespace fs = std::filesystem;

// Gathers the paths, sorts them, then loads and checks each file in turn into a list of entries
// held in memory. The archive is written only after the last file has passed, so one bad picture
// ends the run before write_archive is called. Wrong usage returns 2, other reported failures 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.dat DIR\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(argv[2], ec)) {
        std::string ext = item.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (item.is_regular_file() && ext == ".png") files.push_back(item.path());
    }
    // A folder that can't be opened sets ec and gives an empty loop, so this tells it from a
    // folder without pictures.
    if (ec) {
        std::fprintf(stderr, "cannot read folder %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting makes the entry order repeatable.
    std::sort(files.begin(), files.end());

    std::vector<ArchiveEntry> entries;
    for (const fs::path& file : files) {
        ArchiveEntry entry;
        entry.name = file.stem().string();
        if (entry.name.size() > 63) {
            std::fprintf(stderr, "name too long (63 bytes at most): %s\n", entry.name.c_str());
            return 1;
        }
        std::ifstream in(file, std::ios::binary);
        entry.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int w = 0, h = 0;
        // The iterators read the buffer directly and leave the stream's flags alone, so this
        // catches a file that failed to open.
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
            return 1;
        }
        if (!png_dimensions(entry.data.data(), entry.data.size(), &w, &h)) {
            std::fprintf(stderr, "not a PNG file: %s\n", file.string().c_str());
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    if (!write_archive(argv[1], entries)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu pictures\n", argv[1], entries.size());
    return 0;
}

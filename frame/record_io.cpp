/*
 * Reads at most max_size bytes of a record file, failing only when it cannot be opened, and writes
 * one whole through LunaWriteFileAtomic.
 */
#include "frame/record_io.h"

#include "platform/luna.h"

bool read_record_file(const char* path, uint8_t* buffer, size_t max_size, size_t* read_size) {
    *read_size = 0;
    FILE* file = LunaOpenForReading(LunaPath(path)).file;
    if (file == nullptr) return false;
    *read_size = std::fread(buffer, 1, max_size, file);
    std::fclose(file);
    return true;
}

bool write_record_file(const char* path, const uint8_t* data, size_t size) {
    return LunaWriteFileAtomic(LunaPath(path).c_str(), data, size);
}

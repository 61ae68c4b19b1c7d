// Records stored in files as fixed little-endian byte layouts.
//
// A record's layout is written once as a function template that names each field with
// its byte offset, `layout(record, visitor)`; LayoutWriter and LayoutReader walk that one
// description in both directions, so the two can never disagree. Arrays (also nested)
// are laid out element after element.
#pragma once

#include <cstddef>
#include <cstdint>

inline void store_le(uint8_t* p, uint8_t v) { p[0] = v; }
inline void store_le(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void store_le(uint8_t* p, int16_t v) { store_le(p, static_cast<uint16_t>(v)); }
inline void store_le(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void store_le(uint8_t* p, int32_t v) { store_le(p, static_cast<uint32_t>(v)); }

inline void load_le(const uint8_t* p, uint8_t& v) { v = p[0]; }
inline void load_le(const uint8_t* p, uint16_t& v) { v = static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void load_le(const uint8_t* p, int16_t& v) {
    uint16_t u;
    load_le(p, u);
    v = static_cast<int16_t>(u);
}
inline void load_le(const uint8_t* p, uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
}
inline void load_le(const uint8_t* p, int32_t& v) {
    uint32_t u;
    load_le(p, u);
    v = static_cast<int32_t>(u);
}

struct LayoutWriter {
    uint8_t* out;
    template <class T>
    void operator()(size_t offset, const T& value) const {
        store_le(out + offset, value);
    }
    template <class T, size_t N>
    void operator()(size_t offset, const T (&values)[N]) const {
        for (size_t i = 0; i < N; ++i) (*this)(offset + i * sizeof(T), values[i]);
    }
};

struct LayoutReader {
    const uint8_t* in;
    template <class T>
    void operator()(size_t offset, T& value) const {
        load_le(in + offset, value);
    }
    template <class T, size_t N>
    void operator()(size_t offset, T (&values)[N]) const {
        for (size_t i = 0; i < N; ++i) (*this)(offset + i * sizeof(T), values[i]);
    }
};

enum class RecordRead { Read, Missing, Unreadable };
// Reads at most max_size bytes of a game file (path with '\') into buffer; *read_size gets
// the number of bytes read. Missing only when nothing at all has the name; a file that is
// there but does not open or read as a regular file (no permission, a folder, a FIFO, a link
// loop, a link that leads nowhere, a read error) is Unreadable: said once on standard
// error, and write_record_file leaves it alone for the rest of the run (unless a later read
// of it succeeds), so the player's file is still there once it can be read again.
RecordRead read_record_file(const char* path, uint8_t* buffer, size_t max_size, size_t* read_size);
// Writes a whole record to a game file through a temporary name, so that the old file
// stays whole when the write fails. False when nothing was written, also when the file
// could not be read in this run.
bool write_record_file(const char* path, const uint8_t* data, size_t size);

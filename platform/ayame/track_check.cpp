// The checks a track passes before the decoder sees it (see track_check.h). Every length
// is measured against the bytes really there, in 64 bits.
#include "platform/ayame/track_check.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A reason, formatted (std::to_string would give the library a symbol that keeps it from
// ever being unloaded).
std::string reason(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

using Bytes = std::vector<unsigned char>;

uint32_t le16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

void put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

constexpr uint32_t TAG_PCM = 1, TAG_FLOAT = 3, TAG_ALAW = 6, TAG_MULAW = 7, TAG_EXTENSIBLE = 0xFFFE;
constexpr size_t WAV_HEADER = 44;  // RIFF, WAVE, a 16-byte "fmt " chunk and the "data" chunk's head

struct WavFormat {
    uint32_t tag, channels, rate, block_align, bits;
};

// The format chunk's body; empty when the decoder may not have it.
std::string read_format(const unsigned char* body, size_t size, WavFormat* f) {
    if (size < 16) return reason("a WAV format chunk of %zu bytes", size);
    f->tag = le16(body);
    f->channels = le16(body + 2);
    f->rate = le32(body + 4);
    f->block_align = le16(body + 12);
    f->bits = le16(body + 14);
    if (f->tag == TAG_EXTENSIBLE) {
        // The sub-format's GUID: its first two bytes are the plain tag, the rest fixed.
        static const unsigned char guid_tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        if (size < 40 || le16(body + 16) < 22 || std::memcmp(body + 26, guid_tail, sizeof guid_tail) != 0)
            return "an extensible WAV format without its sub-format";
        f->tag = le16(body + 24);
    }
    bool bits_fit = false;
    switch (f->tag) {
    case TAG_PCM: bits_fit = f->bits == 8 || f->bits == 16 || f->bits == 24 || f->bits == 32; break;
    case TAG_FLOAT: bits_fit = f->bits == 32 || f->bits == 64; break;
    case TAG_ALAW:
    case TAG_MULAW: bits_fit = f->bits == 8; break;
    default: return reason("a WAV of encoding %u", f->tag);
    }
    if (!bits_fit) return reason("a WAV of %u bits", f->bits);
    if (f->channels < 1 || f->channels > 8) return reason("a WAV with %u channels", f->channels);
    if (f->rate < 1000 || f->rate > 192000) return reason("a WAV of %u samples per second", f->rate);
    if (f->block_align != f->channels * f->bits / 8) return reason("a WAV block alignment of %u", f->block_align);
    return {};
}

std::string ready_wav(Bytes& track) {
    const size_t end = track.size();
    bool have_format = false;
    WavFormat format{};
    size_t data_at = 0, data_size = 0;
    size_t at = 12;
    while (data_at == 0 || !have_format) {
        if (end - at < 8) return have_format ? "a WAV without data" : "a WAV without a format";
        const unsigned char* head = track.data() + at;
        const size_t size = le32(head + 4);
        const size_t room = end - at - 8;
        if (std::memcmp(head, "data", 4) == 0 && data_at == 0) {
            if (size > room) return reason("WAV data of %zu bytes past the track's end", size);
            data_at = at + 8;
            data_size = size;
        } else if (std::memcmp(head, "fmt ", 4) == 0 && !have_format) {
            if (size > room) return "a WAV format chunk past the track's end";
            const std::string why = read_format(head + 8, size, &format);
            if (!why.empty()) return why;
            have_format = true;
        } else if (size > room) {
            return "a WAV chunk past the track's end";
        }
        at += 8 + size;
        if (at > end) at = end;
        // A chunk of odd size is followed by a zero byte that keeps the next one at an even
        // offset; some writers leave it out, and a chunk's name never starts with zero.
        if ((size & 1) && at < end && track[at] == 0) ++at;
    }
    data_size -= data_size % format.block_align;
    if (data_size == 0) return "a WAV without one whole sample";

    // A plain WAV of the checked format and samples, written over the track's start: the
    // track holds at least 44 bytes of chunk heads and format besides the samples.
    std::memmove(track.data() + WAV_HEADER, track.data() + data_at, data_size);
    track.resize(WAV_HEADER + data_size);
    unsigned char* h = track.data();
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, static_cast<uint32_t>(WAV_HEADER - 8 + data_size));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, format.tag);
    put16(h + 22, format.channels);
    put32(h + 24, format.rate);
    put32(h + 28, format.rate * format.block_align);
    put16(h + 32, format.block_align);
    put16(h + 34, format.bits);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<uint32_t>(data_size));
    return {};
}

// An Ogg page's checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, from 0, over
// the page with its checksum field (bytes 22..25) taken as zero.
uint32_t ogg_page_crc(const unsigned char* page, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= (i >= 22 && i < 26 ? 0u : static_cast<uint32_t>(page[i])) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

std::string check_ogg(const Bytes& track) {
    const size_t end = track.size();
    if (end < 27) return "an Ogg page cut short";
    const unsigned char* page = track.data();
    if (page[4] != 0) return reason("an Ogg page of version %u", static_cast<unsigned>(page[4]));
    if ((page[5] & 0x03) != 0x02) return "an Ogg track whose first page opens no stream";
    const size_t segments = page[26];
    if (end - 27 < segments) return "an Ogg page cut short";
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += page[27 + i];
    if (length > end) return "an Ogg page cut short";
    if (ogg_page_crc(page, length) != le32(page + 22)) return "an Ogg page with a wrong checksum";
    return {};
}

}  // namespace

std::string ready_track(Bytes& track) {
    if (track.size() > 0x7FFFFFFFu) return reason("a track of %zu bytes", track.size());
    if (track.size() >= 12 && std::memcmp(track.data(), "RIFF", 4) == 0 &&
        std::memcmp(track.data() + 8, "WAVE", 4) == 0)
        return ready_wav(track);
    if (track.size() >= 4 && std::memcmp(track.data(), "OggS", 4) == 0) return check_ogg(track);
    return "neither a RIFF/WAVE nor an Ogg track";
}

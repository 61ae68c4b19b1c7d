// Reading and writing records of the sound pack. The pack comes from outside: every
// length in it is checked against what is really there before it is used.
#include "sound/sound_pack.h"

#include <cstring>

namespace {

// The value is assembled byte by byte, so the result does not depend on the host's byte order: 12
// 00 00 00 gives 18. A short read returns false and leaves *out untouched.
bool read_u32(FILE* file, uint32_t* out) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, file) != 4) return false;
    *out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool read_sound_pack_entry(FILE* file, const char* name, SoundPackSample* out) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long file_size = std::ftell(file);
    if (file_size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;

    for (;;) {
        uint32_t data_size = 0;
        if (!read_u32(file, &data_size)) return false;
        char record_name[SOUND_PACK_NAME_BYTES];
        int length = 0;
        for (;;) {
            // Tested before each byte is stored, so the array holds at most 127 characters and
            // their zero byte.
            if (length == SOUND_PACK_NAME_BYTES) return false;
            const int c = std::fgetc(file);
            if (c == EOF) return false;
            record_name[length++] = static_cast<char>(c);
            if (c == 0) break;
        }
        uint32_t format_size = 0;
        if (!read_u32(file, &format_size)) return false;

        if (std::strcmp(record_name, name) == 0) {
            // Only the wanted record has its format size checked; passing over any other record
            // steps 18 bytes whatever its field says.
            if (format_size != WAVE_FORMAT_BYTES) return false;
            uint8_t format[WAVE_FORMAT_BYTES];
            if (std::fread(format, 1, WAVE_FORMAT_BYTES, file) != WAVE_FORMAT_BYTES) return false;
            const long position = std::ftell(file);
            // Checked before the resize below, so a length larger than the rest of the file never
            // leads to an allocation.
            if (position < 0 || static_cast<uint64_t>(data_size) > static_cast<uint64_t>(file_size - position))
                return false;
            if (data_size > SOUND_MAX_SAMPLE_BYTES) return false;  // longer than the device would take
            // From here on *out is overwritten, so a read that fails below returns false with *out
            // already changed.
            out->format = wave_format_from_bytes(format);
            out->data.resize(data_size);
            return data_size == 0 || std::fread(out->data.data(), 1, data_size, file) == data_size;
        }
        // Every record moves the search on by at least nine bytes, so it ends at the file's end.
        const long long skip = static_cast<long long>(data_size) + WAVE_FORMAT_BYTES;
        const long position = std::ftell(file);
        // The sum is taken in 64 bits, so a data_size near 4 GiB cannot wrap. Once skip is known
        // to fit in the rest of the file, the cast to long below loses nothing.
        if (position < 0 || skip > static_cast<long long>(file_size) - position) return false;
        if (std::fseek(file, static_cast<long>(skip), SEEK_CUR) != 0) return false;
    }
}

void append_sound_pack_record(std::vector<uint8_t>& pack, const std::string& name, const WaveFormat& format,
                              const std::vector<uint8_t>& data) {
    // The name goes in as given, so the caller supplies it upper-cased and at most 127 characters
    // long. A 5-letter name with 10 data bytes makes 4 + 6 + 4 + 18 + 10 = 42 bytes.
    put_u32(pack, static_cast<uint32_t>(data.size()));
    pack.insert(pack.end(), name.begin(), name.end());
    pack.push_back(0);
    put_u32(pack, WAVE_FORMAT_BYTES);
    uint8_t block[WAVE_FORMAT_BYTES];
    wave_format_to_bytes(format, block);
    pack.insert(pack.end(), block, block + WAVE_FORMAT_BYTES);
    pack.insert(pack.end(), data.begin(), data.end());
}

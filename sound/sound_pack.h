// The sound pack "cvl6.dat": a sequence of records, all numbers little-endian.
//
//   offset 0      u32       data_size, length of the sample data
//   offset 4      n + 1     entry name, upper case, ending with a zero byte (n <= 127)
//   offset 5 + n  u32       format_size, 18
//   offset 9 + n  18 bytes  the sample's format (WaveFormat)
//   offset 27 + n data_size the sample data
//
// Passing over a record steps data_size + 18 bytes from the end of its format_size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sound_device.h"

constexpr int SOUND_PACK_NAME_BYTES = 128;  // longest record name with its zero byte

struct SoundPackSample {
    WaveFormat format;
    std::vector<uint8_t> data;
};

// Searches the pack from its start for the record whose name equals `name` byte for byte.
// False when the pack ends first, a record is cut short, a name runs past 128 bytes
// without its zero byte, or the wanted record's format size is not 18 or its data
// reaches past the end of the file or holds more than SOUND_MAX_SAMPLE_BYTES (longer
// than the device takes in any format; nothing of it is read).
bool read_sound_pack_entry(FILE* file, const char* name, SoundPackSample* out);

// Appends one record (the stand-in generator and the tests write packs with it).
void append_sound_pack_record(std::vector<uint8_t>& pack, const std::string& name, const WaveFormat& format,
                              const std::vector<uint8_t>& data);

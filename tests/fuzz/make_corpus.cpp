// Writes the seed inputs of the fuzz targets: a few good files of each kind, made with the
// game's own writers, and a few damaged ones.
//
//   fuzz_make_corpus tests/fuzz/corpus
//
// Every seed is named seed_*; the crash_* files next to them are inputs the fuzzers once
// broke the game with, kept as they were found, and are left alone.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "frame/core/input.h"
#include "frame/core/settings.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "platform/archive.h"
#include "sound/sound_pack.h"
#include "sound/sound_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Set once in main from the command line, before the first call of seed, which builds each path
// from it.
std::string g_root;
// Starts true and is cleared by seed on a failed write; nothing sets it back, so one lost file is
// enough to make main return 1.
bool g_ok = true;

// Writes one seed to <root>/<target>/seed_<name>, replacing a file of that name. The result of
// mkdir is not looked at, because on a second run the folder already exists; if it really could
// not be made, fopen fails and that is reported. A failure does not stop the run, so the other
// seeds are still written.
void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::string folder = g_root + "/" + target;
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/seed_" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // An empty input skips fwrite, since data() of an empty vector may be null; the file is still
    // created, with length zero.
    bool ok = f && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may reach the disk only here, where a full
    // disk would show.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "fuzz_make_corpus: cannot write %s\n", path.c_str());
        g_ok = false;
    }
}

// Takes its bytes by value, so the caller's good file stays whole and can be damaged again in
// another way. A smaller size cuts the end off, a larger one appends the fill byte.
Bytes resized(Bytes b, size_t size, uint8_t fill = 0xA5) {
    b.resize(size, fill);
    return b;
}

// Appends the low byte first, whatever the byte order of the host: 0x1234 becomes 34 12 00 00.
void put_u32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Overwrites four bytes in place, low byte first, with no bounds check: at + 4 must not go past
// the end of b.
void set_u32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// ---------------------------------------------------------------------------

void config_seeds() {
    ConfigData c;
    config_defaults(&c);
    Bytes defaults(CONFIG_FILE_SIZE);
    config_to_bytes(c, defaults.data());
    seed("config", "defaults.dat", defaults);
    // The same c is changed step by step, so the out-of-range file further down also carries this
    // screen mode and these pad entries.
    c.full_screen = 0;
    c.bgm_volume = 3;
    c.se_volume = 7;
    c.pad_map[0] = 2;
    c.pad_map[6] = 9;
    Bytes changed(CONFIG_FILE_SIZE);
    config_to_bytes(c, changed.data());
    seed("config", "old_form.dat", resized(changed, CONFIG_OLD_FILE_SIZE));
    c.bgm_volume = -5;
    c.se_volume = 300;
    c.hit_area_display = -1;
    Bytes wild(CONFIG_FILE_SIZE);
    config_to_bytes(c, wild.data());
    seed("config", "volumes_out_of_range.dat", wild);
    seed("config", "short.dat", resized(defaults, 10));
    seed("config", "long.dat", resized(defaults, 200));
    seed("config", "empty.dat", {});
}

void system_seeds() {
    SystemData s;
    Bytes fresh(SYSTEM_FILE_SIZE);
    system_to_bytes(s, fresh.data());
    seed("system", "fresh.dat", fresh);
    s.ending_seen[3] = 1;
    s.ending_seen_round[3] = 2;
    s.stage_cleared[0] = s.stage_cleared[1] = s.stage_cleared[25] = 1;
    s.endings_reached = 4;
    Bytes progress(SYSTEM_FILE_SIZE);
    system_to_bytes(s, progress.data());
    seed("system", "progress.dat", progress);
    s.endings_reached = INT32_MIN;
    Bytes wild(SYSTEM_FILE_SIZE, 0xFF);
    seed("system", "all_ones.dat", wild);
    seed("system", "short.dat", resized(progress, 161));
    seed("system", "long.dat", resized(progress, 300));
    seed("system", "empty.dat", {});
}

void ranking_seeds() {
    RankingData r;
    ranking_defaults(&r);
    Bytes defaults(RANKING_FILE_SIZE);
    ranking_to_bytes(r, defaults.data());
    seed("ranking", "defaults.dat", defaults);
    // The bad letters sit on both sides of the alphabet when its letters are numbered from 0: -1
    // is just below, NAME_ALPHABET_SIZE just above the last one, and INT32_MIN is as far off as a
    // 32-bit index can be.
    r.name[0][0][0] = -1;
    r.name[1][4][2] = NAME_ALPHABET_SIZE;
    r.name[2][9][4] = INT32_MIN;
    r.scores[0][0] = INT32_MAX;
    r.scores[1][3] = -7;
    r.best_stage_score[2][19] = INT32_MIN;
    Bytes wild(RANKING_FILE_SIZE);
    ranking_to_bytes(r, wild.data());
    seed("ranking", "bad_names_and_scores.dat", wild);
    // 603 is 4 * 150 + 3, so, counted in 32-bit values from the start of the file, the last one
    // keeps three of its four bytes.
    seed("ranking", "cut_inside_a_score.dat", resized(defaults, 603));
    seed("ranking", "long.dat", resized(defaults, 1000));
    seed("ranking", "empty.dat", {});
}

// ---------------------------------------------------------------------------

WaveFormat pcm(uint16_t channels, uint16_t bits, uint32_t rate) {
    WaveFormat f;
    f.format_tag = WAVE_FORMAT_PCM;
    f.channels = channels;
    f.samples_per_sec = rate;
    // Block align has to be set before the byte rate, which is computed from it. Two channels of
    // 16 bits give 4 bytes a frame, and at 44100 frames a second 176400 bytes.
    f.block_align = uint16_t(channels * bits / 8);
    f.avg_bytes_per_sec = rate * f.block_align;
    f.bits_per_sample = bits;
    return f;
}

// Changes plain a to z only and does not depend on the locale; digits, dots and other characters
// stay as they are.
std::string upper(const char* name) {
    std::string s = name;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

void sound_pack_seeds() {
    // Every effect the game loads, each a few samples long in one of the formats it plays.
    const WaveFormat formats[] = {pcm(1, 16, 22050), pcm(2, 16, 44100), pcm(1, 8, 11025), pcm(2, 8, 8000)};
    Bytes full;
    std::vector<std::string> written;
    for (int id = 0; id < SE_COUNT; ++id) {
        const std::string name = upper(se_entries[id].name);
        // Several effect ids may share one name. The pack gets a single record for each name,
        // written for the first id that has it, so the search runs over the names already written.
        bool seen = false;
        for (const std::string& w : written) seen = seen || w == name;
        if (seen) continue;
        written.push_back(name);
        // The format follows the id and not the number of records written, so a skipped duplicate
        // also skips its turn in the rotation.
        const WaveFormat& f = formats[id % 4];
        // Whole frames, four to eight of them. Id 6 takes formats[2], mono 8 bit with 1 byte a
        // frame, and 4 + 6 % 5 = 5 frames, so 5 bytes.
        Bytes samples(size_t(f.block_align) * size_t(4 + id % 5));
        // Adding the id makes the samples of neighbouring effects differ, so that records cannot
        // be taken for one another.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 37 + size_t(id));
        append_sound_pack_record(full, name, f, samples);
    }
    seed("sound_pack", "every_effect.dat", full);
    seed("sound_pack", "cut_inside_a_record.dat", resized(full, full.size() / 2));

    // Formats the device cannot play, and an empty sample.
    Bytes odd;
    WaveFormat stretched = pcm(2, 16, 22050);
    // pcm gave 4 here, and the byte rate still matches that 4. The 12 sample bytes divide evenly
    // by 3 and by 4, so the frame size is what is wrong, not the length.
    stretched.block_align = 3;
    WaveFormat compressed = pcm(1, 16, 22050);
    // Any tag but WAVE_FORMAT_PCM would do; the other fields remain those of a plain 16-bit mono
    // sound.
    compressed.format_tag = 2;
    WaveFormat slow = pcm(1, 8, 10);
    append_sound_pack_record(odd, "COIN.WAV", stretched, Bytes(12, 1));
    append_sound_pack_record(odd, "GUN25.WAV", compressed, Bytes(8, 2));
    append_sound_pack_record(odd, "PI.WAV", slow, Bytes(8, 3));
    append_sound_pack_record(odd, "PAGE.WAV", pcm(1, 16, 22050), {});
    append_sound_pack_record(odd, "MG.WAV", pcm(1, 16, 22050), Bytes(3, 4));  // under one frame
    seed("sound_pack", "unplayable_formats.dat", odd);

    // Lengths that lie.
    Bytes lying;
    append_sound_pack_record(lying, "COIN.WAV", pcm(1, 16, 22050), Bytes(16, 5));
    // A record begins with its 32-bit data size. The record is built with its true size first and
    // patched afterwards, so nothing but this field is wrong. The value is so near the top of the
    // range that adding it to a position of 16 or more wraps in 32 bits.
    set_u32(lying, 0, 0xFFFFFFF0u);
    seed("sound_pack", "data_size_past_the_end.dat", lying);
    Bytes format_size;
    append_sound_pack_record(format_size, "COIN.WAV", pcm(1, 16, 22050), Bytes(16, 6));
    // The format size lies behind the 4-byte data size and the name: "COIN.WAV" is 8 letters and
    // its closing zero makes 9, so the field starts at byte 13.
    set_u32(format_size, 4 + 9, 17);
    seed("sound_pack", "format_size_17.dat", format_size);
    Bytes unterminated;
    // A plausible data size, then letters up to the end of the file with no zero byte, so a search
    // for the end of the name must stop at the end of the data.
    put_u32(unterminated, 4);
    unterminated.insert(unterminated.end(), 200, 'A');
    seed("sound_pack", "name_without_end.dat", unterminated);
    seed("sound_pack", "empty.dat", {});
}

// ---------------------------------------------------------------------------
// Music tracks: WAV files of the forms the music library plays, an Ogg stream's first
// page, and headers it must refuse.

void put_u16(Bytes& out, uint32_t v) {
    // Low byte first, as in put_u32. The argument is wider than what is stored; bits above the
    // sixteenth are dropped.
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Copies exactly four characters without a closing zero, so tag must have at least four.
void put_tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// "fmt " chunk of a format (the extensible form with the plain tag as its sub-format).
Bytes wav_format_chunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
    // Integer division: 4-bit mono gives 1 * 4 / 8 = 0, so the track "adpcm.wav" below carries a
    // block align and a byte rate of 0.
    const uint16_t block = uint16_t(channels * bits / 8);
    Bytes c;
    put_tag(c, "fmt ");
    // The size counts the body without the tag and this field: 16 bytes for the plain form, and 24
    // more for the extension, which is its own 2-byte length and the 22 bytes that length
    // announces.
    put_u32(c, extensible ? 40 : 16);
    put_u16(c, extensible ? 0xFFFE : tag);
    put_u16(c, channels);
    put_u32(c, rate);
    put_u32(c, rate * block);
    put_u16(c, block);
    put_u16(c, bits);
    if (extensible) {
        // Length of what follows: 2 bytes of valid bits, 4 of channel mask, 2 of tag and the 14
        // fixed bytes, 22 together.
        put_u16(c, 22);
        put_u16(c, bits);
        put_u32(c, 0);
        // The real tag opens the 16-byte sub-format identifier, and the 14 bytes after it complete
        // the identifier. The outer tag is 0xFFFE, so a reader has to look here to learn the
        // sample type.
        put_u16(c, tag);
        c.insert(c.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    }
    return c;
}

// RIFF/WAVE of the given chunks, its size field true.
Bytes riff_wave(const std::vector<Bytes>& chunks) {
    Bytes w;
    put_tag(w, "RIFF");
    // A placeholder, filled in once the chunks are in and the length is known.
    put_u32(w, 0);
    put_tag(w, "WAVE");
    for (const Bytes& c : chunks) w.insert(w.end(), c.begin(), c.end());
    // The RIFF size leaves out its own tag and size field. The 64-frame mono track is 12 + 24 + 8
    // + 128 = 172 bytes long, so 164 is stored.
    set_u32(w, 4, uint32_t(w.size() - 8));
    return w;
}

// Adds no pad byte, which RIFF asks for after a chunk of odd length, so bytes should be even; the
// sizes used in music_seeds are.
Bytes wav_data_chunk(size_t bytes) {
    Bytes c;
    put_tag(c, "data");
    put_u32(c, uint32_t(bytes));
    for (size_t i = 0; i < bytes; ++i) c.push_back(uint8_t(i * 29 + 7));
    return c;
}

// The data length multiplies before it divides, so samples smaller than a byte are counted right:
// 64 frames of 4-bit mono make 64 * 4 / 8 = 32 bytes.
Bytes wav_track(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t frames, bool extensible = false) {
    return riff_wave(
        {wav_format_chunk(tag, channels, rate, bits, extensible), wav_data_chunk(frames * channels * bits / 8)});
}

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected.
uint32_t ogg_crc(const Bytes& page) {
    // Starts at zero and is not inverted at the end, unlike crc32 further down, so the two cannot
    // stand in for each other. The page must be passed with its checksum field still zero.
    uint32_t c = 0;
    for (uint8_t b : page) {
        // Bytes enter at the top and bits leave at the top, which is what not reflected means
        // here.
        c ^= uint32_t(b) << 24;
        for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
    }
    return c;
}

// The first page of a Vorbis stream: its identification header alone.
Bytes vorbis_first_page() {
    Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    put_u32(id, 0);  // version
    // Two channels; then come the sample rate and the maximum, nominal and minimum bit rates,
    // where 0 means not given.
    id.push_back(2);
    put_u32(id, 22050);
    put_u32(id, 0);
    put_u32(id, 64000);
    put_u32(id, 0);
    id.push_back(0xB8);  // block sizes 256 and 2048
    // The framing bit, which must be set for the header to be valid. With it the packet is 30
    // bytes long.
    id.push_back(1);
    Bytes page;
    put_tag(page, "OggS");
    // Stream structure version 0, and the flag that marks the beginning of a stream.
    page.insert(page.end(), {0, 0x02});
    page.insert(page.end(), 8, 0);  // granule position
    put_u32(page, 0x1234);          // stream serial
    put_u32(page, 0);               // page sequence
    put_u32(page, 0);               // checksum, filled in below
    page.push_back(1);
    // The page has one segment, and this is its length. 30 is below 255, so the packet ends in
    // this page; a packet of 255 bytes or more would need further segments.
    page.push_back(uint8_t(id.size()));
    page.insert(page.end(), id.begin(), id.end());
    // The checksum lies at 4 + 2 + 8 + 4 + 4 = 22. The argument is computed before set_u32 writes,
    // so the sum is taken over the page with zeros in that field.
    set_u32(page, 22, ogg_crc(page));
    return page;
}

void music_seeds() {
    // Base of the damaged tracks below, which patch it by fixed offsets: RIFF size at 4, format
    // body from 20, block align at 32, data size at 40, samples from 44. They hold as long as the
    // plain 16-byte format chunk comes first.
    const Bytes mono = wav_track(1, 1, 22050, 16, 64);
    seed("music", "mono_16bit.wav", mono);
    seed("music", "mono_16bit_padded.wav", resized(mono, mono.size() + 300, 0));  // as the stand-in tracks lie
    seed("music", "stereo_8bit.wav", wav_track(1, 2, 11025, 8, 50));
    seed("music", "extensible_float.wav", wav_track(3, 2, 48000, 32, 40, true));
    seed("music", "mulaw.wav", wav_track(7, 1, 8000, 8, 80));
    Bytes list;
    put_tag(list, "LIST");
    // The size counts "INFO" and the x, but not the pad byte after them.
    put_u32(list, 5);
    list.insert(list.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, with its pad byte
    seed("music", "list_chunk_of_odd_size.wav",
         riff_wave({list, wav_format_chunk(1, 2, 44100, 16), wav_data_chunk(64)}));
    list.pop_back();  // as some writers leave it, without the pad byte
    // The format chunk now starts at byte 25 instead of 26. A reader that steps over a pad byte
    // without looking would land inside its tag.
    seed("music", "list_chunk_of_odd_size_unpadded.wav",
         riff_wave({list, wav_format_chunk(1, 2, 44100, 16), wav_data_chunk(64)}));
    Bytes streaming = mono;
    set_u32(streaming, 4, 0xFFFFFFFFu);
    seed("music", "riff_size_unknown.wav", streaming);

    // The header of a track with no channels (it divided by zero in the decoder), then
    // some samples.
    Bytes no_channels = resized(riff_wave({wav_format_chunk(1, 0, 22050, 16), wav_data_chunk(0)}), 400, 0x11);
    // Both sizes are patched after the file is built and filled to 400 bytes, so they claim far
    // more than the 356 filler bytes behind the 44-byte header.
    set_u32(no_channels, 4, 0xFFFFFFFFu);
    set_u32(no_channels, 40, 0xFFFFFFF0u);
    seed("music", "no_channels.wav", no_channels);
    Bytes past_end = mono;
    // Claims 172 bytes of samples where 128 follow the header, 44 more than the file holds.
    set_u32(past_end, 40, uint32_t(mono.size()));
    seed("music", "data_past_the_end.wav", past_end);
    Bytes align = mono;
    // Low byte of the block align, whose true value is 2; the channel count and sample width still
    // say 2, so the header contradicts itself.
    align[32] = 3;
    seed("music", "block_align_3.wav", align);
    seed("music", "adpcm.wav", wav_track(2, 1, 22050, 4, 64));
    // Byte 30 lies 10 bytes into the 16 of the format body, in the middle of the byte rate.
    seed("music", "cut_inside_the_format.wav", resized(mono, 30));

    const Bytes ogg = vorbis_first_page();
    seed("music", "vorbis_first_page.ogg", ogg);
    Bytes wrong_sum = ogg;
    // Byte 40 is 12 bytes into the packet, the low byte of the sample rate: 22050 becomes 22051.
    // The header still reads well, so the checksum alone gives the change away.
    wrong_sum[40] ^= 1;
    seed("music", "ogg_wrong_checksum.ogg", wrong_sum);
    seed("music", "ogg_cut_inside_the_page.ogg", resized(ogg, 40));
    // The tag header announces ten more bytes of tag, but four follow, so skipping the tag by its
    // stated size leads past the end.
    seed("music", "id3_tagged.mp3", Bytes{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10, 0xFF, 0xFB, 0x90, 0x64});
    seed("music", "empty.dat", {});
}

// ---------------------------------------------------------------------------
// PNG files of the kinds our encoder does not make, with stored (uncompressed) deflate.

uint32_t crc32(const uint8_t* p, size_t n) {
    // The reflected form that PNG uses: it starts with all bits set, takes bits out at the bottom
    // and is inverted at the end.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// PNG and the zlib trailer store the high byte first, the opposite of put_u32.
void put_u32_be(Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    put_u32_be(png, uint32_t(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length. For an empty chunk such as IEND it covers the four type letters alone.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put_u32_be(png, crc32(png.data() + start, png.size() - start));
}

Bytes stored_zlib(const Bytes& raw) {
    // Two bytes of zlib header, the mark of a last stored block, then the length and its
    // complement, low byte first. Five raw bytes give 05 00 FA FF. The length has 16 bits, so one
    // block is enough only up to 65535 bytes.
    Bytes z = {0x78,
               0x01,
               0x01,
               uint8_t(raw.size()),
               uint8_t(raw.size() >> 8),
               uint8_t(~raw.size()),
               uint8_t(~raw.size() >> 8)};
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 of the raw bytes, with a starting at 1. For the bytes 0 and 0x80, a goes 1, 129 and
    // b goes 1, 130, so 0x00820081 is stored.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put_u32_be(z, b << 16 | a);
    return z;
}

// raw: the filtered rows (each starting with its filter byte), at most 65535 bytes.
Bytes png_of(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint8_t interlace, const Bytes& raw,
             const std::vector<std::pair<const char*, Bytes>>& extra = {}) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put_u32_be(ihdr, w);
    put_u32_be(ihdr, h);
    ihdr.insert(ihdr.end(), {depth, colour, 0, 0, interlace});
    chunk(png, "IHDR", ihdr);
    // Extra chunks go between the header and the image data, where PLTE and tRNS must stand for a
    // decoder to know them in time.
    for (const auto& [type, data] : extra) chunk(png, type, data);
    chunk(png, "IDAT", stored_zlib(raw));
    chunk(png, "IEND", {});
    return png;
}

Bytes rgba_png(int w, int h) {
    Bytes rgba;
    // At 4 by 4 green falls from 200 to 50 and alpha from 255 to 30 without wrapping, while red
    // wraps from the eighth pixel on: 7 * 40 = 280 is stored as 24.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(200 - i * 10), 90, uint8_t(255 - i * 15)});
    return encode_png(w, h, rgba);
}

void png_seeds() {
    const Bytes good = rgba_png(4, 4);
    seed("png", "rgba_4x4.png", good);
    seed("png", "rgba_1x1.png", rgba_png(1, 1));
    // 2-bit palette with transparency, 2x2; grey 16-bit with the Paeth filter; 1x1
    // interlaced grey.
    seed("png", "palette_2bit.png",
         png_of(2, 2, 2, 3, 0, {0, 0x1B << 2, 0, 0xE4 >> 0},
                {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}}, {"tRNS", {0, 128}}}));
    // Each row is the filter byte 4 and two 16-bit samples. The first row has nothing above it, so
    // Paeth falls back to the sample on the left: 0x12 + 0x56 and 0x34 + 0x78 make the second
    // pixel 0x68AC.
    seed("png", "grey_16bit_paeth.png", png_of(2, 2, 16, 0, 0, {4, 0x12, 0x34, 0x56, 0x78, 4, 0x9A, 0xBC, 0xDE, 0xF0}));
    // Of the seven interlace passes only the first has a pixel in a 1 by 1 picture, so one row of
    // filter byte and sample is the whole data.
    seed("png", "grey_interlaced.png", png_of(1, 1, 8, 0, 1, {0, 0x80}));
    // The signature and IHDR take 8 + 25 = 33 bytes, so the cut leaves the next chunk's length and
    // three letters of its type.
    seed("png", "cut_after_the_header.png", resized(good, 40));
    seed("png", "empty.png", {});
    Bytes bad_crc = good;
    // IEND takes the last 12 bytes and the checksum of the chunk before it another 4, so the byte
    // changed belongs to that chunk's data and its stored checksum no longer fits.
    bad_crc[bad_crc.size() - 20] ^= 0x55;
    seed("png", "damaged_data.png", bad_crc);
    // A size that would need gigabytes, with a valid header.
    seed("png", "huge_size.png", png_of(100000, 100000, 8, 6, 0, {0, 1, 2, 3, 4}));
    seed("png", "not_a_png.bmp", Bytes{'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0,  0, 0x36, 0, 0, 0, 0x28, 0, 0,   0, 1, 0,
                                       0,   0,   1,    0, 0, 0, 1, 0, 24, 0, 0,    0, 0, 0, 4,    0, 0,   0, 0, 0,
                                       0,   0,   0,    0, 0, 0, 0, 0, 0,  0, 0,    0, 0, 0, 0,    0, 255, 0, 0, 0});
}

// ---------------------------------------------------------------------------

void archive_seeds() {
    // The patches below rely on this layout: version at 4, picture count at 8, and from 12 on
    // index entries of 72 bytes, each a 64-byte name, an offset at 64 and a size at 68.
    const Bytes good = build_archive({{"black", rgba_png(2, 2)}, {"side", rgba_png(3, 1)}, {"empty", {}}});
    seed("archive", "three_pictures.dat", good);
    seed("archive", "no_pictures.dat", build_archive({}));
    seed("archive", "cut_inside_the_data.dat", resized(good, good.size() - 10));
    // Leaves the 12-byte header, one whole entry and 30 bytes of the second entry's name, while
    // the count still says three.
    seed("archive", "cut_inside_the_index.dat", resized(good, 12 + 72 + 30));
    Bytes past_end = good;
    set_u32(past_end, 12 + 64, uint32_t(good.size() - 4));  // first picture runs past the end
    seed("archive", "offset_past_the_end.dat", past_end);
    Bytes wrapping = good;
    set_u32(wrapping, 12 + 64, 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits, which would pass a check that compares the sum with
    // the file size.
    set_u32(wrapping, 12 + 68, 0x20u);  // offset + size wraps in 32 bits
    seed("archive", "offset_wraps.dat", wrapping);
    Bytes count = good;
    // The count is still positive as a signed number, but times 72 bytes an entry it no longer
    // fits in 32 bits.
    set_u32(count, 8, 0x7FFFFFFFu);
    seed("archive", "huge_count.dat", count);
    Bytes name = good;
    // Fills the whole name field of the first entry, so no zero stands before the offset that
    // follows it.
    std::memset(name.data() + 12, 'n', 64);
    seed("archive", "name_without_end.dat", name);
    Bytes version = good;
    set_u32(version, 4, 2);
    seed("archive", "other_version.dat", version);
    seed("archive", "empty.dat", {});
}

// ---------------------------------------------------------------------------

void replay_seeds() {
    ReplaySession run;
    for (int i = 0; i < 3; ++i) {
        run.present[i] = 1;
        run.seed[i] = 1000 + i;
        run.stage_score[i] = 50000 * (i + 1);
        run.stars[i] = 3 + i;
        run.lives[i] = 3 - i;
        run.extends[i] = i;
        run.extend_coins[i] = 10 * i;
        // Stages get 6, 7 and 8 words, different lengths so that a reader mixing up the stages
        // would show. Word 3 of stage 1 is 0x33 + 1 = 0x34.
        for (int k = 0; k < 6 + i; ++k) run.inputs[i].push_back(uint16_t(0x0011 * k + i));
    }
    uint8_t story[100] = {};
    story[5] = 1;
    ReplayHeader h;
    for (int i = 0; i < 5; ++i) h.name[i] = 40 + i;
    fill_replay_header(&h, run, story, 0, 1, 15000);
    std::tm when{};
    // The time is fixed rather than read from the clock, so it does not make the file differ
    // between runs. The day is set because a zeroed tm has day 0, which is no valid date.
    when.tm_year = 108;
    when.tm_mday = 1;
    const Bytes good = encode_replay(h, run, when);
    seed("replay", "three_stages.rpl", good);
    // Two bytes for each of the 6 + 7 + 8 input words put the end 42 bytes behind the header; what
    // comes after is the text. The sum must follow the word counts given in the loop above.
    const size_t words_end = REPLAY_HEADER_SIZE + 2 * (6 + 7 + 8);
    seed("replay", "without_the_text.rpl", resized(good, words_end));
    // 39 of the 42 bytes stay: 19 whole words and half of the twentieth.
    seed("replay", "cut_inside_the_words.rpl", resized(good, words_end - 3));
    seed("replay", "header_only.rpl", resized(good, REPLAY_HEADER_SIZE));

    // Header fields that every reader must refuse, one at a time.
    const size_t present_at = 4 + 20 + 12, words_at = present_at + REPLAY_SEGMENTS;
    // Behind one present byte for each segment come arrays of 32-bit values, one value a segment.
    // The word counts are the first of them and the lives the fourth, hence three arrays to step
    // over.
    const size_t lives_at = words_at + 3 * 4 * REPLAY_SEGMENTS;
    Bytes magic = good;
    set_u32(magic, 0, 7000);
    seed("replay", "other_magic.rpl", magic);
    Bytes negative = good;
    // The second segment's count, -1 when read as signed and about four thousand million when read
    // as unsigned.
    set_u32(negative, words_at + 4, 0xFFFFFFFFu);
    seed("replay", "negative_word_count.rpl", negative);
    Bytes too_many = good;
    set_u32(too_many, words_at, uint32_t(REPLAY_MAX_WORDS));
    seed("replay", "more_words_than_the_file.rpl", too_many);
    Bytes lives = good;
    // One more than the 10 lives used in the replay at the bounds below.
    set_u32(lives, lives_at, 11);
    seed("replay", "lives_out_of_range.rpl", lives);
    Bytes absent = good;
    absent[present_at + 7] = 1;  // a segment said present with no lives
    seed("replay", "present_without_lives.rpl", absent);
    // The scores are the array right after the word counts, the extends the one right after the
    // lives.
    const size_t scores_at = words_at + 4 * REPLAY_SEGMENTS, extends_at = lives_at + 4 * REPLAY_SEGMENTS;
    Bytes extends = good;
    set_u32(extends, extends_at, 0x7FFFFFFFu);  // the extra-life rule would overflow
    seed("replay", "extends_overflowing.rpl", extends);
    Bytes score = good;
    // 15 below the largest signed 32-bit value, so adding a banked score of 16 or more goes past
    // it.
    set_u32(score, scores_at, 0x7FFFFFF0u);  // the banked score of the next stage would overflow
    seed("replay", "stage_score_overflowing.rpl", score);
    seed("replay", "empty.rpl", {});

    // Every field at the most play can write, played from the last stage.
    ReplaySession most;
    for (int i = 0; i < 5; ++i) {
        most.present[i] = 1;
        most.seed[i] = 10000;
        most.stage_score[i] = REPLAY_STAGE_SCORE_MAX;
        most.stars[i] = 5;
        most.lives[i] = 10;
        for (int k = 0; k < 400; ++k)  // firing, weaving, a rocket now and then
            most.inputs[i].push_back(
                ButtonMask(BTN_Z | (k / 40 % 2 ? BTN_LEFT : BTN_RIGHT) | (k % 50 < 5 ? BTN_X : 0)));
    }
    // A fifth of the banked stage scores in coins: in front of the fourth stage 59999999,
    // enough for 488 extends (59902000 of them) and 97999 more; in front of the last,
    // 79999999 not spent yet, an extra life in every pass it plays.
    most.extends[3] = 488;
    most.extend_coins[3] = 97999;
    most.extend_coins[4] = 79999999;
    // Sets all hundred story flags, where the first replay had one. h is used again too, and
    // fill_replay_header is called anew so that the header is made from this run.
    std::fill(std::begin(story), std::end(story), uint8_t(1));
    fill_replay_header(&h, most, story, 0, 2, INT_MAX);
    seed("replay", "at_the_bounds.rpl", encode_replay(h, most, when));
}

}  // namespace

// Returns 0 when each seed was written, 1 when at least one was not, and 2 for a wrong command
// line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus <corpus folder>\n");
        return 2;
    }
    // Must come before the seed functions, which build their paths from it. They do not depend on
    // each other, so their order is free. mkdir makes a single level, so the parent of the corpus
    // folder has to exist.
    g_root = argv[1];
    ::mkdir(g_root.c_str(), 0755);
    config_seeds();
    system_seeds();
    ranking_seeds();
    sound_pack_seeds();
    music_seeds();
    archive_seeds();
    png_seeds();
    replay_seeds();
    return g_ok ? 0 : 1;
}

// Writes stand-in sound data into the given folder: the sound pack "cvl6.dat" with one
// short synthesized sound per entry the game asks for, and the music file "cvl5.dat"
// with a short looping WAV tune at the offset of every track, padded to the track's size.
// The music file is written sparse (only the tunes take disk space). A file whose
// content would not change is left alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/sound_device.h"
#include "sound/sound_pack.h"
#include "sound/sound_tables.h"

namespace {

// Everything is computed in memory before any file is touched. Each sound effect goes from its
// recipe through the synthesizer to 16-bit samples, then to little-endian bytes appended to one
// pack; each used music track gets a tune built from its index alone, wrapped as a complete WAV.
// No clock or outside randomness takes part, so a repeated run yields the same data and can be
// compared with what is on disk. Changed data goes to a ".tmp" file beside the target, which is
// then renamed over it. The pack is written first, and the music only if that succeeded.
constexpr int RATE = 22050;
constexpr float PI = 3.14159265f;

// The kind selects the waveform and the fade in synthesize(). A new kind needs a case there,
// because a sample with no matching case stays at zero, which is silence.
enum class Kind { Blip, Chime, Shot, Explosion, Rumble, Sweep };

struct Recipe {
    const char* name;
    Kind kind;
    // For Blip, Chime, Shot and Sweep this is the base of the tone; for Explosion and Rumble it is
    // the cutoff of the low-pass filter over noise, so a lower value sounds duller.
    float pitch;    // Hz
    float seconds;
};

// One recipe per entry name; each differs from the others in kind, pitch or length.
const Recipe recipes[] = {
    {"coin.wav", Kind::Chime, 1320.0f, 0.18f},
    {"sen_mi_misairu.wav", Kind::Sweep, 300.0f, 0.45f},
    {"A5_08260.wav", Kind::Explosion, 900.0f, 0.7f},
    {"sen_ge_taihou01.wav", Kind::Shot, 160.0f, 0.35f},
    {"A5_05166.wav", Kind::Explosion, 600.0f, 0.9f},
    {"A5_01029.wav", Kind::Explosion, 1400.0f, 0.5f},
    {"gun25.wav", Kind::Shot, 700.0f, 0.12f},
    {"gunshot5.wav", Kind::Shot, 1100.0f, 0.08f},
    {"bom06.wav", Kind::Explosion, 400.0f, 1.0f},
    {"sen_ge_bom05.wav", Kind::Explosion, 700.0f, 0.8f},
    {"bom13_b.wav", Kind::Explosion, 300.0f, 1.2f},
    {"train.wav", Kind::Rumble, 90.0f, 1.0f},
    {"sen_mi_barukan.wav", Kind::Shot, 900.0f, 0.1f},
    {"fire.wav", Kind::Rumble, 400.0f, 0.4f},
    {"bom35.wav", Kind::Explosion, 1000.0f, 0.6f},
    {"bullet-bys1.wav", Kind::Blip, 1500.0f, 0.06f},
    {"mg.wav", Kind::Shot, 1300.0f, 0.07f},
    {"sen_ge_hasai02.wav", Kind::Explosion, 2000.0f, 0.4f},
    {"gunshot4.wav", Kind::Shot, 500.0f, 0.15f},
    {"decide2.wav", Kind::Chime, 880.0f, 0.25f},
    {"decide12.wav", Kind::Chime, 660.0f, 0.5f},
    {"error2.wav", Kind::Blip, 180.0f, 0.4f},
    {"decide1.wav", Kind::Chime, 1760.0f, 0.3f},
    {"masingun.wav", Kind::Shot, 800.0f, 0.09f},
    {"nori_ge_baiku_run012.wav", Kind::Rumble, 140.0f, 0.6f},
    {"A5_11346S.wav", Kind::Sweep, 1200.0f, 0.25f},
    {"ani_ge_tori_wing02.wav", Kind::Rumble, 700.0f, 0.3f},
    {"wind4.wav", Kind::Rumble, 250.0f, 1.2f},
    {"meka_ge_jouki01.wav", Kind::Rumble, 1500.0f, 0.5f},
    {"dosya.wav", Kind::Explosion, 200.0f, 0.3f},
    {"sen_mi_robo_bato01.wav", Kind::Sweep, 120.0f, 0.5f},
    {"pi.wav", Kind::Blip, 2000.0f, 0.08f},
    {"A5_08247.wav", Kind::Chime, 1046.5f, 0.4f},
    {"page.wav", Kind::Sweep, 2500.0f, 0.12f},
    {"kaizan-switch15.wav", Kind::Blip, 1000.0f, 0.05f},
    {"chu1.wav", Kind::Blip, 300.0f, 0.15f},
};

uint32_t noise_state = 1;
// A linear congruential step that relies on unsigned wrap-around. The low 8 bits are dropped,
// leaving 0 to 2^24 - 1, and subtracting 2^23 before dividing by it gives a value from -1 up to
// just below 1.
float noise() {
    noise_state = noise_state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(noise_state >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
}

// The sample count is the length times the rate, so 0.5 s gives 11025 samples. Phase is counted in
// cycles and accumulated per sample rather than computed from t, so a changing frequency bends the
// wave without a jump.
std::vector<int16_t> synthesize(const Recipe& r) {
    const int n = static_cast<int>(r.seconds * RATE);
    std::vector<int16_t> out(n);
    // Reseeding from the recipe makes the noise independent of the sounds made before it: adding
    // or reordering entries leaves the others' samples unchanged. For pitch 1320 and 0.18 s the
    // seed is 12345 + 9240 + 180 = 21765.
    noise_state = 12345u + static_cast<uint32_t>(r.pitch * 7.0f + r.seconds * 1000.0f);
    float phase = 0.0f, low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float left = 1.0f - t / r.seconds;  // 1 at the start, 0 at the end
        float s = 0.0f;
        switch (r.kind) {
        case Kind::Blip:
            phase += r.pitch / RATE;
            s = (std::fmod(phase, 1.0f) < 0.5f ? 0.5f : -0.5f) * left;
            break;
        case Kind::Chime: {
            // Two rising notes, each a bell of two partials.
            const float f = t < r.seconds * 0.4f ? r.pitch : r.pitch * 1.5f;
            phase += f / RATE;
            // The bell is struck again every 40% of the length. In a 0.25 s chime that is at 0,
            // 0.1 and 0.2 s, so the higher note, which starts at 0.1 s, sounds twice.
            const float bell = std::exp(-6.0f * std::fmod(t, r.seconds * 0.4f) / r.seconds);
            s = (0.5f * std::sin(2 * PI * phase) + 0.2f * std::sin(4 * PI * phase)) * bell * left;
            break;
        }
        case Kind::Shot:
            // The tone slides from the full pitch down to a quarter of it as left falls from 1 to
            // 0.
            phase += r.pitch * (0.25f + 0.75f * left) / RATE;
            s = (0.5f * noise() + 0.4f * std::sin(2 * PI * phase)) * left * left;
            break;
        case Kind::Explosion: {
            // RATE / (2 * PI) is about 3509, so a cutoff of 900 gives a = 900 / 4409, about 0.2:
            // each sample moves low a fifth of the way towards the new noise value.
            const float a = r.pitch / (r.pitch + RATE / (2 * PI));  // one-pole low-pass
            low += a * (noise() - low);
            // Filtering takes much of the level out of the noise, and the gain of 2.5 brings it
            // back. Peaks can pass 1 here, which the clamp after the switch catches.
            s = 2.5f * low * std::pow(left, 1.5f);
            break;
        }
        case Kind::Rumble: {
            const float a = r.pitch / (r.pitch + RATE / (2 * PI));
            low += a * (noise() - low);
            // The loudness swings between 0.2 and 1.0 six times a second. The half sine on the
            // next line starts and ends at zero, so a rumble swells in and out instead of starting
            // at full strength.
            const float throb = 0.6f + 0.4f * std::sin(2 * PI * 6.0f * t);
            s = 1.5f * low * throb * std::sin(PI * (1.0f - left));
            break;
        }
        case Kind::Sweep:
            // The pitch climbs in a straight line from half the recipe's value to twice it, so 300
            // Hz runs from 150 to 600 Hz.
            phase += r.pitch * (0.5f + 1.5f * (1.0f - left)) / RATE;
            s = 0.45f * std::sin(2 * PI * phase) * left;
            break;
        }
        // The clamp must come before the conversion: beyond it the scaled value could leave the
        // 16-bit range. At full level the result is 30000, below the limit of 32767.
        if (s > 1.0f) s = 1.0f;
        if (s < -1.0f) s = -1.0f;
        out[i] = static_cast<int16_t>(std::lrint(s * 30000.0f));
    }
    return out;
}

std::vector<uint8_t> pcm_bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t v : samples) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        // Going through uint16_t makes the shift work on the plain bit pattern of a negative
        // sample: -2 is 0xFFFE and is stored as FE FF.
        bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
    }
    return bytes;
}

// The derived fields must follow the channel count and sample width: one channel of 16 bits is 2
// bytes per block, hence 44100 bytes per second.
WaveFormat mono16() {
    WaveFormat f;
    f.format_tag = WAVE_FORMAT_PCM;
    f.channels = 1;
    f.samples_per_sec = RATE;
    f.avg_bytes_per_sec = RATE * 2;
    f.block_align = 2;
    f.bits_per_sample = 16;
    f.extra_size = 0;
    return f;
}

// The match is case-sensitive, so a recipe must spell the name exactly as the effect table does.
// The result points into the static table and is null when there is no recipe.
const Recipe* recipe_for(const char* name) {
    for (const Recipe& r : recipes)
        if (std::string(r.name) == name) return &r;
    return nullptr;
}

std::string upper(const char* s) {
    std::string u = s;
    // toupper is undefined for negative values other than EOF, so a char that may be signed is
    // converted to unsigned char first.
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// A two-second tune of eight notes, looping cleanly; each entry picks its own notes,
// tempo and tone.
std::vector<uint8_t> tune_wav(int entry) {
    // Semitones above the lead's base note, five per octave over two octaves. The modulo 10 that
    // picks a step must match the number of values here.
    static const float scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    const int n = 2 * RATE;
    std::vector<int16_t> samples(n);
    // The root climbs one semitone per entry from 110 Hz and starts over after twelve, so entries
    // 0 and 12 share a root and differ by their steps.
    const float root = 110.0f * std::pow(2.0f, static_cast<float>(entry % 12) / 12.0f);
    const int notes = (entry % 3 == 0) ? 16 : 8;
    float phase = 0.0f, bass_phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        const int note = i * notes / n;
        // For entry 1 and note 1 this is (4 + 5 + 3) % 10 = 2, so the note lies 4 semitones above
        // the base, at about 294 Hz.
        const int step = (note * (entry + 3) + entry * 5 + (note % 2) * 3) % 10;
        const float f = root * 2.0f * std::pow(2.0f, scale[step] / 12.0f);
        phase += f / RATE;
        bass_phase += root / RATE;
        const float within = static_cast<float>(i % (n / notes)) / static_cast<float>(n / notes);
        // The second factor ramps up over the first 1/200 of a note, about 28 samples when there
        // are eight, so a note does not begin with a click. The decay leaves about 2% at its end.
        const float env = std::exp(-4.0f * within) * std::min(1.0f, within * 200.0f);
        const float p = std::fmod(phase, 1.0f);
        const float lead = (entry % 2 == 0) ? (p < 0.5f ? 4 * p - 1 : 3 - 4 * p)  // triangle
                                            : (p < 0.3f ? 0.6f : -0.6f);           // pulse
        const float bass = std::sin(2 * PI * bass_phase);
        float s = 0.35f * lead * env + 0.25f * bass;
        if (s > 1.0f) s = 1.0f;
        if (s < -1.0f) s = -1.0f;
        samples[i] = static_cast<int16_t>(std::lrint(s * 28000.0f));
    }
    const std::vector<uint8_t> data = pcm_bytes(samples);
    std::vector<uint8_t> wav;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) wav.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36. With 88200 bytes of samples the field holds 88236.
    u32(36 + static_cast<uint32_t>(data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    uint8_t block[WAVE_FORMAT_BYTES];
    wave_format_to_bytes(mono16(), block);
    // Only 16 bytes are copied, to agree with the chunk length written above; a different count
    // would shift the data chunk away from where a reader looks for it.
    wav.insert(wav.end(), block, block + 16);
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    wav.insert(wav.end(), data.begin(), data.end());
    return wav;
}

// Compares only the given bytes at the offset and ignores what follows them, so callers check the
// file's total size separately. A missing or too short file counts as different.
bool file_holds(const std::string& path, const std::vector<uint8_t>& bytes, long offset) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> have(bytes.size());
    const bool same = std::fseek(f, offset, SEEK_SET) == 0 &&
                      std::fread(have.data(), 1, have.size(), f) == have.size() && have == bytes;
    std::fclose(f);
    return same;
}

// A missing file gives -1, which equals no real size, so it is written anew.
long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool write_sound_pack(const std::string& folder) {
    std::vector<uint8_t> pack;
    std::set<std::string> written;
    for (const SoundEffectEntry& e : se_entries) {
        const std::string name = upper(e.name);
        // Names are compared in upper case, the form stored in the pack, so entries that share a
        // sound add one record, at the place of the first.
        if (!written.insert(name).second) continue;
        const Recipe* r = recipe_for(e.name);
        if (!r) {
            std::fprintf(stderr, "make_sound_standins: no recipe for %s\n", e.name);
            return false;
        }
        append_sound_pack_record(pack, name, mono16(), pcm_bytes(synthesize(*r)));
    }
    const std::string path = folder + "/cvl6.dat";
    if (file_size(path) == static_cast<long>(pack.size()) && file_holds(path, pack, 0)) return true;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(pack.data(), 1, pack.size(), f) == pack.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes the buffer, so a full disk may show up only here; either failure keeps the old
    // pack in place.
    if (std::fclose(f) != 0 || !ok) return false;
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool write_music_file(const std::string& folder) {
    std::vector<std::vector<uint8_t>> tunes(MUSIC_ENTRY_COUNT);
    for (int e = 0; e < MUSIC_ENTRY_COUNT; ++e) {
        if (music_tracks[e].size == 0) continue;
        tunes[e] = tune_wav(e);
        // Every tune has the same size, 44 header bytes plus 88200 of samples, so each used track
        // needs room for at least 88244 bytes.
        if (tunes[e].size() > music_tracks[e].size) {
            std::fprintf(stderr, "make_sound_standins: tune %d does not fit its track\n", e);
            return false;
        }
    }
    const std::string path = folder + "/cvl5.dat";
    // Only the total size and the tunes themselves are compared; the padding between them is not
    // read.
    bool same = file_size(path) == static_cast<long>(MUSIC_FILE_SIZE);
    for (int e = 0; same && e < MUSIC_ENTRY_COUNT; ++e)
        if (!tunes[e].empty()) same = file_holds(path, tunes[e], static_cast<long>(music_tracks[e].offset));
    if (same) return true;

    const std::string temp = path + ".tmp";
    // Truncating a leftover temporary file matters because the gaps between tunes are never
    // written: they must be holes that read as zeros, not old data.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (int e = 0; ok && e < MUSIC_ENTRY_COUNT; ++e) {
        if (tunes[e].empty()) continue;
        ok = ::pwrite(fd, tunes[e].data(), tunes[e].size(), static_cast<off_t>(music_tracks[e].offset)) ==
             static_cast<ssize_t>(tunes[e].size());
    }
    // The last tune may end before its track does, so the file is extended to its full size, which
    // the comparison on the next run expects.
    ok = ok && ::ftruncate(fd, static_cast<off_t>(MUSIC_FILE_SIZE)) == 0;
    // close stands on the left so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sound_standins <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!write_sound_pack(folder)) {
        std::fprintf(stderr, "make_sound_standins: cannot write %s/cvl6.dat\n", folder.c_str());
        return 1;
    }
    // A failure here leaves the finished sound pack in place, and the next run finds it unchanged.
    if (!write_music_file(folder)) {
        std::fprintf(stderr, "make_sound_standins: cannot write %s/cvl5.dat\n", folder.c_str());
        return 1;
    }
    return 0;
}

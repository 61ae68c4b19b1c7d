// Entry functions of the fuzz targets: each takes one input as it would come from outside
// (a file's bytes) and drives the game's reader of that kind of file over it. The fuzz
// targets (tests/fuzz/<name>.cpp, built with clang and libFuzzer) call them, and so does
// the test suite, which feeds them the seed and crash files kept in tests/fuzz/corpus/.
//
// A reader may refuse an input or replace it with defaults; it must never read out of
// bounds, crash or break the checks below. A broken check throws FuzzCheckFailure (an
// uncaught exception, which libFuzzer reports as a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct FuzzCheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;  // also the corpus folder tests/fuzz/corpus/<name>/
    FuzzEntry entry;
};

// "config.dat": the in-memory reader and the start-up load of the settings.
int fuzz_config(const uint8_t* data, size_t size);
// "system\system.dat": the reader and the load of the progress file.
int fuzz_system(const uint8_t* data, size_t size);
// "system\ranking.dat": the reader and the load of the ranking.
int fuzz_ranking(const uint8_t* data, size_t size);
// The sound pack "cvl6.dat": the record search and the load of every effect into the
// real (SDL2_mixer, dummy driver) device.
int fuzz_sound_pack(const uint8_t* data, size_t size);
// Our picture archives: the reader over memory and the file reader, which must agree.
int fuzz_archive(const uint8_t* data, size_t size);
// One picture's PNG bytes, packed into an archive and loaded, drawn and released through
// the library in the software and null draw modes.
int fuzz_png(const uint8_t* data, size_t size);

// One music track's bytes, lying inside a larger file as in "cvl5.dat", loaded through
// the music library as the game binds it ("Ayame.dll" beside the program), played and
// mixed for a few buffers so the decoder really reads it, and released.
int fuzz_music(const uint8_t* data, size_t size);

// Lets go of what the entries keep from one input to the next (the open sound device,
// the music library).
void fuzz_release();
void fuzz_release_music();

// Shared by the entries: the process's own scratch folder, and a file written there whole
// or read whole (empty when it cannot be read).
const std::string& fuzz_scratch_folder();
void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size);
std::vector<uint8_t> fuzz_read_file(const std::string& path);

// Replay files: the parser, the browser's scan and load, the file reader and the
// demonstration's load.
int fuzz_replay(const uint8_t* data, size_t size);

// Every target, in a fixed order.
const std::vector<FuzzTarget>& fuzz_targets();

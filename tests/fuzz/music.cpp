// libFuzzer target: see fuzz_music in fuzz_entries.h. The mixer runs on SDL's disk driver,
// writing to /dev/null with a millisecond between buffers, so tracks are decoded at once
// rather than at the pace of real playback.
#include <cstdlib>

#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    // An empty track binds the library before the fuzzer takes stock of the loaded code,
    // so the library's own coverage guides the search.
    fuzz_music(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_music(data, size); }

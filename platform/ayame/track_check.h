// What a track must be before the music library hands it to the decoder. The decoder
// trusts the headers it reads (a WAV with no channels divides by zero while it plays),
// so the library checks every field it would use and gives the decoder only that.
#pragma once

#include <string>
#include <vector>

// Readies a track's bytes for the decoder, in place:
// - RIFF/WAVE: PCM (8, 16, 24 or 32 bits), IEEE float (32 or 64 bits), A-law or mu-law
//   (8 bits), plain or in the extensible form; 1..8 channels; 1000..192000 samples per
//   second; a block alignment of channels x bits / 8; at least one whole block of data
//   inside the track. The track becomes a plain WAV of that format and those samples
//   alone (the other chunks and the bytes after the data are dropped).
// - Ogg: a whole first page that opens a stream, its checksum right; kept as it is.
// Returns an empty string for a track the decoder may have, else why it may not.
std::string ready_track(std::vector<unsigned char>& track);

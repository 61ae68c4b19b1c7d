// Stand-in art: paints the pictures listed in frame/standins/standin.h and packs them into the
// game's picture archives. Pure C++; the generator in tools/ and the tests use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/standins/standin.h"

// The picture archives the game reads, in file order.
inline constexpr const char* standin_archive_names[] = {"cvl1.dat", "cvl2.dat", "cvl3.dat",
                                                        "cvl4.dat", "cvl7.dat", "add1.dat"};

// One message per fault in the list: an unknown archive, an empty, oversized or badly
// named picture, a cell outside its picture or turned inside out, a name used twice in
// one archive. Empty when the list is sound.
std::vector<std::string> check_standin_pictures(const std::vector<StandinPicture>& pictures);

// The picture as 32-bit RGBA pixels, row by row (width x height x 4 bytes). A picture
// smaller than one of its cells is painted large enough to cover it; a Cells or Text
// picture without cells is painted as one cell labelled with its name.
struct StandinImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
StandinImage render_standin(const StandinPicture& picture);

struct StandinArchive {
    std::string file;            // "cvl1.dat" ...
    std::vector<uint8_t> bytes;  // the whole archive file
};
// Every archive of standin_archive_names with its pictures in list order (the first of a
// repeated name wins); an archive nobody lists is written empty.
std::vector<StandinArchive> build_standin_archives(const std::vector<StandinPicture>& pictures);

// Writes the archives into folder, leaving alone every file whose bytes are already
// right. Returns the number of files written, or -1 when one could not be written.
int write_standin_archives(const std::string& folder, const std::vector<StandinPicture>& pictures);

// The scale the cell's label is lettered at (font pixels to picture pixels): -1 when it is
// not lettered (a blank label, a look without lettering, a shape), 0 when the label is
// too long for the font's own size and is shrunk to fit.
int standin_text_scale(const StandinPicture& picture, size_t cell);

// Writes text with the built-in 5x7 pixel font (ASCII 32..126, anything else as '?';
// '\n' starts a new line) into the box (left, top)-(right, bottom), centred and scaled
// as large as fits, white with a dark rim.
void draw_standin_text(StandinImage& image, int left, int top, int right, int bottom, const std::string& text);

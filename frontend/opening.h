// Scene 0: the opening. Five illustrated scenes with fading captions and three logos,
// framed by screen fades, with the opening music; then the title.
#pragma once

#include <cstdint>

#include "frame/input.h"
#include "platform/luna.h"

// Steps of the opening's sequence. A showing step is followed by its cover step, which
// shows the same picture while the play field fades to black.
enum : int32_t {
    OPENING_BLACK = 49,         // the first 100 frames, held black
    OPENING_SCENE1 = 51,
    OPENING_SCENE1_COVER = 52,
    OPENING_LUMORA = 10,
    OPENING_LUMORA_COVER = 15,
    OPENING_VELKA = 20,
    OPENING_VELKA_COVER = 25,
    OPENING_SCENE2 = 53,
    OPENING_SCENE2_COVER = 54,
    OPENING_SCENE3 = 55,
    OPENING_SCENE3_COVER = 56,
    OPENING_SCENE4 = 57,
    OPENING_SCENE4_COVER = 58,
    OPENING_SCENE5 = 60,
    OPENING_SCENE5_COVER = 61,  // the band y 100..380 fades to black
    OPENING_TITLE_LOGO = 90,
    OPENING_TITLE_COVER = 95,   // the closing brick wall
};

struct OpeningRecord {
    uint8_t leaving = 0;   // 1 = leave at the end of this frame
    uint8_t skipping = 0;  // 1 = Z was pressed and the closing fade runs
    int32_t state = OPENING_BLACK;
    int32_t timer = 0;     // frames in the current step
    KeyRecord keys;
    Surface* logo_title = nullptr;
    Surface* logo_velka = nullptr;
    Surface* logo_lumora = nullptr;
    Surface* backgrounds[5] = {};  // "bgp_op01" .. "bgp_op05"
    Texture* bgp_op06 = nullptr;
    Texture* bgp_op07 = nullptr;
    Texture* op = nullptr;   // caption sheets
    Texture* op2 = nullptr;
};
extern OpeningRecord opening_record;

// The pictures the opening loads: archive and name of each surface and texture.
struct OpeningPicture {
    const char* archive;
    const char* name;
};
inline constexpr OpeningPicture OPENING_SURFACES[8] = {
    {"cvl2.dat", "logo_title"}, {"cvl2.dat", "logo_velka"}, {"cvl2.dat", "logo_lumora"},
    {"cvl2.dat", "bgp_op01"},   {"cvl2.dat", "bgp_op02"},   {"cvl2.dat", "bgp_op03"},
    {"cvl2.dat", "bgp_op04"},   {"cvl2.dat", "bgp_op05"},
};
inline constexpr OpeningPicture OPENING_TEXTURES[4] = {
    {"cvl1.dat", "bgp_op06"}, {"cvl1.dat", "bgp_op07"}, {"cvl4.dat", "op"}, {"cvl4.dat", "op2"},
};

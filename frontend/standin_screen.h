// STAND-IN: shared by the stand-in screens (frontend/standin_scenes.cpp) and the stand-in
// in-game scene (frontend/standin_game.cpp). Goes away with them; frame/standin.cpp lists
// the "standin_words" picture from here and drops that entry at the same time.
#pragma once

#include <cstdint>

#include "frame/scene.h"
#include "frame/transition.h"
#include "platform/luna.h"
#include "sound/music.h"
#include "sound/sound.h"

// One line of text per cell of the picture "standin_words" of "cvl1.dat".
enum StandinWord : int {
    WORD_TITLE,
    WORD_EASY,
    WORD_NORMALY,
    WORD_HARD,
    WORD_START_QUIT,
    WORD_STAGE,
    WORD_BACK_TO_TITLE,
    WORD_COUNT,
};
inline constexpr const char* STANDIN_WORD_LABELS[WORD_COUNT] = {
    "TITLE", "EASY", "NORMALY", "HARD", "Z: START  X: QUIT", "STAGE", "X: BACK TO TITLE",
};
inline constexpr const char* STANDIN_WORDS_ARCHIVE = "cvl1.dat";
inline constexpr const char* STANDIN_WORDS_PICTURE = "standin_words";
constexpr int STANDIN_WORD_WIDTH = 256;
constexpr int STANDIN_WORD_HEIGHT = 32;
constexpr int STANDIN_WORDS_HEIGHT = 256;
static_assert(WORD_COUNT * STANDIN_WORD_HEIGHT <= STANDIN_WORDS_HEIGHT);

inline LunaRect standin_word_cell(int word) {
    const float top = static_cast<float>(word * STANDIN_WORD_HEIGHT);
    return {0.0f, top, static_cast<float>(STANDIN_WORD_WIDTH), top + STANDIN_WORD_HEIGHT};
}

inline Texture* load_standin_words() {
    return CreateTextureFromArchive(STANDIN_WORDS_ARCHIVE, STANDIN_WORDS_PICTURE, 1, nullptr);
}

inline void release_standin_words(Texture** words) {
    if (*words != nullptr) (*words)->Release();
    *words = nullptr;
}

// One word centred on x = 320 with its top at y.
inline void draw_standin_word(Texture* words, int word, float top, uint32_t colour) {
    const float left = 320.0f - STANDIN_WORD_WIDTH / 2;
    words->Draw({left, top, left + STANDIN_WORD_WIDTH, top + STANDIN_WORD_HEIGHT}, 0.0f, standin_word_cell(word),
                colour, BLEND_ALPHA);
}

// The frame's drawing: clear, the screen's own picture, the transition, the side panels.
template <class Content>
void draw_standin_frame(uint32_t clear_colour, Content&& content) {
    if (BeginScene()) {
        ClearScreen(clear_colour);
        content();
        draw_transition();
        side_surface->Blit(0, 0, 0, 0, 120, 480);
        side_surface->Blit(520, 0, 520, 0, 640, 480);
        EndScene();
    }
    Present();
}

// The last two steps of every frame of every scene.
inline void end_scene_frame() {
    update_bgm();
    reset_se_frame_flags();
}

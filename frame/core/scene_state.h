// What every scene shares: the scene numbers, the current and previous scene, the
// first-frame flag of a new scene, and the two pictures the scene loop loads for all.
#pragma once

#include <cstdint>

class Texture;
class Surface;

// Scene numbers.
enum : int32_t {
    SCENE_OPENING = 0,
    SCENE_QUIT = 1,
    SCENE_GAME = 2,
    SCENE_TITLE = 3,
    SCENE_REPLAYS = 4,
    SCENE_RESULT = 6,
    SCENE_REPORT = 7,
    SCENE_RANKING = 9,
    SCENE_SETTINGS = 11,
    SCENE_ENDING = 13,
};

extern int32_t scene;
extern int32_t previous_scene;
extern uint8_t scene_first_frame;
extern Texture* black_texture;  // the fade and overlay texture ("black")
extern Surface* side_surface;   // the panels beside the play field ("side")

/*
 * Defines the shared scene variables with their values at program start.
 */
#include "frame/core/scene_state.h"

int32_t scene = SCENE_OPENING;
int32_t previous_scene = SCENE_QUIT;
uint8_t scene_first_frame = 1;
Texture* black_texture = nullptr;
Surface* side_surface = nullptr;

#include "frame/core/scene_state.h"

int32_t scene = 0;
int32_t previous_scene = 1;
uint8_t scene_first_frame = 1;
Texture* black_texture = nullptr;
Surface* side_surface = nullptr;

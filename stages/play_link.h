// What the scenery and the conversations take from the in-game scene: the stage's
// picture slots and the player's position.
#pragma once

#include <cstdint>

class Texture;
class Surface;
class Model;

struct StageTextures {
    Texture* picture_texture = nullptr;
    Texture* enemy_textures[9] = {};
    Texture* effect_texture = nullptr;
    Texture* boss_textures[2] = {};
    Texture* missile_texture = nullptr;
    Texture* window_texture = nullptr;
    Texture* speech_textures[10] = {};
    Texture* face_textures[3] = {};
    Texture* pause_texture = nullptr;
    Texture* stage_title_texture = nullptr;
    Texture* hit_area_texture = nullptr;
    Surface* background_surfaces[9] = {};
    Texture* cloud_textures[2] = {};
    void* spare42 = nullptr;
    Model* cloud_planes[2] = {};
    void* spare45 = nullptr;
};
extern StageTextures stage_textures;

// x of player 0 (screen pixels).
extern float link_player_x;

/*
 * Defines the one shared copy of the picture slots and player x.
 */
#include "stages/play_link.h"

StageTextures stage_textures;
float link_player_x = 240.0f;

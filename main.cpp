// corvel: the game program.
#include "frame/scene.h"
#include "platform/luna.h"

int main(int argc, char** argv) { return LunaRun(argc, argv, init_game, run_scene_loop); }

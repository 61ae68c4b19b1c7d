// The in-game update pass on a heavy frame of the objects the in-game scene owns:
// 2000 enemy bullets, 300 effects, 100 coins and the player firing.
#include <benchmark/benchmark.h>

#include <cstring>

#include "frame/scene.h"
#include "platform/luna_test.h"
#include "play/bullets.h"
#include "play/coins.h"
#include "play/effects.h"
#include "play/game.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/weapons.h"

namespace {

void fill_heavy_frame() {
    enemy_bullets.clear();
    effects.clear();
    coins.clear();
    static const int types[] = {10, 20, 30, 203, 210, 310, 390, 501};
    for (int i = 0; i < 2000; ++i) {
        EnemyBullet b;
        b.type = types[i % 8];
        b.x = 130.0f + static_cast<float>(i % 380);
        b.y = 10.0f + static_cast<float>((i * 7) % 300);
        b.direction = 0.001f * static_cast<float>(i);
        b.speed = 0.0f;
        b.shape = HitShape{0.0f, 0.0f, 5.0f};
        enemy_bullets.push_back(b);
    }
    for (int i = 0; i < 300; ++i) {
        const Vec2 at{150.0f + static_cast<float>(i), 200.0f};
        const int k = spawn_effect(i % 3 == 0 ? 16 : 10, &at, 0.0f, -1);
        effects[k].alpha = 1000.0f;  // keep them alive through the run
    }
    for (int i = 0; i < 100; ++i) {
        Coin c;
        c.type = COIN_TYPE;
        c.x = 150.0f + 3.0f * static_cast<float>(i);
        c.y = 100.0f;
        coins.push_back(c);
    }
}

void BM_PlayUpdatePassHeavy(benchmark::State& state) {
    if (!LunaIsHeadless()) LunaInitHeadless();
    players[0] = PlayerState{};
    reset_player(0);
    continues = 3;
    play_mode = PLAY_LIVE;
    game_mode = GAME_SINGLE;
    stage_index = 0;
    scene_first_frame = 1;
    load_stage();
    stage_section = 1;  // a section without rows in the stand-in timeline
    players[0].keys.z = KEY_HELD;
    players[0].invincible = 1 << 30;  // the bullets stay put and never cost a life
    fill_heavy_frame();
    for (auto _ : state) {
        if (enemy_bullets.size() < 1000 || effects.size() < 150) {
            state.PauseTiming();
            fill_heavy_frame();
            state.ResumeTiming();
        }
        players[0].fire_timer = 30;
        run_update_pass();
    }
    release_stage_pictures();
}
BENCHMARK(BM_PlayUpdatePassHeavy);

}  // namespace

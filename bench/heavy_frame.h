// The heavy frame of the benchmarks: the first stage running with 300 parts in trees
// (15 enemies of 20 parts), 50 missiles, 2000 enemy bullets, 300 effects, 100 coins, a
// rocket in flight and the aircraft firing its twin shots. It is built once, saved, and
// put back before every measured pass, so that every pass does the same work.
#pragma once

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "enemies/framework.h"
#include "frame/core/mt.h"
#include "frame/scene.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"

// 15 enemies of 20 parts (a root with four arms of four parts each, and three more
// roots) and 50 missiles, the aircraft out of their way.
inline void build_enemy_world() {
    reset_enemies();
    enemy_missiles.clear();
    players[0] = PlayerState{};
    players[0].active = 1;
    players[0].lives = 3;
    players[0].mult_level = 1;
    players[0].x = 320;
    players[0].y = 440;
    players[0].invincible = 1000000;  // the aircraft stays out of it
    stage_index = 0;
    difficulty = 1;
    for (int e = 0; e < 15; ++e) {
        Enemy en;
        en.type = 4242;
        en.x = 140.0f + 25.0f * static_cast<float>(e);
        en.y = 60.0f + 10.0f * static_cast<float>(e % 5);
        en.core_slot = 0;
        const int root = alloc_part_with(10, 11, 1000000);
        part_pool[root].shape = HitShape{20, 20, 0};
        for (int arm = 0; arm < 4; ++arm) {
            int parent = root;
            for (int k = 0; k < 4; ++k) {
                const int p = alloc_part_with(101, 13, 1000000);
                part_pool[p].offset_x = 20;
                part_pool[p].angle = 0.1f;
                part_pool[p].shape = HitShape{0, 0, 8};
                int slot = 0;
                while (part_pool[parent].children[slot] != -1) ++slot;
                part_pool[parent].children[slot] = p;
                parent = p;
            }
        }
        en.root_parts[0] = root;
        for (int r = 1; r <= 3; ++r) {
            en.root_parts[r] = alloc_part_with(10, 0, 1000000);
            part_pool[en.root_parts[r]].offset_y = 30.0f * static_cast<float>(r);
        }
        enemies.push_back(en);
    }
    for (int m = 0; m < 50; ++m) {
        EnemyMissile mi;
        mi.kind = (m % 2 == 0) ? 101 : 391;
        mi.hp = 1000000;
        mi.power = 3;
        mi.x = 150.0f + 6.0f * static_cast<float>(m);
        mi.y = 240;
        mi.speed = 2;
        mi.direction = PI_F / 2;
        mi.shape_vs_attacks = HitShape{12, 8, 0};
        mi.shape_vs_player = HitShape{0, 0, 5};
        enemy_missiles.push_back(mi);
    }
}

// 2000 enemy bullets standing still above the aircraft, 300 lasting effects, 100 coins.
inline void fill_play_objects() {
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
        const int k = spawn_effect(i % 3 == 0 ? EFFECT_FRAGMENT : EFFECT_EXPLOSION, &at, 0.0f, -1);
        if (k >= 0) effects[static_cast<size_t>(k)].alpha = 1000.0f;  // they last through the run
    }
    for (int i = 0; i < 100; ++i) {
        Coin c;
        c.type = COIN_TYPE;
        c.x = 150.0f + 3.0f * static_cast<float>(i);
        c.y = 100.0f;
        coins.push_back(c);
    }
}

// Everything a pass changes, saved and put back.
struct HeavyFrame {
    std::vector<EnemyBullet> bullets;
    std::vector<Effect> fx;
    std::vector<Coin> coin_list;
    std::vector<EnemyMissile> missiles;
    std::vector<Enemy> enemy_list;
    std::vector<PlayerAttack> attacks;
    std::vector<PlayerRocket> rockets;
    std::vector<TargetMarker> markers;
    EnemyPart parts[PART_POOL_SIZE];
    PlayerState player;
    int32_t frame = 0, timeline = 0, section = 0;
    uint32_t rand_state = 0;
    MersenneTwister mt = {};
    size_t inputs = 0;

    void save() {
        bullets = enemy_bullets;
        fx = effects;
        coin_list = coins;
        missiles = enemy_missiles;
        enemy_list = enemies;
        attacks = player_attacks;
        rockets = player_rockets;
        markers = target_markers;
        std::memcpy(static_cast<void*>(parts), part_pool, sizeof parts);
        player = players[0];
        frame = frame_count;
        timeline = timeline_frame;
        section = stage_section;
        rand_state = RandState();
        mt = mt_rng;
        inputs = replay_session.inputs[0].size();
    }
    // Copies into the lists' own storage: after the first time nothing is allocated.
    void restore() const {
        enemy_bullets.assign(bullets.begin(), bullets.end());
        effects.assign(fx.begin(), fx.end());
        coins.assign(coin_list.begin(), coin_list.end());
        enemy_missiles.assign(missiles.begin(), missiles.end());
        enemies.assign(enemy_list.begin(), enemy_list.end());
        player_attacks.assign(attacks.begin(), attacks.end());
        player_rockets.assign(rockets.begin(), rockets.end());
        target_markers.assign(markers.begin(), markers.end());
        std::memcpy(static_cast<void*>(part_pool), parts, sizeof parts);
        players[0] = player;
        frame_count = frame;
        timeline_frame = timeline;
        stage_section = section;
        SetRandState(rand_state);
        mt_rng = mt;
        replay_session.inputs[0].resize(inputs);
    }
};

// Loads the first stage as a live single-stage run in the given draw mode (from the
// program's folder, beside the picture archives), lets the aircraft fire for a while
// with Z held and one rocket launched so that a stream of shots is in flight, then fills
// the field; the frame is saved where the next pass fires again. The aircraft can be hit
// (nothing is near it), so its collision tests run in full.
inline void build_heavy_frame(HeavyFrame* saved, LunaDrawMode mode = LunaDrawMode::Null) {
    if (!LunaIsHeadless()) LunaInitHeadless();
    std::error_code ec;
    std::filesystem::current_path(GetModuleDirectory(), ec);
    LunaSetDrawMode(mode);
    players[0] = PlayerState{};
    reset_player(0);
    continues = 3;
    play_mode = PLAY_LIVE;
    game_mode = GAME_SINGLE;
    stage_index = 0;
    difficulty = 1;
    scene_first_frame = 1;
    load_stage();
    stage_section = 1;  // the first large enemy's section: while enemies remain it only waits
    players[0].x = 320;
    players[0].y = 440;
    LunaSetKeyDown('Z', true);
    for (int pass = 0; pass < 45 || frame_count % 3 != 0; ++pass) {
        LunaSetKeyDown('X', pass >= 5 && pass < 10);
        run_update_pass();
    }
    LunaSetKeyDown('X', false);
    const PlayerState aircraft = players[0];
    build_enemy_world();
    players[0] = aircraft;
    fill_play_objects();
    saved->save();
}

inline void release_heavy_frame() {
    LunaSetKeyDown('Z', false);
    release_stage_pictures();
}

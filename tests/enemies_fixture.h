// A small world for the enemy framework's tests: every object list empty, the player
// at rest, the generator seeded, and helpers that build part trees by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "enemies/framework.h"
#include "platform/archive.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

// The play state as a stage load leaves it, on the first stage's first section at
// Normal, the player at the middle of the field, the generator on a seed of the tests'
// own and no pictures loaded. A fresh player has the three lives a new run gives.
inline void reset_enemy_world() {
    players[0] = PlayerState{};
    reset_play_state();
    players[0].lives = 3;
    players[0].x = 320.0f;
    stage_index = 0;
    stage_section = 0;
    difficulty = 1;
    story_flags = StoryFlags{};
    talk = TalkState{};
    stage_textures = StageTextures{};
    bullet_shape_presets[0] = HitShape{5, 3, 0};
    bullet_shape_presets[1] = HitShape{0, 0, 5};
    bullet_shape_presets[2] = HitShape{0, 0, 12};
    reset_se_frame_flags();
    SeedRandom(12345);
}

// One part from the pool with the defaults of a built part.
inline int make_part(int graphic, int hp, HitShape shape = {}, float ox = 0, float oy = 0,
                     std::initializer_list<int> children = {}) {
    const int index = alloc_part_with(graphic, 0, hp);
    EnemyPart& p = part_pool[index];
    p.shape = shape;
    p.offset_x = ox;
    p.offset_y = oy;
    int k = 0;
    for (int c : children) p.children[k++] = c;
    return index;
}

// An enemy at (x, y) with the given roots appended to enemies; returns its index.
inline int make_enemy(int type, std::initializer_list<int> roots, float x = 320, float y = 200, int core_slot = 0) {
    Enemy e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.core_slot = core_slot;
    int k = 0;
    for (int r : roots) e.root_parts[k++] = r;
    enemies.push_back(e);
    return static_cast<int>(enemies.size()) - 1;
}

inline int count_effects(int type) {
    int n = 0;
    for (const Effect& e : effects) n += e.type == type ? 1 : 0;
    return n;
}

inline bool se_played(int id) { return se_ready[id] == 0; }

// A shot of the player at (x, y): a circle of radius 5, 15 damage, erased on its hit.
inline void add_shot(float x, float y, int damage = 15) {
    PlayerAttack a;
    a.type = 10;
    a.damage = damage;
    a.angle = -PI_F / 2;
    a.erase_on_hit = 1;
    a.x = x;
    a.y = y;
    a.shape = HitShape{0, 0, 5};
    player_attacks.push_back(a);
}

class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override { reset_enemy_world(); }
    void TearDown() override { reset_enemy_world(); }
};

// An enemy world drawn through the recording mode, from plain white sheets of the given
// names written to an archive of the test's own.
class SheetWorld : public EnemyWorld {
protected:
    void open_sheets(const char* file, std::initializer_list<const char*> names) {
        archive_ = testing::TempDir() + file;
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        std::vector<ArchiveEntry> entries;
        for (const char* n : names) entries.push_back({n, encode_png(4, 4, white)});
        ASSERT_TRUE(write_archive(archive_, entries));
        LunaInitHeadless({LunaDrawMode::Record});
    }
    Texture* load(const char* name) {
        Texture* t = CreateTextureFromArchive(archive_.c_str(), name, 1, nullptr);
        loaded_.push_back(t);
        return t;
    }
    void TearDown() override {
        for (Texture* t : loaded_) t->Release();
        loaded_.clear();
        stage_textures = StageTextures{};
        LunaShutdownHeadless();
        std::remove(archive_.c_str());
        EnemyWorld::TearDown();
    }

    std::string archive_;
    std::vector<Texture*> loaded_;
};

// Hits, destruction rows and death rows on small hand-built enemies.
#include "enemies_fixture.h"
#include "play/objects/coins.h"
#include "play/objects/player.h"

namespace {

using EnemiesDamage = EnemyWorld;

// One part of the graphic as the only root of an enemy at (320, 200), killed by a shot.
struct DestructionCase {
    int graphic;
    int behaviour_after;  // the part starts with behaviour 77
    int explosions;
    int sound;
};

TEST_F(EnemiesDamage, DestructionRowsSetBehaviourFanAndSound) {
    const DestructionCase cases[] = {
        {10, 77, 10, 14},  {103, 13, 10, 14},  {110, 0, 10, 9},    {180, 11, 30, 9},
        {215, 0, 10, 9},   {366, 380, 20, 9},  {451, 77, 10, 9},   {497, 14, 10, 14},
        {536, 14, 10, 14}, {1005, 15, 10, 14}, {1008, 13, 15, 14}, {9999, 0, 6, 14},
    };
    for (const DestructionCase& c : cases) {
        reset_enemy_world();
        const int p = make_part(c.graphic, 15, {0, 0, 20});
        part_pool[p].behaviour = 77;
        make_enemy(4242, {p}, 320, 200, -1);
        add_shot(320, 210);
        collide_enemies();
        EXPECT_EQ(part_pool[p].state, -1) << c.graphic;
        EXPECT_EQ(part_pool[p].behaviour, c.behaviour_after) << c.graphic;
        EXPECT_EQ(count_effects(10), c.explosions) << c.graphic;
        EXPECT_TRUE(se_played(c.sound)) << c.graphic;
        EXPECT_FALSE(se_played(c.sound == 9 ? 14 : 9)) << c.graphic;
        EXPECT_TRUE(player_attacks.empty()) << c.graphic;
    }
}

TEST_F(EnemiesDamage, ExplosionFanStartsTwoFramesApartAroundThePart) {
    const int p = make_part(180, 15, {0, 0, 20});
    make_enemy(4242, {p}, 320, 200, -1);
    const uint64_t draws = RandDrawCount();
    add_shot(320, 210);
    collide_enemies();
    int k = 0;
    for (const Effect& e : effects) {
        if (e.type != 10) continue;
        EXPECT_EQ(e.frame, -2 * k);
        EXPECT_LE(std::fabs(e.x - 320.0f), 150.0f);
        EXPECT_LE(std::fabs(e.y - 200.0f), 100.0f);
        ++k;
    }
    EXPECT_EQ(k, 30);
    // Three draws per explosion; the coins draw one age each (F 1 + 0 coins).
    EXPECT_EQ(RandDrawCount() - draws, 30u * 3u + 1u * 2u);
}

TEST_F(EnemiesDamage, AKillScoresDropsCoinsAndRaisesRank) {
    players[0].mult_level = 3;  // factor 3
    frame_count = 100;          // the hit sound waits 4 frames after its last stamp
    const int p = make_part(9999, 20, {0, 0, 20});
    part_pool[p].coins = 2;
    part_pool[p].points = 101;
    make_enemy(4242, {p}, 320, 200, -1);
    add_shot(320, 210);
    collide_enemies();
    EXPECT_EQ(part_pool[p].hp, 5);  // 20 - 15: a hit, not yet a kill
    EXPECT_EQ(part_pool[p].gauge_timer, 100);
    EXPECT_EQ(players[0].score, 1);
    EXPECT_EQ(count_effects(19), 1);  // the hit spark
    EXPECT_TRUE(se_played(7));

    add_shot(320, 210);
    collide_enemies();
    EXPECT_EQ(part_pool[p].state, -1);
    EXPECT_EQ(players[0].score, 2 + 3 * 101 / 2);
    EXPECT_EQ(coins.size(), 5u);       // factor 3 + 2 coins
    EXPECT_EQ(count_effects(42), 1);   // the notice of level 3
    EXPECT_EQ(rankp, 3);               // the level, not the factor
}

TEST_F(EnemiesDamage, ArmouredEnemiesTakeLessFromBlastAreas) {
    const int p = make_part(9999, 100, {0, 0, 20});
    const int e = make_enemy(4242, {p}, 320, 200, -1);
    enemies[e].armoured = 1;
    PlayerAttack blast;
    blast.type = 100;
    blast.damage = 20;
    blast.x = 320;
    blast.y = 200;
    blast.shape = HitShape{0, 0, 50};
    player_attacks.push_back(blast);
    collide_enemies();
    EXPECT_EQ(part_pool[p].hp, 88);  // 2 x trunc(20 / 3)
    player_attacks[0].type = 101;
    collide_enemies();
    EXPECT_EQ(part_pool[p].hp, 78);  // trunc(20 / 2)
    EXPECT_EQ(player_attacks.size(), 1u);  // areas stay
    EXPECT_EQ(count_effects(19), 0);       // and raise no spark
    EXPECT_EQ(players[0].score, 0);
}

TEST_F(EnemiesDamage, AnInertParentLetsItsActiveChildBeHit) {
    const int child = make_part(9999, 100, {0, 0, 10}, 0, 30);
    const int root = make_part(9999, 100, {0, 0, 40}, 0, 0, {child});
    part_pool[root].state = 0;
    make_enemy(4242, {root}, 320, 200, -1);
    enemies[0].angle = 0;  // the child sits 30 to the right... turned by 0: (0, 30) below
    add_shot(320, 232);
    collide_enemies();
    EXPECT_EQ(part_pool[child].hp, 85);
    EXPECT_EQ(part_pool[root].hp, 100);
}

TEST_F(EnemiesDamage, RocketsRaiseTheMultiplierUpToEight) {
    const int p = make_part(9999, 100, {0, 0, 20});
    make_enemy(4242, {p}, 320, 200, -1);
    PlayerRocket r;
    r.type = 10;
    r.power = 3;
    r.x = 320;
    r.y = 200;
    r.shape = HitShape{16, 12, 0};
    player_rockets.push_back(r);
    mult_notice = 7;
    collide_enemies();
    EXPECT_EQ(players[0].mult_level, 2);
    EXPECT_EQ(mult_notice, 0);
    EXPECT_TRUE(player_rockets.empty());
    EXPECT_EQ(part_pool[p].hp, 100);  // a rocket does no damage itself
    players[0].mult_level = 8;
    player_rockets.push_back(r);
    collide_enemies();
    EXPECT_EQ(players[0].mult_level, 8);
    EXPECT_EQ(mult_notice, 20);
}

TEST_F(EnemiesDamage, DestructionExtras) {
    // 361 counts on its enemy and turns into behaviour 1308 on move kind 1304.
    int p = make_part(361, 1);
    int e = make_enemy(4242, {p});
    enemies[e].move_kind = 1304;
    Vec2 at{320, 200};
    on_part_destroyed(e, &part_pool[p], &at);
    EXPECT_EQ(enemies[e].counter, 1);
    EXPECT_EQ(part_pool[p].behaviour, 1308);

    // 451 shakes the screen and keeps its behaviour.
    reset_enemy_world();
    p = make_part(451, 1);
    part_pool[p].behaviour = 5;
    e = make_enemy(4242, {p});
    on_part_destroyed(e, &part_pool[p], &at);
    EXPECT_EQ(shake, 50);
    EXPECT_EQ(part_pool[p].behaviour, 5);

    // 344 high on the screen, on an enemy whose core is another part: behaviour 339.
    reset_enemy_world();
    const int core = make_part(10, 1);
    p = make_part(344, 1);
    part_pool[p].timer = 9;
    e = make_enemy(4242, {core, p}, 320, 200, 0);
    Vec2 high{320, 149};
    on_part_destroyed(e, &part_pool[p], &high);
    EXPECT_EQ(part_pool[p].behaviour, 339);
    EXPECT_EQ(part_pool[p].timer, 0);
    Vec2 low{320, 150};
    on_part_destroyed(e, &part_pool[p], &low);
    EXPECT_EQ(part_pool[p].behaviour, 11);
}

TEST_F(EnemiesDamage, Graphic318ComesBackWithTwoNewChildren) {
    const int old_child = make_part(10, 1);
    const int p = make_part(318, 15, {0, 0, 20}, 0, 0, {old_child});
    make_enemy(4242, {p}, 320, 200, -1);
    add_shot(320, 210);
    collide_enemies();
    const EnemyPart& part = part_pool[p];
    EXPECT_EQ(part.state, 1);
    EXPECT_EQ(part.graphic, 308);
    EXPECT_EQ(part.behaviour, 1325);
    EXPECT_EQ(part.hp, 4000);
    ASSERT_NE(part.children[0], old_child);
    const EnemyPart& a = part_pool[part.children[0]];
    const EnemyPart& b = part_pool[part.children[1]];
    EXPECT_EQ(a.graphic, 356);
    EXPECT_EQ(a.behaviour, 1312);
    EXPECT_EQ(a.offset_x, -18.0f);
    EXPECT_EQ(a.offset_y, -25.0f);
    EXPECT_EQ(b.offset_y, 25.0f);
    EXPECT_EQ(a.timer, 0);
    EXPECT_EQ(b.timer, 50);
    EXPECT_EQ(b.hp, 1200);
    EXPECT_EQ(part_pool[old_child].state, 1);  // revived: the subtree is not destroyed
}

TEST_F(EnemiesDamage, Graphic318WithAFullPoolComesBackAlone) {
    const int p = make_part(318, 15, {0, 0, 20});
    make_enemy(4242, {p}, 320, 200, -1);
    while (alloc_part() >= 0) {}
    add_shot(320, 210);
    collide_enemies();
    EXPECT_EQ(part_pool[p].graphic, 308);
    EXPECT_EQ(part_pool[p].children[0], -1);
}

TEST_F(EnemiesDamage, RingsOfGraphics215And1003) {
    // 215: the ring only when roots 0-3 and root 0's first two children are spent; an
    // empty slot among them counts as not destroyed.
    const int c0 = make_part(10, 0);
    const int c1 = make_part(10, 0);
    const int r0 = make_part(215, 0, {}, 0, 0, {c0, c1});
    const int r1 = make_part(10, 0);
    const int r2 = make_part(10, 0);
    int e = make_enemy(4242, {r0, r1, r2});
    Vec2 at{320, 200};
    on_part_destroyed(e, &part_pool[r0], &at);
    EXPECT_EQ(count_effects(16), 0);  // slot 3 is empty
    enemies[e].root_parts[3] = make_part(10, 0);
    on_part_destroyed(e, &part_pool[r0], &at);
    EXPECT_EQ(count_effects(16), 10);
    EXPECT_EQ(count_effects(66), 1);

    // 1003: the ring at the part, event_count_b; event_count_a on an enemy with a core.
    reset_enemy_world();
    const int k0 = make_part(10, 0), k1 = make_part(10, 0), k2 = make_part(10, -3), k3 = make_part(10, 0);
    const int big = make_part(1003, 0, {}, 0, 0, {k0, k1, k2, k3});
    e = make_enemy(4242, {big}, 320, 200, 0);
    Vec2 world{300, 100};
    on_part_destroyed(e, &part_pool[big], &world);
    EXPECT_EQ(event_count_b, 1);
    EXPECT_EQ(event_count_a, 1);
    ASSERT_EQ(count_effects(66), 1);
    for (const Effect& fx : effects) {
        if (fx.type == 66) {
            EXPECT_EQ(fx.y, 70.0f);
        }
    }
}

// ---------------------------------------------------------------------------
// Death rows.

struct DeathCase {
    int type;
    bool all_spent;    // every root's hp at 0 (rings show)
    int move_kind;     // -1: the parts are freed instead
    int score;         // on NORMALY, multiplier level 1, 3 lives, nothing to cancel
    int rings;         // effects 16
    int banner;        // effect 64 or 61 expected (0 none)
};

TEST_F(EnemiesDamage, DeathRows) {
    // clang-format off
    const DeathCase cases[] = {
        {10, false, 52, 0, 0, 61},
        {110, false, 111, 5040, 0, 64},       // (1 + 3 + 10) x 300 = 4200, x 1.2
        {111, true, 113, 5040, 10, 64},
        {111, false, 113, 5040, 0, 64},
        {202, true, 111, 2760, 10, 64},       // 0 + 400 + 900 + 1000
        {390, true, 102, 4320, 10, 64},       // 2 x (0 + 100 + 450) + 2500
        {430, false, 111, 8400, 0, 64},       // (1 + 3 + 24) x 250
        {311, true, 305, 0, 10, 0},
        {420, true, 441, 0, 10, 0},
        {510, false, 511, 0, 0, 0},
        {120, false, -1, 0, 0, 0},
        {507, true, -1, 0, 10, 0},
        {4242, true, -1, 0, 0, 0},
    };
    // clang-format on
    for (const DeathCase& c : cases) {
        reset_enemy_world();
        const int hp = c.all_spent ? 0 : 5;
        const int ch0 = make_part(10, hp), ch1 = make_part(10, hp);
        int roots[9];
        roots[0] = make_part(10, hp, {}, 0, 0, {ch0, ch1});
        for (int k = 1; k < 9; ++k) roots[k] = make_part(10, hp);
        if (c.type == 311)
            part_pool[roots[5]].children[0] = make_part(10, 0), part_pool[roots[5]].children[1] = make_part(10, 0);
        const int e = make_enemy(
            c.type, {roots[0], roots[1], roots[2], roots[3], roots[4], roots[5], roots[6], roots[7], roots[8]});
        enemies[e].speed = 3;
        const int score = players[0].score;
        on_enemy_destroyed(e);
        ASSERT_EQ(enemies.size(), 1u) << c.type;  // never erased here
        if (c.move_kind >= 0) {
            EXPECT_EQ(enemies[e].core_slot, -1) << c.type;
            EXPECT_EQ(enemies[e].move_kind, c.move_kind) << c.type;
            EXPECT_EQ(part_pool[roots[0]].in_use, 1) << c.type;
        } else {
            EXPECT_EQ(enemies[e].core_slot, 0) << c.type;
            EXPECT_EQ(part_pool[roots[0]].in_use, 0) << c.type;
            EXPECT_EQ(part_pool[ch1].in_use, 0) << c.type;
        }
        EXPECT_EQ(players[0].score - score, c.score) << c.type;
        EXPECT_EQ(count_effects(16), c.rings) << c.type;
        if (c.banner != 0) {
            EXPECT_EQ(count_effects(c.banner), 1) << c.type;
        }
        // Every root was active: each blew up with its subtree (explosions but no coins).
        EXPECT_GT(count_effects(10), 0) << c.type;
        EXPECT_TRUE(coins.empty()) << c.type;
    }
}

TEST_F(EnemiesDamage, DeathSideEffects) {
    // 390: speed 0 and the boss flag; 1001: the final section and a wreck root.
    int r = make_part(10, 0);
    int e = make_enemy(390, {r, make_part(10, 0), make_part(10, 0)});
    enemies[e].speed = 4;
    on_enemy_destroyed(e);
    EXPECT_EQ(enemies[e].speed, 0.0f);
    EXPECT_EQ(boss_active, 1);
    EXPECT_TRUE(se_played(9));

    reset_enemy_world();
    r = make_part(10, 1);
    e = make_enemy(1001, {r});
    on_enemy_destroyed(e);
    EXPECT_EQ(stage_section, 14);
    EXPECT_EQ(part_pool[r].behaviour, 11);

    // 150 with another enemy on screen: every first root is disarmed.
    reset_enemy_world();
    const int other_root = make_part(10, 1, {5, 5, 5});
    part_pool[other_root].behaviour = 9;
    make_enemy(4242, {other_root});
    e = make_enemy(150, {make_part(10, 1)});
    on_enemy_destroyed(e);
    EXPECT_EQ(part_pool[other_root].shape.radius, 0.0f);
    EXPECT_EQ(part_pool[other_root].behaviour, 0);
    EXPECT_EQ(enemies[e].move_kind, 152);

    // 120 counts; a bonus of a boss on HARD: 4200 gives 84 rank points and 6300.
    reset_enemy_world();
    e = make_enemy(120, {make_part(10, 1)});
    on_enemy_destroyed(e);
    EXPECT_EQ(event_count_a, 1);
    reset_enemy_world();
    difficulty = 2;
    e = make_enemy(110, {make_part(10, 1)});
    on_enemy_destroyed(e);
    EXPECT_EQ(rankp, 84);
    EXPECT_EQ(players[0].score, 6300);
    EXPECT_EQ(count_effects(1000 + 6300), 1);
}

TEST_F(EnemiesDamage, AwardBonusRankAndScaling) {
    award_bonus(49);
    EXPECT_EQ(rankp, 0);
    EXPECT_EQ(players[0].score, 58);  // trunc(49 x 1.2)
    award_bonus(100);
    EXPECT_EQ(rankp, 2);
    EXPECT_EQ(players[0].score, 58 + 120);
    EXPECT_TRUE(se_played(20));
}

TEST_F(EnemiesDamage, CollisionPassEndsEnemiesWhoseCoreFalls) {
    // An unlisted type: freed and erased in the same pass; a death sequence stays.
    const int core = make_part(9999, 15, {0, 0, 20});
    const int wing = make_part(9999, 50, {0, 0, 10}, 60, 0);
    make_enemy(4242, {core, wing}, 320, 200, 0);
    const int boss_core = make_part(9999, 15, {0, 0, 20});
    make_enemy(10, {boss_core}, 100, 200, 0);
    add_shot(320, 205);
    add_shot(100, 205);
    run_collisions();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].type, 10);
    EXPECT_EQ(enemies[0].move_kind, 52);
    EXPECT_EQ(part_pool[core].in_use, 0);
    EXPECT_EQ(part_pool[wing].in_use, 0);

    // Nothing collides while the stage is being left.
    reset_enemy_world();
    make_enemy(4242, {make_part(9999, 15, {0, 0, 20})}, 320, 200, 0);
    add_shot(320, 205);
    stage_section = 34;
    run_collisions();
    EXPECT_EQ(enemies.size(), 1u);
    EXPECT_EQ(player_attacks.size(), 1u);
}

}  // namespace

/*
 * Applies the player's attacks and rockets to the trees of enemy parts and carries out the
 * destruction of a part. hit_part_tree walks a tree from its outermost parts inwards and takes off
 * hit points; at 0, kill_part pays coins, score and rank, and on_part_destroyed does the
 * explosions, sound, wreck behaviour and special effects named by the part's table row. The parts
 * hanging below then go through destroy_part_subtree without paying anything. A part's state ties
 * these steps together: 1 can be hit, -1 is destroyed, and a part that is back at 1 after its
 * destruction has been revived, so its subtree is spared.
 */
#include "enemies/damage.h"

#include "enemies/collision.h"
#include "enemies/fire/fx.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

using G1 = stage1::Graphic;
using G2 = stage2::Graphic;
using G3 = stage3::Graphic;
using G4 = stage4::Graphic;
using G5 = stage5::Graphic;
using B1 = stage1::Behaviour;
using B2 = stage2::Behaviour;
using B3 = stage3::Behaviour;
using B4 = stage4::Behaviour;
using B5 = stage5::Behaviour;

// clang-format off
static const DestructionRow destruction_rows[] = {
    // first                    last                       behaviour              dx      dy   n  se                  extra
    {G1::AnyStageFighter,       G1::AnyStageFighter,       KEEP_BEHAVIOUR,     50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G1::AnyStagePlateA,        G1::AnyStagePlateE,        Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_TALK_11},
    {G3::SpareHullA,            G3::SpareHullC,            Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_TALK_11},
    {G1::AimingGunshipPod,      G1::AimingGunshipPod,      Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G1::CarrierGun,            G1::CarrierGun,            Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G1::Gunship,               G1::Gunship,               Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G1::CarrierHull,           G1::CarrierHull,           B1::None,           50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G1::RingCarrierHull,       G1::RingCarrierHull,       Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G1::BossWing,              G1::BossWing,              Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G1::EscortFighter,         G1::EscortFighter,         KEEP_BEHAVIOUR,     50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_TALK_120},
    {G1::SpareHull,             G1::BossGun,               Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G1::BossFlankA,            G1::BossBowB,              Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G1::BossHull,              G1::BossHull,              Wreck::LargeSmoke, 150.0f, 100.0f, 30, SE_EXPLOSION,       DX_NONE},
    {G2::MidBossCore,           G2::MidBossCore,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G2::CrossingShip,          G2::CrossingShip,          Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G2::CrossingShipWithTalk,  G2::CrossingShipWithTalk,  Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G2::ThreeGunShip,          G2::ThreeGunShip,          B2::None,           50.0f,  50.0f, 10, SE_EXPLOSION,       DX_RING_215},
    {G2::BossCore,              G2::BossRightPlate,        Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G2::BossRevivedPod,        G2::BossRevivedPodFiring,  Wreck::SmallSmoke,  20.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G2::BossPod,               G2::BossPod,               Wreck::SmallSmoke,  20.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::MidbossRearHull,       G3::MidbossFrontHull,      Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::RevivedSection,        G3::RevivedSection,        Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::SectionGrowingFans,    G3::SectionGrowingStreams, KEEP_BEHAVIOUR,     50.0f,  50.0f, 10, SE_EXPLOSION,       DX_REVIVE},
    {G3::FallingTurret,         G3::FallingTurret,         Wreck::SmallSmoke,  20.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::CrawlerCore,           G3::CrawlerSideUp,         Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::LongCrawlerFrontHull,  G3::LongCrawlerSpareHull,  Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_WRECK_339},
    {G3::FortressCore,          G3::FortressCore,          Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G3::FortressTower,         G3::FortressTower,         Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_COUNTER_361},
    {G3::FortressGunDown,       G3::FortressFrontGunUp,    Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::FortressHexagonGun,    G3::FortressHexagonGun,    B3::BurningWreck,   50.0f,  50.0f, 20, SE_EXPLOSION,       DX_NONE},
    {G3::RoamingCraft,          G3::RoamingCraft,          Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::ClosingCore,           G3::ClosingCore,           Wreck::LargeSmoke,  50.0f,  50.0f, 15, SE_SMALL_EXPLOSION, DX_NONE},
    {G3::ClosingGunUp,          G3::ClosingFinDown,        Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::StraightFallerHull,    G5::StraightFallerHull,    Wreck::LargeSmoke,  80.0f,  80.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::DriftingCraftBody,     G5::DriftingCraftBody,     Wreck::LargeSmoke,  80.0f,  80.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::StraightFallerWingGun, G5::StraightFallerWing,    Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::DriftingCraftPlate,    G5::DriftingCraftPlate,    Wreck::SmallSmoke,  30.0f,  30.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::MidbossInnerArmA,      G5::MidbossInnerArmB,      Wreck::SmallSmoke,  20.0f,  20.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::MidbossMiddleArmA,     G5::MidbossOuterArmB,      Wreck::SmallSmoke,  20.0f,  20.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::MidbossBody,           G5::MidbossBody,           Wreck::LargeSmoke,  80.0f,  80.0f, 20, SE_EXPLOSION,       DX_NONE},
    {G5::MidbossFlankA,         G5::MidbossPodB,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G5::LargeGlowingCraft,     G5::LargeGlowingCraft,     KEEP_BEHAVIOUR,     50.0f,  50.0f, 10, SE_EXPLOSION,       DX_SHAKE},
    {G5::HullPlateA,            G5::HullPlateA,            Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::FinalBossFlankA,       G5::FinalBossGlowB,        Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::FinalBossPod,          G5::FinalBossPod,          B5::SmokeBehind,    50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::FourEngineCraft,       G4::MidBossPlate4,         Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::PodShipHull,           G4::PodShipHull,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::ClimberHull,           G4::ClimberHull,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::LeftLargeCraftHull,    G4::LeftLargeCraftHull,    Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::RightLargeCraftHull,   G4::RightLargeCraftHull,   Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::PodShipLeftPod,        G4::PodShipRightPod,       Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::ClimberLeftPod,        G4::ClimberRightPod,       Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::LeftLargeCraftDome,    G4::LeftLargeCraftDome,    Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::RightLargeCraftDome,   G4::RightLargeCraftDome,   Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::CarrierBow,            G4::CarrierCore,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::GunshipCore,           G4::GunshipCore,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G4::CarrierGun,            G4::CarrierGun,            Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::GunshipWings,          G4::GunshipWings,          B4::DoubleSmoke,    80.0f,  30.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G4::BossFlankPlateA,       G4::BossOpening,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_EXPLOSION,       DX_NONE},
    {G5::BattleshipHullSection, G5::BattleshipHullSection, Wreck::LargeSmoke,  80.0f,  80.0f, 15, SE_EXPLOSION,       DX_RING_1003},
    {G5::BattleshipHullTurret,  G5::BattleshipHullTurret,  Wreck::LargeSmoke, 100.0f, 100.0f, 20, SE_EXPLOSION,       DX_NONE},
    {G5::BattleshipRowGun,      G5::BattleshipRowGun,      B5::SmokeWide,      50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::BattleshipSmallTurret, G5::BattleshipSmallTurret, Wreck::SmallSmoke,  20.0f,  20.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::BattleshipSideBlock,   G5::BattleshipSideBlock,   B5::SmokeWide,      80.0f,  80.0f, 15, SE_EXPLOSION,       DX_NONE},
    {G5::BattleshipSmallBlock,  G5::BattleshipSmallBlock,  Wreck::SmallSmoke,  20.0f,  20.0f, 15, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::GunshipBody,           G5::GunshipBody,           Wreck::LargeSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
    {G5::GunshipTwinGun,        G5::GunshipLauncher,       Wreck::SmallSmoke,  50.0f,  50.0f, 10, SE_SMALL_EXPLOSION, DX_NONE},
};
// Used for a graphic that no row covers: six explosions, the small sound and no extra.
static const DestructionRow destruction_default = {0, 0, 0, 50.0f, 50.0f, 6, SE_SMALL_EXPLOSION, DX_NONE};
// clang-format on

const DestructionRow& destruction_row(GraphicId graphic) {
    // Both ends of a range belong to it, and the first row that fits wins. A new row whose range
    // overlaps an older one therefore takes effect only if it stands before it. The ranges compare
    // id values, so ids numbered between first and last are covered too.
    for (const DestructionRow& row : destruction_rows) {
        if (graphic >= row.first && graphic <= row.last) return row;
    }
    return destruction_default;
}

static PlayerState& owner_player(int32_t owner) {
    (void)owner;  // only player 0 exists
    return players[0];
}

// False for an enemy without a valid core slot as well as for the core itself. Callers can read
// true as: this part can go down on its own while the enemy has a core elsewhere.
static bool core_is_other_part(const Enemy& e, const EnemyPart* part) {
    if (e.core_slot < 0 || e.core_slot >= PART_SLOTS) return false;
    return part_at(e.root_parts[e.core_slot]) != part;
}

// The new part that a revived 317, 318 or 319 carries: active, 1200 hit points.
static void fill_revived_child(EnemyPart& c, GraphicId graphic, BehaviourId behaviour, float ox, float oy) {
    c.state = 1;
    c.graphic = graphic;
    c.behaviour = behaviour;
    c.coins = 2;
    c.points = 500;
    c.max_hp = 1200;
    c.hp = 1200;
    c.shape = HitShape{};
    c.aux = 0;
    c.angle = 0;
    c.timer = 0;
    c.gauge_timer = 0;
    c.offset_x = ox;
    c.offset_y = oy;
    c.offset2_x = 0;
    c.offset2_y = 0;
    // With every slot at -1 the new part is a leaf, which is where the tree walks stop.
    for (int32_t& k : c.children) k = -1;
}

// Turns a destroyed growing section into a live one with 4000 hit points and hangs two new parts
// on it, at 25 to either side. The old graphic picks their kind: fans, launchers or, for what
// remains, streams. State 1 set here is what kill_part and hit_part_tree look at afterwards to see
// that the part is back.
static void revive_part(EnemyPart* part) {
    using stage3::Behaviour;
    using stage3::Graphic;
    // Kept before the graphic is overwritten below, since the choice of children and their offset
    // depends on it.
    const GraphicId from = part->graphic;
    part->state = 1;
    part->behaviour = Behaviour::TwinRacks;
    part->graphic = Graphic::RevivedSection;
    part->max_hp = 4000;
    part->hp = 4000;
    const bool fans = from == Graphic::SectionGrowingFans;
    const bool launchers = from == Graphic::SectionGrowingLaunchers;
    Graphic child_graphic = Graphic::LongCrawlerGun;
    Behaviour child_behaviour = Behaviour::RevivedStream;
    if (fans) {
        child_graphic = Graphic::RevivedFan;
        child_behaviour = Behaviour::RevivedFan;
    } else if (launchers) {
        child_graphic = Graphic::RevivedLauncher;
        child_behaviour = Behaviour::RevivedLauncher;
    }
    const float ox = from == Graphic::SectionGrowingStreams ? -13.0f : -18.0f;
    const int a = alloc_part();
    // Both parts are claimed before either is filled or linked, so the section gets two children
    // or none. If the second claim fails, the first is given back to the pool; the section itself
    // is already live by then and its child slots stay as they were.
    const int b = a < 0 ? -1 : alloc_part();
    if (b < 0) {  // the pool is full: the part comes back without its new children
        if (a >= 0) part_pool[a].in_use = 0;
        return;
    }
    fill_revived_child(part_pool[a], child_graphic, child_behaviour, ox, -25.0f);
    fill_revived_child(part_pool[b], child_graphic, child_behaviour, ox, 25.0f);
    // The first launcher starts at 0 and the second at 50, so the timers of the pair are apart
    // from the start.
    if (launchers) part_pool[b].timer = 50;
    part->children[0] = a;
    part->children[1] = b;
}

// Does the destruction of one part, for a direct kill as well as for a part lost with its parent.
// It neither pays score nor touches the children, which is left to the callers, and it leaves the
// hit points alone. A part with hit points above 0 in here was therefore taken down by its parent,
// and two of the checks below rely on that.
void on_part_destroyed(int enemy_index, EnemyPart* part, const Vec2* world_pos) {
    Enemy& e = enemies[enemy_index];
    const DestructionRow& row = destruction_row(part->graphic);
    // Set first, because the row's extra may overwrite it: revive_part puts it back to 1, and the
    // callers read the outcome after this returns.
    part->state = -1;

    if (row.extra == DX_RING_215) {
        const EnemyPart* root0 = part_at(e.root_parts[0]);
        // The ring belongs to the whole ship, so it waits until the first four roots and the first
        // two children of root 0 are spent. It appears at the enemy's position, not at the part
        // that happened to go last.
        const bool all = part_spent(e.root_parts[0]) && part_spent(e.root_parts[1]) && part_spent(e.root_parts[2]) &&
                         part_spent(e.root_parts[3]) && root0 != nullptr && part_spent(root0->children[0]) &&
                         part_spent(root0->children[1]);
        if (all) {
            const Vec2 at{e.x, e.y};
            ring_burst_at(&at);
        }
    } else if (row.extra == DX_RING_1003) {
        // This needs a section shot down directly, with its first four children already spent. The
        // order in kill_part matters here: it destroys the children after this call, so guns that
        // fall together with the section do not count and there is no ring.
        bool all = part->hp <= 0;
        for (int k = 0; k < 4; ++k) all = all && part_spent(part->children[k]);
        if (all) {
            ring_burst_at(world_pos);
            event_count_b += 1;
        }
    }

    // Stands before the switch, as some extras replace the behaviour from the row with one of
    // their own, such as SinkingWreck or FallingWreck.
    if (row.behaviour != KEEP_BEHAVIOUR) part->behaviour = row.behaviour;
    explosion_fan(world_pos, row.dx, row.dy, row.explosions, 2, false);

    switch (row.extra) {
    case DX_TALK_11:
        if (story_flags.flag[13] == 0) start_talk(11);
        break;
    case DX_TALK_120:
        if (stage_section == 10 && story_flags.flag[20] == 0) start_talk(120);
        break;
    case DX_REVIVE: revive_part(part); break;
    case DX_WRECK_339:
        // Just for a part high in the field whose enemy has its core elsewhere; otherwise the part
        // keeps the behaviour from its row. The timer restarts so that the new behaviour begins at
        // 0.
        if (world_pos->y < 150.0f && core_is_other_part(e, part)) {
            part->timer = 0;
            part->behaviour = stage3::Behaviour::SinkingWreck;
        }
        break;
    case DX_COUNTER_361:
        // Counted on the enemy whatever its movement, while the falling wreck is for one form
        // alone.
        e.counter += 1;
        if (e.move_kind == stage3::Move::StageBossFormD) {
            part->behaviour = stage3::Behaviour::FallingWreck;
            part->timer = 0;
        }
        break;
    case DX_SHAKE: shake = 50; break;
    default: break;
    }

    play_se(row.sound);

    // Unlike event_count_b above, this does not ask about the children: a section shot down with
    // guns still on it adds to event_count_a but not to event_count_b. A section lost with its
    // parent adds to neither.
    if (row.extra == DX_RING_1003 && e.core_slot != -1 && part->hp <= 0) event_count_a += 1;
}

// Works from the leaves up: the children need this part's position and angle, so its frame is
// worked out first, but their destruction comes before its own. No coins, score or rank are given
// here, so shooting a parent first forgoes what its children would have paid.
void destroy_part_subtree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    const PartFrame world = part_world(part, 1.0f, parent_pos, *parent_angle);
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        // The first empty slot ends the list, here and in the other walks of this kind. Children
        // must fill the slots from 0 without a gap, or those after the gap would outlive their
        // parent.
        if (child == nullptr) break;
        destroy_part_subtree(enemy_index, child, &world.pos, &world.angle);
    }
    on_part_destroyed(enemy_index, part, &world.pos);
}

// Damage of one attack on a part of this enemy.
static int32_t attack_damage(const Enemy& e, const PlayerAttack& a) {
    // Armour weakens blasts but not shots or other attacks. A large blast does half. A small one
    // does two thirds, divided first and so rounded down to an even number: 15 gives 10, 100 gives
    // 66, and anything below 3 gives 0.
    if (e.armoured == 1) {
        if (a.type == ATTACK_LARGE_BLAST) return a.damage / 2;
        if (a.type == ATTACK_SMALL_BLAST) return 2 * (a.damage / 3);
    }
    return a.damage;
}

// A part brought to 0 hit points: coins, notice, score, rank, its destruction.
static void kill_part(int enemy_index, EnemyPart* part, const PartFrame& world, PlayerState& owner) {
    // The multiplier level enters four times: its factor adds to the coins and scales the score,
    // and the level itself picks the notice and is added to the rank.
    const int level = owner.mult_level;
    const int factor = level_factor(level);
    drop_coins(COIN_TYPE, &world.pos, -PI_F / 2, factor + part->coins);
    // The notices have consecutive effect ids starting at level 2, so level 2 adds 0 and level 8,
    // the highest that a rocket hit can give, adds 6. Level 1 shows none.
    if (level > 1) spawn_effect(EFFECT_LEVEL2_NOTICE + (level - 2), &world.pos, 0.0f, -1);
    // Multiplied before it is halved, which keeps the half point for as long as possible: a factor
    // of 3 and 5 points give 15 / 2 = 7, where halving first would give 6.
    owner.score += factor * part->points / 2;
    rankp += level;
    on_part_destroyed(enemy_index, part, &world.pos);
    if (part->state == 1) return;  // came back as a new part: its subtree stays
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        if (child == nullptr) break;
        destroy_part_subtree(enemy_index, child, &world.pos, &world.angle);
    }
}

// The children are tested before the part itself, so an outer part takes a shot that overlaps
// both, and a shot with erase_on_hit is then gone for the parent. An attack that is not erased can
// hit every part it overlaps, once each per pass. The caller gives the position and angle of
// whatever the part hangs on.
void hit_part_tree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    const PartFrame world = part_world(part, enemies[enemy_index].scale, parent_pos, *parent_angle);
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        if (child == nullptr) break;
        hit_part_tree(enemy_index, child, &world.pos, &world.angle);
    }
    // Stands after the walk over the children, so live parts below one that cannot be hit are
    // still tested.
    if (part->state != 1) return;

    for (size_t i = 0; i < player_attacks.size();) {
        const PlayerAttack& at = player_attacks[i];
        const Vec2 apos{at.x, at.y};
        if (!hit_test_shapes(&world.pos, &apos, &part->shape, &at.shape, world.angle, at.angle)) {
            ++i;
            continue;
        }
        const PlayerAttack a = at;  // the kill below appends coins and effects, not attacks
        // Sparks appear for hits other than blasts, at the place of the attack rather than at the
        // part's centre.
        if (a.type != ATTACK_SMALL_BLAST && a.type != ATTACK_LARGE_BLAST)
            spawn_effect(EFFECT_HIT_SPARK, &apos, 0.0f, -1);
        part->hp -= attack_damage(enemies[enemy_index], a);
        part->gauge_timer = 100;
        PlayerState& owner = owner_player(a.owner);
        // A plain shot pays one point for every hit, whether or not it destroys the part.
        if (a.type == ATTACK_SHOT) {
            owner.score += 1;
            play_se_limited(SE_SHOT_HIT, 4);
        }
        if (part->hp <= 0) kill_part(enemy_index, part, world, owner);
        // Comes before the state check below, so that the shot which destroys the part is used up
        // as well. Erasing keeps the index, as the next attack moves into its place.
        if (a.erase_on_hit) {
            player_attacks.erase(player_attacks.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
        // A destroyed part takes no more fire, and the remaining attacks are left for other parts.
        // A revived one is at state 1 again and goes on through the rest of the list with its new
        // hit points.
        if (part->state != 1) return;
    }

    // Reached by a part that survived the attacks above; a rocket over a part just destroyed flies
    // on. The loop takes no hit points itself: a rocket hit raises the multiplier level by one.
    for (size_t i = 0; i < player_rockets.size();) {
        const PlayerRocket& r = player_rockets[i];
        const Vec2 rpos{r.x, r.y};
        if (!hit_test_shapes(&world.pos, &rpos, &part->shape, &r.shape, world.angle, r.angle)) {
            ++i;
            continue;
        }
        mult_notice = 0;
        PlayerState& owner = owner_player(r.owner);
        owner.mult_level += 1;
        // The level stops at 8, and the notice is set just for a hit that would pass it: 7 becomes
        // 8 with mult_notice at 0, while 8 becomes 9, goes back to 8 and sets it to 20.
        if (owner.mult_level > 8) {
            owner.mult_level = 8;
            mult_notice = 20;
        }
        // Must come before the erase, since the index would afterwards name another rocket or
        // none.
        detonate_rocket(static_cast<int>(i));
        player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

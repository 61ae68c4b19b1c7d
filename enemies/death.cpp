#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace {

// One step of a death sequence; the rows below list them in the order they run.
enum Op : uint8_t {
    END,
    RING,          // a: roots 0..a-1, b: children 0..b-1 of root c
    RING_SOUNDED,  // as RING, with sound 9 when it shows
    RING_RAISED,   // as RING, every effect 130 pixels above the enemy
    TALK,          // start_talk(a)
    TALK4,         // start_talk_stage4(a)
    TALK5,         // start_talk_stage5(a)
    TALK_WHILE,    // conversation a running at line b or earlier: start_talk(c), a mission; else start_talk(d)
    TALK_ALONE,    // start_talk(a) when this is the only enemy, else start_talk(b)
    TALK_150,      // the stage-1 boss's ending talk and the disarming of the others
    DEATH,         // core_slot -1, move_kind a, age 0
    BOSS_BONUS,    // effect 64, cancel every bullet, award_bonus(formula a)
    SOUND9,
    BANNER61,      // effect 61 at (320, 240)
    STOP,          // speed 0
    FREED,         // parts back to the pool; the collision pass erases the enemy
    EVENT_A,
    EVENT_B,
    MISSION,
    WRECK_ROOT0,   // root 0's behaviour := Wreck::LargeSmoke
    MUSIC_OFF,     // request_bgm(BGM_SILENCE)
    SECTION_14,
    BOSS_ACTIVE,
    CANCEL,        // cancel_all_bullets(), no bonus
};

enum Bonus : int { BONUS_300, BONUS_202, BONUS_390, BONUS_430 };

struct Step {
    Op op;
    int a = 0, b = 0, c = 0, d = 0;
};
// The DEATH step: the enemy goes on as move kind `next` (only a move kind goes there).
constexpr Step death(MoveKind next) { return Step{DEATH, next.n}; }

struct DeathRow {
    int first, last;
    Step steps[8];
};

// clang-format off
const DeathRow death_rows[] = {
    {10, 10,     {death(52), {BANNER61}, {TALK, 10}, {SOUND9}}},  // 52: a kind no mover has
    {110, 110,   {{TALK_WHILE, 101, 3, 102, 103}, death(stage1::Move::FallingWreck), {BOSS_BONUS, BONUS_300}}},
    {111, 111,   {{RING, 3, 2, 0}, {TALK_ALONE, 107, 108}, death(stage1::Move::ClimbingWreck), {BOSS_BONUS, BONUS_300}}},
    {120, 120,   {{EVENT_A}, {FREED}}},
    {150, 150,   {death(stage1::Move::BossShotDown), {SOUND9}, {TALK_150}}},
    {201, 201,   {{TALK, 205}, {FREED}, {MISSION}, {SOUND9}}},
    {202, 202,   {{RING_SOUNDED, 3, 0, 0}, {TALK_WHILE, 210, 1, 212, 211}, death(stage2::Move::FallingWreck),
                  {BOSS_BONUS, BONUS_202}}},
    {203, 203,   {{EVENT_B}, {FREED}}},
    {210, 210,   {death(stage2::Move::BossBurst), {BANNER61}, {SOUND9}}},
    {301, 301,   {death(stage3::Move::CrawlerWreck), {SOUND9}}},
    {302, 302,   {{RING_SOUNDED, 3, 1, 0}, death(stage3::Move::ClimberWreck), {STOP}}},
    {303, 303,   {death(stage3::Move::StageBossHalted), {STOP}}},
    {306, 306,   {{FREED}, {EVENT_A}}},
    {311, 311,   {{RING_RAISED, 9, 2, 5}, death(stage3::Move::CrawlerWreck), {SOUND9}}},
    {312, 312,   {{RING_RAISED, 9, 1, 5}, death(stage3::Move::CrawlerWreck), {SOUND9}}},
    {313, 313,   {{RING_RAISED, 9, 2, 5}, death(stage3::Move::CrawlerWreck), {SOUND9}}},
    {380, 380,   {{BOSS_BONUS, BONUS_300}, {TALK, 311}, death(stage3::Move::FallingWreck)}},
    {390, 390,   {{RING, 3, 0, 0}, death(stage3::Move::ClosingBossFalls), {STOP}, {BOSS_BONUS, BONUS_390},
                  {SOUND9}, {BOSS_ACTIVE}}},
    {411, 411,   {death(stage5::Move::FighterWreck), {STOP}, {WRECK_ROOT0}}},
    {420, 420,   {{RING, 4, 0, 0}, death(stage5::Move::StraightFallerWreck), {STOP}, {SOUND9}, {CANCEL}}},
    {421, 421,   {{RING, 5, 0, 0}, death(stage5::Move::DriftingCraftWreck), {STOP}, {SOUND9}}},
    {430, 430,   {{RING_SOUNDED, 3, 0, 0}, {TALK5, 406}, death(stage5::Move::FallingWreck), {BOSS_BONUS, BONUS_430}}},
    {490, 490,   {death(stage5::Move::MidbossFalling), {WRECK_ROOT0}, {SOUND9}}},
    {499, 499,   {death(stage5::Move::BattleshipWreck), {WRECK_ROOT0}, {SOUND9}, {MUSIC_OFF}, {SECTION_14}}},
    {1001, 1001, {death(stage5::Move::BattleshipWreck), {WRECK_ROOT0}, {SOUND9}, {MUSIC_OFF}, {SECTION_14}}},
    {506, 506,   {death(stage4::Move::GunshipWreck), {STOP}}},
    {507, 507,   {{RING, 6, 0, 0}, {FREED}}},
    {510, 513,   {death(stage4::Move::SinkingWreck)}},
    {580, 580,   {death(stage4::Move::MidBossWreck)}},
    {581, 581,   {{TALK4, 537}, death(stage4::Move::MidBossWreck), {BOSS_ACTIVE}}},
    {582, 582,   {{TALK4, 538}, death(stage4::Move::MidBossWreck), {BOSS_ACTIVE}}},
    {1051, 1051, {{RING, 1, 2, 0}, {FREED}}},
    {1071, 1071, {{SOUND9}, {RING, 1, 2, 0}, {FREED}}},
};
const DeathRow death_default = {0, 0, {{FREED}}};
// clang-format on

const DeathRow& death_row(int type) {
    for (const DeathRow& row : death_rows) {
        if (type >= row.first && type <= row.last) return row;
    }
    return death_default;
}

// Every listed part spent: roots 0..roots-1 and children 0..children-1 of root `of`.
bool ring_list_spent(const Enemy& e, int roots, int children, int of) {
    for (int k = 0; k < roots; ++k) {
        if (!part_spent(e.root_parts[k])) return false;
    }
    if (children > 0) {
        const EnemyPart* parent = part_at(e.root_parts[of]);
        if (parent == nullptr) return false;
        for (int k = 0; k < children; ++k) {
            if (!part_spent(parent->children[k])) return false;
        }
    }
    return true;
}

int bonus_points(int formula, int n) {
    const int f = level_factor(players[0].mult_level);
    const int lives = players[0].lives;
    switch (formula) {
    case BONUS_202: return f * n + 400 * f + 300 * lives + 1000;
    case BONUS_390: return 2 * (f * n + 100 * f + 150 * lives) + 2500;
    case BONUS_430: return (f + lives + 24) * 250 + f * n;
    default: return (f + lives + 10) * 300 + f * n;
    }
}

// The first stage's boss: with others on screen they are disarmed and its last words
// follow; alone it says goodbye by story flag 14.
void end_stage1_boss() {
    if (enemies.size() >= 2) {
        for (Enemy& other : enemies) {
            EnemyPart* first = part_at(other.root_parts[0]);
            if (first == nullptr) continue;
            first->shape = HitShape{};
            first->behaviour = NO_BEHAVIOUR;
        }
        start_talk(134);
    } else if (story_flags.flag[14] != 0) {
        start_talk(133);
    } else {
        start_talk(131);
    }
}

void run_step(int enemy_index, const Step& s) {
    Enemy& e = enemies[enemy_index];
    switch (s.op) {
    case RING:
    case RING_SOUNDED:
        if (ring_list_spent(e, s.a, s.b, s.c)) {
            const Vec2 at{e.x, e.y};
            ring_burst_at(&at);
            if (s.op == RING_SOUNDED) play_se(SE_EXPLOSION);
        }
        break;
    case RING_RAISED:
        if (ring_list_spent(e, s.a, s.b, s.c)) {
            const Vec2 at{e.x, e.y - 130.0f};
            ring_burst(&at, &at);
        }
        break;
    case TALK: start_talk(s.a); break;
    case TALK4: start_talk_stage4(s.a); break;
    case TALK5: start_talk_stage5(s.a); break;
    case TALK_WHILE:
        if (talk.active == 1 && talk.id == s.a && talk.line <= s.b) {
            start_talk(s.c);
            missions_done += 1;
        } else {
            start_talk(s.d);
        }
        break;
    case TALK_ALONE: start_talk(enemies.size() == 1 ? s.a : s.b); break;
    case TALK_150: end_stage1_boss(); break;
    case DEATH:
        e.core_slot = -1;
        e.move_kind = s.a;
        e.age = 0;
        break;
    case BOSS_BONUS: {
        const Vec2 banner{320.0f, 220.0f};
        spawn_effect(EFFECT_BOSS_BONUS_BANNER, &banner, 0.0f, -1);
        const int n = cancel_all_bullets();
        award_bonus(bonus_points(s.a, n));
        break;
    }
    case SOUND9: play_se(SE_EXPLOSION); break;
    case BANNER61: {
        const Vec2 banner{320.0f, 240.0f};
        spawn_effect(EFFECT_MISSION_CLEAR_BANNER, &banner, 0.0f, -1);
        break;
    }
    case STOP: e.speed = 0; break;
    case FREED: free_enemy_parts(enemy_index); break;
    case EVENT_A: event_count_a += 1; break;
    case EVENT_B: event_count_b += 1; break;
    case MISSION: missions_done += 1; break;
    case WRECK_ROOT0:
        if (EnemyPart* root = part_at(e.root_parts[0])) root->behaviour = Wreck::LargeSmoke;
        break;
    case MUSIC_OFF: request_bgm(BGM_SILENCE); break;
    case SECTION_14: stage_section = 14; break;
    case BOSS_ACTIVE: boss_active = 1; break;
    case CANCEL: cancel_all_bullets(); break;
    case END: break;
    }
}

}  // namespace

void on_enemy_destroyed(int enemy_index) {
    if (enemy_index < 0 || enemy_index >= static_cast<int>(enemies.size())) return;
    for (int k = 0; k < PART_SLOTS; ++k) {
        Enemy& e = enemies[enemy_index];
        EnemyPart* root = part_at(e.root_parts[k]);
        if (root == nullptr) break;
        if (root->state != 1) continue;
        const Vec2 pos{e.x, e.y};
        destroy_part_subtree(enemy_index, root, &pos, &e.angle);
    }
    for (const Step& s : death_row(enemies[enemy_index].type).steps) {
        if (s.op == END) break;
        run_step(enemy_index, s);
    }
}

// The timeline of the first stage: its waves, the two large enemies and their
// conversations, two timed missions, three boss entrances, and the stage's end.
#include "enemies/ids/stage1_ids.h"
#include "parts/stage1_constants.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "stages/formations.h"
#include "stages/timeline.h"

namespace {

using stage1::HALF_PI;
using stage1::Move;

constexpr int BOSS_TYPE = 150;

using Rows = StageRows<spawn_formation_stage1>;
constexpr auto spawn = Rows::spawn;
constexpr auto spawn_at = Rows::spawn_at;

// A spawn row whose x is drawn with RandFloat(lo, hi) once the formation exists.
void spawn_random_x(int code, MoveKind move_kind, float speed, float lo, float hi, float y) {
    Enemy* e = spawn(code, move_kind, speed);
    // Leaving before RandFloat means a formation that could not be made uses up no random number.
    if (!e) return;
    const float x = RandFloat(lo, hi);
    set_position(e, x, y);
}

// Formation 1 from the left (kind 101, x 200) or the right (kind 102, x 440).
void fighter_from(bool right, float speed) {
    if (right) {
        spawn_at(1, Move::TurningFighterFromRight, speed, 440.0f, -50.0f);
    } else {
        spawn_at(1, Move::TurningFighterFromLeft, speed, 200.0f, -50.0f);
    }
}

struct EscortRow {
    int code;
    Move move_kind;
    int draw_layer;       // -1: the formation's
    bool collidable;      // false: not collidable
};

// Four escorts at y -30, speed 4, the second of each side 50 frames older.
void four_escorts(const EscortRow& row) {
    // Both pairs lie evenly about x 320: the outer two at 150 and 490 start at age 0, the inner
    // two at 200 and 440 at age 50.
    static constexpr float X[4] = {150.0f, 200.0f, 490.0f, 440.0f};
    static constexpr int AGE[4] = {0, 50, 0, 50};
    for (int k = 0; k < 4; ++k) {
        Enemy* e = spawn(row.code, row.move_kind, 4.0f);
        // A formation that could not be made leaves its own place empty; the others keep their x
        // and age.
        if (!e) continue;
        if (row.draw_layer >= 0) e->draw_layer = row.draw_layer;
        set_position(e, X[k], -30.0f);
        if (!row.collidable) e->collidable = 0;
        e->age = AGE[k];
    }
}

// The boss, not collidable, at (320, -300).
Enemy* spawn_boss(MoveKind move_kind) {
    // On null the callers still go on to section 10, where boss_fight finds no boss and ends the
    // stage once the conversation is over.
    Enemy* e = spawn(102, move_kind, 0.0f);
    if (!e) return nullptr;
    e->collidable = 0;
    set_position(e, 320.0f, -300.0f);
    return e;
}

void boss_music_and_talk(int talk_id) {
    // Leaving the section here also keeps the caller's condition from being met again in the next
    // step.
    change_section(10);
    start_talk(talk_id);
    request_bgm(BGM_STAGE1_BOSS);
    slow_mult_decay = 1;
}

// Section 0: the opening waves and the first large enemy.
void opening_waves() {
    // One fighter every 10 frames from 110 to 390, 29 in all, entering from below at y 520 and
    // heading up.
    if (frame_every(110, 390, 10)) {
        Enemy* e = spawn(11, Move::RisingBankingFighter, 2.0f);
        if (e) {
            const float x = RandFloat(150.0f, 400.0f);
            set_position(e, x, 520.0f);
            set_heading(*e, -HALF_PI);
        }
    }
    if (frame_now() == 300) stage_title_timer = 0;
    if (frame_every(560, 840, 70)) fighter_from(false, 5.0f);
    if (frame_every(910, 1260, 70)) fighter_from(true, 5.0f);
    if (frame_every(1400, 1550, 50)) spawn_random_x(61, Move::AimingFighter, 4.5f, 160.0f, 480.0f, -10.0f);
    if (frame_now() == 1450) spawn_at(51, Move::StoppingFighter, 1.0f, 320.0f, -150.0f);
    // Skips the waiting time once the field is clear. The window opens only after the last spawn
    // at 1550, so no wave is skipped. If enemies remain, the counter reaches 2000 by itself.
    if (frame_now() >= 1601 && frame_now() <= 1999 && field_empty()) timeline_frame = 2000;
    if (frame_every(2030, 2170, 70)) fighter_from(false, 5.0f);
    if (frame_every(2240, 2380, 70)) fighter_from(true, 5.0f);
    if (frame_every(2450, 2590, 70)) fighter_from(false, 5.0f);
    if (frame_every(2660, 2730, 70)) fighter_from(true, 5.0f);
    // This jump must stand before the test for frame 3000. The same step then starts the mission;
    // placed after it, the next step would see 3001 and the mission would not start. The window
    // ends at 2999, so a counter that gets to 3000 by itself starts it once as well.
    if (frame_now() >= 2801 && frame_now() <= 2999 && field_empty()) timeline_frame = 3000;
    if (frame_now() == 3000) start_mission(600, 2000);
    if (frame_every(3040, 3360, 80)) spawn_random_x(61, Move::AimingFighter, 4.5f, 160.0f, 480.0f, -10.0f);
    if (frame_now() == 3010) spawn_at(51, Move::StoppingFighter, 1.2f, 420.0f, -100.0f);
    if (frame_now() == 3110) spawn_at(51, Move::StoppingFighter, 1.2f, 220.0f, -100.0f);
    // The mission is completed only if the field is cleared within this window. Otherwise the
    // counter runs on past 3800 without the call.
    if (frame_now() >= 3401 && frame_now() <= 3799 && field_empty()) {
        complete_mission();
        timeline_frame = 3800;
        return;
    }
    // This frame does not wait for an empty field, so enemies left from the waves carry over into
    // section 1 and must go too before it ends.
    if (frame_now() == 4000) {
        if (Enemy* e = spawn(2, Move::CirclingCraft, 2.0f)) {
            set_position(e, 20.0f, 300.0f);
            set_heading(*e, -HALF_PI);
        }
        start_talk(101);
        change_section(1);
        slow_mult_decay = 1;
        boss_active = 1;
    }
}

// Section 1: the first large enemy.
void first_large_enemy() {
    // boss_active drops at frame 300 or when the field empties, whichever comes first.
    if (frame_now() == 300) boss_active = 0;
    if (field_empty()) {
        change_section(2);
        slow_mult_decay = 0;
        boss_active = 0;
    }
}

// Where the route goes after the second waves and the optional wave.
void route_after_waves() { change_section(story_flags.flag[6] == 1 ? 5 : 8); }

// Section 2: the second waves.
void second_waves() {
    // f serves only the tests before the jump to 1000 below. Later tests must call frame_now()
    // again, because f would still hold the old frame.
    const int f = frame_now();
    if (f == 100 || f == 200) spawn_random_x(61, Move::AimingFighter, 4.5f, 140.0f, 320.0f, -10.0f);
    if (f == 150 || f == 250) spawn_random_x(61, Move::AimingFighter, 4.5f, 320.0f, 500.0f, -10.0f);
    if (f == 150) spawn_at(51, Move::StoppingFighter, 1.1f, 320.0f, -100.0f);
    if (frame_every(400, 475, 25)) spawn_random_x(61, Move::AimingFighter, 4.5f, 360.0f, 500.0f, -10.0f);
    if (frame_every(600, 675, 25)) spawn_random_x(61, Move::AimingFighter, 4.5f, 140.0f, 280.0f, -10.0f);
    // As in the opening, the jump stands before the test for its target frame, so the gunship
    // appears in this same step.
    if (frame_now() >= 701 && frame_now() <= 999 && field_empty()) timeline_frame = 1000;
    if (frame_now() == 1000) spawn_at(71, Move::AimingGunship, 5.0f, 320.0f, -100.0f);
    if (frame_every(1200, 1280, 40)) spawn_random_x(61, Move::AimingFighter, 4.0f, 360.0f, 500.0f, -10.0f);
    if (frame_every(1400, 1480, 40)) spawn_random_x(61, Move::AimingFighter, 4.0f, 140.0f, 280.0f, -10.0f);
    if (frame_now() > 1500 && field_empty()) {
        // A count of 6 or more earns the optional wave in section 3. With 5 or less, flag 9 is set
        // and the route is chosen at once.
        if (event_count_a > 5) {
            change_section(3);
        } else {
            story_flags.flag[9] = 1;
            route_after_waves();
        }
    }
}

// Section 3: the optional wave of banking fighters.
void optional_wave() {
    // 29 fighters, one every 10 frames, enter from above heading down. The second group below has
    // as many, turns the other way and has its x range moved to the left.
    if (frame_every(110, 390, 10)) {
        if (Enemy* e = spawn(12, Move::BankingFighterClockwise, 2.0f)) {
            const float x = RandFloat(240.0f, 480.0f);
            set_position(e, x, -40.0f);
            set_heading(*e, HALF_PI);
        }
    }
    if (frame_every(510, 790, 10)) {
        if (Enemy* e = spawn(12, Move::BankingFighterCounterclockwise, 2.0f)) {
            const float x = RandFloat(120.0f, 400.0f);
            set_position(e, x, -40.0f);
            set_heading(*e, HALF_PI);
        }
    }
    // Waits for a running conversation to end before starting 105. Flag 10 blocks this start, and
    // long_route reads the same flag to choose section 6.
    if (!flag(10) && event_count_a >= 30 && !talk.active) start_talk(105);
    if (frame_now() > 800 && field_empty()) route_after_waves();
}

// Section 5: a short wave, then the damaged boss.
void short_wave() {
    // The sides alternate, starting from the right: 70 / 70 is 1 and odd, 140 / 70 is 2 and even,
    // up to 630, which is 9 and right again.
    if (frame_every(70, 630, 70)) fighter_from((frame_now() / 70) % 2 == 1, 5.0f);
    if (frame_every(420, 780, 60)) spawn_random_x(61, Move::AimingFighter, 4.5f, 140.0f, 500.0f, -10.0f);
    if (frame_now() == 450) spawn_at(51, Move::StoppingFighter, 1.1f, 320.0f, -100.0f);
    if (frame_now() > 800 && field_empty()) {
        if (Enemy* boss = spawn_boss(Move::BossSecondForm)) {
            // Root parts 1 to 4 are put into the smoking state as the boss is made, so it enters
            // already damaged. Part 0 is left alone, and a part that part_at does not find is
            // skipped.
            for (int s = 1; s <= 4; ++s) {
                if (EnemyPart* p = part_at(boss->root_parts[s])) {
                    p->state = -1;
                    p->behaviour = Wreck::SmallSmoke;
                }
            }
        }
        // Outside the test for the boss, so the section moves on even when the formation could not
        // be made.
        boss_music_and_talk(111);
        boss_active = 1;
    }
}

// Section 6: the escort gunship with its own conversation.
void escort_wave() {
    // The conversation and flag 11 do not depend on the gunship having been made. boss_active was
    // already set by long_route when it chose this section.
    if (frame_now() == 10) {
        if (Enemy* e = spawn(52, Move::HoveringGunship, 1.0f)) {
            set_position(e, 320.0f, -150.0f);
            e->collidable = 0;
        }
        start_talk(106);
        story_flags.flag[11] = 1;
        slow_mult_decay = 1;
    }
    if (frame_now() == 300) {
        boss_active = 0;
        // The field was empty when this section began, so a single enemy here means the gunship is
        // still alone on it. If it is already gone, no escorts come and the boss enters in the
        // next step.
        if (enemies.size() == 1) four_escorts({62, Move::WaitingEscort, -1, true});
    }
    // Waits for the gunship and its escorts alike, since the whole field must be empty.
    if (frame_now() > 300 && field_empty()) {
        spawn_boss(Move::BossFirstForm);
        boss_music_and_talk(112);
        boss_active = 1;
    }
}

// Section 8: the long route with the second mission.
void long_route() {
    // Eleven fighters from alternating sides, the first from the right because 50 / 50 is odd.
    if (frame_every(50, 550, 50)) fighter_from((frame_now() / 50) % 2 == 1, 2.0f);
    if (frame_every(400, 550, 50)) spawn_random_x(61, Move::AimingFighter, 4.0f, 160.0f, 480.0f, -10.0f);
    if (frame_now() == 550) spawn_at(71, Move::AimingGunship, 6.0f, 320.0f, -250.0f);
    if (frame_now() == 700) {
        spawn_at(51, Move::StoppingFighter, 1.0f, 200.0f, -150.0f);
        spawn_at(51, Move::StoppingFighter, 1.0f, 440.0f, -150.0f);
    }
    // The window opens one frame after the pair placed at 700, and the jump comes before the test
    // for 1500, so the mission and both gunships start in this same step.
    if (frame_now() >= 701 && frame_now() <= 1499 && field_empty()) timeline_frame = 1500;
    if (frame_now() == 1500) {
        start_mission(500, 2500);
        spawn_at(71, Move::AimingGunship, 6.0f, 220.0f, -250.0f);
        spawn_at(71, Move::AimingGunship, 6.0f, 420.0f, -250.0f);
    }
    if (frame_every(1600, 1750, 50)) spawn_random_x(61, Move::AimingFighter, 4.0f, 160.0f, 480.0f, -10.0f);
    // Clearing the field in time completes the mission and brings frame 2000 at once, so the
    // fighter below is placed in this step. After 1999 the mission is no longer completed here.
    if (frame_now() >= 1801 && frame_now() <= 1999 && field_empty()) {
        complete_mission();
        timeline_frame = 2000;
    }
    if (frame_now() == 2000) spawn_at(51, Move::StoppingFighter, 1.1f, 450.0f, -100.0f);
    if (frame_now() == 2100) spawn_at(51, Move::StoppingFighter, 1.1f, 320.0f, -100.0f);
    if (frame_now() == 2200) spawn_at(51, Move::StoppingFighter, 1.1f, 190.0f, -100.0f);
    if (frame_now() > 2100 && field_empty()) {
        // Flag 10 alone is enough for section 6; flag 5 also needs at least two missions done.
        // Three missions with neither flag lead straight to the boss.
        if ((missions_done >= 2 && flag(5)) || flag(10)) {
            change_section(6);
            slow_mult_decay = 1;
            boss_active = 1;
        } else {
            // The boss is made before its escorts because boss_fight looks for it in the first
            // element of enemies.
            spawn_boss(Move::BossFirstForm);
            four_escorts({62, Move::WaitingEscort, -1, false});
            boss_music_and_talk(110);
        }
    }
}

// Section 10: the boss, its reinforcements, and the end once it is gone.
void boss_fight() {
    const Enemy* boss = first_enemy();
    // The exact age makes this a single event: the reinforcements come in the step that finds the
    // boss at age 299, not in every step after it.
    if (boss && boss->move_kind == Move::BossThirdForm && boss->age == 299) {
        four_escorts({63, Move::WaitingEscort, 1, true});
        start_talk(124);
    }
    // Read anew, because four_escorts may just have added to enemies and the earlier pointer is
    // not relied on after that.
    boss = first_enemy();
    if (boss && boss->move_kind == Move::BossSinking && boss->age == 100 && !flag(17) && flag(21)) {
        four_escorts({64, Move::WaitingEscortUnarmed, 1, false});
        start_talk(124);
    }
    boss = first_enemy();
    // Only the first enemy is checked, so escorts that outlive the boss do not hold up the end,
    // while a running conversation does. begin_stage_end changes the section, so this happens
    // once.
    if (!talk.active && (!boss || boss->type != BOSS_TYPE)) begin_stage_end();
}

// After every step: the background's phases follow the sections and the scroll's wraps.
void advance_background_phase() {
    // Phases only move forward, at most one per step. Phase 0 becomes 1 at once in sections 0 to
    // 3, and each later change waits for scroll_y to reach a multiple of 480. Phase 2 becomes 3
    // only in sections 1 to 3, so it can last through several wraps while section 0 is still
    // running.
    const bool wrapped = scroll_y % 480 == 0;
    if (stage_section >= 0 && stage_section <= 3 && background_phase == 0) {
        background_phase = 1;
        // Without this return, a step that falls on a wrap would go from phase 0 straight to 2.
        return;
    }
    if (stage_section >= 1 && stage_section <= 3 && background_phase == 2) {
        if (wrapped) background_phase = 3;
        // Returning here keeps a new phase 3 from becoming 4 on the same wrap.
        return;
    }
    if (wrapped) {
        if (background_phase == 1) {
            background_phase = 2;
        } else if (background_phase == 3) {
            background_phase = 4;
        }
    }
}

}  // namespace

void run_timeline_stage1() {
    switch (stage_section) {
    case 0: opening_waves(); break;
    case 1: first_large_enemy(); break;
    case 2: second_waves(); break;
    case 3: optional_wave(); break;
    case 5: short_wave(); break;
    case 6: escort_wave(); break;
    case 8: long_route(); break;
    case 10: boss_fight(); break;
    case SECTION_LEAVING: leave_when_covered(); break;
    // Section numbers without a case place nothing, but their frames still count and the
    // background still advances.
    default: break;
    }
    // Runs after the section's step, so a section change made in this step already counts for the
    // background.
    advance_background_phase();
}

// The timeline of the second stage: its waves, the crossing ships and their conversations,
// two timed missions, the mid-boss on one route, the boss with its escorts, and the end.
// Every random position is drawn from the stage's Mersenne Twister.
#include "enemies/ids/stage2_ids.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/formations.h"
#include "stages/timeline.h"

namespace {

using stage2::Move;

// Plays the stage as a chain of sections: each step runs one function, picked by stage_section,
// which compares the current frame with fixed rows and spawns what is due. Several sections set
// timeline_frame forward when a wave is cleared early, so quick play shortens the waits. Some rows
// read the frame afresh and others use a copy taken at the top, which decides whether a jump takes
// effect in the same step. The background phase is moved on last, after the section's function may
// have changed stage_section.
constexpr float DOWN = PI_F / 2;                // +pi/2
constexpr float UP = -PI_F / 2;                 // -pi/2
constexpr float DOWN_RIGHT = PI_F / 4;          // pi/4
constexpr float DOWN_LEFT = 3 * PI_F / 4;       // 3pi/4
constexpr float UP_LEFT = -2 * PI_F / 3;        // -2pi/3
constexpr float UP_RIGHT = -PI_F / 3;           // -pi/3
// The two spiral headings mirror each other about the vertical: they add up to -pi, so their sines
// agree and their cosines have opposite signs. Change them together.
constexpr float SPIRAL_LEFT = -2.3415928f;
constexpr float SPIRAL_RIGHT = -0.8f;

constexpr int WRAP = 960;

using Rows = StageRows<spawn_formation_stage2>;
constexpr auto spawn = Rows::spawn;
constexpr auto spawn_at = Rows::spawn_at;
constexpr auto spawn_headed = Rows::spawn_headed;

// A gunship from the top at x = base + sign x M(range).
void gunship(int code, MoveKind move_kind, int base, int sign, int range) {
    Enemy* e = spawn(code, move_kind, 4.0f);
    if (!e) return;
    // Drawn after the null check, so a spawn that returns nothing takes no number from the
    // twister. With base 500, sign -1 and a draw of 30 the ship enters at x = 470.
    const int32_t m = mt_draw(range);
    set_position(e, static_cast<float>(base + sign * m), -10.0f);
}

// A crossing ship from the right edge at y = 120 + M(200).
Enemy* crossing_ship(int code, float speed) {
    Enemy* e = spawn(code, Move::CrossingShip, speed);
    if (!e) return nullptr;
    const int32_t m = mt_draw(200);
    set_position(e, 640.0f, static_cast<float>(120 + m));
    return e;
}

void fighter_left() { spawn_headed(5, Move::CurvingFlierRight, 3.0f, -5.0f, 300.0f, UP); }
void fighter_right() { spawn_headed(5, Move::CurvingFlierLeft, 3.0f, 690.0f, 300.0f, UP); }
void three_gun_ship(float x) { spawn_at(15, Move::ThreeGunShip, 6.0f, x, -150.0f); }

// Section 0: the opening waves.
void opening_waves() {
    // A copy: a jump further down does not alter f, so rows after it would still compare the old
    // frame.
    const int f = frame_now();
    if (f == 100) stage_title_timer = 0;
    if (frame_every(150, 350, 50)) fighter_left();
    if (frame_every(550, 850, 50)) fighter_right();
    if (frame_every(1000, 1150, 50)) gunship(11, Move::BrakingGunship, 500, -1, 180);
    if (frame_every(1200, 1350, 50)) gunship(11, Move::BrakingGunship, 140, 1, 180);
    // Opens after the last gunship row at 1350. If the field is still busy at 1799 nothing jumps,
    // and the frames run on to the next wave at 3150.
    if (frame_within(1401, 1799) && field_empty()) {
        timeline_frame = 3000;
        return;
    }
    if (frame_every(3150, 3350, 50)) spawn_headed(5, Move::CurvingFlierRight, 3.0f, 620.0f, 150.0f, DOWN_LEFT);
    if (frame_every(3400, 3550, 50)) gunship(11, Move::BrakingGunship, 500, -1, 220);
    if (frame_every(3650, 3850, 50)) spawn_headed(5, Move::CurvingFlierLeft, 3.0f, 20.0f, 150.0f, DOWN_RIGHT);
    if (frame_every(3900, 4050, 50)) gunship(11, Move::BrakingGunship, 110, 1, 220);
    if (frame_every(4100, 4490, 10)) {
        if (Enemy* e = spawn(8, f % 20 == 0 ? Move::SwayingDiverLeft : Move::SwayingDiverRight, 1.0f)) {
            const int32_t m = mt_draw(240);
            set_position(e, static_cast<float>(200 + m), -40.0f);
            set_heading(*e, DOWN);
        }
    }
    if (f > 4400 && field_empty()) {
        change_section(1);
        start_talk(202);
    }
}

// Section 1: the crossing ships.
void crossing_ships() {
    const int f = frame_now();
    // 900 is itself a multiple of 150, so it is left out here and formation 22 has that slot to
    // itself.
    if (frame_every(150, 1350, 150) && f != 900) crossing_ship(21, 1.0f);
    if (f == 900) spawn_at(22, Move::CrossingShip, 1.5f, 640.0f, 100.0f);
    if (f > 1500 && field_empty()) change_section(2);
}

// Section 2: gunships, then the first mission, then the route to the mid-boss or past it.
void first_mission() {
    const int f = frame_now();
    if (frame_every(50, 150, 50)) gunship(12, Move::BrakingGunship, 500, -1, 180);
    if (frame_every(200, 350, 50)) gunship(12, Move::BrakingGunship, 140, 1, 180);
    if (frame_every(400, 550, 50)) gunship(11, Move::BrakingGunship, 230, 1, 180);
    // No return here: the rows below call frame_now() again, so the mission starts in this same
    // step. With a field that stays busy, frame 1000 arrives by itself and starts it too.
    if (frame_within(601, 999) && field_empty()) timeline_frame = 1000;
    if (frame_now() == 1000) start_mission(1200, 2000);
    if (frame_every(1050, 1450, 50)) fighter_left();
    if (frame_within(1025, 1475) && frame_now() % 50 == 25) fighter_right();
    if (frame_now() == 1600) three_gun_ship(430.0f);
    if (frame_now() == 1700) three_gun_ship(210.0f);
    // Opens once the second three-gun ship of 1700 is out. An empty field by 2999 completes the
    // mission; after that the section goes on without this call.
    if (frame_within(1701, 2999) && field_empty()) {
        complete_mission();
        timeline_frame = 3000;
        return;
    }
    if (f > 3000 && field_empty()) {
        timeline_frame = 0;
        // Either flag brings formation 6, spawned here and not in section 4, whose function waits
        // for the field to clear and then resets slow_mult_decay. stage_section is assigned
        // directly, so the frame is zeroed by hand above.
        if (flag(5) || flag(7)) {
            stage_section = 4;
            spawn_headed(6, Move::RoamingEntry, 9.0f, 320.0f, -200.0f, DOWN);
            start_talk(210);
            slow_mult_decay = 1;
        } else {
            stage_section = 5;
        }
    }
}

// Section 4: the mid-boss.
void mid_boss() {
    if (frame_now() > 100 && field_empty()) {
        slow_mult_decay = 0;
        change_section(5);
    }
}

// Section 5: gunships, a swarm from below and the three-gun ships.
void swarm_waves() {
    if (frame_every(100, 250, 50)) gunship(11, Move::DriftingGunshipLeft, 550, -1, 180);
    if (frame_every(400, 550, 50)) gunship(12, Move::DriftingGunshipRight, 90, 1, 180);
    // Tested on a single frame: if a conversation is still running at 300, this one is dropped,
    // not postponed. One death gives 215 whatever the flags say.
    if (frame_now() == 300 && !talk.active) {
        start_talk(deaths == 0 && (flag(35) || flag(37)) ? 214 : 215);
    }
    if (frame_within(601, 999) && field_empty()) timeline_frame = 1000;
    if (frame_every(1000, 1195, 5)) {
        // Splits the swarm into two crossing streams. Frames 1000 and 1010 start at 400 - m and
        // head up left, 1005 and 1015 at 240 + m and head up right; a draw of 100 gives x = 300 or
        // x = 340.
        const bool tens = frame_now() % 10 == 0;
        if (Enemy* e = spawn(9, tens ? Move::RisingFlierRight : Move::RisingFlierLeft, 12.0f)) {
            const int32_t m = mt_draw(300);
            set_position(e, static_cast<float>(tens ? 400 - m : 240 + m), 520.0f);
            set_heading(*e, tens ? UP_LEFT : UP_RIGHT);
        }
    }
    if (frame_now() == 1400) three_gun_ship(430.0f);
    if (frame_every(1500, 1650, 50)) gunship(12, Move::DriftingGunshipRight, 90, 1, 180);
    if (frame_now() == 1800) three_gun_ship(210.0f);
    if (frame_every(1900, 2050, 50)) gunship(11, Move::DriftingGunshipLeft, 550, -1, 180);
    if (frame_now() > 2100 && field_empty()) change_section(6);
}

// Section 6: crossing ships of type 203 with their conversations, unless already met.
void counted_crossers() {
    // Either skips the section or jumps to 2500, and since frame_every below sees the new frame,
    // the first ship is due in the same step.
    if (frame_now() == 1) {
        if (flag(25)) {
            change_section(7);
            return;
        }
        timeline_frame = 2500;
        start_talk(206);
    }
    if (frame_every(2500, 3000, 100)) {
        if (Enemy* e = crossing_ship(21, 1.5f)) e->type = 203;
    }
    if (frame_now() > 3000 && field_empty()) {
        // The count must be exactly 6 for 207. Flag 25 is read again because it may have been set
        // since frame 1; with another count, no closing conversation starts then.
        if (event_count_b == 6) {
            start_talk(207);
        } else if (!flag(25)) {
            start_talk(208);
        }
        change_section(7);
    }
}

// Section 7: waves with the second mission.
void second_mission() {
    const int f = frame_now();
    if (f == 100) start_mission(2100, 3000);
    if (frame_every(120, 280, 40)) fighter_left();
    if (frame_every(320, 480, 40)) fighter_right();
    if (frame_every(520, 680, 40)) fighter_left();
    if (frame_every(720, 880, 40)) fighter_right();
    // Integer division picks the formation: 1000 gives 10, even, so 12; 1120 gives 11, odd, so 11.
    // The left-drifting row below uses the opposite choice: 1060 gives 11, while 1180 and 1300
    // give 12.
    if (f == 1000 || f == 1120 || f == 1240 || f == 1360)
        gunship((f / 100) % 2 == 0 ? 12 : 11, Move::DriftingGunshipRight, 90, 1, 180);
    if (f == 1060 || f == 1180 || f == 1300)
        gunship((f / 100) % 2 == 0 ? 11 : 12, Move::DriftingGunshipLeft, 550, -1, 180);
    if (f == 1600) {
        three_gun_ship(210.0f);
        three_gun_ship(430.0f);
    }
    if (frame_within(1601, 2999) && field_empty()) {
        complete_mission();
        timeline_frame = 3000;
        return;
    }
    if (f > 3000 && field_empty()) change_section(8);
}

// A fighter of formation 2 spiralling down far away, not collidable.
void far_spiral(MoveKind move_kind, float x, float heading) {
    Enemy* e = spawn(2, move_kind, 3.0f);
    if (!e) return;
    e->collidable = 0;
    e->scale = 0.5f;
    set_position(e, x, 200.0f);
    set_heading(*e, heading);
}

// Section 8: far fighters and climbing fighters before the boss.
void before_the_boss() {
    const int f = frame_now();
    // boss_active is on from frame 10 to 300 with no boss on the field; boss_entrance() sets it
    // again for the fight.
    if (f == 10) {
        boss_active = 1;
        play_se(SE_WIND);
    }
    if (f == 300) boss_active = 0;
    if (frame_every(100, 190, 10)) far_spiral(Move::SpiralFlierLeft, 550.0f, SPIRAL_LEFT);
    if (frame_every(400, 490, 10)) far_spiral(Move::SpiralFlierRight, 90.0f, SPIRAL_RIGHT);
    if (frame_every(300, 750, 50)) spawn_headed(1, Move::BrakingFlierLeft, 10.0f, 520.0f, 520.0f, UP);
    if (f == 400) start_talk(221);
    if (frame_every(500, 1050, 50)) spawn_headed(1, Move::BrakingFlierRight, 10.0f, 120.0f, 520.0f, UP);
    if (f > 1200 && field_empty()) change_section(9);
}

// Section 9: the boss arrives once the field is clear.
void boss_entrance() {
    // Until both conditions hold, each step leaves here. The rest runs once, because stage_section
    // becomes 10 and the next step goes to boss_fight().
    if (!(frame_now() > 50 && field_empty())) return;
    timeline_frame = 0;
    if (Enemy* e = spawn(102, Move::BossRise, 0.0f)) {
        e->scale = 0.5f;
        set_position(e, 320.0f, 630.0f);
        set_heading(*e, UP);
        e->collidable = 0;
    }
    stage_section = 10;
    start_talk(220);
    request_bgm(BGM_STAGE2_BOSS);
    boss_active = 1;
    slow_mult_decay = 1;
    play_se(SE_WINGS);
}

// An escort of the boss from the left (x = -M(100)) or the right (640 + M(100)).
void escort(bool from_right) {
    Enemy* e = spawn(1, Move::Escort, 7.5f);
    if (!e) return;
    // x is drawn before y in separate statements. Swapping them would change which number each
    // coordinate gets.
    const int32_t mx = mt_draw(100);
    const float x = from_right ? static_cast<float>(640 + mx) : static_cast<float>(-mx);
    const int32_t my = mt_draw(150);
    set_position(e, x, static_cast<float>(200 + my));
    e->direction = from_right ? -PI_F : 0.0f;
    e->angle = DOWN;
}

// Section 10: the boss; escorts while it hovers; the end once everything is gone.
void boss_fight() {
    // Takes the first enemy for the boss, so the boss has to stay ahead of its escorts in the
    // list.
    const Enemy* boss = first_enemy();
    const bool hovering = boss && boss->move_kind == Move::BossHover && boss->age >= 1100 && boss->age <= 1600;
    // The boss's age opens the window, but the timeline frame sets the beat: left at remainder 0,
    // right at 40, so the sides alternate every 40 frames.
    if (hovering && frame_now() % 80 == 0) {
        escort(false);
    } else if (hovering && frame_now() % 80 == 40) {
        escort(true);
    }
    if (field_empty() && !talk.active) begin_stage_end();
}

// After every step: the background's phases follow the sections and the scroll's wraps.
void advance_background_phase() {
    // An exact test: a scroll step that passes a multiple of 960 without landing on it does not
    // count as a wrap.
    const bool wrapped = scroll_y % WRAP == 0;
    // The return keeps one wrap from counting twice; without it the chain below would push the new
    // phase 1 straight to 2.
    if (stage_section >= 4 && stage_section <= 6 && background_phase == 0 && wrapped) {
        background_phase = 1;
        return;
    }
    // Phase 3 has no step in the chain below, so the background rests there until section 7, 8 or
    // 9 is running and a wrap comes.
    if (stage_section >= 7 && stage_section <= 9 && background_phase == 3) {
        if (wrapped) background_phase = 4;
        return;
    }
    // Stands ahead of the wrap test, so from phase 4 on it is tried at every step that gets this
    // far, until flag 40 is set.
    if (background_phase >= 4 && !talk.active && !flag(40)) start_talk(201);
    if (!wrapped) return;
    if (background_phase == 1) {
        background_phase = 2;
        play_se(SE_WIND);
    } else if (background_phase == 2) {
        background_phase = 3;
    } else if (background_phase == 4) {
        background_phase = 5;
    }
}

}  // namespace

// A section number without a case, such as 3, spawns nothing, but the background still moves on.
void run_timeline_stage2() {
    switch (stage_section) {
    case 0: opening_waves(); break;
    case 1: crossing_ships(); break;
    case 2: first_mission(); break;
    case 4: mid_boss(); break;
    case 5: swarm_waves(); break;
    case 6: counted_crossers(); break;
    case 7: second_mission(); break;
    case 8: before_the_boss(); break;
    case 9: boss_entrance(); break;
    case 10: boss_fight(); break;
    case SECTION_LEAVING: leave_when_covered(); break;
    default: break;
    }
    advance_background_phase();
}

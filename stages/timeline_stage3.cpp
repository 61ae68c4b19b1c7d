// The timeline of the third stage: two routes of sections (15-17-19-21-23-25-29 and
// 16-18-20-22-24-26-28-30) with the detours 31, 32 and 33, six timed missions, the
// mid-stage boss, the closing boss and the two stage bosses, and the stage's end.
#include <initializer_list>

#include "enemies/fire/fx.h"
#include "enemies/ids/stage3_ids.h"
#include "parts/stage3_constants.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/formations.h"
#include "stages/timeline.h"

namespace {

using stage3::HALF_PI;
using stage3::Move;
using stage3::PI;

// Runs the stage as two parallel chains of sections, one function per step, whose rows compare
// timeline_frame with fixed frames. The two openings can hand over to each other; after that a
// route keeps to its own chain, and its detours lead back into it. A cleared wave moves
// timeline_frame forward, and a jump without a return lets the rows below start in the same step.
// Some sections also wait for the background phase, which is stepped last, so they see a new phase
// one step later.
constexpr int TRANSPORT_TYPE = 381;

// Reads timeline_frame live, not a copy, so the result can change between two rows of one step
// when a row in between has jumped.
bool at(int f) { return timeline_frame == f; }
bool after(int f) { return timeline_frame > f; }

// The wave without the listed kinds: the enemies whose move_kind is none of them.
bool wave_gone(std::initializer_list<Move> kept) {
    // An empty field also counts as gone, since the loop then finds nothing to object to. With
    // LanderWreck kept, two wrecks give true, while one wreck and one fighter give false.
    for (const Enemy& e : enemies) {
        bool listed = false;
        for (Move k : kept) listed = listed || e.move_kind == k;
        if (!listed) return false;
    }
    return true;
}

using Rows = StageRows<spawn_formation_stage3>;
constexpr auto spawn = Rows::spawn;
constexpr auto spawn_headed = Rows::spawn_headed;

// Formation 1 straight down the field from a random x: base + sign x M(range), y -50.
void fighter_down(Move move_kind, float speed, int base, int sign, int range) {
    Enemy* e = spawn(1, move_kind, speed);
    if (!e) return;
    // Sign -1 mirrors a wave: base 100 with sign 1 and base 540 with sign -1 lie evenly about x =
    // 320, so a draw of 50 gives 150 and 490.
    const float x = static_cast<float>(base + sign * mt_draw(range));
    set_position(e, x, -50.0f);
    set_heading(*e, HALF_PI);
}

// Formation 1 from a side at a random height; facing down, heading into the field.
void fighter_from_side(float speed, float x, int y_base, bool right) {
    Enemy* e = spawn(1, Move::AttackCraftFromSide, speed);
    if (!e) return;
    e->x = x;
    e->y = static_cast<float>(y_base + mt_draw(150));
    // Travel and facing are set apart: direction -PI points left and 0 points right, while angle
    // keeps the craft turned down the field.
    e->direction = right ? -PI : 0.0f;
    e->angle = HALF_PI;
}

// The same with x drawn before y: x = -M(100) from the left, 640 + M(100) from the right.
void fighter_from_far_side(bool right) {
    Enemy* e = spawn(1, Move::AttackCraftFromSide, 7.5f);
    if (!e) return;
    e->x = right ? static_cast<float>(640 + mt_draw(100)) : static_cast<float>(-mt_draw(100));
    e->y = static_cast<float>(200 + mt_draw(150));
    e->direction = right ? -PI : 0.0f;
    e->angle = HALF_PI;
}

// A landing craft (formation 2): drawn large, not collidable until it has landed.
void lander(Move move_kind, float x, float y) {
    Enemy* e = spawn_headed(2, move_kind, 7.0f, x, y, HALF_PI);
    if (!e) return;
    e->scale = 1.5f;
    e->collidable = 0;
}

// Formation 3 swooping in from a side: x = M(100) + x0, then y = M(50) + y0.
void swooper(Move move_kind, int x0, int y0) {
    Enemy* e = spawn(3, move_kind, 8.0f);
    if (!e) return;
    // Two statements fix the order of the draws. Inside a single call's arguments C++ would leave
    // that order open, and x and y could trade numbers.
    const float x = static_cast<float>(mt_draw(100) + x0);
    const float y = static_cast<float>(mt_draw(50) + y0);
    set_position(e, x, y);
    set_heading(*e, HALF_PI);
}

// Enters from above yet gets the heading -HALF_PI, which points up, unlike the other spawns at the
// top edge.
void transport(Move move_kind, float x) { spawn_headed(5, move_kind, 8.0f, x, -50.0f, -HALF_PI); }

void turret(int code, float x) { spawn_headed(code, Move::Turret, 0.0f, x, -100.0f, HALF_PI); }

// Takes null, so the result of a spawn can be passed straight in without a check.
void make_not_collidable(Enemy* e) {
    if (e) e->collidable = 0;
}

// ---- the first route ----

void opening_first_route() {
    if (at(50)) transport(Move::TransportLeavesRight, 380.0f);
    // The route is chosen here by the first player's position. Beyond x = 420 the transport is
    // turned to the other side and section 16 takes over with the frame left as it is, so that
    // opening carries on after its own rows at 50 and 150 and does not spawn a second transport or
    // repeat the conversation.
    if (at(150)) {
        start_talk(302);
        if (players[0].x > 420.0f) {
            if (Enemy* e = first_enemy()) e->move_kind = Move::TransportLeavesLeft;
            stage_section = 16;
        }
    }
    if (at(400)) {
        stage_title_timer = 0;
        return;
    }
    // Measured from 560 because the right-hand row runs from 520, which is no multiple of 80. Left
    // comes at 560, 640, 720 and right at 520, 600, 680, so a fighter is due every 40 frames from
    // alternating sides.
    if (frame_within(560, 880) && (frame_now() - 560) % 80 == 0) fighter_from_side(7.0f, -10.0f, 100, false);
    if (frame_within(520, 840) && (frame_now() - 520) % 80 == 0) fighter_from_side(7.0f, 650.0f, 100, true);
    if (at(700)) lander(Move::Lander, 320.0f, -50.0f);
    // A wreck does not hold up the jump, but the section's end below asks for a field with nothing
    // left, wrecks included.
    if (frame_within(901, 1499) && wave_gone({Move::LanderWreck})) {
        timeline_frame = 1500;
        return;
    }
    if (after(1500) && field_empty()) {
        change_section(17);
        story_flags.flag[49] = 1;
    }
}

void missions_first_route() {
    if (at(100)) {
        start_mission(500, 2500);
        spawn_headed(23, Move::ClimbFromAbove, 5.0f, 220.0f, -100.0f, HALF_PI);
        start_talk_stage3(301);
    }
    if (at(200)) spawn_headed(23, Move::ClimbFromAbove, 5.0f, 420.0f, -100.0f, HALF_PI);
    // Opens one frame after the second climber is due, so clearing the first one early cannot
    // complete the mission. Past 999 the timeline goes on without completing it.
    if (frame_within(201, 999) && wave_gone({Move::ClimberWreck})) {
        complete_mission();
        timeline_frame = 1000;
        start_talk_stage3(320);
    }
    // This row and the next share frame 1400, where a fighter comes down on both sides at once.
    if (frame_every(1100, 1400, 50)) fighter_down(Move::AttackCraft, 7.0f, 100, 1, 200);
    if (frame_every(1400, 1700, 50)) fighter_down(Move::AttackCraft, 7.0f, 540, -1, 200);
    if (frame_within(1701, 1999) && field_empty()) timeline_frame = 2000;
    if (at(2000)) spawn_headed(23, Move::ClimbFromBelow, 6.0f, 420.0f, 580.0f, HALF_PI);
    if (at(2100)) spawn_headed(23, Move::ClimbFromBelow, 6.0f, 220.0f, 580.0f, HALF_PI);
    if (frame_within(2101, 4999) && field_empty()) timeline_frame = 5000;
    if (frame_every(5000, 5400, 50)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (at(5400)) {
        lander(Move::Lander, 440.0f, -50.0f);
        lander(Move::Lander, 200.0f, -50.0f);
    }
    if (frame_within(5401, 5999) && wave_gone({Move::LanderWreck})) {
        // With flag 6 set the section is left for detour 32, which leads on to section 19, so the
        // second mission at 6100 is not played. A field that is not cleared by 5999 misses this
        // test and gets the mission instead.
        if (story_flags.flag[6] == 1) {
            change_section(32);
            return;
        }
        // No return: the row below matches at once and starts the mission in this step.
        timeline_frame = 6100;
    }
    if (at(6100)) {
        start_mission(500, 2500);
        spawn_headed(22, Move::ClimbFromAbove, 5.0f, 220.0f, -100.0f, HALF_PI);
        start_talk_stage3(323);
    }
    if (at(6200)) spawn_headed(22, Move::ClimbFromAbove, 5.0f, 420.0f, -100.0f, HALF_PI);
    if (frame_within(6201, 6999) && wave_gone({Move::ClimberWreck})) {
        complete_mission();
        start_talk_stage3(321);
        timeline_frame = 7000;
        return;
    }
    if (after(7050) && field_empty()) change_section(19);
}

// ---- the second route ----

void opening_second_route() {
    if (at(50)) transport(Move::TransportLeavesLeft, 380.0f);
    if (at(150)) {
        start_talk(302);
        // The counterpart of the test in section 15, here on the height: y below 200 turns the
        // transport round and passes control to section 15 at the same frame.
        if (players[0].y < 200.0f) {
            if (Enemy* e = first_enemy()) e->move_kind = Move::TransportLeavesRight;
            stage_section = 15;
        }
        return;
    }
    if (at(400)) {
        stage_title_timer = 0;
        return;
    }
    if (frame_every(520, 880, 40)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (after(1000) && field_empty()) change_section(18);
}

void fighter_from_left() { fighter_from_side(7.0f, -10.0f, 100, false); }
void fighter_from_right() { fighter_from_side(7.0f, 650.0f, 100, true); }

void mission_second_route() {
    if (frame_every(50, 400, 50)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (at(100)) spawn_headed(31, Move::CrawlDown, 0.0f, 320.0f, -100.0f, HALF_PI);
    if (at(200)) start_talk(303);
    // Also jumps over whatever is still due before 2000, and the lander row below then fires in
    // the same step.
    if (frame_within(101, 1999) && wave_gone({Move::CrawlerWreck})) timeline_frame = 2000;
    if (at(2000)) lander(Move::Lander, 420.0f, -8.0f);
    if (at(2100)) lander(Move::Lander, 220.0f, -8.0f);
    if (frame_every(2200, 2480, 40)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (frame_within(2501, 3999) && field_empty()) {
        // Flag 6 leads through detour 31 to section 20 and so past the mission at 4000. Otherwise
        // the frame is set to 4000 and the mission begins in this step.
        if (story_flags.flag[6] == 1) {
            change_section(31);
            return;
        }
        timeline_frame = 4000;
    }
    if (at(4000)) {
        start_mission(1600, 3000);
        spawn_headed(32, Move::CrawlDown, 0.0f, 320.0f, -100.0f, HALF_PI);
    }
    if (frame_every(4100, 4300, 50)) fighter_from_left();
    if (frame_every(4500, 4700, 50)) fighter_from_right();
    if (frame_every(4900, 5100, 50)) fighter_from_left();
    if (frame_every(5100, 5300, 50)) fighter_from_right();
    // Fighters are not in the kept list, so they must be gone too, not just the crawler. After
    // 5599 the mission is no longer completed here.
    if (frame_within(5301, 5599) && wave_gone({Move::CrawlerWreck})) {
        complete_mission();
        timeline_frame = 6000;
        return;
    }
    if (after(6000) && field_empty()) change_section(20);
}

// Sections 19 and 20.
void pause_section(int next) {
    // A breathing space of at least 100 frames; 19 goes on to 21 and 20 to 22.
    if (after(100) && field_empty()) change_section(next);
}

// Sections 21 and 22: the formation-5 transport comes back.
void transport_returns(bool first_route) {
    if (frame_every(120, 400, 40)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (frame_within(401, 999) && field_empty()) {
        timeline_frame = 1000;
        return;
    }
    if (at(1050)) {
        if (first_route) {
            transport(Move::ReturnTransportLeavesRight, 480.0f);
        } else {
            transport(Move::ReturnTransportLeavesLeft, 160.0f);
        }
        boss_active = 1;
    }
    if (at(1150)) {
        // The order is the priority: flag 6 set and three deaths still gives 309. Without the
        // flag, two deaths give 307 and one gives 304.
        if (flag(6)) {
            start_talk(309);
        } else if (deaths >= 2) {
            start_talk(307);
        } else {
            start_talk(304);
        }
    }
    // Tied to the scroll, not to a frame: the turret is spawned when scroll_y is exactly 120
    // inside this window, and not at all if the window passes without that value.
    if (frame_within(1120, 1239) && scroll_y == 120)
        spawn_headed(8, Move::FallingTurret, 0.0f, 230.0f, -100.0f, HALF_PI);
    if (after(1400) && field_empty()) {
        boss_active = 0;
        change_section(first_route ? 23 : 24);
    }
}

// Formation 8, the falling turret, at a random x.
void falling_turret(int base, int sign) {
    Enemy* e = spawn(8, Move::FallingTurret, 0.0f);
    if (!e) return;
    const float x = static_cast<float>(base + sign * mt_draw(60));
    set_position(e, x, -100.0f);
    set_heading(*e, HALF_PI);
}

void turrets_first_route() {
    if (frame_every(120, 600, 40)) fighter_down(Move::AttackCraft, 7.0f, 170, 1, 300);
    if (at(100)) lander(Move::Lander, 420.0f, -50.0f);
    if (at(400)) lander(Move::Lander, 220.0f, -80.0f);
    if (frame_within(600, 1500)) {
        // Three columns share a cycle of 50 frames: 600 drops one on the right, 615 in the middle,
        // 630 on the left, and 650 starts over.
        const int r = frame_now() % 50;
        if (r == 0) falling_turret(520, 1);
        if (r == 15) falling_turret(290, 1);
        if (r == 30) falling_turret(120, -1);
    }
    if (at(1000)) {
        start_mission(500, 2500);
        spawn_headed(24, Move::ClimbFromAbove, 5.0f, 220.0f, -100.0f, HALF_PI);
        if (!flag(6)) start_talk_stage3(324);
    }
    if (at(1200)) spawn_headed(24, Move::ClimbFromAbove, 5.0f, 420.0f, -100.0f, HALF_PI);
    // Falling turrets are kept out of the test because they are due until 1500 and would delay the
    // completion. Nothing jumps here, so the row is tried again on later steps and relies on
    // mission_time to rule those out.
    if (frame_within(1201, 1999) && mission_time > 0 && wave_gone({Move::ClimberWreck, Move::FallingTurret})) {
        complete_mission();
        start_talk_stage3(322);
    }
    if (frame_within(1501, 1999) && field_empty()) {
        timeline_frame = 2000;
        return;
    }
    if (after(2000) && field_empty()) change_section(25);
}

void large_enemies_second_route() {
    if (frame_every(40, 1000, 40)) fighter_down(Move::AttackCraftPeelsOff, 7.0f, 170, 1, 300);
    if (at(100)) lander(Move::Lander, 420.0f, -80.0f);
    if (at(400)) lander(Move::Lander, 220.0f, -80.0f);
    if (at(700)) lander(Move::Lander, 420.0f, -50.0f);
    if (at(1000)) {
        Enemy* e = spawn(39, Move::CrawlUp, 0.0f);
        make_not_collidable(e);
        if (e) {
            set_position(e, 320.0f, 1080.0f);
            set_heading(*e, HALF_PI);
        }
    }
    if (at(1100)) start_talk(305);
    if (frame_every(1200, 1800, 40)) fighter_down(Move::AttackCraftPeelsOff, 7.0f, 170, 1, 300);
    // Waits for advance_background_phase() to reach 30, which it does in this section after frame
    // 1500. The field need not be empty; without that phase by 1999 the frames simply run on to
    // 2000.
    if (frame_within(1501, 1999) && background_phase == 30) {
        timeline_frame = 2000;
        return;
    }
    if (frame_every(2160, 2340, 20)) swooper(Move::SwoopLeft, -50, 0);
    // Ten frames off the left-hand row: right at 2150 and 2170, left at 2160 and 2180, so the
    // sides alternate.
    if (frame_within(2150, 2350) && frame_now() % 20 == 10) swooper(Move::SwoopRight, 590, 0);
    if (after(2400) && field_empty()) change_section(26);
}

// A stretch that repeats itself until the field is clear, then goes on at `next`.
bool hold_until_clear(int first, int last, int next) {
    // True means the frame has just been moved to `next`, and the caller should return. Otherwise
    // the frame goes back from `last` to `first`, so a busy field holds the timeline for as long
    // as it takes.
    if (!frame_within(first, last)) return false;
    if (field_empty()) {
        timeline_frame = next;
        return true;
    }
    if (at(last)) timeline_frame = first;
    return false;
}

void waves_first_route() {
    if (at(10)) {
        Enemy* e = spawn(40, Move::StageBossPasses, 0.0f);
        make_not_collidable(e);
        if (e) {
            set_position(e, 320.0f, 780.0f);
            set_heading(*e, HALF_PI);
        }
    }
    if (at(100)) start_talk(380);
    if (frame_every(100, 400, 50)) fighter_down(Move::AttackCraft, 6.5f, 100, 1, 200);
    if (frame_every(200, 500, 50)) fighter_down(Move::AttackCraft, 6.5f, 540, -1, 200);
    if (at(500)) spawn_headed(22, Move::SwayingClimb, 6.5f, 420.0f, 580.0f, HALF_PI);
    if (at(600)) spawn_headed(22, Move::SwayingClimb, 6.5f, 220.0f, 580.0f, HALF_PI);
    // Must stay below the spawn at 600. Above it, an empty field at that frame would jump to 1000
    // before the second climber appeared, and a loop back to 600 would spawn it again in the same
    // step.
    if (hold_until_clear(600, 999, 1000)) return;
    if (at(1010)) spawn_headed(23, Move::SwayingClimb, 6.5f, 420.0f, 580.0f, HALF_PI);
    if (at(1100)) spawn_headed(23, Move::SwayingClimb, 6.5f, 220.0f, 580.0f, HALF_PI);
    if (hold_until_clear(1100, 1999, 2000)) return;
    if (at(2010)) spawn_headed(24, Move::SwayingClimb, 6.5f, 420.0f, 580.0f, HALF_PI);
    if (at(2100)) spawn_headed(24, Move::SwayingClimb, 6.5f, 220.0f, 580.0f, HALF_PI);
    if (after(2100) && field_empty()) {
        change_section(29);
        boss_active = 1;
    }
}

void turrets_second_route() {
    static const float FIGHTER_X[] = {150.0f, 490.0f, 250.0f, 390.0f, 200.0f, 440.0f};
    if (at(100)) start_mission(1100, 3000);
    if (at(50)) spawn_headed(33, Move::CrawlToMiddle, 0.0f, 320.0f, 900.0f, HALF_PI);
    if (at(300)) turret(7, 460.0f);
    // The index runs from 0 at frame 500 to 5 at 750, exactly the six entries of FIGHTER_X; a
    // longer row needs a longer table.
    if (frame_every(500, 750, 50))
        spawn_headed(1, Move::AttackCraftFromBelow, 9.0f, FIGHTER_X[(frame_now() - 500) / 50], 550.0f, -HALF_PI);
    if (at(600)) turret(6, 180.0f);
    // Turrets may stay, so the mission turns on the crawler and the fighters. The jump to 2000
    // closes this window, which keeps the completion from repeating.
    if (frame_within(801, 1999) && wave_gone({Move::CrawlerWreck, Move::Turret})) {
        complete_mission();
        timeline_frame = 2000;
    }
    if (frame_within(2010, 2190) && frame_now() % 20 == 10) swooper(Move::SwoopRight, 550, 50);
    if (at(2200)) turret(6, 180.0f);
    if (frame_every(2200, 2400, 20)) swooper(Move::SwoopLeft, -10, 0);
    if (at(2400)) turret(7, 460.0f);
    // Comes before the ordinary end below and does not ask for an empty field, so four counted
    // events send the stage to detour 33 even with enemies left. Both ways arrive at section 28.
    if (after(2400) && event_count_a >= 4) {
        change_section(33);
        start_talk_stage3(395);
        play_se(SE_CRASH);
        return;
    }
    if (after(2600) && field_empty()) change_section(28);
}

void mission_before_boss() {
    // Phase 33 is set by advance_background_phase() in this section. The jump has no return, so
    // the mission starts in the same step; if the phase is late, frame 1000 starts it anyway.
    if (frame_within(1, 999) && background_phase == 33) timeline_frame = 1000;
    if (at(1000)) start_mission(600, 2000);
    if (frame_every(1140, 1380, 60)) fighter_from_far_side(false);
    // 1110, 1170, ..., 1350: between the left-hand ones, not on multiples of 60.
    if (frame_within(1110, 1350) && (frame_now() - 1110) % 60 == 0) fighter_from_far_side(true);
    if (frame_within(1401, 1999) && field_empty()) {
        complete_mission();
        timeline_frame = 2000;
    }
    if (at(2000)) {
        Enemy* e = spawn(39, Move::MidBoss, 0.0f);
        make_not_collidable(e);
        if (e) {
            set_position(e, 320.0f, -100.0f);
            set_heading(*e, HALF_PI);
            // boss_phase() reads this counter in section 30, so the fight starts from phase 0.
            e->counter = 0;
        }
        boss_active = 1;
    }
    if (at(2100)) start_talk(306);
    // Moves on without a field test because the boss is still there: it is carried into section
    // 30, which does not spawn one itself.
    if (after(2500)) {
        change_section(30);
        request_bgm(BGM_STAGE3_BOSS);
    }
}

void explosion_detour() {
    if (frame_within(1, 100)) {
        // The shake grows by one every two frames, from 0 at frame 1 to 25 at 50 and 50 at 100.
        shake = frame_now() / 2;
        slow_mult_decay = 1;
        boss_active = 1;
    }
    if (at(100)) {
        spawn_headed(50, Move::ClosingBoss, 12.0f, 320.0f, -20.0f, HALF_PI);
        play_se(SE_EXPLOSION);
        const Vec2 centre{320.0f, 30.0f};
        explosion_fan(&centre, 180.0f, 50.0f, 20, 2, false);
    }
    if (frame_every(400, 600, 40)) swooper(Move::SwoopLeft, -50, 0);
    if (frame_within(420, 580) && frame_now() % 40 == 20) swooper(Move::SwoopRight, 590, 0);
    // Strictly after 100, since the closing boss is spawned on that frame. If the field is clear
    // before 400, the swoopers below 600 never come.
    if (after(100) && field_empty()) {
        change_section(28);
        slow_mult_decay = 0;
        boss_active = 0;
    }
}

// Sections 31 and 32: the roaming craft of formation 10.
void midboss_detour(int next) {
    if (at(10)) {
        spawn_headed(10, Move::RoamingEntry, 9.0f, 320.0f, -200.0f, HALF_PI);
        start_talk(310);
        slow_mult_decay = 1;
    }
    // The wait covers the frames before the craft of frame 10 exists, when an empty field would
    // end the detour at once.
    if (after(100) && field_empty()) {
        change_section(next);
        slow_mult_decay = 0;
    }
}

// The end of sections 29 and 30: no conversation, and the field empty (`empty_ends`) or
// holding a lone formation-5 transport.
void end_test(bool empty_ends) {
    if (talk.active) return;
    // The size is compared first, so enemies[0] is not touched on an empty list.
    const bool lone_transport = enemies.size() == 1 && enemies[0].type == TRANSPORT_TYPE;
    if ((empty_ends && field_empty()) || lone_transport) begin_stage_end();
}

bool first_is(Move move_kind, int age) {
    const Enemy* e = first_enemy();
    // The age must match exactly, so a row built on this fires at one moment in a kind's life, not
    // from then on. With no enemies the answer is false.
    return e != nullptr && e->move_kind == move_kind && e->age == age;
}

void boss_first_route() {
    if (at(10)) {
        request_bgm(BGM_STAGE3_BOSS);
        Enemy* e = spawn_headed(40, Move::StageBossFormA, 5.0f, 320.0f, -300.0f, HALF_PI);
        make_not_collidable(e);
        slow_mult_decay = 1;
        start_talk(384);
    }
    // This row waits on a kind the boss never takes; it stays as the stage was made.
    if (first_is(Move::NeverTaken, 300)) {
        spawn_headed(22, Move::ClimbFromBelow, 6.0f, 420.0f, 580.0f, HALF_PI);
        spawn_headed(24, Move::ClimbFromBelow, 6.0f, 220.0f, 580.0f, HALF_PI);
        start_talk_stage3(383);
    }
    if (first_is(Move::StageBossTransforms, 100)) {
        static const Vec2 AT[] = {{420, 810}, {220, 810}, {420, 690}, {220, 690}};
        for (const Vec2& p : AT) make_not_collidable(spawn_headed(25, Move::ClimbAndBlowUp, 6.0f, p.x, p.y, HALF_PI));
    }
    // Three kinds the boss can be in bring the same parking transport at ages 400, 500 and 600.
    // That transport, once alone on the field, satisfies end_test().
    if (first_is(Move::StageBossFallsBack, 400)) transport(Move::ParkingTransportFromRight, 480.0f);
    if (first_is(Move::StageBossDies, 500)) {
        transport(Move::ParkingTransportFromRight, 480.0f);
        start_talk(389);
    }
    if (first_is(Move::StageBossSinks, 600)) {
        transport(Move::ParkingTransportFromRight, 480.0f);
        start_talk(390);
    }
    // Held back until after 100 because the boss arrives at frame 10; before that the empty field
    // would already end the stage.
    if (after(100)) end_test(true);
}

// A test of the first enemy (the formation-39 boss) in its kind 390 at a phase.
bool boss_phase(int counter) {
    const Enemy* e = first_enemy();
    return e != nullptr && e->move_kind == Move::MidBoss && e->counter == counter;
}

void boss_second_route() {
    if (boss_phase(1)) {
        // first_enemy() is used without a check because boss_phase() has just found it non-null.
        const int age = first_enemy()->age;
        // The side follows age / 50: 400 gives 8, even, so 320 plus the draw; 450 gives 9, odd, so
        // 320 minus it.
        if (age >= 400 && age <= 800 && age % 50 == 0)
            fighter_down(Move::AttackCraft, 7.0f, 320, (age / 50) % 2 == 0 ? 1 : -1, 150);
    }
    if (boss_phase(3) && first_enemy()->age == 500) lander(Move::LanderBehind, 420.0f, -50.0f);
    if (boss_phase(3) && first_enemy()->age == 700) lander(Move::LanderBehind, 220.0f, -50.0f);
    if (first_is(Move::MidBossBlowsUp, 500)) transport(Move::ParkingTransportFromLeft, 160.0f);
    if (first_is(Move::MidBossSlidesOff, 500)) transport(Move::ParkingTransportFromLeft, 160.0f);
    // From 101 to 1000 a lone transport is needed to end the stage; after 1000 an empty field will
    // do as well.
    if (after(100)) end_test(after(1000));
}

// After every step: the background's three chains of phases.
void advance_background_phase(int section_before) {
    const bool wrapped = scroll_y % 480 == 0;
    const int s = stage_section;
    const bool changed = s != section_before;
    // On the step that changes the section these starting tests are skipped, except on entering
    // 28, while a chain already running below can still move on.
    if (!changed || s == 28) {
        const int f = timeline_frame;
        const int bp = background_phase;
        // The returns in this block keep a phase that was just set from being stepped again by the
        // switch on the same wrap, which would turn 30 into 31 at once.
        if (s == 24 && f > 1500 && bp == 0) {
            if (scroll_y2 == 640 && wrapped) background_phase = 30;
            return;
        }
        if (s == 28 && bp == 32) {
            if (scroll_y2 == 640 && wrapped) background_phase = 33;
            return;
        }
        if (s == 23 && f > 500 && bp == 0) {
            if (wrapped) background_phase = 50;
            return;
        }
        if (s == 25 && f > 500 && bp == 51) {
            if (wrapped) background_phase = 40;
            return;
        }
    }
    if (!wrapped) return;
    // Phases 32 and 51 have no case, so the chains rest there until section 28 starts 33 or
    // section 25 starts 40. The second route thus runs 30 to 35, the first 50, 51, then 40 to 42.
    switch (background_phase) {
    case 30: background_phase = 31; break;
    case 31: background_phase = 32; break;
    case 33: background_phase = 34; break;
    case 34: background_phase = 35; break;
    case 40: background_phase = 41; break;
    case 41: background_phase = 42; break;
    case 50: background_phase = 51; break;
    default: break;
    }
}

}  // namespace

void run_timeline_stage3() {
    // Saved before the switch, because the section's function may assign stage_section and the
    // background needs to know whether it did.
    const int section_before = stage_section;
    switch (stage_section) {
    case 15: opening_first_route(); break;
    case 16: opening_second_route(); break;
    case 17: missions_first_route(); break;
    case 18: mission_second_route(); break;
    case 19: pause_section(21); break;
    case 20: pause_section(22); break;
    case 21: transport_returns(true); break;
    case 22: transport_returns(false); break;
    case 23: turrets_first_route(); break;
    case 24: large_enemies_second_route(); break;
    case 25: waves_first_route(); break;
    case 26: turrets_second_route(); break;
    case 28: mission_before_boss(); break;
    case 29: boss_first_route(); break;
    case 30: boss_second_route(); break;
    case 31: midboss_detour(20); break;
    case 32: midboss_detour(19); break;
    case 33: explosion_detour(); break;
    case SECTION_LEAVING: leave_when_covered(); break;
    default: break;
    }
    advance_background_phase(section_before);
}

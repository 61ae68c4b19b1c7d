// The timeline of the last stage: the opening waves, the mid-boss, the drifting scenery
// and flocks, one of four visitors, the large waves and the route chosen by the stars,
// the final wave with its mission, the battleship with its parallax ramp, and on the story
// route the final boss with the escorts that circle the screen's centre.
#include "enemies/ids/stage5_ids.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "stages/formations.h"
#include "stages/timeline.h"

namespace {

using stage5::Behaviour;
using stage5::Move;

constexpr float HALF_PI = 1.5707964f;

using Rows = StageRows<spawn_formation_stage5>;
constexpr auto spawn = Rows::spawn;
constexpr auto spawn_headed = Rows::spawn_headed;

// A formation dropping in from the top at a drawn x: 120 + M(400) unless given.
void from_top(int code, Move move_kind, float speed, int x_base, int x_range) {
    // The x is drawn only once the spawn has succeeded, so a failed spawn uses up no random
    // number. The other spawners here keep the same order.
    Enemy* e = spawn(code, move_kind, speed);
    if (!e) return;
    const int x = x_base + mt_draw(x_range);
    set_position(e, static_cast<float>(x), -50.0f);
    set_heading(*e, HALF_PI);
}

// The far fighters climbing from below: x = 120 + M(400), then y = 550 + M(300).
void climbing_fighter() {
    Enemy* e = spawn(12, Move::ReversingFighter, 10.0f);
    if (!e) return;
    // x is drawn before y. Swapping the two draws would change every position that follows from
    // the same random sequence.
    const int x = 120 + mt_draw(400);
    e->x = static_cast<float>(x);
    const int y = 550 + mt_draw(300);
    e->y = static_cast<float>(y);
    set_heading(*e, -HALF_PI);
    e->scale = 0.6f;
    e->collidable = 0;
}

// The hovering fighters from the sides: x = base + M(200) (or base - M(200)), then y.
void side_fighter(bool from_right, float direction) {
    Enemy* e = spawn(11, Move::AimingClimberFromSide, 8.0f);
    if (!e) return;
    // The draw always pushes the start away from the middle. A draw of 120 gives 690 on the right
    // and -70 on the left.
    const int x = from_right ? 570 + mt_draw(200) : 50 - mt_draw(200);
    e->x = static_cast<float>(x);
    const int y = 200 + mt_draw(150);
    e->y = static_cast<float>(y);
    // direction and angle are set apart because they differ: the craft is given a sideways
    // direction while its angle stays at -HALF_PI.
    e->direction = direction;
    e->angle = -HALF_PI;
}

// Puts one craft above the top edge, at y -250 to -150, with a speed between 2 and 5. Section 1
// calls it every tenth frame, and large_waves every fifteenth during its first 195 frames.
void drift_spawn() {
    Enemy* e = spawn(81, Move::SinkingCraft, 0.0f);
    if (!e) return;
    const float s = RandFloat(-2.0f, 1.0f);
    e->speed = s + 4.0f;
    e->x = RandFloat(0.0f, 640.0f);
    const float y = RandFloat(-50.0f, 50.0f);
    e->y = y - 200.0f;
    e->direction = HALF_PI;
}

// One member of a flock: kind 490 turning at scale, then its angle and position; on a
// RandInt above the threshold it turns into `kind` and ages by RandInt(0, 200).
struct FlockMember {
    // Multiplied by a draw from -100 to 100, so 0.00002 gives a turn of at most 0.002 either way
    // and 0.00005 at most 0.005.
    float turn_factor;
    float angle;
    bool random_x;      // else random y
    float fixed;        // the other coordinate
    int threshold;      // -1: none
    Move kind;
};

void flock_member(const FlockMember& f) {
    Enemy* e = spawn(80, Move::SpinningCraft, 0.0f);
    if (!e) return;
    const float s = RandFloat(0.0f, 1.0f);
    e->speed = s + 1.5f;
    const float turn = RandFloat(-100.0f, 100.0f);
    // For this kind, scale carries the signed turn and not a size.
    e->scale = turn * f.turn_factor;
    e->angle = f.angle;
    const float r = f.random_x ? RandFloat(150.0f, 490.0f) : RandFloat(0.0f, 480.0f);
    e->x = f.random_x ? r : f.fixed;
    e->y = f.random_x ? f.fixed : r;
    // This must come before the roll. With a threshold of -1 every roll from 0 up would pass the
    // test below and convert the member.
    if (f.threshold < 0) return;
    if (RandInt(0, 100) > f.threshold) {
        e->move_kind = f.kind;
        // Moving the age on by a random amount keeps converted members of different flocks from
        // acting in step.
        e->age += RandInt(0, 200);
    }
}

// Two members per call: one starts below at y 520 heading up and may convert, the other starts
// above at y -50 heading down and keeps its kind.
void vertical_flock() {
    flock_member({0.00002f, -HALF_PI, true, 520.0f, 60, Move::SpinningCraftSpeeding});
    flock_member({0.00002f, HALF_PI, true, -50.0f, -1, Move::SpinningCraft});
}

// One member enters from each side, heading inward. The left one converts on a roll above 70, the
// right one on a roll above 60, so the right one converts more often.
void side_flock() {
    flock_member({0.00005f, 0.0f, false, -50.0f, 70, Move::SpinningCraftSpeeding});
    flock_member({0.00005f, PI_F, false, 690.0f, 60, Move::SpinningCraftStraightening});
}

// In the boss sections, every tenth frame: the parallax divisor falls by 2 % toward 2.
void divisor_ramp() {
    // Each pass takes 2 % off what is left, so 3.0 becomes 2.94 and then about 2.88. The clamp
    // below catches the last pass: 2.03 would fall to 1.99 and is set to 2.
    if (frame_now() % 10 != 0 || parallax_divisor <= 2.0f) return;
    parallax_divisor = parallax_divisor * 0.98f;
    if (parallax_divisor < 2.0f) parallax_divisor = 2.0f;
}

constexpr MoveKind NO_KIND = -1;

// No enemy is left but those of spared_kind (NO_KIND: none is spared); with
// collidable_only, enemies that cannot be hit do not count either.
bool field_clear(MoveKind spared_kind, bool collidable_only) {
    // An empty field counts as clear, so callers test only after a frame by which their waves have
    // been spawned.
    for (const Enemy& e : enemies) {
        if (collidable_only && e.collidable == 0) continue;
        if (e.move_kind != spared_kind) return false;
    }
    return true;
}

// An open talk holds the stage back even when no enemy is left.
bool stage_may_end() { return enemies.empty() && talk.active == 0; }

// ---------------------------------------------------------------------------

void opening() {
    const int f = frame_now();
    if (f == 100) start_talk_stage5(401);
    if (f == 1) {
        // The five starting points form a V that is symmetric about x 320, with its tip lowest at
        // y 280.
        static constexpr Vec2 AT[5] = {{320, 280}, {240, 250}, {400, 250}, {160, 200}, {480, 200}};
        for (const Vec2& at : AT) {
            Enemy* e = spawn(11, Move::LaunchingFighter, 0.0f);
            if (!e) continue;
            set_position(e, at.x, at.y);
            set_heading(*e, -HALF_PI);
            e->scale = 0.6f;
            e->collidable = 0;
        }
    }
    if (frame_every(500, 700, 50)) {
        static constexpr float X[5] = {160, 400, 240, 480, 320};
        if (Enemy* e = spawn(11, Move::DivingFighter, 7.0f)) {
            e->y = -50.0f;
            e->direction = HALF_PI;
            e->angle = -HALF_PI;
            e->scale = 1.0f;
            // Frames 500 to 700 in steps of 50 give the indices 0 to 4. Widening the window or
            // shortening the step needs a longer table, or the index runs past its end.
            e->x = X[(f - 500) / 50];
        }
    }
    if (frame_every(500, 800, 20)) climbing_fighter();
    if (frame_every(800, 1400, 20)) from_top(10, Move::BackingGunship, 7.5f, 120, 400);
    if (f == 1500) spawn_headed(21, Move::DriftingCraft, 8.0f, 200.0f, -100.0f, HALF_PI);
    if (f == 1600) spawn_headed(21, Move::DriftingCraft, 8.0f, 440.0f, -100.0f, HALF_PI);
    if (frame_every(1600, 1700, 20)) from_top(10, Move::BackingGunship, 7.5f, 120, 150);
    if (frame_every(1700, 1800, 20)) {
        if (Enemy* e = spawn(10, Move::BackingGunship, 7.5f)) {
            // Mirrors the wave before it, drawing leftward from 520 where that one draws rightward
            // from 120. from_top() can only add its draw, so the spawn is written out here.
            const int x = 520 - mt_draw(150);
            set_position(e, static_cast<float>(x), -50.0f);
            set_heading(*e, HALF_PI);
        }
    }
    if (f == 1900) spawn_headed(21, Move::DriftingCraft, 8.0f, 320.0f, -50.0f, HALF_PI);
    if (frame_every(1900, 2000, 25)) from_top(10, Move::BackingGunship, 7.5f, 170, 300);
    // Clearing the field early skips the wait up to 2200, and wrecks of the drifting craft do not
    // hold it back. Otherwise the count simply runs on. From here the frame is read again and not
    // taken from f, since timeline_frame may just have changed.
    if (frame_now() >= 2001 && frame_now() <= 2199 && field_clear(Move::DriftingCraftWreck, false)) {
        timeline_frame = 2200;
    }
    if (frame_every(2200, 2400, 50)) side_fighter(false, 0.0f);
    if (frame_every(2400, 2600, 50)) side_fighter(true, -PI_F);
    if (frame_every(2400, 2600, 20)) climbing_fighter();
    if (frame_every(2700, 2900, 20)) from_top(10, Move::BackingGunship, 7.5f, 120, 400);
    if (frame_now() > 3000) change_section(29);
}

void mid_boss() {
    if (frame_now() == 10) {
        if (Enemy* e = spawn(99, Move::MidbossEntry, 2.0f)) {
            set_position(e, 320.0f, -200.0f);
            e->collidable = 0;
        }
        request_bgm(BGM_STAGE5_MIDBOSS);
        boss_active = 1;
        slow_mult_decay = 1;
    }
    // The lower bound leaves time for the spawn at frame 10. boss_active is not cleared here:
    // large_waves() does that at its frame 650.
    if (frame_now() > 100 && enemies.empty()) {
        change_section(1);
        slow_mult_decay = 0;
    }
}

void drift() {
    if (frame_now() % 10 == 0) drift_spawn();
    // Phase 2 takes two scroll wraps from phase 0, so the scroll sets the length of this section,
    // not the frame count.
    if (background_phase >= 2) change_section(2);
}

// Frame 700 of section 2: one visitor by the story so far. False when none comes.
bool visitor() {
    struct Visitor {
        int code;
        Move kind;
        float speed, x, y;
        int talk;
    };
    const Visitor* v = nullptr;
    static constexpr Visitor VISITORS[4] = {{90, Move::FarCraftA, 5.0f, 50, 150, 421},
                                            {91, Move::DriftingFarCraft, -4.5f, 620, 200, 422},
                                            {92, Move::FarCraftB, 5.0f, 50, 150, 423},
                                            {93, Move::DriftingFarCraft, -4.5f, 620, 200, 424}};
    // The first matching pair wins, so the order of these tests is the order of priority. Flag 73
    // is the one the fourth stage sets when its third mid-boss visit runs past frame 1500.
    if (flag(73) && flag(53)) {
        v = &VISITORS[0];
    } else if (flag(18) && flag(11)) {
        v = &VISITORS[1];
    } else if (flag(7) && flag(37)) {
        v = &VISITORS[2];
    } else if (flag(27)) {
        v = &VISITORS[3];
    }
    if (v == nullptr) return false;
    spawn_headed(v->code, v->kind, v->speed, v->x, v->y, -HALF_PI);
    start_talk_stage5(v->talk);
    return true;
}

// A diver of formation 15 from one side; its gun aims at the player.
void diver(Move move_kind, float x) {
    Enemy* e = spawn(15, move_kind, 0.0f);
    if (!e) return;
    // Only the part in the first root slot is changed, and only if that slot yields a part.
    if (EnemyPart* gun = part_at(e->root_parts[0])) gun->behaviour = Behaviour::AimedStream;
    e->speed = 10.0f;
    set_position(e, x, 340.0f);
    set_heading(*e, -HALF_PI);
}

void straight_faller(float x) {
    Enemy* e = spawn(20, Move::StraightFaller, 0.5f);
    if (!e) return;
    e->scale = 1.2f;
    set_position(e, x, -150.0f);
    set_heading(*e, HALF_PI);
}

// The cycle is counted from frame 0, not from a. With 600, 1400, 400, 300 and 50, frames 600 and
// 650 pass (remainders 200 and 250), 700 and 750 do not, and 800 starts a new run that lasts
// through 1050.
bool in_window(int a, int b, int cycle, int below, int n) {
    return frame_every(a, b, n) && frame_now() % cycle < below;
}

// Section 2. Flocks repeat for the whole section as the background phase allows, while the waves
// follow fixed frames. It ends by choosing section 5 or 4.
void large_waves() {
    const int f = frame_now();
    if (frame_every(5, 195, 5) && flag(9)) {
        if (Enemy* e = spawn(9, 0, 5.0f)) {
            set_heading(*e, -HALF_PI);
            // The pulse number alternates the side: frame 5 is pulse 1, odd, which banks left from
            // x 290 up, and frame 10 is even, which banks right from x 100 up.
            const bool even = (f / 5) % 2 == 0;
            e->move_kind = even ? Move::BankingFighterRight : Move::BankingFighterLeft;
            const int x = (even ? 100 : 290) + mt_draw(250);
            e->x = static_cast<float>(x);
            const int y = 520 + mt_draw(50);
            e->y = static_cast<float>(y);
        }
    }
    if (frame_every(15, 195, 15)) drift_spawn();
    if (f % 100 == 50 && background_phase >= 3) vertical_flock();
    if (f % 100 == 0 && background_phase >= 2) side_flock();
    if (f == 450) {
        stage_title_timer = 0;
        return;
    }
    if (f == 650) boss_active = 0;
    if (in_window(600, 1400, 400, 300, 50)) from_top(10, Move::AimingClimberFromTop, 7.0f, 120, 400);
    // Without a visitor the step ends here. Nothing below is due at frame 700, but a wave added
    // there for that frame would be skipped.
    if (f == 700 && !visitor()) return;
    if (frame_every(1400, 1600, 20)) diver(Move::CurvingDiverFromLeft, 0.0f);
    if (frame_every(1600, 2000, 50)) from_top(10, Move::AimingClimberFromTop, 7.0f, 120, 400);
    if (frame_every(2000, 2200, 20)) diver(Move::CurvingDiverFromRight, 640.0f);
    if (f == 2000) straight_faller(320.0f);
    if (frame_every(2200, 2400, 50)) from_top(10, Move::AimingClimberFromTop, 7.0f, 120, 400);
    if (frame_every(2600, 2800, 20)) diver(Move::CurvingDiverFromLeft, 0.0f);
    // Offset by ten frames from the line above, so the sides alternate: left at 2600, right at
    // 2610, left at 2620.
    if (f >= 2610 && f <= 2790 && f % 20 == 10) diver(Move::CurvingDiverFromRight, 640.0f);
    // Frame 4000 forces the change even with enemies left. Before that, wrecks of the straight
    // fallers and craft that cannot be hit do not delay it.
    if ((f >= 2801 && f <= 3999 && field_clear(Move::StraightFallerWreck, true)) || f == 4000) {
        // Both conditions are needed: with the flag set, 15 stars still lead to section 4 and 16
        // to section 5. Section 5 leads on to section 4 as well.
        const bool side_route = story_flags.flag[38] == 1 && earlier_stars() >= 16;
        change_section(side_route ? 5 : 4);
    }
}

void side_route() {
    if (frame_now() == 10) {
        start_talk_stage5(405);
        spawn_headed(30, Move::RoamingEntry, 9.0f, 320.0f, -200.0f, HALF_PI);
    }
    // There is no time limit here: the section lasts until no collidable enemy is left.
    if (frame_now() >= 300 && field_clear(NO_KIND, true)) change_section(4);
    if (frame_now() % 100 == 50) vertical_flock();
    if (frame_now() % 100 == 0 && background_phase >= 2) side_flock();
}

void final_wave() {
    const int f = frame_now();
    if (f >= 50 && f <= 450 && f % 100 == 50) vertical_flock();
    if (frame_every(100, 400, 100) && background_phase >= 2) side_flock();
    if (f == 100) start_mission(2000, 3500);
    if (in_window(100, 1600, 400, 300, 50)) from_top(15, Move::AimingClimberFromTop, 7.0f, 120, 400);
    if (f == 100) straight_faller(210.0f);
    if (f == 600) straight_faller(430.0f);
    if (f == 1100) straight_faller(320.0f);
    // The last pulse falls on frame 1600, hence the lower bound. Clearing the field in time
    // completes the mission and jumps to 3000, so the battleship arrives in this same step. If it
    // is not cleared, frame 3000 comes by itself and complete_mission() is not called.
    if (frame_now() >= 1601 && frame_now() <= 2999 && field_clear(Move::StraightFallerWreck, false)) {
        complete_mission();
        timeline_frame = 3000;
    }
    if (frame_now() == 3000) {
        if (Enemy* e = spawn(110, Move::Battleship, 1.0f)) {
            set_position(e, 320.0f, -800.0f);
            e->collidable = 0;
        }
        stage_section = 10;
        request_bgm(BGM_STAGE5_BOSS);
        slow_mult_decay = 1;
        boss_active = 1;
        timeline_frame = 0;
    }
}

// The escorts' diver from the top, in the battleship's fight.
void escort_diver(int draw_layer) {
    Enemy* e = spawn(15, Move::BackingGunship, 7.0f);
    if (!e) return;
    // A negative layer keeps the one the formation was spawned with.
    if (draw_layer >= 0) e->draw_layer = draw_layer;
    const int x = 120 + mt_draw(400);
    set_position(e, static_cast<float>(x), -50.0f);
    set_heading(*e, HALF_PI);
}

void battleship_first_part() {
    if (frame_now() == 400) start_talk_stage5(490);
    // Counted from frame 0 in cycles of 300: 400 and 450 pass, 500 and 550 do not, and 600 starts
    // the next run.
    if (in_window(400, 1500, 300, 200, 50)) escort_diver(-1);
    divisor_ramp();
}

// Looks at whichever enemy is first in the list, so the result concerns the battleship only while
// it holds that place. An empty field gives false.
bool first_root_destroyed(int slot) {
    const Enemy* e = first_enemy();
    return e != nullptr && root_destroyed(*e, slot);
}

void battleship_challenge() {
    divisor_ramp();
    const int f = frame_now();
    // The flag stays set, so divers keep coming after this test stops being made at 11000. It is
    // set before the next line reads it, so a diver can come in the same frame.
    if (f >= 10000 && f <= 11000 && first_root_destroyed(3)) story_flags.flag[85] = 1;
    if (in_window(10200, 11200, 300, 200, 50) && flag(85)) escort_diver(1);
    if (f >= 14000 && f <= 15000 && first_root_destroyed(8)) story_flags.flag[88] = 1;
    // 14000 and 14050 leave remainders of 200 and 250, so the first diver can come at 14100.
    if (in_window(14000, 15000, 300, 200, 50) && flag(88)) escort_diver(1);
}

void battleship_down() {
    const Enemy* first = first_enemy();
    // The exact age makes this happen once. The wreck is still in the list then, which keeps
    // stage_may_end() false for this step. Without flag 94 the stage ends once the field is empty
    // and no talk is open.
    if (first != nullptr && first->move_kind == Move::BattleshipWreck && first->age == 500 &&
        story_flags.flag[94] == 1) {
        if (Enemy* e = spawn(101, Move::FinalBossClimb, 0.5f)) {
            set_position(e, 320.0f, 400.0f);
            set_heading(*e, -HALF_PI);
            e->scale = 0.2f;
        }
        // timeline_frame runs on without a reset, and last_enemy() times its escorts by the boss's
        // age instead.
        stage_section = 30;
        request_bgm(BGM_STAGE5_LAST_ENEMY);
    }
    divisor_ramp();
    if (stage_may_end()) begin_stage_end();
}

struct EscortTimes {
    int ring;   // N
    int early;  // P
    int late;   // Q
};
// Indexed by difficulty: 0 and 1 have their own rows and any other value uses the last. Later rows
// have larger rings and shorter periods.
constexpr EscortTimes ESCORT_TIMES[3] = {{8, 120, 80}, {10, 100, 60}, {12, 80, 40}};

void escort_ring(int n, Move move_kind, float turn) {
    for (int i = 0; i < n; ++i) {
        Enemy* e = spawn(102, move_kind, 0.0f);
        if (!e) continue;
        // Eight escorts stand 45 degrees apart, the first at (720, 240). A failed spawn leaves a
        // gap and does not shift the others. The radius of 400 equals the distance from (320, 240)
        // to the corner (0, 0), so the ring starts no nearer than the corners.
        const float a = static_cast<float>(i) / static_cast<float>(n) * 6.2831855f;
        Vec2 v{400.0f, 0.0f};
        rotate_vector(&v, a);
        set_position(e, 320.0f + v.x, 240.0f + v.y);
        e->draw_layer = 1;
        // A quarter turn added to the outward angle makes the heading a tangent, and its sign
        // picks the way round.
        set_heading(*e, a + turn);
    }
}

// An escort on a random whole-degree heading, 400 to 500 pixels from the centre.
void random_escort(Move move_kind, float turn) {
    Enemy* e = spawn(102, move_kind, 10.0f);
    if (!e) return;
    const int degrees = RandInt(0, 360);
    const float a = AngleToRadian(DegreeToAngle(static_cast<float>(degrees)));
    const float r = RandFloat(0.0f, 100.0f);
    const float d = 400.0f + r;
    Vec2 v{d, 0.0f};
    rotate_vector(&v, a);
    set_position(e, 320.0f + v.x, 240.0f + v.y);
    e->draw_layer = 1;
    set_heading(*e, a + turn);
}

void last_enemy() {
    divisor_ramp();
    const EscortTimes& k = ESCORT_TIMES[(difficulty == 0 || difficulty == 1) ? difficulty : 2];
    const Enemy* first = first_enemy();
    const bool away = first != nullptr && first->move_kind == Move::FinalBossAway;
    // -1 stands for no age. Every test below also checks away, so nothing is spawned unless the
    // boss is first in the list and in that kind.
    const int age = away ? first->age : -1;
    if (away && age == 2100) escort_ring(k.ring, Move::RingEscortAnticlockwise, -HALF_PI);
    if (away && age == 2300) escort_ring(k.ring, Move::RingEscortClockwise, HALF_PI);
    if (away && age >= 1100 && age <= 1500) {
        if (age % k.early == 0) random_escort(Move::RandomEscortAnticlockwise, -HALF_PI);
        // Half a period after the other direction, so the two alternate. With a period of 120 the
        // anticlockwise ones come at 1200, 1320 and 1440, the clockwise ones at 1140, 1260, 1380
        // and 1500.
        if (age % k.early == k.early / 2) random_escort(Move::RandomEscortClockwise, HALF_PI);
    }
    if (away && age >= 1600 && age <= 2000) {
        if (age % k.late == 0) random_escort(Move::RandomEscortAnticlockwise, -HALF_PI);
        if (age % k.late == k.late / 2) random_escort(Move::RandomEscortClockwise, HALF_PI);
    }
    if (stage_may_end()) begin_stage_end();
}

// After every step: the background's phases follow the scroll's wraps.
void advance_background_phase() {
    // A scroll of 0 counts as a wrap too. The test looks at the position alone, so a scroll
    // resting on a multiple of 960 would advance the phase on every step.
    const bool wrapped = scroll_y % 960 == 0;
    // Phase 0 is left only in section 1, and that first wrap also starts the stage music.
    if (stage_section == 1 && background_phase == 0) {
        if (wrapped) {
            background_phase = 1;
            request_bgm(BGM_STAGE5);
        }
        return;
    }
    // One phase per wrap at most. Phases 1 and 2 advance in any section, but from 3 on the phase
    // moves only in section 30 and stops at 9.
    if (!wrapped) return;
    if (background_phase == 1) {
        background_phase = 2;
    } else if (background_phase == 2) {
        background_phase = 3;
        start_talk_stage5(420);
    } else if (stage_section == 30 && background_phase >= 3 && background_phase < 9) {
        background_phase += 1;
    }
}

}  // namespace

void run_timeline_stage5() {
    switch (stage_section) {
    case 0: opening(); break;
    case 29: mid_boss(); break;
    case 1: drift(); break;
    case 2: large_waves(); break;
    case 5: side_route(); break;
    case 4: final_wave(); break;
    case 10: battleship_first_part(); break;
    case 11:
        // Section 11 never runs below frame 500: a lower count is lifted to it and a higher one is
        // kept.
        if (timeline_frame < 500) timeline_frame = 500;
        divisor_ramp();
        break;
    case 12: battleship_challenge(); break;
    case 13: divisor_ramp(); break;
    case 14: battleship_down(); break;
    case 30: last_enemy(); break;
    case SECTION_LEAVING: leave_when_covered(); break;
    default: break;
    }
    // Runs after the step, so it sees a section the step has just set, while a phase it raises is
    // first seen by the next step.
    advance_background_phase();
}

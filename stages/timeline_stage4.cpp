// The timeline of the fourth stage: waves from above and from the sides, three timed
// missions, up to three visits of the mid-boss chosen by the story so far, the boss
// with its reinforcements, and the streaks and second scroll that rise all along.
#include "frame/core/transition.h"
#include "parts/stage4_constants.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "stages/formations.h"
#include "stages/timeline.h"

namespace {

using stage4::HALF_PI;
using stage4::Move;
using stage4::PI;

constexpr float FROM_LEFT = -0.4f;
constexpr float FROM_RIGHT = -2.7415926f;

using Rows = StageRows<spawn_formation_stage4>;
constexpr auto spawn = Rows::spawn;
constexpr auto spawn_at = Rows::spawn_at;

// Formation 2 drifting down at x = base + M(150) (sign -1: base - M(150)), y -200.
void drifter(int sign, float base) {
    Enemy* e = spawn(2, Move::Drifter, 0.8f);
    if (!e) return;
    const int r = mt_draw(150);
    set_position(e, base + static_cast<float>(sign * r), -200.0f);
}

// Formation 3 coming down at x = 180 + M(280), y -200.
void diver() {
    Enemy* e = spawn(3, Move::Diver, 0.8f);
    if (!e) return;
    const int r = mt_draw(280);
    set_position(e, 180.0f + static_cast<float>(r), -200.0f);
}

void gunship(float x) { spawn_at(6, Move::Gunship, 5.0f, x, -200.0f); }

// A craft from the side at y 100: formation `code`, x as given, heading `direction`.
void side_craft(int code, MoveKind move_kind, float x, float direction) {
    if (Enemy* e = spawn_at(code, move_kind, 7.0f, x, 100.0f)) e->direction = direction;
}

// Formation 5, small and not collidable until it has grown.
void carrier(float x, float y) {
    Enemy* e = spawn_at(5, Move::Carrier, 3.0f, x, y);
    if (!e) return;
    e->direction = HALF_PI;
    e->scale = 0.5f;
    e->collidable = 0;
}

// A mid-boss visit: formation 1 as `type` with kind `move_kind` from (0, -200).
void mid_boss(int type, MoveKind move_kind) {
    if (Enemy* e = spawn(1, move_kind, 3.0f)) {
        e->type = type;
        set_position(e, 0.0f, -200.0f);
        set_heading(*e, HALF_PI);
        e->scale = 1.0f;
    }
    boss_active = 0;
    slow_mult_decay = 1;
}

void mid_boss_gone(int next_section) {
    change_section(next_section);
    slow_mult_decay = 0;
    boss_active = 0;
}

// A large craft of formation 12 or 13 at (x, -80) heading `heading`.
void large_craft(int code, float x, float heading) {
    if (Enemy* e = spawn_at(code, Move::LargeCraft, 0.75f, x, -80.0f)) set_heading(*e, heading);
}

// An escort of the opening, scenery until it leaves.
void escort(int code, float x, float y, int age, float direction) {
    Enemy* e = spawn_at(code, Move::OpeningEscort, 0.0f, x, y);
    if (!e) return;
    e->collidable = 0;
    e->angle = -HALF_PI;
    e->scale = 0.8f;
    e->age = age;
    e->direction = direction;
}

// Section 0: the opening.
void opening() {
    if (frame_now() == 600) stage_title_timer = 0;
    if (frame_now() == 200) {
        if (flag(36) || flag(60)) {
            start_talk_stage4(511);
            return;
        }
        start_talk_stage4(510);
    }
    if (frame_now() == 600 || frame_now() == 675 || frame_now() == 750) drifter(1, 180.0f);
    if (frame_now() == 825 || frame_now() == 900 || frame_now() == 975 || frame_now() == 1050) drifter(-1, 460.0f);
    if (frame_now() == 900) gunship(220.0f);
    if (frame_now() == 1100) gunship(420.0f);
    if (frame_now() == 1) {
        escort(8, 280.0f, 200.0f, 100, 1.6707964f);
        escort(8, 200.0f, 280.0f, 140, 1.6707964f);
        escort(8, 360.0f, 240.0f, 120, 1.4707963f);
        if (!flag(36) && !flag(60)) {
            escort(8, 440.0f, 300.0f, 160, 1.4707963f);
        } else {
            escort(9, 380.0f, 320.0f, 20, 1.4707963f);
        }
    }
    if (frame_now() > 1500 && field_empty()) change_section(5);
}

// Section 5: waves from the sides, the first mission.
void side_waves() {
    if (frame_now() == 100) start_mission(1100, 3000);
    if (frame_now() == 10) gunship(250.0f);
    if (frame_every(100, 600, 100)) {
        side_craft(3, Move::SideCraftFromLeft, -40.0f * static_cast<float>(frame_now() / 100), FROM_LEFT);
    }
    if (frame_within(150, 550) && frame_now() % 100 == 50) {
        side_craft(3, Move::SideCraftFromRight, 640.0f + 40.0f * static_cast<float>(frame_now() / 100), FROM_RIGHT);
    }
    if (frame_now() == 400) carrier(420.0f, -250.0f);
    if (frame_within(401, 1999) && field_empty()) {
        complete_mission();
        timeline_frame = 2000;
        return;
    }
    if (frame_now() > 2000 && field_empty()) {
        change_section(31);
        boss_active = 1;
    }
}

// Section 31: the mid-boss flies by small, then comes in.
void first_visit() {
    if (frame_now() == 10) {
        if (Enemy* e = spawn(1, Move::MidBossFlyby, 3.0f)) {
            e->type = 580;
            set_position(e, 0.0f, 200.0f);
            set_heading(*e, stage4::THIRD_PI);
            e->scale = 0.5f;
            e->collidable = 0;
        }
    }
    if (frame_now() == 100) start_talk_stage4(530);
    if (frame_now() == 300) mid_boss(580, Move::MidBossFirstVisit);
    if (frame_now() > 500 && field_empty()) mid_boss_gone(3);
}

// Sections 3 and 4: divers, two gunships and the large craft of formation 13 (3) or 12 (4).
void large_craft_waves(bool from_right) {
    const int code = from_right ? 13 : 12;
    const float heading = from_right ? 2.5132742f : 0.62831855f;
    if (frame_now() == 100) gunship(from_right ? 450.0f : 210.0f);
    if (frame_now() == 300) gunship(from_right ? 240.0f : 400.0f);
    if (frame_every(160, 1440, 80)) diver();
    if (frame_now() == 300 || frame_now() == 600 || frame_now() == 900 || frame_now() == 1200) {
        const float step = 100.0f * static_cast<float>(frame_now() / 300);
        large_craft(code, from_right ? 300.0f + step : 340.0f - step, heading);
    }
    if (frame_now() == 1000) large_craft(code, from_right ? 300.0f : 340.0f, heading);
    if (frame_now() == 1300) large_craft(code, from_right ? 400.0f : 240.0f, heading);
}

void waves_13() {
    large_craft_waves(true);
    if (frame_now() > 1500 && field_empty()) change_section(21);
}

void waves_12() {
    large_craft_waves(false);
    if (frame_now() > 1500 && field_empty()) {
        timeline_frame = 0;
        if (!flag(70) && !flag(71)) {
            stage_section = 33;
            boss_active = 1;
        } else {
            stage_section = 6;
        }
    }
}

// Section 21: the second mission.
void second_mission() {
    if (frame_now() == 2200) start_mission(1300, 3000);
    if (frame_now() == 10) {
        gunship(180.0f);
        timeline_frame = 2100;
    }
    if (frame_now() == 2200) gunship(460.0f);
    if (frame_every(2100, 2600, 100)) {
        side_craft(2, Move::SideCraftFromLeft, -40.0f * static_cast<float>((frame_now() - 2000) / 100), FROM_LEFT);
    }
    if (frame_within(2150, 2550) && frame_now() % 100 == 50) {
        side_craft(2, Move::SideCraftFromRight, 640.0f + 40.0f * static_cast<float>((frame_now() - 2000) / 100),
                   FROM_RIGHT);
    }
    if (frame_now() == 2500) carrier(220.0f, -300.0f);
    if (frame_now() == 2700) carrier(420.0f, -300.0f);
    if (frame_within(2701, 3999) && field_empty()) {
        complete_mission();
        timeline_frame = 4000;
        return;
    }
    if (frame_now() > 4000 && field_empty()) {
        timeline_frame = 0;
        if (!flag(70)) {
            stage_section = 32;
            boss_active = 1;
        } else {
            stage_section = 7;
        }
    }
}

// Section 32: the second visit.
void second_visit() {
    if (frame_now() == 10) mid_boss(581, Move::MidBossSecondVisit);
    if (frame_now() > 500 && field_empty()) mid_boss_gone(4);
}

// Section 7: the boss passes by far below, then drifters.
void boss_preview() {
    if (frame_now() == 1) {
        if (Enemy* e = spawn_at(99, Move::BossPreview, 0.0f, 320.0f, 680.0f)) {
            e->age = 0;
            e->collidable = 0;
            e->angle = HALF_PI;
            e->direction = 1.6707964f;
            e->scale = 0.1f;
        }
    }
    if (frame_now() == 200) start_talk_stage4(540);
    if (frame_every(600, 800, 50)) drifter(1, 180.0f);
    if (frame_every(800, 1100, 50)) drifter(-1, 460.0f);
    if (frame_now() > 1100 && field_empty()) change_section(4);
}

// Section 33: the third visit, which may outlast its welcome.
void third_visit() {
    if (frame_now() == 10) mid_boss(582, Move::MidBossThirdVisit);
    if (frame_now() > 200 && field_empty() && !talk.active) {
        mid_boss_gone(10);
        return;
    }
    if (frame_now() > 1500 && !field_empty() && !talk.active) {
        mid_boss_gone(10);
        story_flags.flag[73] = 1;
    }
}

bool only_kind_511_left() {
    for (const Enemy& e : enemies) {
        if (e.move_kind != Move::SinkingWreck) return false;
    }
    return true;
}

// Section 6: the route with story flag 70 or 71: formation 11 climbing from below.
void climbers() {
    if (frame_now() == 400 || frame_now() == 800 || frame_now() == 1200) {
        if (Enemy* e = spawn(11, Move::Climber, 2.0f)) {
            e->angle = 0.0f;
            e->direction = -HALF_PI;
            e->y = 580.0f;
            e->x = (frame_now() / 400) % 2 == 0 ? 170.0f : 470.0f;
        }
    }
    if (frame_now() == 300) gunship(420.0f);
    if (frame_now() == 500) gunship(220.0f);
    if (frame_now() == 800) gunship(350.0f);
    if (frame_now() == 1000) gunship(460.0f);
    if (frame_now() == 1200) gunship(180.0f);
    if (frame_every(120, 1560, 120)) diver();
    if (frame_within(1601, 3999) && only_kind_511_left()) {
        timeline_frame = 4000;
        return;
    }
    if (frame_now() > 4000 && field_empty()) change_section(10);
}

// A fighter from the side for the boss fight: x = base + sign x M(100), then
// y = 150 + M(150).
void boss_escort(float base, int sign, float direction) {
    Enemy* e = spawn(3, Move::BossEscort, 7.5f);
    if (!e) return;
    e->draw_layer = 1;
    const int rx = mt_draw(100);
    e->x = base + static_cast<float>(sign * rx);
    const int ry = mt_draw(150);
    e->y = 150.0f + static_cast<float>(ry);
    e->direction = direction;
    e->angle = HALF_PI;
}

// Section 10: the boss.
void boss_fight() {
    if (frame_every(60, 480, 60)) boss_escort(60.0f, -1, 0.0f);
    if (frame_within(30, 450) && frame_now() % 60 == 30) boss_escort(570.0f, 1, -PI);
    if (frame_now() == 200) gunship(420.0f);
    if (frame_now() == 400) gunship(220.0f);
    if (frame_now() == 500) {
        if (Enemy* e = spawn_at(99, Move::BossFirstForm, 1.0f, 320.0f, -300.0f)) e->collidable = 0;
        request_bgm(BGM_STAGE4_BOSS);
        start_talk_stage4(flag(73) ? 501 : flag(74) ? 550 : 551);
        slow_mult_decay = 1;
        boss_active = 1;
    }
    const Enemy* boss = first_enemy();
    if (boss && boss->move_kind == Move::BossIntermission && boss->age >= 100 && boss->age <= 999 &&
        boss->age % 50 == 0) {
        Enemy* e = spawn(2, Move::DivingFighter, 7.0f);
        if (e) {
            const int r = mt_draw(300);
            set_position(e, 170.0f + static_cast<float>(r), -50.0f);
            set_heading(*e, HALF_PI);
        }
    }
    if (frame_now() > 500 && !talk.active && field_empty()) begin_stage_end();
}

// After every step: more streaks every 30 frames, the second scroll every 10.
void raise_streaks_and_scroll() {
    if (timeline_frame % 30 == 0 && streak_count < 200) streak_count += 1;
    if (timeline_frame % 10 == 0 && scroll_y2 < 80) scroll_y2 += 1;
}

}  // namespace

void run_timeline_stage4() {
    switch (stage_section) {
    case 0: opening(); break;
    case 5: side_waves(); break;
    case 31: first_visit(); break;
    case 3: waves_13(); break;
    case 21: second_mission(); break;
    case 32: second_visit(); break;
    case 7: boss_preview(); break;
    case 4: waves_12(); break;
    case 33: third_visit(); break;
    case 6: climbers(); break;
    case 10: boss_fight(); break;
    case SECTION_LEAVING: leave_when_covered(); break;
    default: break;
    }
    raise_streaks_and_scroll();
}

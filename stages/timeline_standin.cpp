// SEAM: stand-in timelines of the third to fifth stages; each stage's own timeline replaces
// its function here. They play a short empty stage: the stage title, volleys of bullets of
// several types, coin drops, one timed mission, and the stage end through section 34.
#include "frame/maths.h"
#include "frame/mt.h"
#include "play/bullets.h"
#include "play/coins.h"
#include "play/panels.h"
#include "play/play_state.h"
#include "stages/timeline.h"

namespace {

constexpr int STANDIN_END_FRAME = 5400;

void standin_volley(int f) {
    static const int kTypes[] = {10, 20, 30, 40, 203, 210, 310, 390, 101, 501};
    const int type = kTypes[(f / 150) % 10];
    const uint32_t column = mt_uniform(&mt_rng, 360);
    const Vec2 from{140.0f + static_cast<float>(column), 20.0f};
    // Every third volley is aimed to both sides of the aircraft, the others fall straight down.
    const bool aimed = (f / 150) % 3 == 0;
    const float aim = aimed ? angle_to_player(&from, 0) : 1.5707964f;
    for (int k = -1; k <= 1; ++k) {
        if (aimed && k == 0) continue;
        EnemyBullet b;
        b.type = type;
        b.x = from.x;
        b.y = from.y;
        b.direction = aim + 0.2f * static_cast<float>(k);
        b.angle = b.direction;
        b.speed = 2.5f;
        b.shape = HitShape{0.0f, 0.0f, type == 40 ? 12.0f : 5.0f};
        enemy_bullets.push_back(b);
    }
}

void standin_coins() {
    const uint32_t column = mt_uniform(&mt_rng, 300);
    const uint32_t extra = mt_uniform(&mt_rng, 8);
    const Vec2 at{170.0f + static_cast<float>(column), 80.0f};
    drop_coins(COIN_TYPE, &at, -1.5707964f, 8 + static_cast<int>(extra));
}

void run_standin_timeline() {
    if (stage_section == SECTION_LEAVING) {
        leave_when_covered();
        return;
    }
    const int f = timeline_frame;
    if (f == 60) stage_title_timer = 0;
    if (f >= 240 && f < STANDIN_END_FRAME - 600 && f % 150 == 0) standin_volley(f);
    if (f >= 300 && f < STANDIN_END_FRAME - 600 && f % 150 == 0) standin_coins();
    if (f == 900) start_mission(600, 2000);
    if (f == 1400) complete_mission();
    if (f > STANDIN_END_FRAME) begin_stage_end();
}

}  // namespace

void run_timeline_stage3() { run_standin_timeline(); }
void run_timeline_stage5() { run_standin_timeline(); }

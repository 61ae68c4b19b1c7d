// The in-game scene (scene 2): stage load, one frame of play, stage end and stage rank.
#include "play/game.h"

#include <cstdio>
#include <cstring>

#include "enemies/framework.h"
#include "frame/core/mt.h"
#include "frame/core/pictures.h"
#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "platform/luna.h"
#include "play/hud.h"
#include "play/missions/missions.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "play/panels.h"
#include "play/stage_table.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"

namespace {

Model* make_cloud_plane(Texture* cloud) {
    Model* plane = CreatePlaneModel(320.0f, 240.0f, 2, 2, 1.0f, nullptr);
    if (!plane) return nullptr;
    plane->SetTexture(0, cloud, -1, -1);
    plane->SetLightingMode(256, -1);
    plane->BuildShaders(-1);
    return plane;
}

void load_stage_pictures(const StageRow& row) {
    StageTextures& t = stage_textures;
    for (int i = 0; i < 9 && row.enemy[i]; ++i) t.enemy_textures[i] = load_texture("cvl1.dat", row.enemy[i]);
    for (int i = 0; i < 2 && row.boss[i]; ++i) t.boss_textures[i] = load_texture("cvl1.dat", row.boss[i]);
    for (int i = 0; i < 9 && row.background[i]; ++i)
        t.background_surfaces[i] = CreateSurfaceFromArchive("cvl2.dat", row.background[i], 1, nullptr);
    for (int i = 0; i < 2 && row.cloud[i]; ++i) t.cloud_textures[i] = load_texture("cvl1.dat", row.cloud[i]);
    for (int i = 0; i < 3 && row.face[i]; ++i) t.face_textures[i] = load_texture("cvl1.dat", row.face[i]);
    for (int i = 0; i < row.speech_pages && i < 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%c", row.speech_prefix, char('a' + i));
        t.speech_textures[i] = load_texture("cvl3.dat", name);
    }
}

// The segment of the running stage in the replay record.
int current_segment() { return (stage_index >= 0 && stage_index < REPLAY_SEGMENTS) ? stage_index : 0; }

// The object lists keep their storage for the whole run; room for a heavy frame is made
// once, so play itself never allocates.
void reserve_object_lists() {
    if (player_attacks.capacity() < 1024) player_attacks.reserve(1024);
    if (player_rockets.capacity() < 64) player_rockets.reserve(64);
    if (enemy_bullets.capacity() < 4096) enemy_bullets.reserve(4096);
    if (effects.capacity() < 2048) effects.reserve(2048);
    if (coins.capacity() < 1024) coins.reserve(1024);
}

}  // namespace

void load_stage() {
    StageTextures& t = stage_textures;
    // The pictures every stage uses.
    t.picture_texture = load_texture("cvl1.dat", "picture");
    t.missile_texture = load_texture("cvl1.dat", "missile");
    t.window_texture = load_texture("cvl1.dat", "window");
    t.effect_texture = load_texture("cvl1.dat", "effect");
    t.stage_title_texture = load_texture("cvl1.dat", "stage_title");
    t.hit_area_texture = load_texture("add1.dat", "hit_area");
    t.pause_texture = load_texture("cvl1.dat", play_mode == PLAY_LIVE ? "pause" : "pause_r");

    reset_play_state();

    // From the stage's own row: parallax, pictures, music, the Mersenne Twister's seed, the
    // story flags it clears, its first section and second scroll; the part scripts' kept
    // values reset.
    if (const StageRow* row = current_stage_row()) {
        parallax_divisor = row->divisor;
        load_stage_pictures(*row);
        for (int i = 0; i < 2; ++i)
            if (t.cloud_textures[i]) t.cloud_planes[i] = make_cloud_plane(t.cloud_textures[i]);
        request_bgm(row->music);
        mt_seed(&mt_rng, row->mt_seed);
        for (int f = row->flags_first; f <= row->flags_last; ++f) story_flags.flag[f] = 0;
        const int stars = replay_session.stars[0] + replay_session.stars[1];
        stage_section = row->start_section[stars % 2 == 0 ? 0 : 1];
        scroll_y2 = row->start_scroll_y2;
        reset_stage_scripts();
    }

    reserve_object_lists();

    // The opening fade.
    start_transition(TRANSITION_BRICKS_UNCOVER);

    // The replay segment of this stage: begun with a new seed in live play, read back in
    // playback; the library's generator takes its seed.
    const int s = current_segment();
    PlayerState& p = players[0];
    if (play_mode == PLAY_LIVE) {
        replay_session.present[s] = 1;
        replay_session.stage_score[s] = 0;
        replay_session.extends[s] = p.extends;
        replay_session.extend_coins[s] = p.extend_coins;
        replay_session.lives[s] = p.lives;
        replay_session.inputs[s].clear();
        replay_session.inputs[s].reserve(1 << 16);
        const int seed = RandInt(0, 10000);
        SeedRandom(static_cast<uint32_t>(seed));
        replay_session.seed[s] = seed;
    } else {
        p.extend_coins = replay_session.extend_coins[s];
        p.extends = replay_session.extends[s];
        p.lives = replay_session.lives[s];
        SeedRandom(static_cast<uint32_t>(replay_session.seed[s]));
    }

    // Loaded once: the scene's next frames play the stage.
    scene_first_frame = 0;
}

void reset_play_state() {
    // Frame counters, scrolls, panels, notices, boss and mission state and markers back at
    // their start.
    leave_stage = 0;
    quit_reason = 0;
    frame_count = 0;
    timeline_frame = 0;
    background_phase = 0;
    scroll_y = 0;
    scroll_y2 = 0;
    hud_bottom_shift = 0;
    hud_top_shift = 0;
    hud_panel_slide = 0;
    mult_notice = 0;
    shake = 0;
    rankp = 0;
    stage_title_timer = -1;
    slow_mult_decay = 0;
    boss_active = 0;
    boss_notice = 0;
    mission_time = 0;
    mission_limit = 0;
    mission_panel_slide = 0;
    mission_notice = 0;
    target_markers.clear();
    streak_count = 0;
    // Left over from whatever ran before, these two would be read by the first update
    // pass (the shots use the offset before it is set, the step uses the Z hold count),
    // so a replay would depend on what was played before it in the same program run.
    scroll_x = 0.0f;
    players[0].fire_held = 0;

    // Counters of the stage rank and the story.
    event_count_a = 0;
    event_count_b = 0;
    missions_done = 0;
    deaths = 0;
    section_deaths = 0;

    // The player back at the start, every object list empty.
    reset_player(1);
    reset_enemies();
    effects.clear();
    coins.clear();
    player_rockets.clear();
    player_attacks.clear();
    enemy_missiles.clear();
    enemy_bullets.clear();
    reset_talk();

    // No pause or continue panel, no sound stamps.
    pause_active = 0;
    continue_active = 0;
    clear_se_stamps();
}

void run_update_pass() {
    const StageRow* row = current_stage_row();
    update_player(row != nullptr && row->second_scroll);
    scroll_x = row != nullptr && row->pans_with_player ? (320.0f - players[0].x) / parallax_divisor : 0.0f;
    update_enemies();
    update_player_attacks();
    update_enemy_bullets();
    update_rockets();
    update_enemy_missiles();
    update_coins();
    update_effects();
    update_target_markers();
    run_collisions();
    frame_count += 1;
    if (shake > 0) shake -= 1;
    if (boss_active) {
        if (boss_notice < 25) boss_notice += 1;
    } else if (boss_notice > 0) {
        boss_notice -= 1;
    }
    update_mission_timer();
    for (int i = 0; i < 200; ++i) {
        const float x = RandFloat(100.0f, 520.0f);
        const float y = RandFloat(-10.0f, 470.0f);
        streak_points[i].x = x;
        streak_points[i].y = y;
    }
    update_background_scroll();
    step_stage_timeline();
    advance_talk();
}

void run_game_frame() {
    if (scene_first_frame) load_stage();
    draw_game_frame();

    if (pause_active) {
        run_pause();
    } else if (continue_active) {
        run_continue();
    } else {
        run_update_pass();
    }

    PlayerState& p = players[0];
    // The pause key; the demonstration cannot be paused.
    const bool pause_pressed = (play_mode == PLAY_LIVE && p.keys.t == KEY_PRESSED) ||
                               (play_mode == PLAY_REPLAY && p.live_keys.t == KEY_PRESSED);
    if (pause_pressed && !pause_active && !continue_active && stage_section != SECTION_LEAVING) open_pause();

    // The demonstration ends on a key or after its time.
    if (play_mode == PLAY_DEMO) {
        if ((p.live_keys.z == KEY_PRESSED || p.live_keys.x == KEY_PRESSED) && stage_section != SECTION_LEAVING)
            start_leaving_stage(QUIT_QUIT);
        if (frame_count > 4000 && !talk.active && stage_section != SECTION_LEAVING) {
            start_leaving_stage(QUIT_QUIT);
            Log("Exit!!\n");
        }
    }

    // Game over.
    if (p.lives == 0 && p.invincible <= 100 && !continue_active && stage_section != SECTION_LEAVING) {
        if (play_mode == PLAY_LIVE && (game_mode == GAME_FULL || game_mode == GAME_STAGE_SELECT) && continues > 0) {
            open_continue();
        } else {
            start_leaving_stage(QUIT_STAGE_OVER);
        }
    }

    if (leave_stage) end_stage();
    update_bgm();
    reset_se_frame_flags();
}

void draw_game_frame() {
    if (!BeginScene()) {
        Present();
        return;
    }
    ClearScreen(0xff6688ff);
    draw_background();
    draw_enemies(0);
    draw_effects(-1);
    draw_enemies(1);
    draw_effects(0);
    draw_coins();
    draw_player_attacks();
    draw_rockets();
    draw_player();
    draw_enemy_missiles();
    draw_effects(1);
    draw_enemy_bullets();
    draw_target_markers();
    draw_hud();
    draw_stage_title();
    draw_pause();
    draw_continue();
    draw_transition();
    if (side_surface) {
        side_surface->Blit(0, 0, 0, 0, 120, 480);
        side_surface->Blit(520, 0, 520, 0, 640, 480);
    }
    draw_talk();
    draw_multiplier_panel();
    draw_mission_panel();
    EndScene();
    Present();
}

void release_stage_pictures() {
    StageTextures& t = stage_textures;
    release(t.picture_texture);
    for (Texture*& e : t.enemy_textures) release(e);
    release(t.effect_texture);
    for (Texture*& e : t.boss_textures) release(e);
    release(t.missile_texture);
    release(t.window_texture);
    for (Texture*& e : t.speech_textures) release(e);
    for (Texture*& e : t.face_textures) release(e);
    release(t.pause_texture);
    release(t.stage_title_texture);
    release(t.hit_area_texture);
    for (Surface*& e : t.background_surfaces) release(e);
    for (Texture*& e : t.cloud_textures) release(e);
    for (Model*& e : t.cloud_planes) release(e);
}

void end_stage() {
    release_stage_pictures();
    request_bgm(BGM_SILENCE);
    stage_stars = stage_rank();

    const PlayerState& p = players[0];
    if (quit_reason == QUIT_STAGE_OVER && game_mode == GAME_FULL && play_mode == PLAY_LIVE && p.lives != 0) {
        const int entry = difficulty * 20 + stage_index;
        if (entry >= 0 && entry < int(sizeof system_data.stage_cleared)) system_data.stage_cleared[entry] = 1;
        save_system_data();
    }

    previous_scene = scene;
    switch (quit_reason) {
    case QUIT_STAGE_OVER: scene = SCENE_RESULT; break;
    case QUIT_QUIT: scene = (play_mode == PLAY_REPLAY) ? SCENE_REPLAYS : SCENE_TITLE; break;
    case QUIT_RETRY:
        scene = SCENE_GAME;
        if (play_mode == PLAY_LIVE) {
            reset_player(0);
            if (game_mode == GAME_FULL || game_mode == GAME_STAGE_SELECT) stage_index = 0;
        }
        continues = 3;
        std::memset(story_flags.flag, 0, sizeof story_flags.flag);
        for (int32_t& s : replay_session.stars) s = 0;
        break;
    default: break;
    }
    scene_first_frame = 1;
}

int stage_rank() {
    const StageRow* row = current_stage_row();
    if (row == nullptr) return 1;
    const bool flagged = row->rank_flag >= 0 && story_flags.flag[row->rank_flag];
    const StageRank& r = flagged ? row->rank_flagged : row->rank;
    const int p = rankp - r.death_cost * deaths - r.section_death_cost * section_deaths;
    int stars = 1;
    if (p > r.five) stars = 5;
    else if (p > r.four) stars = 4;
    else if (p > r.three) stars = 3;
    else if (p > r.two) stars = 2;
    if (row->logs_rank) Log("rankp=%d:rank=%d\n", p, stars);
    return stars;
}

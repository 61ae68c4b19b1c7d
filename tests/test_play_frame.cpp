// The in-game frame: the order of the update pass, its random draws, the replay record,
// what the pause and continue panels hold still, and what a stage load clears.
#include <ctime>

#include "frontend/replay_file.h"
#include "stages/talk/talk.h"
#include "tests/play_fixture.h"

namespace {

TEST_F(PlayStage, EveryUpdatePassDrawsExactly400StreakValues) {
    // In the leaving section nothing but the streaks draws: no collisions, no timeline rows.
    stage_section = 34;
    for (int i = 0; i < 5; ++i) {
        const uint64_t before = RandDrawCount();
        run_update_pass();
        EXPECT_EQ(RandDrawCount() - before, 400u);
    }
}

TEST_F(PlayStage, DrawingDrawsNoRandomNumbers) {
    const Vec2 at{300.0f, 200.0f};
    spawn_effect(20, &at, 0.0f, 0);
    spawn_effect(1234 + 1000, &at, 0.0f, -1);
    drop_coins(COIN_TYPE, &at, -1.5707964f, 12);
    const uint64_t before = RandDrawCount();
    const uint32_t state = RandState();
    draw_game_frame();
    EXPECT_EQ(RandDrawCount(), before);
    EXPECT_EQ(RandState(), state);
}

TEST_F(PlayStage, BlastAreaMadeByTheEffectsLivesThroughOneCollisionPass) {
    // The effects run after the attack update and before the collisions: the area made
    // in this pass cancels a bullet in this pass and is gone in the next.
    stage_section = 0;
    const Vec2 at{300.0f, 300.0f};
    const int k = spawn_effect(20, &at, 0.0f, 0);
    effects[k].frame = 4;
    effects[k].scale = 1.0f;
    EnemyBullet b;
    b.type = 10;
    b.x = 300.0f;
    b.y = 290.0f;
    b.shape = HitShape{0.0f, 0.0f, 5.0f};
    enemy_bullets.push_back(b);
    run_update_pass();
    ASSERT_EQ(player_attacks.size(), 1u);
    EXPECT_EQ(player_attacks[0].type, ATTACK_SMALL_BLAST);
    EXPECT_TRUE(enemy_bullets.empty());
    EXPECT_EQ(players[0].cancel_count, 1);
    EXPECT_EQ(players[0].score, 10);
    effects.clear();
    run_update_pass();
    EXPECT_TRUE(player_attacks.empty());
}

TEST_F(PlayStage, FrameCounterAdvancesAfterTheCollisionsAndBeforeTheMissionTimer) {
    stage_section = 34;
    const int before = frame_count;
    run_update_pass();
    EXPECT_EQ(frame_count, before + 1);
    // Shots are made on passes whose counter is a multiple of 3, read before it advances.
    frame_count = 3;
    players[0].keys.z = KEY_HELD;
    players[0].fire_timer = 30;
    player_attacks.clear();
    update_player(false);
    EXPECT_EQ(player_attacks.size(), 2u);
}

TEST_F(PlayStage, LiveInputIsRecordedOnlyWhileThreeContinuesAreLeft) {
    hold({'Z', VK_LEFT});
    frame();
    frame();
    const std::vector<uint16_t>& words = replay_session.inputs[0];
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], BTN_Z | BTN_LEFT);
    continues = 2;
    frame();
    EXPECT_EQ(words.size(), 2u);
    EXPECT_EQ(frame_count, 3);
}

TEST_F(PlayStage, PlaybackReadsTheRecordAndNothingPastItsEnd) {
    ReplaySession record;
    record.inputs[0] = {BTN_LEFT, BTN_LEFT};
    record.lives[0] = 3;
    record.seed[0] = 77;
    start(0, PLAY_REPLAY, &record);
    EXPECT_EQ(RandState(), 77u);
    EXPECT_EQ(players[0].lives, 3);
    hold({VK_RIGHT, 'X'});  // the devices move only the live key record
    MainLoop();
    const float x0 = players[0].x;
    update_player(false);
    EXPECT_LT(players[0].x, x0);
    EXPECT_EQ(players[0].live_keys.right, KEY_PRESSED);
    EXPECT_TRUE(player_rockets.empty());
    frame_count = 2;  // past the two words: no buttons
    const float x1 = players[0].x;
    update_player(false);
    EXPECT_EQ(players[0].x, x1);
    EXPECT_EQ(players[0].keys.left, KEY_RELEASED);
    EXPECT_EQ(replay_session.inputs[0].size(), 2u);  // nothing recorded in playback
}

TEST_F(PlayStage, ARunThatGainedExtendsRecordsAReplayThatIsAccepted) {
    // 2600 coins under the aircraft: collected in one pass, two extends (1000 and 1500
    // coins) in the next two, 100 coins left toward the third.
    game_mode = GAME_FULL;
    for (int i = 0; i < 2600; ++i) {
        Coin c;
        c.type = COIN_TYPE;
        c.age = 10;
        c.x = players[0].x;
        c.y = players[0].y;
        coins.push_back(c);
    }
    for (int i = 0; i < 3; ++i) run_update_pass();
    ASSERT_EQ(players[0].extends, 2);
    ASSERT_EQ(players[0].extend_coins, 100);
    // The stage's result as the result screen stores it, then the next stage's segment.
    replay_session.stage_score[0] = players[0].lives * 1000 + players[0].score;
    replay_session.stars[0] = stage_rank();
    release_stage_pictures();
    stage_index = 1;
    load_stage();
    EXPECT_EQ(replay_session.extends[1], 2);
    EXPECT_EQ(replay_session.extend_coins[1], 100);

    ReplayHeader h;
    fill_replay_header(&h, replay_session, story_flags.flag, game_mode, difficulty, 0);
    const std::vector<uint8_t> bytes = encode_replay(h, replay_session, std::tm{});
    ReplaySession read;
    EXPECT_TRUE(parse_replay(bytes.data(), bytes.size(), &h, &read));
    EXPECT_EQ(read.extends[1], 2);
}

TEST_F(PlayStage, OpenPauseHoldsTheGameStill) {
    hold({'T'});
    frame();  // the update pass sees T pressed, the pause key opens the panel
    ASSERT_TRUE(pause_active);
    const int count = frame_count;
    const size_t words = replay_session.inputs[0].size();
    const uint64_t draws = RandDrawCount();
    hold({});
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(frame_count, count);
    EXPECT_EQ(replay_session.inputs[0].size(), words);
    EXPECT_EQ(RandDrawCount(), draws);
    // Resume with X; sliding out takes 31 frames, and then play goes on.
    hold({'X'});
    frame();
    hold({});
    int frames = 0;
    while (pause_active && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    frame();
    EXPECT_EQ(frame_count, count + 1);
}

TEST_F(PlayStage, TheKeyThatClosesThePauseDoesNotReopenIt) {
    pause_active = 0;
    open_pause();
    pause_state = 10;
    pause_slide = 0;
    hold({'T'});
    frame();  // T closes
    hold({'T'});
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(pause_active);
}

TEST_F(PlayStage, PauseRetryAndQuitLeaveTheStage) {
    struct Case {
        int cursor_moves;
        int reason;
    } cases[] = {{1, QUIT_RETRY}, {2, QUIT_QUIT}};
    for (const Case& c : cases) {
        start(0, PLAY_LIVE);
        open_pause();
        pause_state = 10;
        pause_slide = 0;
        for (int i = 0; i < c.cursor_moves; ++i) {
            hold({VK_DOWN});
            frame();
            hold({});
            frame();
        }
        hold({'Z'});
        frame();
        EXPECT_EQ(stage_section, 34);
        EXPECT_EQ(quit_reason, c.reason);
        hold({});
        for (int i = 0; i < 3000 && scene == 2 && !scene_first_frame; ++i) frame();
        EXPECT_TRUE(scene_first_frame);
        EXPECT_EQ(scene, c.reason == QUIT_RETRY ? 2 : 3);
    }
}

TEST_F(PlayStage, LastLifeLostOpensTheContinuePanelOnlyInAFullLiveRun) {
    struct Case {
        int mode, game, conts;
        bool panel;
    } cases[] = {
        {PLAY_LIVE, GAME_FULL, 3, true},    {PLAY_LIVE, GAME_STAGE_SELECT, 1, true}, {PLAY_LIVE, GAME_FULL, 0, false},
        {PLAY_LIVE, GAME_SINGLE, 3, false}, {PLAY_REPLAY, GAME_FULL, 3, false},
    };
    for (const Case& c : cases) {
        start(0, c.mode);
        game_mode = c.game;
        continues = c.conts;
        players[0].lives = 0;
        players[0].invincible = 101;
        frame();  // the pass brings it to 100
        EXPECT_EQ(bool(continue_active), c.panel);
        EXPECT_EQ(stage_section == 34, !c.panel);
        EXPECT_EQ(quit_reason, QUIT_STAGE_OVER);
    }
}

TEST_F(PlayStage, ContinueYesGivesAFreshPlayerAndStopsRecording) {
    game_mode = GAME_FULL;
    players[0].lives = 0;
    players[0].invincible = 50;
    players[0].score = 1234;
    frame();
    ASSERT_TRUE(continue_active);
    const int count = frame_count;
    const uint64_t draws = RandDrawCount();
    hold({});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(continue_state, 10);
    hold({'Z'});
    frame();
    EXPECT_EQ(continues, 2);
    EXPECT_EQ(players[0].lives, 3);
    EXPECT_EQ(players[0].score, 0);
    EXPECT_EQ(players[0].invincible, 100);
    EXPECT_EQ(frame_count, count);
    EXPECT_EQ(RandDrawCount(), draws);
    hold({});
    while (continue_active) frame();
    frame();
    EXPECT_EQ(frame_count, count + 1);
    EXPECT_TRUE(replay_session.inputs[0].empty());
}

TEST_F(PlayStage, DemonstrationEndsOnAKeyOrAfterItsTime) {
    start(0, PLAY_DEMO);
    hold({'Z'});
    frame();
    EXPECT_EQ(stage_section, 34);
    EXPECT_EQ(quit_reason, QUIT_QUIT);

    start(0, PLAY_DEMO);
    hold({});
    frame_count = 4000;
    frame();
    EXPECT_EQ(stage_section, 34);
    EXPECT_EQ(quit_reason, QUIT_QUIT);
}

TEST_F(PlayStage, ThirdStageStartsInASectionSetByTheParityOfTheFirstStars) {
    ReplaySession record;
    record.lives[0 + 2] = 3;
    start(2, PLAY_REPLAY, &record);
    EXPECT_EQ(stage_section, 16);
    end_stage();
    replay_session.stars[0] = 2;
    replay_session.stars[1] = 3;
    scene_first_frame = 1;
    load_stage();
    EXPECT_EQ(stage_section, 15);
    end_stage();
}

// A stage load starts from the play state as it was at the start, whatever the stage before
// it left, and only then applies the choices of the stage's own row.
TEST_F(PlayStage, AStageLoadClearsWhatTheStageBeforeLeft) {
    struct Case {
        int stage;
        float second_scroll;  // the fourth stage starts its second scroll 100 above the field
    };
    for (const Case c : {Case{0, 0.0f}, Case{3, -100.0f}}) {
        end_stage();
        frame_count = 999;
        scroll_x = 12.0f;
        scroll_y2 = 55.0f;
        streak_count = 7;
        stage_title_timer = 40;
        boss_active = 1;
        pause_active = 1;
        continue_active = 1;
        players[0].fire_held = 9;
        players[0].x = 100.0f;
        enemies.push_back(Enemy{});
        effects.push_back(Effect{});
        enemy_bullets.push_back(EnemyBullet{});
        target_markers.push_back(TargetMarker{});
        talk.active = 1;
        talk.lines.push_back(TalkLine{});
        stage_index = c.stage;
        scene_first_frame = 1;
        load_stage();
        EXPECT_EQ(frame_count, 0) << c.stage;
        EXPECT_EQ(scroll_x, 0.0f) << c.stage;
        EXPECT_EQ(scroll_y2, c.second_scroll) << c.stage;
        EXPECT_EQ(streak_count, 0) << c.stage;
        EXPECT_EQ(stage_title_timer, -1) << c.stage;
        EXPECT_EQ(boss_active, 0) << c.stage;
        EXPECT_EQ(pause_active, 0) << c.stage;
        EXPECT_EQ(continue_active, 0) << c.stage;
        EXPECT_EQ(players[0].fire_held, 0) << c.stage;
        EXPECT_EQ(players[0].x, 240.0f) << c.stage;
        EXPECT_TRUE(enemies.empty()) << c.stage;
        EXPECT_TRUE(effects.empty()) << c.stage;
        EXPECT_TRUE(enemy_bullets.empty()) << c.stage;
        EXPECT_TRUE(target_markers.empty()) << c.stage;
        EXPECT_EQ(talk.active, 0) << c.stage;
        EXPECT_TRUE(talk.lines.empty()) << c.stage;
    }
}

TEST_F(PlayStage, RetryInALiveFullRunStartsOverFromTheFirstStage) {
    start(3, PLAY_LIVE);
    game_mode = GAME_FULL;
    continues = 1;
    story_flags.flag[5] = 1;
    replay_session.stars[0] = 4;
    players[0].lives = 1;
    quit_reason = QUIT_RETRY;
    end_stage();
    EXPECT_EQ(scene, 2);
    EXPECT_EQ(stage_index, 0);
    EXPECT_EQ(continues, 3);
    EXPECT_EQ(players[0].lives, 3);
    EXPECT_EQ(story_flags.flag[5], 0);
    EXPECT_EQ(replay_session.stars[0], 0);
    EXPECT_EQ(stage_textures.picture_texture, nullptr);
}

TEST_F(PlayStage, QuitGoesToTheTitleOrBackToTheReplayBrowser) {
    quit_reason = QUIT_QUIT;
    end_stage();
    EXPECT_EQ(scene, 3);
    start(0, PLAY_REPLAY);
    quit_reason = QUIT_QUIT;
    end_stage();
    EXPECT_EQ(scene, 4);
    EXPECT_EQ(previous_scene, 2);
}

}  // namespace

// Conversation playback and drawing, and the start rule every script follows.
#include "stages/talk/talk.h"

#include "frame/core/maths.h"
#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"
#include "stages/talk/talk_scripts.h"

// At most one conversation runs at a time. begin_talk fills this, advance_talk moves line and
// line_frame, and the drawing only reads it. An accepted start overwrites a running conversation;
// nothing waits behind it.
TalkState talk;

namespace {

constexpr float DEGREE = 0.017453292f;
constexpr uint32_t COLOUR_BRIGHT = 0xFFFFFFFFu;
constexpr uint32_t COLOUR_DIMMED = 0xFF969696u;
constexpr uint32_t COLOUR_SHADOW = 0x64000000u;
constexpr int CENTRE_LEFT = 60;
constexpr int CENTRE_RIGHT = 580;
constexpr int STORY_FLAG_COUNT = 100;

// Conversation 386 also marks byte 56 when enough missions were done.
constexpr int TALK_MISSION_BRANCH = 386;
constexpr int TALK_MISSION_FLAG = 56;
constexpr int TALK_MISSION_NEEDED = 3;

// One side of a line.
struct SideView {
    int32_t speaking = -1;
    int32_t text = -1;
    int32_t face = -1;
    int32_t window = -1;
};

SideView side_of(const TalkLine& line, bool right) {
    if (right) return {line.speaking_right, line.text_right, line.face_right, line.window_right};
    return {line.speaking_left, line.text_left, line.face_left, line.window_left};
}

// Only 0 dims. An absent side (-1) counts as bright, the same as a speaking one.
uint32_t colour_of(const SideView& s) { return s.speaking == 0 ? COLOUR_DIMMED : COLOUR_BRIGHT; }

// full x sin(k t degrees), truncated.
int32_t grow_width(int32_t full, int32_t k, int32_t t) {
    // The opening ends where k * t reaches 90 degrees: frame 30 for k = 3. With full 60, k 3 and t
    // 15, the sine of 45 degrees gives 42.4, so 42.
    float a = static_cast<float>(k * t) * DEGREE;
    return ftrunc(fmul(static_cast<float>(full), fsin(a)));
}

// full - full x sin(k t degrees), truncated.
int32_t shrink_width(int32_t full, int32_t k, int32_t t) {
    float a = static_cast<float>(k * t) * DEGREE;
    float part = fmul(static_cast<float>(full), fsin(a));
    // Truncation comes after the subtraction, so this is not exactly full - grow_width: 60 - 42.4
    // gives 17, not 18.
    return ftrunc(static_cast<float>(full) - part);
}

LunaRect rect(int left, int top, int right, int bottom) {
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)};
}

// A portrait or balloon: its shadow 4 pixels outward and down, then the picture.
void draw_with_shadow(Texture* tex, const LunaRect& dst, const LunaRect& src, uint32_t colour, int outward) {
    // outward is 1 on the right side and -1 on the left, so both shadows fall away from the middle
    // of the screen. The shadow goes first so that the picture covers it.
    LunaRect shadow = dst;
    shadow.left += static_cast<float>(4 * outward);
    shadow.right += static_cast<float>(4 * outward);
    shadow.top += 4.0f;
    shadow.bottom += 4.0f;
    tex->Draw(shadow, 0.0f, src, COLOUR_SHADOW, BLEND_ALPHA);
    tex->Draw(dst, 0.0f, src, colour, BLEND_ALPHA);
}

void draw_portrait(int32_t face, int32_t c, int32_t w, uint32_t colour, int outward) {
    if (face < 0) return;
    // Sixteen portraits per sheet, four to a row. Face 21 is on sheet 1 as cell 5, column 1 and
    // row 1, so its source starts at (128, 128).
    int sheet = face < 16 ? 0 : (face < 32 ? 1 : 2);
    Texture* tex = stage_textures.face_textures[sheet];
    if (tex == nullptr) return;
    int cell = face % 16;
    int col = cell % 4;
    int row = cell / 4;
    LunaRect src = rect(128 * col, 128 * row, 128 * col + 127, 128 * row + 127);
    // w is half the width and the height is fixed, so a portrait opens and closes sideways about
    // c.
    draw_with_shadow(tex, rect(c - w, 310, c + w, 430), src, colour, outward);
}

void draw_balloon(int32_t cell, int32_t c, int32_t w, uint32_t colour, bool right) {
    Texture* tex = stage_textures.window_texture;
    if (cell < 0 || tex == nullptr) return;
    // The right side swaps the source's left and right edges, which mirrors the balloon: cell 1 is
    // read from 256 back to 129.
    LunaRect src = right ? rect(128 * cell + 128, 0, 128 * cell + 1, 255) : rect(128 * cell, 0, 128 * cell + 127, 255);
    draw_with_shadow(tex, rect(c - w, 70, c + w, 326), src, colour, right ? 1 : -1);
}

void draw_line_image(int32_t cell, int32_t c, int32_t v) {
    if (cell < 0 || talk.speech_page < 0 || talk.speech_page >= 10) return;
    Texture* tex = stage_textures.speech_textures[talk.speech_page];
    if (tex == nullptr) return;
    // Five images of 100 x 240 to a row: cell 7 starts at (200, 240).
    int left = 100 * (cell % 5);
    int top = 240 * (cell / 5);
    // The line image has no shadow and stays bright even when its side is silent.
    tex->Draw(rect(c - v, 70, c + v, 310), 0.0f, rect(left, top, left + 99, top + 239), COLOUR_BRIGHT, BLEND_ALPHA);
}

void draw_talk_side(bool right) {
    const int32_t x = right ? CENTRE_RIGHT : CENTRE_LEFT;
    const int outward = right ? 1 : -1;
    const int32_t t = talk.line_frame;
    const SideView cur = side_of(talk.lines[static_cast<size_t>(talk.line)], right);
    SideView prev;
    if (talk.line > 0) prev = side_of(talk.lines[static_cast<size_t>(talk.line - 1)], right);

    // Portrait.
    if (cur.face == prev.face) {
        // The same face stays at full size and only its colour follows the speaker. When both are
        // -1, draw_portrait returns at once.
        draw_portrait(cur.face, x, 60, colour_of(cur), outward);
    } else if (cur.face < 0) {
        // A leaving portrait slides outward 2 pixels a frame while it closes: at t 15 it is 30
        // pixels out with a half width of 17.
        if (t < 30) draw_portrait(prev.face, x + outward * 2 * t, shrink_width(60, 3, t), colour_of(prev), outward);
    } else if (prev.face < 0) {
        draw_portrait(cur.face, x, t < 30 ? grow_width(60, 3, t) : 60, colour_of(cur), outward);
    } else if (t < 10) {
        // One face replacing another closes the old one in place at 9 degrees a frame, done by
        // frame 10.
        draw_portrait(prev.face, x, shrink_width(60, 9, t), colour_of(prev), outward);
    } else {
        // From frame 10 to 20 the angle runs from 90 to 180 degrees and the sine falls back to 0,
        // so the same shrink formula now opens the new face: 17 at t 15, 50 at t 19, then 60.
        draw_portrait(cur.face, x, t < 20 ? shrink_width(60, 9, t) : 60, colour_of(cur), outward);
    }

    // Balloon and line image; they animate when the text changes.
    if (cur.text == prev.text) {
        // Unchanged text keeps the balloon at full size without animation, and a side without a
        // balloon shows no text either.
        if (cur.window < 0) return;
        draw_balloon(cur.window, x, 64, colour_of(cur), right);
        draw_line_image(cur.text, x, 50);
        return;
    }
    // The old balloon closes and drifts outward in the same 30 frames in which the new one opens.
    // It is drawn first, so the new one lies over it.
    if (prev.window >= 0 && t < 30) {
        int32_t c = x + outward * 2 * t;
        draw_balloon(prev.window, c, shrink_width(64, 3, t), colour_of(prev), right);
        draw_line_image(prev.text, c, shrink_width(50, 3, t));
    }
    if (cur.window >= 0) {
        draw_balloon(cur.window, x, t < 30 ? grow_width(64, 3, t) : 64, colour_of(cur), right);
        draw_line_image(cur.text, x, t < 30 ? grow_width(50, 3, t) : 50);
    }
}

// Copied field by field because the script groups values by side while TalkLine pairs left with
// right.
TalkLine to_line(const TalkScriptLine& s) {
    TalkLine l;
    l.speaking_left = s.speaking_left;
    l.speaking_right = s.speaking_right;
    l.text_left = s.text_left;
    l.text_right = s.text_right;
    l.face_left = s.face_left;
    l.face_right = s.face_right;
    l.window_left = s.window_left;
    l.window_right = s.window_right;
    l.duration = s.duration;
    return l;
}

void set_story_flag(int index) {
    // An unused flag slot holds -1 and falls out here.
    if (index >= 0 && index < STORY_FLAG_COUNT) story_flags.flag[index] = 1;
}

// The start rule: refusal by priority, the new state, story flags, lines, chime.
void begin_talk(const TalkScript& s) {
    // The comparison is strict: with refused_above 2, a running priority of 2 is replaced and 3
    // refuses. A refused start changes nothing, story flags included. The priority left by a
    // finished conversation no longer counts.
    if (talk.active == 1 && talk.priority > s.refused_above) return;
    talk.priority = s.priority;
    talk.id = s.id;
    talk.active = 1;
    talk.line_frame = 0;
    talk.line = 0;
    if (s.page >= 0) talk.speech_page = s.page;
    talk.lines.clear();
    // Flags are set when the conversation starts, not when it ends, so cutting it short does not
    // lose them.
    for (int8_t f : s.flags) set_story_flag(f);
    if (s.id == TALK_MISSION_BRANCH && missions_done >= TALK_MISSION_NEEDED) set_story_flag(TALK_MISSION_FLAG);
    for (int i = 0; i < s.line_count && i < TALK_MAX_LINES; ++i) talk.lines.push_back(to_line(s.lines[i]));
    // With show_talks off only the chime and the drawing are left out. The conversation still runs
    // and sets its flags, so timelines that wait on talk.active keep their timing.
    if (config.show_talks) play_se(SE_CHIME);
}

void start_from(TalkStarter starter, int id) {
    const TalkScript* s = find_talk_script(starter, id);
    if (s != nullptr) begin_talk(*s);
}

}  // namespace

void reset_talk() {
    talk.active = 0;
    // Swapping with an empty vector gives the storage back, which clear() need not do.
    std::vector<TalkLine>().swap(talk.lines);
}

void advance_talk() {
    if (talk.active != 1) return;
    // A conversation accepted without lines ends here on its first step.
    if (talk.line < 0 || talk.line >= static_cast<int32_t>(talk.lines.size())) {
        talk.active = 0;
        return;
    }
    talk.line_frame += 1;
    // line_frame starts at 0 and is raised before the test, so a duration of 60 holds the line for
    // 60 calls and the 61st moves on.
    if (talk.line_frame > talk.lines[static_cast<size_t>(talk.line)].duration) {
        talk.line += 1;
        talk.line_frame = 0;
        if (talk.line >= static_cast<int32_t>(talk.lines.size())) talk.active = 0;
    }
}

void draw_talk() {
    if (talk.active != 1 || !config.show_talks) return;
    if (talk.line < 0 || talk.line >= static_cast<int32_t>(talk.lines.size())) return;
    draw_talk_side(false);
    draw_talk_side(true);
}

void start_talk(int id) {
    // Every id from 300 up is looked up among the stage 3 rows, so the rows of stages 4 and 5 are
    // reached only through their own starters.
    if (id >= 300) {
        start_talk_stage3(id);
        return;
    }
    start_from(TALK_STARTER_MAIN, id);
}

void start_talk_stage3(int id) { start_from(TALK_STARTER_STAGE3, id); }
void start_talk_stage4(int id) { start_from(TALK_STARTER_STAGE4, id); }
void start_talk_stage5(int id) { start_from(TALK_STARTER_STAGE5, id); }

/*
 * Turns each enemy's tree of parts into textured quads, following rows of a graphic table. The
 * rows of the five stages are indexed by graphic id on first use; after that a part looks up its
 * rows and draws them in table order, then its children, each placed from its parent's position
 * and angle. For one row the helpers work out the source cell, the half size, the colour and the
 * turn separately, and draw_row combines them. The enemy's scale runs through it all, shrinking
 * and dimming what is drawn.
 */
#include "enemies/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/graphics.h"
#include "enemies/ids/stage4_ids.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

namespace {

// Ids must stay below this, or their rows are left out of the index and the graphic draws nothing.
constexpr int GRAPHIC_ID_LIMIT = 1300;

// Holds views into the stage tables, not copies, so those tables must outlive it. An id without
// rows keeps an empty span.
struct GraphicIndex {
    std::array<std::span<const GraphicElement>, GRAPHIC_ID_LIMIT> by_id{};
};

// Built once, on the first call. The rows of a graphic must stand together in their table: a
// second run of the same id, in the same list or a later one, replaces the first.
const GraphicIndex& graphic_index() {
    static const GraphicIndex index = [] {
        GraphicIndex ix;
        const std::span<const GraphicElement> lists[] = {graphic_rows_stage1(), graphic_rows_stage2(),
                                                         graphic_rows_stage3(), graphic_rows_stage4(),
                                                         graphic_rows_stage5()};
        for (std::span<const GraphicElement> rows : lists) {
            size_t i = 0;
            while (i < rows.size()) {
                // Finds the end of the run: for graphics 501, 501, 502 it goes from i = 0 to j =
                // 2, stores two rows under 501, and resumes at 502.
                size_t j = i;
                while (j < rows.size() && rows[j].graphic == rows[i].graphic) ++j;
                const int id = rows[i].graphic;
                if (id >= 0 && id < GRAPHIC_ID_LIMIT) ix.by_id[id] = rows.subspan(i, j - i);
                i = j;
            }
        }
        return ix;
    }();
    return index;
}

Texture* sheet_texture(Sheet sheet) {
    const int k = static_cast<int>(sheet);
    // Relies on the order of the Sheet values: those up to E8 index the enemy textures directly,
    // and those from B0 count from zero in the boss textures.
    if (k <= static_cast<int>(Sheet::E8)) return stage_textures.enemy_textures[k];
    return stage_textures.boss_textures[k - static_cast<int>(Sheet::B0)];
}

// Everything one element needs that does not change between its offsets.
struct ElementLook {
    LunaRect src;
    float hw, hh;
    bool scaled;
    uint32_t colour;
    bool turned;
    int angle;  // 16-bit angle for DrawRotate
};

// The part's placement, worked out once in draw_part_tree and shared by its rows. It keeps both
// angles because offsets turn with the parent while a sprite may turn with either.
struct DrawnPart {
    const Enemy* enemy;
    const EnemyPart* part;
    Vec2 drawn;           // world position + scroll_x
    float world_angle;
    float parent_angle;
};

// State 1 picks colour_a and other states colour_b, then the dim rule may replace that choice for
// a small enemy. GreyBelow08 does so in whatever state; the dark and fading rules leave an
// inactive part its colour_b.
uint32_t element_colour(const GraphicElement& row, const DrawnPart& d) {
    const bool active = d.part->state == 1;
    uint32_t colour = active ? row.colour_a : row.colour_b;
    const float s = d.enemy->scale;
    switch (row.dim) {
    case Dim::GreyBelow08:
        if (s < 0.8f) colour = 0xff969696;
        break;
    case Dim::DarkBelow08:
        if (s < 0.8f && active) colour = 0xff323232;
        break;
    case Dim::FadeBelow1:
    case Dim::FadeBelow05:
        if (active) {
            const float limit = row.dim == Dim::FadeBelow1 ? 1.0f : 0.5f;
            if (s < limit) {
                const uint32_t g = static_cast<uint32_t>(ftrunc(255.0f * s));
                // The multiplication copies one grey byte into red, green and blue. Scale 0.5
                // under FadeBelow1 gives g = 127 and 0xff7f7f7f; under FadeBelow05 the same scale
                // is already at the limit and draws white.
                colour = 0xff000000u + g * 0x010101u;
            } else {
                colour = 0xffffffff;
            }
        }
        break;
    case Dim::None: break;
    }
    return colour;
}

// Phase B when (frame_count / 8) is odd; forced by the enemy's age 5000-5999.
bool in_phase_b(const Enemy& e) {
    // Ages 5000 to 5099 hold phase B and 5100 to 5999 hold phase A, so a mover can choose the look
    // by setting the age.
    if (e.age >= 5000 && e.age <= 5099) return true;
    if (e.age >= 5100 && e.age <= 5999) return false;
    return (frame_count / 8) % 2 != 0;
}

LunaRect row_source(const GraphicElement& row, const DrawnPart& d) {
    LunaRect src{static_cast<float>(row.src[0]), static_cast<float>(row.src[1]), static_cast<float>(row.src[2]),
                 static_cast<float>(row.src[3])};
    if (row.anim.cells > 0) {
        const int clock = row.anim.on_timer ? d.part->timer : frame_count;
        // With 3 cells of 4 frames, clock 9 gives 9 / 4 = 2, the third cell, and clock 12 returns
        // to the first. The max keeps a frame length of 0 from dividing by zero.
        const int cell = (clock / std::max<int>(row.anim.frames, 1)) % row.anim.cells;
        const float shift = static_cast<float>(cell * row.anim.step);
        if (row.anim.down) {
            src.top += shift;
            src.bottom += shift;
        } else {
            src.left += shift;
            src.right += shift;
        }
    }
    if (row.rule == Rule::DirectionCells) {
        const int dir = direction8(d.world_angle);
        // Cells lie five to a row, 90 pixels apart: direction 7 is at left 180, one row below
        // src[1]. This replaces the rectangle above, so a shift from anim is lost here.
        const float left = static_cast<float>((dir % 5) * 90);
        const float top = static_cast<float>(row.src[1] + (dir / 5) * 90);
        src = LunaRect{left, top, left + 89, top + 89};
    } else if (row.rule == Rule::EnemyAngleCells) {
        const float a = d.enemy->angle;
        // In degrees, angles between -90 and 60 take the cell at 200, those from 60 to 120 the
        // cell at 0, and the rest stay at 100.
        float left = 100;
        if (a > -1.5707964f && a < 1.0471976f) {
            left = 200;
        } else if (a >= 1.0471976f && a <= 2.0943952f) {
            left = 0;
        }
        const float top = (d.enemy->age / 5) % 2 == 0 ? 200.0f : 120.0f;
        src = LunaRect{left, top, left + 99, top + 79};
    }
    return src;
}

// Gives half the width and height, since draw_quad measures outward from the centre.
void row_half_size(const GraphicElement& row, const DrawnPart& d, float* hw, float* hh) {
    const float s = d.enemy->scale;
    switch (row.size) {
    case Size::Plain:
        *hw = row.hw;
        *hh = row.hh;
        return;
    case Size::Scaled:
        *hw = row.hw * s;
        *hh = row.hh * s;
        return;
    case Size::ScaledTrunc:
        *hw = truncated(row.hw * s);
        *hh = truncated(row.hh * s);
        return;
    case Size::Throb:
        // In state 1 the size switches every 4 frames; in other states the part stays at its small
        // size.
        if ((frame_count / 4) % 2 == 0 && d.part->state == 1) {
            *hw = row.hw;
            *hh = row.hh;
        } else {
            *hw = row.small_w;
            *hh = row.small_h;
        }
        return;
    case Size::Pulse: {
        const GraphicPulse& p = row.pulse;
        // An inactive part holds the fixed other size if one is given; with both values 0 it goes
        // on pulsing.
        if (d.part->state != 1 && (p.other_w != 0 || p.other_h != 0)) {
            *hw = p.other_w;
            *hh = p.other_h;
            return;
        }
        // Each timer step is a fiftieth of a turn, so m = 50 gives one smooth cycle, while m = 25
        // jumps from narrowest back to widest.
        const float turn = static_cast<float>(d.part->timer % std::max<int>(p.m, 1)) * 0.02f * TWO_PI_F;
        const double c = std::cos(static_cast<double>(turn));
        float w = 0, h = 0;
        switch (p.form) {
        case PulseForm::Plain:
            w = row.hw + fmul(p.amp_w, c);
            h = row.hh + fmul(p.amp_h, c);
            break;
        case PulseForm::ScaledAll:
            w = (row.hw + fmul(p.amp_w, c)) * s;
            h = (row.hh + fmul(p.amp_h, c)) * s;
            break;
        // Only the base shrinks here, not the swing. With hw 40, amp_w 10, scale 0.5 and the
        // cosine at 1 this gives 30, where ScaledAll gives 25.
        case PulseForm::ScaledBase:
            w = row.hw * s + fmul(p.amp_w, c);
            h = row.hh * s + fmul(p.amp_h, c);
            break;
        }
        *hw = p.trunc ? truncated(w) : w;
        *hh = p.trunc ? truncated(h) : h;
        return;
    }
    }
}

// Offsets must shrink together with the sprites, or the pieces of a small enemy would drift apart.
bool row_scales_offsets(const GraphicElement& row) {
    return row.size == Size::Scaled || row.size == Size::ScaledTrunc ||
           (row.size == Size::Pulse && row.pulse.form != PulseForm::Plain);
}

void draw_quad(Texture* tex, const ElementLook& look, const Vec2& centre, const LunaRect& src, uint32_t colour) {
    const LunaRect dst{truncated(centre.x - look.hw), truncated(centre.y - look.hh), truncated(centre.x + look.hw),
                       truncated(centre.y + look.hh)};
    if (look.turned) {
        tex->DrawRotate(dst, 0, src, look.angle, colour, BLEND_ALPHA);
    } else {
        tex->Draw(dst, 0, src, colour, BLEND_ALPHA);
    }
}

Vec2 element_centre(const GraphicElement& row, const DrawnPart& d, Vec2 offset, bool scaled) {
    if (scaled) {
        offset.x = offset.x * d.enemy->scale;
        offset.y = offset.y * d.enemy->scale;
    }
    // The parent's angle is used, not the part's own, so a part turning by itself spins its
    // sprites without swinging them round it. Fixed rows keep their offsets along the screen axes.
    if (!row.fixed) rotate_vector(&offset, d.parent_angle);
    return Vec2{d.drawn.x + offset.x, d.drawn.y + offset.y};
}

// The 32 sprites of graphic 1001: eight groups at 480 x scale around the part, each
// four sprites 100 x scale away along the screen axes.
void draw_eight_groups(Texture* tex, const ElementLook& look, const DrawnPart& d) {
    static const float group_angles[8] = {2.0594885f,   1.0821042f,  0.31415927f, 2.8274336f,
                                          -0.41887903f, -2.7227137f, -1.1344640f, -2.0071287f};
    const float s = d.enemy->scale;
    const float r = 100.0f * s;
    for (float g : group_angles) {
        Vec2 centre{480.0f * s, 0.0f};
        // The group is turned by its own angle alone, so the layout stays put on the screen when
        // the part turns.
        rotate_vector(&centre, g);
        centre.x = d.drawn.x + centre.x;
        centre.y = d.drawn.y + centre.y;
        const Vec2 spots[4] = {
            {centre.x + r, centre.y}, {centre.x - r, centre.y}, {centre.x, centre.y + r}, {centre.x, centre.y - r}};
        for (const Vec2& spot : spots) draw_quad(tex, look, spot, look.src, look.colour);
    }
}

void draw_row(const GraphicElement& row, const DrawnPart& d) {
    if (row.rule == Rule::PhaseA && in_phase_b(*d.enemy)) return;
    if (row.rule == Rule::PhaseB && !in_phase_b(*d.enemy)) return;
    Texture* tex = sheet_texture(row.sheet);
    if (tex == nullptr) return;
    ElementLook look;
    look.src = row_source(row, d);
    row_half_size(row, d, &look.hw, &look.hh);
    look.scaled = row_scales_offsets(row);
    look.colour = element_colour(row, d);
    look.turned = row.turn != Turn::None;
    const float turn = row.turn == Turn::P ? d.parent_angle : row.turn == Turn::E ? d.enemy->angle : d.world_angle;
    look.angle = look.turned ? RadianToAngle(turn) : 0;

    if (row.rule == Rule::EightGroups) {
        draw_eight_groups(tex, look, d);
        return;
    }
    // A row without offsets is still drawn once, at the part's own position. Offsets past the
    // fourth are ignored, as centres holds four.
    const int count = std::max<int>(row.offset_count, 1);
    Vec2 centres[4];
    for (int k = 0; k < count && k < 4; ++k) {
        const Vec2 offset = row.offset_count > 0 ? row.offsets[k] : Vec2{};
        centres[k] = element_centre(row, d, offset, look.scaled);
        draw_quad(tex, look, centres[k], look.src, look.colour);
    }
    // A small enemy gets a second pass from sheet E2 at the same centres and sizes, tinted white.
    if (row.rule == Rule::Overlay && d.enemy->scale < 0.8f) {
        Texture* over = sheet_texture(Sheet::E2);
        if (over == nullptr) return;
        GraphicElement shifted = row;
        std::copy(row.overlay_src, row.overlay_src + 4, shifted.src);
        shifted.rule = Rule::None;
        const LunaRect src = row_source(shifted, d);
        // The overlay thickens with the frame count: alpha 50 at the start, 100 after 4000 frames,
        // and 150 from frame 8000 on.
        const uint32_t alpha = static_cast<uint32_t>(std::min(50 + frame_count / 80, 150));
        for (int k = 0; k < count && k < 4; ++k) draw_quad(over, look, centres[k], src, alpha * 0x1000000u + 0xffffffu);
    }
}

}  // namespace

std::span<const GraphicElement> graphic_elements(GraphicId graphic) {
    if (graphic < 0 || graphic >= GRAPHIC_ID_LIMIT) return {};
    return graphic_index().by_id[graphic];
}

void draw_part_tree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    const Enemy& e = enemies[enemy_index];
    Vec2 offset{part->offset_x * e.scale, part->offset_y * e.scale};
    // The large craft's domes keep their offsets unturned by the parent.
    if (part->graphic != stage4::Graphic::LeftLargeCraftDome && part->graphic != stage4::Graphic::RightLargeCraftDome) {
        rotate_vector(&offset, *parent_angle);
    }
    const Vec2 world{parent_pos->x + offset.x, parent_pos->y + offset.y};
    const float world_angle = *parent_angle + part->angle;

    // scroll_x goes into the drawn position only. Children receive world without it, or the scroll
    // would be added again at each level.
    const DrawnPart d{&e, part, Vec2{world.x + scroll_x, world.y}, world_angle, *parent_angle};
    const std::span<const GraphicElement> rows = graphic_elements(part->graphic);
    // The flag of the first row decides for the whole graphic. Hiding skips this part's rows, but
    // its children are still drawn.
    const bool hidden = part->state == 2 && !rows.empty() && rows[0].hidden_in_state2;
    if (!hidden) {
        for (const GraphicElement& row : rows) draw_row(row, d);
    }
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        if (child == nullptr) break;
        draw_part_tree(enemy_index, child, &world, &world_angle);
    }
}

void draw_enemies(int layer) {
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i].draw_layer == layer) for_each_root(static_cast<int>(i), draw_part_tree);
    }
}

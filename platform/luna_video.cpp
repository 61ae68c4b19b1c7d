// Pictures, drawing, the camera and plane models, presenting and screenshots.
#include <SDL_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/archive.h"
#include "platform/luna_internal.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

SDL_Color to_sdl_color(uint32_t argb) {
    return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

SDL_BlendMode to_sdl_blend(int blend) {
    switch (blend) {
    case BLEND_NONE: return SDL_BLENDMODE_NONE;
    case BLEND_ADD: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
    }
}

LunaDrawCall& record(LunaDrawCall::Kind kind, const LunaPicture* picture) {
    LunaDrawCall call;
    call.kind = kind;
    if (picture) {
        call.archive = picture->archive;
        call.picture = picture->name;
    }
    luna.draw_log.push_back(std::move(call));
    return luna.draw_log.back();
}

// Larger pictures than this are refused before decoding: the size in a damaged or
// hostile file must not make us allocate gigabytes.
constexpr int kMaxPictureSide = 4096;

// Nor may many pictures of that size together: all decoded pictures share this total. The
// most the game holds at once is the last stage's load: the two pictures the scene loop
// keeps (black 256 x 256, side 640 x 480), the seven shared sheets of every stage, and the
// stage's nine enemy and two boss sheets, five backgrounds, two clouds, three faces and
// nine speech pages, 36.9 MiB at four bytes a pixel (the other stages hold 20 to 33 MiB,
// every screen less than half of that). A player's own art at twice the width and height
// takes four times as much, 148 MiB; the rest is headroom.
constexpr int64_t kPictureBudget = int64_t(256) << 20;
int64_t g_picture_bytes = 0;  // held by the decoded pictures alive

// Gives back the share *held of the total.
void give_back(int64_t* held) {
    g_picture_bytes -= *held;
    *held = 0;
}

// Takes the share of a w x h picture into *held. False, with a line on stderr, when the
// total would be passed.
bool take_share(const LunaPicture& picture, int w, int h, int64_t* held) {
    const int64_t bytes = int64_t(w) * h * 4;
    if (g_picture_bytes + bytes > kPictureBudget) {
        std::fprintf(stderr, "picture %s of %s not loaded: decoded pictures would take more than %lld MiB\n",
                     picture.name.c_str(), picture.archive.c_str(), static_cast<long long>(kPictureBudget >> 20));
        return false;
    }
    g_picture_bytes += bytes;
    *held = bytes;
    return true;
}

// Decodes PNG bytes into a 32-bit ARGB surface; alpha flag 0 makes it opaque.
SDL_Surface* decode_png(const std::vector<uint8_t>& bytes, int alpha_flag) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);  // PNG only, whatever else SDL_image knows
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb && alpha_flag == 0) {
        for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
            for (int x = 0; x < argb->w; ++x) row[x] |= 0xFF000000u;
        }
    }
    return argb;
}

// Decodes a picture into a 32-bit ARGB surface, its share of the total taken into *held
// (the share of its texture or of its pixels) before anything is allocated.
SDL_Surface* decode_picture(const LunaPicture& picture, int64_t* held) {
    give_back(held);
    auto bytes = read_archive_entry(LunaPath(picture.archive.c_str()), picture.name);
    int w = 0, h = 0;
    if (!bytes || !png_dimensions(bytes->data(), bytes->size(), &w, &h)) return nullptr;
    if (w > kMaxPictureSide || h > kMaxPictureSide || bytes->size() > size_t(INT32_MAX)) return nullptr;
    if (!take_share(picture, w, h, held)) return nullptr;
    SDL_Surface* argb = decode_png(*bytes, picture.alpha_flag);
    if (!argb) give_back(held);
    return argb;
}

// A picture's texture for the current renderer, its share of the total held by the picture.
SDL_Texture* make_picture_texture(LunaPicture& picture) {
    SDL_Surface* pixels = decode_picture(picture, &picture.texture_bytes);
    if (!pixels) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(luna.renderer, pixels);
    SDL_FreeSurface(pixels);
    if (!texture) give_back(&picture.texture_bytes);
    return texture;
}

void free_picture(void* handle) {
    auto* picture = static_cast<LunaPicture*>(handle);
    if (!picture) return;
    if (picture->texture && picture->gen == luna.renderer_gen && luna.renderer) SDL_DestroyTexture(picture->texture);
    if (picture->pixels) SDL_FreeSurface(picture->pixels);
    give_back(&picture->texture_bytes);
    give_back(&picture->pixel_bytes);
    delete picture;
}

// Builds the picture object behind a texture or surface. Where pixels are drawn the
// picture is decoded now; otherwise only its size is read from the PNG header.
LunaPicture* open_picture(const char* archive, const char* name, int alpha_flag, bool surface, int* w, int* h) {
    *w = *h = 0;
    if (!archive || !name) return nullptr;
    auto* picture = new LunaPicture;
    picture->archive = archive;
    picture->name = name;
    picture->alpha_flag = alpha_flag;
    picture->surface = surface;
    if (luna_drawing_pixels() && luna.soft && !surface) {
        if (SDL_Surface* pixels = luna_picture_pixels(picture)) {
            *w = pixels->w;
            *h = pixels->h;
            return picture;
        }
    } else if (luna_drawing_pixels()) {
        if (SDL_Texture* tex = luna_picture_texture(picture)) {
            SDL_QueryTexture(tex, nullptr, nullptr, w, h);
            return picture;
        }
    } else {
        auto head = read_archive_entry(LunaPath(archive), name, 64);
        if (head && png_dimensions(head->data(), head->size(), w, h)) return picture;
    }
    delete picture;
    *w = *h = 0;
    return nullptr;
}

bool empty_rect(const LunaRect& r) { return r.left == r.right || r.top == r.bottom; }

// One textured rectangle: source in texels, destination in screen pixels (either may be
// inverted, which mirrors), turned clockwise on the screen by `turn` radians about (px, py).
struct Sprite {
    LunaRect src, dst;
    float turn = 0, px = 0, py = 0;
};

// GPU renderers: SDL_RenderGeometry, all sprites in one call.
void render_geometry(SDL_Texture* tex, const std::vector<Sprite>& sprites, uint32_t color) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(sprites.size() * 4);
    indices.reserve(sprites.size() * 6);
    SDL_Color c = to_sdl_color(color);
    for (const Sprite& sp : sprites) {
        const float xs[4] = {sp.dst.left, sp.dst.right, sp.dst.right, sp.dst.left};
        const float ys[4] = {sp.dst.top, sp.dst.top, sp.dst.bottom, sp.dst.bottom};
        const float us[4] = {sp.src.left, sp.src.right, sp.src.right, sp.src.left};
        const float vs[4] = {sp.src.top, sp.src.top, sp.src.bottom, sp.src.bottom};
        float cs = std::cos(sp.turn), sn = std::sin(sp.turn);
        int base = int(verts.size());
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - sp.px, dy = ys[i] - sp.py;
            SDL_FPoint pos{sp.px + dx * cs - dy * sn, sp.py + dx * sn + dy * cs};
            verts.push_back(SDL_Vertex{pos, c, SDL_FPoint{us[i] / float(tw), vs[i] / float(th)}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    SDL_RenderGeometry(luna.renderer, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

// The software renderer's own rasteriser. SDL's software renderer turns and mirrors a
// rectangle by scaling it into a new picture, turning that and blending the result,
// several full passes and allocations per sprite; here each screen pixel whose centre
// falls inside the (turned) rectangle takes the nearest texel, modulated and blended.
struct SoftTarget {
    uint32_t* px;
    int pitch;  // in pixels
};

// Texel index along one axis: t in [0, 1) across the destination, from src0 to src1
// (src1 < src0 mirrors), held inside the source span and the picture.
inline int texel_at(float t, float src0, float src1, int size) {
    const float s = src0 + t * (src1 - src0);
    int i = src1 >= src0 ? int(std::floor(s)) : int(std::ceil(s)) - 1;
    const int lo = int(std::floor(std::min(src0, src1))), hi = int(std::ceil(std::max(src0, src1))) - 1;
    i = std::clamp(i, lo, hi);
    return std::clamp(i, 0, size - 1);
}

// x / 255 for x up to 255 * 255, exactly.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

struct Modulation {
    uint32_t r, g, b, a;
};

// One texel s painted onto *d: modulated by the colour, then blended.
template <int Blend, bool Modulate>
inline void paint(uint32_t* d, uint32_t s, const Modulation& m) {
    uint32_t sa = s >> 24, sr = s >> 16 & 0xFF, sg = s >> 8 & 0xFF, sb = s & 0xFF;
    if constexpr (Modulate) {
        sr = div255(sr * m.r);
        sg = div255(sg * m.g);
        sb = div255(sb * m.b);
        sa = div255(sa * m.a);
    }
    if constexpr (Blend == BLEND_NONE) {
        *d = sa << 24 | sr << 16 | sg << 8 | sb;
    } else {
        if (sa == 0) return;
        if (Blend == BLEND_ALPHA && sa == 255) {
            *d = 0xFF000000u | sr << 16 | sg << 8 | sb;
            return;
        }
        const uint32_t v = *d;
        uint32_t da = v >> 24, dr = v >> 16 & 0xFF, dg = v >> 8 & 0xFF, db = v & 0xFF;
        if constexpr (Blend == BLEND_ADD) {
            if (sa < 255) {
                sr = div255(sr * sa);
                sg = div255(sg * sa);
                sb = div255(sb * sa);
            }
            dr = std::min<uint32_t>(dr + sr, 255);
            dg = std::min<uint32_t>(dg + sg, 255);
            db = std::min<uint32_t>(db + sb, 255);
        } else {
            const uint32_t k = 255 - sa;
            dr = div255(sr * sa + dr * k);
            dg = div255(sg * sa + dg * k);
            db = div255(sb * sa + db * k);
            da = sa + div255(da * k);
        }
        *d = da << 24 | dr << 16 | dg << 8 | db;
    }
}

// A run of n texels painted onto n screen pixels, as paint() does one; four at a time
// where SSE2 is there (every x86-64), in 16-bit lanes with the same arithmetic.
template <int Blend, bool Modulate>
void paint_span(uint32_t* d, const uint32_t* s, int n, const Modulation& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    // 16-bit lanes of two pixels: b, g, r, a, b, g, r, a.
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i mod = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                      short(m.g), short(m.b));
    auto div255v = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    auto alpha_of = [](__m128i x) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    };
    auto half = [&](__m128i sv, __m128i dv) {
        if constexpr (Modulate) sv = div255v(_mm_mullo_epi16(sv, mod));
        if constexpr (Blend == BLEND_NONE) {
            return sv;
        } else if constexpr (Blend == BLEND_ADD) {
            // Colour times its alpha; the alpha lanes add nothing.
            const __m128i a = _mm_andnot_si128(alpha_lanes, alpha_of(sv));
            return div255v(_mm_mullo_epi16(sv, a));  // added to the screen with saturation below
        } else {
            // Colour: s a + d (255 - a); alpha: s 255 + d (255 - a), both over 255.
            const __m128i a = alpha_of(sv);
            const __m128i ka = _mm_or_si128(_mm_andnot_si128(alpha_lanes, a), _mm_and_si128(alpha_lanes, full));
            const __m128i k = _mm_sub_epi16(full, a);
            return div255v(_mm_add_epi16(_mm_mullo_epi16(sv, ka), _mm_mullo_epi16(dv, k)));
        }
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        if constexpr (Blend == BLEND_ADD) out = _mm_adds_epu8(dv, out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) paint<Blend, Modulate>(d + i, s[i], m);
}

template <int Blend, bool Modulate>
void soft_sprite(const SoftTarget& target, const SDL_Surface* pic, const Sprite& sp, const Modulation& m) {
    const LunaRect& d = sp.dst;
    const float w = d.right - d.left, h = d.bottom - d.top;
    if (!(w != 0) || !(h != 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    const auto* texels = static_cast<const uint32_t*>(pic->pixels);
    const int tpitch = pic->pitch / 4;
    const float cs = std::cos(sp.turn), sn = std::sin(sp.turn);
    const bool turned = sp.turn != 0 && !(cs == 1 && sn == 0);

    // Screen bounds of the (turned) rectangle.
    float xs[4] = {d.left, d.right, d.right, d.left}, ys[4] = {d.top, d.top, d.bottom, d.bottom};
    if (turned) {
        for (int i = 0; i < 4; ++i) {
            const float dx = xs[i] - sp.px, dy = ys[i] - sp.py;
            xs[i] = sp.px + dx * cs - dy * sn;
            ys[i] = sp.py + dx * sn + dy * cs;
        }
    }
    const float minx = std::min({xs[0], xs[1], xs[2], xs[3]}), maxx = std::max({xs[0], xs[1], xs[2], xs[3]});
    const float miny = std::min({ys[0], ys[1], ys[2], ys[3]}), maxy = std::max({ys[0], ys[1], ys[2], ys[3]});
    // Pixels whose centre lies in [min, max).
    const int x0 = std::max(0, int(std::ceil(std::max(minx, -1.0f) - 0.5f)));
    const int x1 = std::min(kScreenW, int(std::ceil(std::min(maxx, float(kScreenW) + 1) - 0.5f)));
    const int y0 = std::max(0, int(std::ceil(std::max(miny, -1.0f) - 0.5f)));
    const int y1 = std::min(kScreenH, int(std::ceil(std::min(maxy, float(kScreenH) + 1) - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;

    if (!turned) {
        // Axis-aligned: one texel column per screen column, one texel row per screen row.
        int columns[kScreenW];
        uint32_t span[kScreenW];
        bool one_to_one = true;  // texel columns side by side: the row is painted as it stands
        for (int x = x0; x < x1; ++x) {
            columns[x] = texel_at((float(x) + 0.5f - d.left) / w, sp.src.left, sp.src.right, pic->w);
            if (x > x0 && columns[x] != columns[x - 1] + 1) one_to_one = false;
        }
        for (int y = y0; y < y1; ++y) {
            const int ty = texel_at((float(y) + 0.5f - d.top) / h, sp.src.top, sp.src.bottom, pic->h);
            const uint32_t* row = texels + size_t(ty) * size_t(tpitch);
            const uint32_t* from = row + columns[x0];
            if (!one_to_one) {
                for (int x = x0; x < x1; ++x) span[x] = row[columns[x]];
                from = span + x0;
            }
            paint_span<Blend, Modulate>(target.px + size_t(y) * size_t(target.pitch) + x0, from, x1 - x0, m);
        }
        return;
    }

    // Turned: each pixel centre turned back about the pivot gives its place (u, v) in the
    // rectangle; u and v, and the texel coordinates with them, step evenly along a row.
    // The pixels of a row inside the rectangle form one run.
    const float du = cs / w, dv = -sn / h;
    const float sw = sp.src.right - sp.src.left, sh = sp.src.bottom - sp.src.top;
    const bool mirror_x = sw < 0, mirror_y = sh < 0;
    const int lo_x = std::max(0, int(std::floor(std::min(sp.src.left, sp.src.right))));
    const int hi_x = std::min(pic->w - 1, int(std::ceil(std::max(sp.src.left, sp.src.right))) - 1);
    const int lo_y = std::max(0, int(std::floor(std::min(sp.src.top, sp.src.bottom))));
    const int hi_y = std::min(pic->h - 1, int(std::ceil(std::max(sp.src.top, sp.src.bottom))) - 1);
    if (lo_x > hi_x || lo_y > hi_y) return;
    // Texel index of a coordinate c >= 0 along an axis (mirrored: the texel below c).
    auto index = [](float c, bool mirrored, int lo, int hi) {
        int i = int(c);
        if (mirrored && float(i) == c) --i;
        return std::clamp(i, lo, hi);
    };
    auto inside = [](float u, float v) { return u >= 0 && u < 1 && v >= 0 && v < 1; };
    uint32_t span[kScreenW];
    for (int y = y0; y < y1; ++y) {
        const float qy = float(y) + 0.5f - sp.py;
        const float qx = float(x0) + 0.5f - sp.px;
        const float u0 = (sp.px + qx * cs + qy * sn - d.left) / w;
        const float v0 = (sp.py - qx * sn + qy * cs - d.top) / h;
        // The run: where both u and v lie in [0, 1), found from both ends of the row.
        int a = x0, b = x1 - 1;
        while (a <= b && !inside(u0 + float(a - x0) * du, v0 + float(a - x0) * dv)) ++a;
        while (b >= a && !inside(u0 + float(b - x0) * du, v0 + float(b - x0) * dv)) --b;
        if (a > b) continue;
        float u = u0 + float(a - x0) * du, v = v0 + float(a - x0) * dv;
        float tx = sp.src.left + u * sw, ty = sp.src.top + v * sh;
        const float dtx = du * sw, dty = dv * sh;
        for (int x = a; x <= b; ++x, tx += dtx, ty += dty) {
            const int ix = index(tx, mirror_x, lo_x, hi_x), iy = index(ty, mirror_y, lo_y, hi_y);
            span[x] = texels[size_t(iy) * size_t(tpitch) + size_t(ix)];
        }
        paint_span<Blend, Modulate>(target.px + size_t(y) * size_t(target.pitch) + a, span + a, b - a + 1, m);
    }
}

template <int Blend>
void soft_sprites(const SoftTarget& target, const SDL_Surface* pic, const Sprite* sprites, size_t n, uint32_t color) {
    const Modulation m{color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF, color >> 24};
    for (size_t i = 0; i < n; ++i) {
        if (color == 0xFFFFFFFFu) soft_sprite<Blend, false>(target, pic, sprites[i], m);
        else soft_sprite<Blend, true>(target, pic, sprites[i], m);
    }
}

void soft_render(SDL_Surface* pic, const Sprite* sprites, size_t n, uint32_t color, int blend) {
    SDL_Surface* screen = luna.soft_surface;
    if (!screen || !pic || n == 0) return;
    SDL_RenderFlush(luna.renderer);  // what SDL has queued lands first
    const SoftTarget target{static_cast<uint32_t*>(screen->pixels), screen->pitch / 4};
    switch (blend) {
    case BLEND_NONE: soft_sprites<BLEND_NONE>(target, pic, sprites, n, color); break;
    case BLEND_ADD: soft_sprites<BLEND_ADD>(target, pic, sprites, n, color); break;
    default: soft_sprites<BLEND_ALPHA>(target, pic, sprites, n, color); break;
    }
}

void render_sprites(LunaPicture* picture, const Sprite* sprites, size_t n, uint32_t color, int blend) {
    if (n == 0) return;
    if (luna.soft) {
        soft_render(luna_picture_pixels(picture), sprites, n, color, blend);
        return;
    }
    SDL_Texture* tex = luna_picture_texture(picture);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, to_sdl_blend(blend));
    render_geometry(tex, std::vector<Sprite>(sprites, sprites + n), color);
}

void draw_texture(Texture* texture, LunaDrawCall::Kind kind, const LunaRect& dst, const LunaRect& src, int angle,
                  uint32_t color, int blend) {
    auto* picture = static_cast<LunaPicture*>(texture->handle());
    if (!picture) return;
    if (luna_recording()) {
        LunaDrawCall& call = record(kind, picture);
        call.src = src;
        call.dst = dst;
        call.angle = angle;
        call.color = color;
        call.blend = blend;
        return;
    }
    if (!luna_drawing_pixels() || empty_rect(dst)) return;
    Sprite sp{src, dst, AngleToRadian(angle), (dst.left + dst.right) * 0.5f, (dst.top + dst.bottom) * 0.5f};
    render_sprites(picture, &sp, 1, color, blend);
}

// Splits [start, start + length) at the whole numbers: each piece's fractions of the
// span and its coordinates inside one repeat of the texture.
struct Piece {
    float f0, f1, t0, t1;
};
std::vector<Piece> split_wrapped(float start, float length) {
    std::vector<Piece> pieces;
    if (!(length > 0) || !std::isfinite(start)) return pieces;
    constexpr int kMaxPieces = 256;
    double a = start, end = double(start) + length;
    while (a < end && int(pieces.size()) < kMaxPieces) {
        double cell = std::floor(a);
        double b = std::min(end, cell + 1.0);
        pieces.push_back(Piece{float((a - start) / length), float((b - start) / length), float(a - cell), float(b - cell)});
        a = b;
    }
    return pieces;
}

}  // namespace

// ---------------------------------------------------------------------------
// Renderer

bool luna_drawing_pixels() {
    return luna.renderer && (luna.mode == LunaDrawMode::Window || luna.mode == LunaDrawMode::Software ||
                             luna.mode == LunaDrawMode::Renderer);
}
bool luna_recording() { return luna.mode == LunaDrawMode::Record; }

SDL_Texture* luna_picture_texture(LunaPicture* picture) {
    if (!luna.renderer) return nullptr;
    if (picture->gen == luna.renderer_gen && (picture->texture || picture->decode_failed)) return picture->texture;
    picture->texture = nullptr;
    picture->decode_failed = true;
    picture->gen = luna.renderer_gen;
    picture->texture = make_picture_texture(*picture);
    if (!picture->texture) return nullptr;
    picture->decode_failed = false;
    SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeNearest);
    return picture->texture;
}

SDL_Surface* luna_picture_pixels(LunaPicture* picture) {
    if (picture->pixels || picture->pixels_failed) return picture->pixels;
    picture->pixels = decode_picture(*picture, &picture->pixel_bytes);
    picture->pixels_failed = picture->pixels == nullptr;
    return picture->pixels;
}

void luna_destroy_renderer() {
    if (luna.renderer && luna.target) SDL_SetRenderTarget(luna.renderer, nullptr);
    if (luna.renderer) SDL_DestroyRenderer(luna.renderer);  // frees every texture made with it
    luna.renderer = nullptr;
    luna.target = luna.presented = nullptr;
    if (luna.window_view) SDL_FreeSurface(luna.window_view);
    luna.window_view = nullptr;
    if (luna.soft_surface) SDL_FreeSurface(luna.soft_surface);
    luna.soft_surface = nullptr;
    luna.soft = luna.soft_to_window = luna.present_paced = false;
    ++luna.renderer_gen;
}

bool luna_create_soft_renderer() {
    if (luna.renderer && luna.soft) return true;
    luna_destroy_renderer();
    luna.soft_surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!luna.soft_surface) return false;
    luna.renderer = SDL_CreateSoftwareRenderer(luna.soft_surface);
    if (!luna.renderer) {
        luna_destroy_renderer();
        return false;
    }
    luna.soft = true;
    SDL_SetRenderDrawColor(luna.renderer, 0, 0, 0, 255);
    SDL_RenderClear(luna.renderer);
    return true;
}

bool LunaIsSoftwareRasterizer(const char* gl_renderer) {
    if (!gl_renderer) return false;
    std::string name(gl_renderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

namespace {

// The picture drawn into and the copy of the last presented frame, for a renderer that
// draws the game's way (every sprite through SDL_RenderGeometry).
bool create_frame_textures() {
    for (SDL_Texture** t : {&luna.target, &luna.presented}) {
        *t = SDL_CreateTexture(luna.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenW, kScreenH);
        if (!*t) {
            luna_destroy_renderer();
            return false;
        }
        SDL_SetTextureScaleMode(*t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(luna.renderer, luna.presented);
    SDL_SetRenderDrawColor(luna.renderer, 0, 0, 0, 255);
    SDL_RenderClear(luna.renderer);
    SDL_SetRenderTarget(luna.renderer, luna.target);
    SDL_RenderClear(luna.renderer);
    return true;
}

// Headless: SDL's software renderer drawing the window's way into the off-screen picture.
bool create_offscreen_geometry_renderer() {
    if (luna.renderer && !luna.soft && luna.soft_surface) return true;
    luna_destroy_renderer();
    luna.soft_surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (luna.soft_surface) luna.renderer = SDL_CreateSoftwareRenderer(luna.soft_surface);
    if (!luna.renderer) {
        luna_destroy_renderer();
        return false;
    }
    return create_frame_textures();
}

// The display's refresh matches the frame rate within 1%: then the present may wait for
// it. At any other rate (75 Hz, 144 Hz, unknown) the timer paces the frames and the
// present does not wait, so the game keeps its speed and a frame is never held back twice.
bool refresh_matches_frame_rate() {
    const int display = SDL_GetWindowDisplayIndex(luna.window);
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return false;
    const float fps = float(luna.settings.frame_rate > 0 ? luna.settings.frame_rate : 60);
    return std::fabs(float(mode.refresh_rate) - fps) <= fps * 0.01f;
}

bool create_window_renderer() {
    const bool vsync = refresh_matches_frame_rate();
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    luna.renderer = SDL_CreateRenderer(luna.window, -1, flags);
    if (!luna.renderer) luna.renderer = SDL_CreateRenderer(luna.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!luna.renderer) return false;
    SDL_RendererInfo info{};
    luna.present_paced = vsync && SDL_GetRendererInfo(luna.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return create_frame_textures();
}

// True when the window's renderer draws on the processor: SDL's software renderer, or
// OpenGL whose renderer string names a software rasteriser. Unknown counts as hardware.
bool renderer_is_software() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(luna.renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) || std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    return get_string && LunaIsSoftwareRasterizer(reinterpret_cast<const char*>(get_string(kGlRenderer)));
}

// Our own drawing into the 640x480 picture, handed to the window's plain surface at
// every Present (a surface, not a texture through that same slow renderer).
bool create_window_soft_drawing() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(luna.window) || !luna_create_soft_renderer()) return false;
    luna.soft_to_window = true;
    return true;
}

// The window's drawing: SDL's renderer where it runs on graphics hardware, or where the
// user named one with SDL_RENDER_DRIVER; where it would rasterise on the processor, our
// own software drawing, which costs a fraction of it. A window without a surface keeps
// the renderer.
bool create_window_drawing() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool user_chose = chosen && *chosen;
    const bool made = create_window_renderer();
    if (user_chose && made) return true;
    if (made && !renderer_is_software()) return true;
    luna_destroy_renderer();
    return create_window_soft_drawing() || create_window_renderer();
}

}  // namespace

bool luna_create_window() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | (luna.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    luna.window = SDL_CreateWindow(luna.settings.app_name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW,
                                   kScreenH, flags);
    if (!luna.window) return false;
    SDL_SetWindowMinimumSize(luna.window, kScreenW / 4, kScreenH / 4);
    SDL_ShowCursor(luna.settings.show_cursor ? SDL_ENABLE : SDL_DISABLE);
    // Without a display (the dummy driver) everything is drawn by the software renderer.
    if (luna_has_display() && create_window_drawing()) return true;
    return luna_create_soft_renderer();
}

void luna_destroy_window() {
    if (luna.window) SDL_DestroyWindow(luna.window);
    luna.window = nullptr;
}

void luna_apply_fullscreen() {
    if (luna.window) SDL_SetWindowFullscreen(luna.window, luna.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void luna_handle_video_event(const SDL_Event& e) {
    if (e.type == SDL_RENDER_DEVICE_RESET && luna.window && !luna.soft) {
        luna_destroy_renderer();
        if (!create_window_drawing()) luna_create_soft_renderer();
    }
}

void LunaSetDrawMode(LunaDrawMode mode) {
    luna.mode = mode;
    if (!luna.headless) return;
    if (mode == LunaDrawMode::Software || mode == LunaDrawMode::Window) luna_create_soft_renderer();
    if (mode == LunaDrawMode::Renderer) create_offscreen_geometry_renderer();
}
LunaDrawMode LunaGetDrawMode() { return luna.mode; }
const std::vector<LunaDrawCall>& LunaDrawLog() { return luna.draw_log; }
void LunaClearDrawLog() { luna.draw_log.clear(); }

bool LunaReadFrame(std::vector<uint32_t>& pixels) {
    if (luna.last_frame.empty()) return false;
    pixels = luna.last_frame;
    return true;
}

// ---------------------------------------------------------------------------
// Pictures

int64_t LunaPictureBudget() { return kPictureBudget; }
int64_t LunaPictureBytes() { return g_picture_bytes; }

Texture::~Texture() { free_picture(handle_); }
Surface::~Surface() { free_picture(handle_); }

Texture* CreateTextureFromArchive(const char* archive, const char* name, int alpha_flag, void* reserved) {
    (void)reserved;
    int w, h;
    LunaPicture* picture = open_picture(archive, name, alpha_flag, false, &w, &h);
    return new Texture(name ? name : "", picture, w, h);
}

Surface* CreateSurfaceFromArchive(const char* archive, const char* name, int kind, void* reserved) {
    (void)kind;
    (void)reserved;
    int w, h;
    LunaPicture* picture = open_picture(archive, name, 1, true, &w, &h);
    return new Surface(name ? name : "", picture, w, h);
}

Surface* CreateDepthBuffer(int width, int height, void* reserved) {
    (void)reserved;
    return new Surface("", nullptr, width, height);
}

void Texture::Draw(const LunaRect& dst, float z, const LunaRect& src, uint32_t color, int blend) {
    (void)z;
    draw_texture(this, LunaDrawCall::Draw, dst, src, 0, color, blend);
}

void Texture::DrawRotate(const LunaRect& dst, float z, const LunaRect& src, int angle, uint32_t color, int blend) {
    (void)z;
    draw_texture(this, LunaDrawCall::DrawRotate, dst, src, angle, color, blend);
}

void Surface::Blit(int x, int y, int left, int top, int right, int bottom) {
    auto* picture = static_cast<LunaPicture*>(handle_);
    if (!picture) return;
    if (luna_recording()) {
        LunaDrawCall& call = record(LunaDrawCall::Blit, picture);
        call.src = LunaRect{float(left), float(top), float(right), float(bottom)};
        call.dst = LunaRect{float(x), float(y), 0, 0};
        return;
    }
    if (!luna_drawing_pixels()) return;
    SDL_Texture* tex = luna_picture_texture(picture);
    if (!tex) return;
    int sw = 0, sh = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &sw, &sh);
    // Clip the source to the surface, then the destination to the screen, moving the
    // other side along by the same amount.
    int64_t l = left, t = top, r = right, b = bottom, dx = x, dy = y;
    if (l < 0) { dx -= l; l = 0; }
    if (t < 0) { dy -= t; t = 0; }
    r = std::min<int64_t>(r, sw);
    b = std::min<int64_t>(b, sh);
    if (dx < 0) { l -= dx; dx = 0; }
    if (dy < 0) { t -= dy; dy = 0; }
    r = std::min<int64_t>(r, l + (kScreenW - dx));
    b = std::min<int64_t>(b, t + (kScreenH - dy));
    if (r <= l || b <= t) return;
    SDL_Rect s{int(l), int(t), int(r - l), int(b - t)};
    SDL_Rect d{int(dx), int(dy), s.w, s.h};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(luna.renderer, tex, &s, &d);
}

// ---------------------------------------------------------------------------
// Camera and plane models

Camera* CreateCamera() { return new Camera; }

void Camera::SetOrtho(float w, float h, float near_plane, float far_plane) {
    width = w;
    height = h;
    near_z = near_plane;
    far_z = far_plane;
}

void Camera::LookAt(const LunaVector3& eye_at, const LunaVector3& target, const LunaVector3* up) {
    (void)target;
    (void)up;
    eye = eye_at;
}

void Camera::Apply() {
    luna.camera_w = width > 0 ? width : 320;
    luna.camera_h = height > 0 ? height : 240;
    luna.camera_near = near_z;
    luna.camera_far = far_z;
    luna.eye_x = eye.x;
    luna.eye_y = eye.y;
    luna.eye_z = eye.z;
}

Model* CreatePlaneModel(float width, float height, int div_x, int div_y, float uv_scale, void* reserved) {
    (void)div_x;
    (void)div_y;
    (void)reserved;
    return new Model(width, height, uv_scale > 0 ? uv_scale : 1.0f);
}

Model::~Model() {
    if (texture_) texture_->Release();
}

void Model::SetTexture(int stage, Texture* texture, int mesh, int material) {
    (void)stage;
    (void)mesh;
    (void)material;
    if (texture) texture->AddRef();
    if (texture_) texture_->Release();
    texture_ = texture;
}

void Model::ResetTransform() {
    x_ = y_ = z_ = 0;
    angle_ = 0;
}

void Model::SetPosition(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
}

void Model::Rotate(int angle) { angle_ += angle; }
void Model::SetTextureOffsetU(float u, int mesh) {
    (void)mesh;
    u_ = u;
}
void Model::SetTextureOffsetV(float v, int mesh) {
    (void)mesh;
    v_ = v;
}

void Model::Render() {
    if (!texture_ || !texture_->handle()) return;
    auto* picture = static_cast<LunaPicture*>(texture_->handle());
    float sx = kScreenW / luna.camera_w, sy = kScreenH / luna.camera_h;
    float cx = kScreenW * 0.5f + (x_ - luna.eye_x) * sx;
    float cy = kScreenH * 0.5f - (y_ - luna.eye_y) * sy;
    float hw = width_ * 0.5f * sx, hh = height_ * 0.5f * sy;
    if (luna_recording()) {
        LunaDrawCall& call = record(LunaDrawCall::Plane, picture);
        call.dst = LunaRect{cx - hw, cy - hh, cx + hw, cy + hh};
        call.angle = angle_;
        call.color = 0xFFFFFFFF;
        call.blend = BLEND_ALPHA;
        call.u = u_;
        call.v = v_;
        return;
    }
    if (!luna_drawing_pixels() || !(hw != 0) || !(hh != 0)) return;
    float depth = z_ - luna.eye_z;
    if (depth < luna.camera_near || depth > luna.camera_far) return;
    // The texture repeats: cut the plane where its coordinates cross a whole number.
    int tw = 1, th = 1;
    if (luna.soft) {
        SDL_Surface* pixels = luna_picture_pixels(picture);
        if (!pixels) return;
        tw = pixels->w;
        th = pixels->h;
    } else {
        SDL_Texture* tex = luna_picture_texture(picture);
        if (!tex) return;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    }
    std::vector<Sprite> sprites;
    float turn = -AngleToRadian(angle_);  // counter-clockwise on the screen
    for (const Piece& pu : split_wrapped(u_, uv_scale_)) {
        for (const Piece& pv : split_wrapped(v_, uv_scale_)) {
            LunaRect src{pu.t0 * tw, pv.t0 * th, pu.t1 * tw, pv.t1 * th};
            LunaRect dst{cx - hw + 2 * hw * pu.f0, cy - hh + 2 * hh * pv.f0, cx - hw + 2 * hw * pu.f1, cy - hh + 2 * hh * pv.f1};
            sprites.push_back(Sprite{src, dst, turn, cx, cy});
        }
    }
    render_sprites(picture, sprites.data(), sprites.size(), 0xFFFFFFFF, BLEND_ALPHA);
}

// ---------------------------------------------------------------------------
// Frame drawing

bool BeginScene() { return true; }
void EndScene() {}

void ClearScreen(uint32_t color) {
    if (luna_recording()) {
        record(LunaDrawCall::Clear, nullptr).color = color;
        return;
    }
    if (!luna_drawing_pixels()) return;
    SDL_Color c = to_sdl_color(color);
    SDL_SetRenderDrawColor(luna.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(luna.renderer);
}

void Begin2DPrimitives(int blend) { luna.line_blend = blend; }
void End2DPrimitives() {}

void DrawLine2D(float x1, float y1, float x2, float y2, uint32_t color) {
    if (luna_recording()) {
        LunaDrawCall& call = record(LunaDrawCall::Line, nullptr);
        call.dst = LunaRect{x1, y1, x2, y2};
        call.color = color;
        call.blend = luna.line_blend;
        return;
    }
    if (!luna_drawing_pixels()) return;
    SDL_Color c = to_sdl_color(color);
    SDL_SetRenderDrawBlendMode(luna.renderer, to_sdl_blend(luna.line_blend));
    SDL_SetRenderDrawColor(luna.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(luna.renderer, x1, y1, x2, y2);
}

namespace {

// The whole picture in an output of ow x oh, aspect kept, bars where the shapes differ.
SDL_Rect letterbox(int ow, int oh) {
    const float scale = std::min(ow / float(kScreenW), oh / float(kScreenH));
    const int w = std::max(1, int(std::lround(kScreenW * scale))), h = std::max(1, int(std::lround(kScreenH * scale)));
    return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
}

void keep_last_frame() {
    const SDL_Surface* s = luna.soft_surface;
    luna.last_frame.resize(size_t(kScreenW) * kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        std::memcpy(&luna.last_frame[size_t(y) * kScreenW], static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(kScreenW) * 4);
}

// The software picture onto the window's surface, scaled by whole pixels (nearest) into
// the letterbox, black bars around it.
void present_to_window_surface() {
    SDL_Surface* window = SDL_GetWindowSurface(luna.window);
    if (!window) return;
    SDL_Surface* from = luna.soft_surface;
    // Where the window holds 32-bit pixels laid out as ours, our pixels are read in its
    // format, so that SDL copies rows instead of converting them.
    const Uint32 format = window->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (luna.window_view && luna.window_view->format->format != format) {
            SDL_FreeSurface(luna.window_view);
            luna.window_view = nullptr;
        }
        if (!luna.window_view)
            luna.window_view = SDL_CreateRGBSurfaceWithFormatFrom(from->pixels, kScreenW, kScreenH, 32, from->pitch, format);
        if (luna.window_view) from = luna.window_view;
    }
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const SDL_Rect dst = letterbox(window->w, window->h);
    const SDL_Rect bars[4] = {{0, 0, window->w, dst.y},
                              {0, dst.y + dst.h, window->w, window->h - dst.y - dst.h},
                              {0, dst.y, dst.x, dst.h},
                              {dst.x + dst.w, dst.y, window->w - dst.x - dst.w, dst.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_Rect to = dst;
    if (dst.w == kScreenW && dst.h == kScreenH) SDL_BlitSurface(from, nullptr, window, &to);
    else SDL_BlitScaled(from, nullptr, window, &to);
    SDL_UpdateWindowSurface(luna.window);
}

// CORVEL_PRESENT_LOG=FILE: one line per presented frame, the frame's number and the
// monotonic clock in nanoseconds as the present returns (for measuring frame intervals).
void log_present() {
    static int log = -1;  // -2: not asked for, or not to be opened
    if (log == -2) return;
    if (log == -1) {
        const char* path = std::getenv("CORVEL_PRESENT_LOG");
        log = path && *path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -2;
        if (log < 0) {
            log = -2;
            return;
        }
    }
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%llu %llu\n", static_cast<unsigned long long>(luna.frame_count),
                                static_cast<unsigned long long>(ts.tv_sec) * 1000000000ull + static_cast<unsigned long long>(ts.tv_nsec));
    if (n > 0 && ::write(log, line, size_t(n)) < 0) log = -2;
}

}  // namespace

void Present() {
    if (!luna.renderer) return;
    if (luna.soft) {
        keep_last_frame();
        luna_pace_frame();
        if (luna.soft_to_window) present_to_window_surface();
        log_present();
        return;
    }
    SDL_Renderer* r = luna.renderer;
    SDL_SetRenderTarget(r, luna.presented);
    SDL_RenderCopy(r, luna.target, nullptr, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow = kScreenW, oh = kScreenH;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const SDL_Rect dst = letterbox(ow, oh);
    SDL_RenderCopy(r, luna.target, nullptr, &dst);
    luna_pace_frame();  // with vsync pacing at once: the present waits instead
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, luna.target);
    if (luna.soft_surface) keep_last_frame();  // the headless renderer's off-screen picture
    log_present();
}

bool SaveScreenshotBMP(const char* path) {
    if (!path) return false;
    std::vector<uint32_t> pixels(size_t(kScreenW) * kScreenH, 0xFF000000u);
    if (luna.renderer && !luna.soft && luna.presented) {
        SDL_SetRenderTarget(luna.renderer, luna.presented);
        SDL_RenderReadPixels(luna.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenW * 4);
        SDL_SetRenderTarget(luna.renderer, luna.target);
    } else if (luna.soft && luna.last_frame.size() == pixels.size()) {
        pixels = luna.last_frame;
    }
    // An XRGB surface has no alpha, so SDL writes a plain 24-bit BMP.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kScreenW, kScreenH, 32, kScreenW * 4,
                                                        SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    // Written into memory first (header and 24-bit rows fit well within twice the
    // pixels), then to the file like every other file the game writes.
    std::vector<uint8_t> bmp(pixels.size() * sizeof(uint32_t) * 2);
    SDL_RWops* rw = SDL_RWFromMem(bmp.data(), int(bmp.size()));
    bool ok = rw && SDL_SaveBMP_RW(s, rw, 0) == 0;
    Sint64 size = rw ? SDL_RWtell(rw) : -1;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return ok && size > 0 && LunaWriteFileAtomic(path, bmp.data(), size_t(size));
}

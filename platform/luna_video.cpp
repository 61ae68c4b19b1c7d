// Pictures, drawing, the camera and plane models, presenting and screenshots.
#include <SDL_image.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <fcntl.h>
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
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
            for (int x = 0; x < argb->w; ++x) row[x] |= 0xFF000000u;
        }
    }
    return argb;
}

// Decodes a picture into a 32-bit ARGB surface, its share of the total taken into *held
// (the share of its texture or of its pixels) before anything is allocated.
SDL_Surface* decode_picture(const LunaPicture& picture, int64_t* held) {
    give_back(held);
    auto bytes = luna_read_picture_file(picture.archive, picture.name);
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
// A sprite is clipped to the screen once. A straight one then paints every row from
// tables of texel columns and rows; a turned one walks its rows with steps fixed for the
// sprite. Everything per pixel runs on vectors of pixels without a branch: eight at a
// time where the processor has AVX2 (asked when drawing), four otherwise.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LUNA_SOFT_AVX2 1
#endif

struct SoftTarget {
    uint32_t* px;
    int pitch;  // in pixels
};

// N values side by side (GCC's and Clang's vector extensions): a pixel a 32-bit lane,
// or its channels in pairs of 16-bit lanes.
template <int N>
struct Pixels {
    typedef uint32_t u32 __attribute__((vector_size(4 * N)));
    typedef uint16_t u16 __attribute__((vector_size(4 * N)));
    typedef int32_t i32 __attribute__((vector_size(4 * N)));
    typedef float f32 __attribute__((vector_size(4 * N)));
};

// v = from, from + 1, ..., from + N - 1.
template <class V>
[[gnu::always_inline]] inline void count_from(V& v, int from) {
    for (size_t i = 0; i < sizeof v / sizeof v[0]; ++i) v[i] = from + int(i);
}

// True when every lane of a comparison holds.
template <class M>
[[gnu::always_inline]] inline bool all_of(const M& m) {
    uint64_t words[sizeof m / 8 > 0 ? sizeof m / 8 : 1] = {};
    std::memcpy(words, &m, sizeof m);
    uint64_t both = ~uint64_t(0);
    for (uint64_t w : words) both &= w;
    return sizeof m >= 8 ? both == ~uint64_t(0) : (both & 0xFFFFFFFFu) == 0xFFFFFFFFu;
}

// The colour a sprite is modulated by, in the channel pairs the blending works on.
struct Modulation {
    uint32_t blue_red, green_alpha;  // each channel 0..255 in a 16-bit half
};

// N texels s painted onto N screen pixels d, s becoming the result. Each channel c of a
// texel is first modulated, c m / 255, then blended with the texel's alpha a:
//   opaque:   the texel as it stands;
//   alpha:    colour (c a + d (255 - a)) / 255, alpha (255 a + d (255 - a)) / 255;
//   additive: colour min(d + c a / 255, 255), alpha kept;
// every quotient rounded down. A pixel is a pair of blue and red channels and a pair of
// green and alpha, each in a 16-bit lane where the products fit.
template <int Blend, bool Modulate, int N>
struct Blending {
    typedef typename Pixels<N>::u32 U;
    typedef typename Pixels<N>::u16 H;
    [[gnu::always_inline]] static void apply(U& s, const U& d, const Modulation& m) {
        constexpr uint32_t kLow = 0x00FF00FF;  // the low byte of each 16-bit half
        H s_br = (H)(s & kLow), s_ga = (H)(s >> 8 & kLow);
        if constexpr (Modulate) {
            s_br = s_br * (H)(U{} + m.blue_red) / 255;
            s_ga = s_ga * (H)(U{} + m.green_alpha) / 255;
        }
        if constexpr (Blend == BLEND_NONE) {
            s = (U)s_br | (U)s_ga << 8;
        } else {
            const U a = (U)s_ga >> 16, a2 = a | a << 16;  // alpha in the low half; in both halves
            const H d_br = (H)(d & kLow), d_ga = (H)(d >> 8 & kLow);
            if constexpr (Blend == BLEND_ADD) {
                const H full = (H)(U{} + kLow);
                H br = d_br + s_br * (H)a2 / 255, ga = d_ga + s_ga * (H)a / 255;  // the alpha lane adds 0
                br = br < full ? br : full;
                ga = ga < full ? ga : full;
                s = (U)br | (U)ga << 8;
            } else {
                const H k = (H)(a2 ^ kLow);  // 255 - a
                const H br = (s_br * (H)a2 + d_br * k) / 255, ga = (s_ga * (H)(a2 | 0x00FF0000u) + d_ga * k) / 255;
                s = (U)br | (U)ga << 8;
            }
        }
    }
};

#if defined(LUNA_SOFT_AVX2)
// Eight texels alpha blended as they stand, the most drawn of all, with AVX2's byte
// multiply-add: each channel pair (c - 128, d - 128) times the weights (a, 255 - a) sums
// to c a + d (255 - a) - 128 * 255, which fits in 16 bits; the texel's alpha channel is
// taken as 255, which gives 255 a + d (255 - a). The same sums as above.
template <>
struct Blending<BLEND_ALPHA, false, 8> {
    typedef Pixels<8>::u32 U;
    __attribute__((target("avx2"))) static inline void apply(U& s, const U& d, const Modulation&) {
        const __m256i sv = (__m256i)s, flip = _mm256_set1_epi8(char(0x80));
        const __m256i c = _mm256_xor_si256(_mm256_or_si256(sv, _mm256_set1_epi32(int(0xFF000000u))), flip);
        const __m256i e = _mm256_xor_si256((__m256i)d, flip);
        // Per 128-bit half: the channel pairs of its pixels 0 and 1, then 2 and 3; their alphas.
        const __m256i pairs_01 = _mm256_unpacklo_epi8(c, e), pairs_23 = _mm256_unpackhi_epi8(c, e);
        const __m256i alpha_01 = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7,  //
                                                  3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7);
        const __m256i alpha_23 = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15,  //
                                                  11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15);
        const __m256i other = _mm256_set1_epi16(short(0xFF00));  // a, 255 - a
        const __m256i weights_01 = _mm256_xor_si256(_mm256_shuffle_epi8(sv, alpha_01), other);
        const __m256i weights_23 = _mm256_xor_si256(_mm256_shuffle_epi8(sv, alpha_23), other);
        const __m256i bias = _mm256_set1_epi16(128 * 255);
        const __m256i by_255 = _mm256_set1_epi16(short(0x8081));  // x / 255 = x * 0x8081 >> 23
        __m256i sum_01 = _mm256_add_epi16(_mm256_maddubs_epi16(weights_01, pairs_01), bias);
        __m256i sum_23 = _mm256_add_epi16(_mm256_maddubs_epi16(weights_23, pairs_23), bias);
        sum_01 = _mm256_srli_epi16(_mm256_mulhi_epu16(sum_01, by_255), 7);
        sum_23 = _mm256_srli_epi16(_mm256_mulhi_epu16(sum_23, by_255), 7);
        s = (U)_mm256_packus_epi16(sum_01, sum_23);
    }
};
#endif

template <int Blend, bool Modulate, int N>
[[gnu::always_inline]] inline void paint_pixels(uint32_t* d, const uint32_t* s, const Modulation& m) {
    typename Pixels<N>::u32 sv, dv{};
    std::memcpy(&sv, s, sizeof sv);
    if constexpr (Blend != BLEND_NONE) std::memcpy(&dv, d, sizeof dv);
    Blending<Blend, Modulate, N>::apply(sv, dv, m);
    std::memcpy(d, &sv, sizeof sv);
}

// A run of n texels painted onto n screen pixels, N at a time. A run of N or more that
// does not end on a whole N ends with the last N pixels, blended first from the screen
// as it was and stored after the rest (where they overlap, the same values); a shorter
// run goes in steps of 4, 2 and 1.
template <int Blend, bool Modulate, int N>
[[gnu::always_inline]] inline void paint_span(uint32_t* d, const uint32_t* s, int n, const Modulation& m) {
    if constexpr (Blend == BLEND_NONE && !Modulate) {
        std::memcpy(d, s, size_t(n) * 4);
    } else if (n >= N) {
        typename Pixels<N>::u32 last, under{};
        const int at = n - N;
        if (n % N != 0) {
            std::memcpy(&last, s + at, sizeof last);
            if constexpr (Blend != BLEND_NONE) std::memcpy(&under, d + at, sizeof under);
            Blending<Blend, Modulate, N>::apply(last, under, m);
        }
        for (int i = 0; i + N <= n; i += N) paint_pixels<Blend, Modulate, N>(d + i, s + i, m);
        if (n % N != 0) std::memcpy(d + at, &last, sizeof last);
    } else {
        int i = 0;
        if constexpr (N > 4) {
            if (n - i >= 4) {
                paint_pixels<Blend, Modulate, 4>(d + i, s + i, m);
                i += 4;
            }
        }
        if constexpr (N > 2) {
            if (n - i >= 2) {
                paint_pixels<Blend, Modulate, 2>(d + i, s + i, m);
                i += 2;
            }
        }
        if (i < n) paint_pixels<Blend, Modulate, 1>(d + i, s + i, m);
    }
}

// Straight rectangles: the texel index along one axis of each of n pixels from `first`,
// the pixel's centre at t in [0, 1) across the destination from d0 (size w), t running
// from src0 to src1 (src1 < src0 mirrors), held inside the source span and the picture.
// N at a time; up to N - 1 entries past n are written too.
template <int N>
[[gnu::always_inline]] inline void texel_table(int* out, int first, int n, float d0, float w, float src0, float src1,
                                               int size) {
    typedef typename Pixels<N>::f32 F;
    typedef typename Pixels<N>::i32 I;
    const int lo = int(std::floor(std::min(src0, src1))), hi = int(std::ceil(std::max(src0, src1))) - 1;
    const bool forward = src1 >= src0;
    const float along = src1 - src0;
    // A coordinate is held a little outside [lo, hi] before it becomes an index (whose
    // range it must fit), which leaves the held index as it was.
    const F below = (F{} + float(lo) - 2), above = (F{} + float(hi) + 2);
    I at;
    count_from(at, first);
    for (int i = 0; i < n; i += N, at += N) {
        const F t = (__builtin_convertvector(at, F) + 0.5f - d0) / w;
        F s = src0 + t * along;
        s = below < s ? s : below;  // a NaN is held below
        s = s < above ? s : above;
        const I whole = __builtin_convertvector(s, I);  // rounded towards zero
        const F back = __builtin_convertvector(whole, F);
        // floor(s), or mirrored ceil(s) - 1: the texel below s.
        I k = forward ? whole + (I)(back > s) : whole - 1 - (I)(back < s);
        k = k < lo ? I{} + lo : (hi < k ? I{} + hi : k);
        k = k < 0 ? I{} : (size - 1 < k ? (I{} + size - 1) : k);
        std::memcpy(out + i, &k, sizeof k);
    }
}

#if defined(LUNA_SOFT_AVX2)
// span[0, n) = row[columns[0, n)], neighbouring columns at most a texel apart (the
// picture drawn at its size or larger): each eight from the eight texels from the
// lowest of them on, put in their places with AVX2. The lowest is sought among the
// columns before n only: those after it may lie further off (a clipped row of a shrunk
// picture goes on in steps of two), and their entries, up to 7 past n, hold any texel.
__attribute__((target("avx2"))) void enlarge_row_by_8(uint32_t* span, const uint32_t* row, const uint32_t* row_end,
                                                      const int* columns, int n) {
    for (int i = 0; i < n; i += 8) {
        const int low = std::min(columns[i], columns[std::min(i + 7, n - 1)]);
        if (row_end - (row + low) < 8) {
            for (int k = 0; k < 8; ++k) span[i + k] = row[columns[i + k]];
            continue;
        }
        const __m256i at =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)), _mm256_set1_epi32(low));
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + low));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(span + i), _mm256_permutevar8x32_epi32(texels, at));
    }
}
#endif

// span[0, n) = row[columns[0, n)] (up to N - 1 entries past n written too); `near` when
// neighbouring columns are at most a texel apart. The picture ends at row_end.
template <int N>
[[gnu::always_inline]] inline void gather_row(uint32_t* span, const uint32_t* row, const uint32_t* row_end,
                                              const int* columns, int n, bool near) {
#if defined(LUNA_SOFT_AVX2)
    if constexpr (N == 8) {
        if (near) return enlarge_row_by_8(span, row, row_end, columns, n);
    }
#endif
    (void)row_end;
    (void)near;
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i) span[i] = row[columns[i]];
}

// Turned rectangles. Along a row, u = u0 + k du at the row's k-th pixel rises (or falls)
// with k, and so does v: the pixels inside, both in [0, 1), form one run. Its ends are
// guessed, then tested, so that they are the ends that testing every pixel finds.
struct RunAxis {
    float du;
    bool rising;
    float per_unit;  // 1 / du
    float start_edge, end_edge;  // where u leaves the outside before the run, and enters the one after
    explicit RunAxis(float step)
        : du(step),
          rising(step > 0),
          per_unit(1 / step),
          start_edge(rising ? 0.0f : 1.0f),
          end_edge(rising ? 1.0f : 0.0f) {}
    // Outside before the run: below 0 while rising, not below 1 otherwise (du = 0 or NaN
    // included: then the whole row is in or out).
    bool before(float u) const { return rising ? !(u >= 0) : !(u < 1); }
    bool after(float u) const { return rising ? !(u < 1) : !(u >= 0); }
};

// First k in [0, n] with u0 + k du inside, n if none; from a guess.
inline int run_start(float u0, const RunAxis& r, int n, int k) {
    auto before = [&](int j) { return r.before(u0 + float(j) * r.du); };
    while (k > 0 && !before(k - 1)) --k;
    while (k < n && before(k)) ++k;
    return k;
}

// One past the last k in [0, n) with u0 + k du inside, 0 if none; from a guess.
inline int run_end(float u0, const RunAxis& r, int n, int k) {
    auto after = [&](int j) { return r.after(u0 + float(j) * r.du); };
    while (k < n && !after(k)) ++k;
    while (k > 0 && after(k - 1)) --k;
    return k;
}

// The guesses of N rows, made and tested as vectors; a row whose guess was wrong (the
// rounding of u0 + k du can move an end by a pixel) is mended alone.
template <int N>
[[gnu::always_inline]] inline void run_ends(const typename Pixels<N>::f32& u0, const RunAxis& r, int n,
                                            typename Pixels<N>::i32& start, typename Pixels<N>::i32& end) {
    typedef typename Pixels<N>::f32 F;
    typedef typename Pixels<N>::i32 I;
    auto guess = [&](float edge, I& k) {
        F g = (edge - u0) * r.per_unit;
        g = -1.0f < g ? g : F{} - 1.0f;  // a NaN is held at -1
        g = g < float(n) + 1 ? g : (F{} + float(n) + 1);
        const I whole = __builtin_convertvector(g, I);
        k = whole - (I)(__builtin_convertvector(whole, F) < g);  // ceil(g)
        k = k < 0 ? I{} : (n < k ? I{} + n : k);
    };
    guess(r.start_edge, start);
    guess(r.end_edge, end);
    // Outside before the start and not at it; not outside after the end and outside at it.
    const F fs = __builtin_convertvector(start, F), fe = __builtin_convertvector(end, F);
    const F a = u0 + (fs - 1) * r.du, b = u0 + fs * r.du, c = u0 + (fe - 1) * r.du, d = u0 + fe * r.du;
    I ok;
    if (r.rising)
        ok = ((start == 0) | ~(a >= 0)) & ((start == n) | (b >= 0)) & ((end == 0) | (c < 1)) & ((end == n) | ~(d < 1));
    else ok = ((start == 0) | ~(a < 1)) & ((start == n) | (b < 1)) & ((end == 0) | (c >= 0)) & ((end == n) | ~(d >= 0));
    if (all_of(ok)) return;
    for (int i = 0; i < N; ++i) {
        if (ok[i]) continue;
        start[i] = run_start(u0[i], r, n, start[i]);
        end[i] = run_end(u0[i], r, n, end[i]);
    }
}

// A texel coordinate c is held inside [lo, hi] before it becomes an index, which gives
// the index that clamping it to the source span afterwards would: the texel c lies in,
// or mirrored the texel below it (c = 3 is texel 2), so there it is held in (lo, hi + 1].
struct WalkAxis {
    float lo, hi;
    WalkAxis(int lo_texel, int hi_texel, bool mirrored)
        : lo(mirrored ? std::nextafter(float(lo_texel), float(lo_texel) + 1) : float(lo_texel)),
          hi(mirrored ? float(hi_texel) + 1 : float(hi_texel)) {}
};

struct TexelWalk {
    const uint32_t* texels;
    int pitch;       // in texels
    float dtx, dty;  // texel step per pixel
    WalkAxis x, y;
};

// Fills spans[r][0, n) with the texels under the pixels of N rows, each row in a lane,
// its coordinates starting at (tx[r], ty[r]) and stepping by (dtx, dty): every row's are
// summed pixel by pixel in single precision, as one row alone would be.
template <int N, bool MirrorX, bool MirrorY>
[[gnu::always_inline]] inline void walk_rows(const TexelWalk& w, const typename Pixels<N>::f32& tx,
                                             const typename Pixels<N>::f32& ty, int n, uint32_t (*spans)[kScreenW]) {
    typedef typename Pixels<N>::f32 F;
    typedef typename Pixels<N>::i32 I;
    F x = tx, y = ty;
    const F xlo = F{} + w.x.lo, xhi = F{} + w.x.hi, ylo = F{} + w.y.lo, yhi = F{} + w.y.hi;
    for (int j = 0; j < n; ++j) {
        F cx = xlo < x ? x : xlo, cy = ylo < y ? y : ylo;  // a NaN is held at lo
        cx = cx < xhi ? cx : xhi;
        cy = cy < yhi ? cy : yhi;
        I ix = __builtin_convertvector(cx, I), iy = __builtin_convertvector(cy, I);
        if constexpr (MirrorX) ix += (I)(__builtin_convertvector(ix, F) == cx);  // true is -1
        if constexpr (MirrorY) iy += (I)(__builtin_convertvector(iy, F) == cy);
        const I at = iy * w.pitch + ix;
#pragma GCC unroll 8
        for (int r = 0; r < N; ++r) spans[r][j] = w.texels[uint32_t(at[r])];
        x += w.dtx;
        y += w.dty;
    }
}

template <int Blend, bool Modulate, int N>
[[gnu::always_inline]] inline void soft_sprite(const SoftTarget& target, const SDL_Surface* pic, const Sprite& sp,
                                               const Modulation& m) {
    typedef typename Pixels<N>::f32 F;
    typedef typename Pixels<N>::i32 I;
    const LunaRect& d = sp.dst;
    const float w = d.right - d.left, h = d.bottom - d.top;
    if (!(w != 0) || !(h != 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    const auto* texels = static_cast<const uint32_t*>(pic->pixels);
    const int tpitch = pic->pitch / 4;
    const float cs = sp.turn == 0 ? 1.0f : std::cos(sp.turn), sn = sp.turn == 0 ? 0.0f : std::sin(sp.turn);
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
        // The columns fall into runs of texels side by side; where the runs are long (the
        // picture drawn at its size or near it) each is painted straight from the
        // picture's row, otherwise (enlarged) the row's texels are gathered first.
        int columns[kScreenW + N], rows[kScreenH + N], runs[kScreenW + 1], n_runs = 0;
        texel_table<N>(columns + x0, x0, x1 - x0, d.left, w, sp.src.left, sp.src.right, pic->w);
        texel_table<N>(rows + y0, y0, y1 - y0, d.top, h, sp.src.top, sp.src.bottom, pic->h);
        bool near = true;  // neighbouring columns at most a texel apart
        for (int x = x0; x < x1; ++x) {
            if (x == x0 || columns[x] != columns[x - 1] + 1) runs[n_runs++] = x;
            if (x > x0 && std::abs(columns[x] - columns[x - 1]) > 1) near = false;
        }
        runs[n_runs] = x1;
        const bool straight = x1 - x0 >= 8 * n_runs;
        const uint32_t* texels_end = texels + size_t(pic->h) * size_t(tpitch);
        uint32_t span[kScreenW + 8];
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = texels + size_t(rows[y]) * size_t(tpitch);
            uint32_t* out = target.px + size_t(y) * size_t(target.pitch);
            if (straight) {
                for (int r = 0; r < n_runs; ++r)
                    paint_span<Blend, Modulate, N>(out + runs[r], row + columns[runs[r]], runs[r + 1] - runs[r], m);
            } else {
                if (y == y0 || rows[y] != rows[y - 1])
                    gather_row<N>(span, row, texels_end, columns + x0, x1 - x0, near);
                paint_span<Blend, Modulate, N>(out + x0, span, x1 - x0, m);
            }
        }
        return;
    }

    // Turned: each pixel centre turned back about the pivot gives its place (u, v) in the
    // rectangle; u and v, and the texel coordinates with them, step evenly along a row.
    const float du = cs / w, dv = -sn / h;
    const float sw = sp.src.right - sp.src.left, sh = sp.src.bottom - sp.src.top;
    const bool mirror_x = sw < 0, mirror_y = sh < 0;
    const int lo_x = std::max(0, int(std::floor(std::min(sp.src.left, sp.src.right))));
    const int hi_x = std::min(pic->w - 1, int(std::ceil(std::max(sp.src.left, sp.src.right))) - 1);
    const int lo_y = std::max(0, int(std::floor(std::min(sp.src.top, sp.src.bottom))));
    const int hi_y = std::min(pic->h - 1, int(std::ceil(std::max(sp.src.top, sp.src.bottom))) - 1);
    if (lo_x > hi_x || lo_y > hi_y) return;
    const TexelWalk walk{
        texels, tpitch, du * sw, dv * sh, WalkAxis(lo_x, hi_x, mirror_x), WalkAxis(lo_y, hi_y, mirror_y)};
    const RunAxis run_u(du), run_v(dv);
    const int n = x1 - x0;
    const float qx = float(x0) + 0.5f - sp.px;
    const float u_x = sp.px + qx * cs, v_x = sp.py - qx * sn;  // the first terms of u and v, alike on every row
    // N rows at a time, each in a lane.
    uint32_t spans[N][kScreenW];
    for (int y = y0; y < y1; y += N) {
        I row;
        count_from(row, y);
        const F qy = __builtin_convertvector(row, F) + 0.5f - sp.py;
        const F u0 = (u_x + qy * sn - d.left) / w, v0 = (v_x + qy * cs - d.top) / h;
        I start_u, end_u, start_v, end_v;
        run_ends<N>(u0, run_u, n, start_u, end_u);
        run_ends<N>(v0, run_v, n, start_v, end_v);
        const I a = start_u < start_v ? start_v : start_u, b = end_u < end_v ? end_u : end_v;
        const I count = ((row < y1) & (a < b)) ? b - a : I{};
        const F at = __builtin_convertvector(a, F);
        const F tx = sp.src.left + (u0 + at * du) * sw, ty = sp.src.top + (v0 + at * dv) * sh;
        int longest = 0;
        for (int r = 0; r < N; ++r) longest = std::max(longest, int(count[r]));
        if (longest == 0) continue;
        if (mirror_x) {
            if (mirror_y) walk_rows<N, true, true>(walk, tx, ty, longest, spans);
            else walk_rows<N, true, false>(walk, tx, ty, longest, spans);
        } else {
            if (mirror_y) walk_rows<N, false, true>(walk, tx, ty, longest, spans);
            else walk_rows<N, false, false>(walk, tx, ty, longest, spans);
        }
        for (int r = 0; r < N; ++r) {
            if (count[r] == 0) continue;
            uint32_t* out = target.px + size_t(y + r) * size_t(target.pitch) + x0 + a[r];
            paint_span<Blend, Modulate, N>(out, spans[r], count[r], m);
        }
    }
}

template <int Blend, int N>
[[gnu::always_inline]] inline void soft_sprites(const SoftTarget& target, const SDL_Surface* pic, const Sprite* sprites,
                                                size_t n, uint32_t color) {
    const Modulation m{(color & 0xFF) | (color >> 16 & 0xFF) << 16, (color >> 8 & 0xFF) | (color >> 24) << 16};
    for (size_t i = 0; i < n; ++i) {
        if (color == 0xFFFFFFFFu) soft_sprite<Blend, false, N>(target, pic, sprites[i], m);
        else soft_sprite<Blend, true, N>(target, pic, sprites[i], m);
    }
}

template <int Blend>
void soft_sprites_by_4(const SoftTarget& target, const SDL_Surface* pic, const Sprite* sprites, size_t n,
                       uint32_t color) {
    soft_sprites<Blend, 4>(target, pic, sprites, n, color);
}

#if defined(LUNA_SOFT_AVX2)
template <int Blend>
__attribute__((target("avx2"))) void soft_sprites_by_8(const SoftTarget& target, const SDL_Surface* pic,
                                                       const Sprite* sprites, size_t n, uint32_t color) {
    soft_sprites<Blend, 8>(target, pic, sprites, n, color);
}
#endif

template <int Blend>
void soft_sprites_of(const SoftTarget& target, const SDL_Surface* pic, const Sprite* sprites, size_t n,
                     uint32_t color) {
#if defined(LUNA_SOFT_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && !luna.soft_narrow) return soft_sprites_by_8<Blend>(target, pic, sprites, n, color);
#endif
    soft_sprites_by_4<Blend>(target, pic, sprites, n, color);
}

void soft_render(SDL_Surface* pic, const Sprite* sprites, size_t n, uint32_t color, int blend) {
    SDL_Surface* screen = luna.soft_surface;
    if (!screen || !pic || n == 0) return;
    SDL_RenderFlush(luna.renderer);  // what SDL has queued lands first
    const SoftTarget target{static_cast<uint32_t*>(screen->pixels), screen->pitch / 4};
    switch (blend) {
    case BLEND_NONE: soft_sprites_of<BLEND_NONE>(target, pic, sprites, n, color); break;
    case BLEND_ADD: soft_sprites_of<BLEND_ADD>(target, pic, sprites, n, color); break;
    default: soft_sprites_of<BLEND_ALPHA>(target, pic, sprites, n, color); break;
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
        pieces.push_back(
            Piece{float((a - start) / length), float((b - start) / length), float(a - cell), float(b - cell)});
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
    if (!luna.renderer)
        luna.renderer = SDL_CreateRenderer(luna.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!luna.renderer) return false;
    SDL_RendererInfo info{};
    luna.present_paced =
        vsync && SDL_GetRendererInfo(luna.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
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
    // Full screen, the window is made as large as the screen in the first place: a window
    // manager would make it so, but without one (a kiosk, a cabinet) nobody else does.
    SDL_Rect at{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), kScreenW, kScreenH};
    if (luna.fullscreen && SDL_GetDisplayBounds(0, &at) != 0)
        at = SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), kScreenW, kScreenH};
    luna.window = SDL_CreateWindow(luna.settings.app_name.c_str(), at.x, at.y, at.w, at.h, flags);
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

// Going full screen, the window first takes the screen's place and size, as when it is
// made full screen (see luna_create_window); back in a window, it is 640x480 again.
void luna_apply_fullscreen() {
    if (!luna.window) return;
    const bool full_now = (SDL_GetWindowFlags(luna.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full_now == luna.fullscreen) return;
    SDL_Rect screen{};
    if (luna.fullscreen && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(luna.window)), &screen) == 0) {
        SDL_SetWindowPosition(luna.window, screen.x, screen.y);
        SDL_SetWindowSize(luna.window, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(luna.window, luna.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!luna.fullscreen) {
        SDL_SetWindowSize(luna.window, kScreenW, kScreenH);
        SDL_SetWindowPosition(luna.window, int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED));
    }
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

void LunaSetSoftwareNarrowVectors(bool narrow) { luna.soft_narrow = narrow; }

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
    if (l < 0) {
        dx -= l;
        l = 0;
    }
    if (t < 0) {
        dy -= t;
        t = 0;
    }
    r = std::min<int64_t>(r, sw);
    b = std::min<int64_t>(b, sh);
    if (dx < 0) {
        l -= dx;
        dx = 0;
    }
    if (dy < 0) {
        t -= dy;
        dy = 0;
    }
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
            LunaRect dst{cx - hw + 2 * hw * pu.f0, cy - hh + 2 * hh * pv.f0, cx - hw + 2 * hw * pu.f1,
                         cy - hh + 2 * hh * pv.f1};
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

void keep_last_frame() {
    const SDL_Surface* s = luna.soft_surface;
    luna.last_frame.resize(size_t(kScreenW) * kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        std::memcpy(&luna.last_frame[size_t(y) * kScreenW],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(kScreenW) * 4);
}

// The software picture onto the window's surface, where LunaPictureLayout puts it for the
// surface's size now (nearest), black bars around it.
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
            luna.window_view =
                SDL_CreateRGBSurfaceWithFormatFrom(from->pixels, kScreenW, kScreenH, 32, from->pitch, format);
        if (luna.window_view) from = luna.window_view;
    }
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const LunaScreenRect at = LunaPictureLayout(window->w, window->h);
    const SDL_Rect dst{at.x, at.y, at.w, at.h};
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

// The frame in `from` onto the renderer's window (or its off-screen picture), laid out for
// its size now, black around it; the window stays the renderer's target.
void draw_to_window(SDL_Texture* from) {
    SDL_Renderer* r = luna.renderer;
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow = kScreenW, oh = kScreenH;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const LunaScreenRect at = LunaPictureLayout(ow, oh);
    const SDL_Rect dst{at.x, at.y, at.w, at.h};
    SDL_RenderCopy(r, from, nullptr, &dst);
}

// CORVEL_PRESENT_LOG=FILE: one line per presented frame, the frame's number and the
// monotonic clock in nanoseconds as the present returns (for measuring frame intervals).
int present_log = -1;  // -1: not opened yet; -2: not asked for, or not to be opened

void log_present() {
    int& log = present_log;
    if (log == -2) return;
    if (log == -1) {
        const char* path = std::getenv("CORVEL_PRESENT_LOG");
        log = path && *path ? open_file_for_writing(path) : -2;
        if (log < 0) {
            log = -2;
            return;
        }
    }
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%llu %llu\n", static_cast<unsigned long long>(luna.frame_count),
                                static_cast<unsigned long long>(luna_monotonic_ns()));
    if (n > 0 && ::write(log, line, size_t(n)) < 0) log = -2;
}

}  // namespace

void luna_close_present_log() {
    if (present_log >= 0) ::close(present_log);
    present_log = -1;
}

std::optional<std::vector<uint8_t>> luna_read_picture_file(const std::string& archive, const std::string& name) {
    return read_whole_archive_entry(LunaPath(archive.c_str()), name, kMaxPictureFileBytes);
}

LunaScreenRect LunaPictureLayout(int out_w, int out_h) {
    if (out_w <= 0 || out_h <= 0) return LunaScreenRect{};
    int w = kScreenW, h = kScreenH;
    if (out_w >= kScreenW && out_h >= kScreenH) {
        const int scale = std::min(out_w / kScreenW, out_h / kScreenH);
        w *= scale;
        h *= scale;
    } else if (out_w * kScreenH < out_h * kScreenW) {  // narrower than 4:3
        w = out_w;
        h = std::max(1, out_w * kScreenH / kScreenW);
    } else {
        h = out_h;
        w = std::max(1, out_h * kScreenW / kScreenH);
    }
    return LunaScreenRect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

void Present() {
    if (!luna.renderer) return;
    luna.repaint_due = false;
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
    draw_to_window(luna.target);
    luna_pace_frame();  // with vsync pacing at once: the present waits instead
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, luna.target);
    if (luna.soft_surface) keep_last_frame();  // the headless renderer's off-screen picture
    log_present();
}

// The last frame shown again, laid out for the window as it is now: while the game holds
// still, the window still answers the display's requests to paint it.
void luna_repaint_window() {
    luna.repaint_due = false;
    if (!luna.window || !luna.renderer) return;
    if (luna.soft) {
        if (luna.soft_to_window) present_to_window_surface();
        return;
    }
    if (!luna.presented) return;
    draw_to_window(luna.presented);
    SDL_RenderPresent(luna.renderer);
    SDL_SetRenderTarget(luna.renderer, luna.target);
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
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kScreenW, kScreenH, 32, kScreenW * 4, SDL_PIXELFORMAT_RGB888);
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

// The kinds of id the enemies carry: move kinds (the movers' cases), behaviours (the part
// scripts' cases), graphics (the renderer's rows) and missile kinds. Each stage names its
// own in `enemies/ids/stageN_ids.h`, one enum type per kind of id, its values the numbers
// the game has always used.
//
// The records hold an id as a MoveKind, BehaviourId, GraphicId or MissileKind. Each takes
// a name of its own kind from any stage, or a plain number (the tests pin the numbers),
// and reads as its number; a name of another kind does not convert, so a behaviour
// written where a move kind belongs does not compile, and neither does one id record
// assigned to another kind. A switch over a stage's cases reads the id as that stage's
// type (`kind.as<Move>()`), so its case labels must be names of that type.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

enum class IdRole : uint8_t { None, Move, Behaviour, Graphic, Missile };

// Which kind of id an enum type names; each stage's ids header sets it for its types.
template <class T>
inline constexpr IdRole id_role = IdRole::None;

// Sets the kinds of a stage's four id types: Move, Behaviour, Graphic and Missile.
#define STAGE_ID_KINDS(stage)                                              \
    template <>                                                            \
    inline constexpr IdRole id_role<stage::Move> = IdRole::Move;           \
    template <>                                                            \
    inline constexpr IdRole id_role<stage::Behaviour> = IdRole::Behaviour; \
    template <>                                                            \
    inline constexpr IdRole id_role<stage::Graphic> = IdRole::Graphic;     \
    template <>                                                            \
    inline constexpr IdRole id_role<stage::Missile> = IdRole::Missile

template <class T, IdRole R>
concept IdOf = std::is_enum_v<T> && id_role<T> == R;

// The number of a stage's name, where a plain number is needed (a case label over the
// numbers of several stages, a table keyed by number).
template <class T>
    requires(id_role<T> != IdRole::None)
constexpr int32_t id(T name) {
    return static_cast<int32_t>(name);
}

template <IdRole R>
struct Id {
    int32_t n = 0;

    constexpr Id() = default;
    constexpr Id(int32_t number) : n(number) {}
    template <IdOf<R> T>
    constexpr Id(T name) : n(static_cast<int32_t>(name)) {}

    constexpr operator int32_t() const { return n; }
    // The id as one stage's type, for a switch over that stage's names.
    template <IdOf<R> T>
    constexpr T as() const {
        return static_cast<T>(n);
    }

    friend constexpr bool operator==(Id a, Id b) { return a.n == b.n; }
    friend constexpr bool operator==(Id a, int32_t b) { return a.n == b; }
    template <IdOf<R> T>
    friend constexpr bool operator==(Id a, T b) {
        return a.n == static_cast<int32_t>(b);
    }
};

using MoveKind = Id<IdRole::Move>;
using BehaviourId = Id<IdRole::Behaviour>;
using GraphicId = Id<IdRole::Graphic>;
using MissileKind = Id<IdRole::Missile>;

// The behaviours every stage shares: a spent part left smoking, in large or small puffs.
enum class Wreck : int32_t { LargeSmoke = 11, SmallSmoke = 13 };
template <>
inline constexpr IdRole id_role<Wreck> = IdRole::Behaviour;

// The move kinds several stages share; each stage's own type names them from here, so its
// switch can take them as cases.
enum class SharedMove : int32_t { FallingWreck = 111, Roaming = 280, RoamingEntry = 281, RoamingLeave = 282 };
template <>
inline constexpr IdRole id_role<SharedMove> = IdRole::Move;

// A part without a behaviour of its own (every stage's Behaviour::None).
inline constexpr BehaviourId NO_BEHAVIOUR = 0;

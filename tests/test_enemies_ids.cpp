// The kinds of id do not mix: each stage's move kinds, behaviours, graphics and missile kinds
// go only where their own kind belongs, from any stage, and an id record of one kind is not
// taken for another. Plain numbers still go everywhere (the tests write them).
#include <gtest/gtest.h>

#include <type_traits>

#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"

namespace {

void takes_move_kind(MoveKind) {}
template <class T>
concept PassesAsMoveKind = requires(T t) { takes_move_kind(t); };

template <class Target, class... Own>
constexpr bool takes_only(auto... others) {
    const bool own = (std::is_convertible_v<Own, Target> && ...);
    const bool none_other = (!std::is_convertible_v<decltype(others), Target> && ...);
    return own && none_other;
}

template <class Move, class Behaviour, class Graphic, class Missile>
constexpr bool stage_ids_keep_apart() {
    return takes_only<MoveKind, Move>(Behaviour{}, Graphic{}, Missile{}, BehaviourId{}, GraphicId{}, MissileKind{}) &&
           takes_only<BehaviourId, Behaviour, Wreck>(Move{}, Graphic{}, Missile{}, MoveKind{}, GraphicId{},
                                                     MissileKind{}) &&
           takes_only<GraphicId, Graphic>(Move{}, Behaviour{}, Missile{}, MoveKind{}, BehaviourId{}, MissileKind{}) &&
           takes_only<MissileKind, Missile>(Move{}, Behaviour{}, Graphic{}, MoveKind{}, BehaviourId{}, GraphicId{}) &&
           !std::is_assignable_v<MoveKind&, Behaviour> && !std::is_assignable_v<MoveKind&, BehaviourId> &&
           !std::is_assignable_v<BehaviourId&, Move> && !std::is_assignable_v<GraphicId&, Behaviour> &&
           PassesAsMoveKind<Move> && !PassesAsMoveKind<Behaviour> && !PassesAsMoveKind<BehaviourId>;
}

static_assert(stage_ids_keep_apart<stage1::Move, stage1::Behaviour, stage1::Graphic, stage1::Missile>());
static_assert(stage_ids_keep_apart<stage2::Move, stage2::Behaviour, stage2::Graphic, stage2::Missile>());
static_assert(stage_ids_keep_apart<stage3::Move, stage3::Behaviour, stage3::Graphic, stage3::Missile>());
static_assert(stage_ids_keep_apart<stage4::Move, stage4::Behaviour, stage4::Graphic, stage4::Missile>());
static_assert(stage_ids_keep_apart<stage5::Move, stage5::Behaviour, stage5::Graphic, stage5::Missile>());
// A move kind of one stage may go where another's is expected (the shared movers take any),
// and so may the kinds the stages share; those are move kinds only.
static_assert(std::is_convertible_v<stage2::Move, MoveKind> && std::is_convertible_v<stage5::Move, MoveKind>);
static_assert(std::is_convertible_v<SharedMove, MoveKind> && !std::is_convertible_v<SharedMove, BehaviourId> &&
              !std::is_convertible_v<Wreck, MoveKind>);

}  // namespace

TEST(EnemyIds, ReadAsTheirNumbersAndCompareWithNamesAndNumbers) {
    const MoveKind kind = 293;
    const BehaviourId smoke = Wreck::LargeSmoke;
    EXPECT_EQ(kind.n, 293);
    EXPECT_TRUE(kind == 293);
    EXPECT_TRUE(293 == kind);
    EXPECT_FALSE(kind != MoveKind{293});
    EXPECT_EQ(smoke.n, 11);
    EXPECT_TRUE(smoke == Wreck::LargeSmoke);
    EXPECT_FALSE(smoke == Wreck::SmallSmoke);
    EXPECT_EQ(smoke.as<Wreck>(), Wreck::LargeSmoke);
    EXPECT_EQ(id(Wreck::SmallSmoke), 13);
}

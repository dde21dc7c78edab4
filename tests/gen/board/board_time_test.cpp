// Board time counters: the power-on tick, the copies and the duration conversions, and the
// game-active flag.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_time.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace tr = io::time_record;
constexpr u32 kDuration = 0x8c200000;

class BoardTime : public BoardTest {
protected:
    struct Duration {
        u32 days, hours, minutes, seconds;
        bool operator==(const Duration&) const = default;
    };
    Duration convert(sh4::GuestFn fn) {
        mem.put_bytes(kDuration, {0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee});
        ctx.r[4] = kDuration;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(mem.get8(kDuration + 3), 0xee);
        EXPECT_EQ(ctx.r[15], kStackTop);
        return {mem.get16(kDuration + 4), mem.get8(kDuration + 2), mem.get8(kDuration + 1), mem.get8(kDuration)};
    }
};

TEST_F(BoardTime, PowerOnTickCarriesAndStops) {
    struct Case {
        u32 lo, hi, new_lo, new_hi;
    };
    for (const Case& c : {Case{0, 0, 1, 0}, Case{0xffffffff, 5, 0, 6}, Case{0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff},
                          Case{7, 0xffffffff, 8, 0xffffffff}}) {
        mem.put_words(tr::kBase, {c.lo, c.hi, 9});
        ASSERT_TRUE(run(fn_8c0f64e6));
        EXPECT_EQ(mem.get32(tr::kBase), c.new_lo);
        EXPECT_EQ(mem.get32(tr::kBase + 4), c.new_hi);
        EXPECT_EQ(mem.get32(tr::kBase + 8), 9u);
    }
}

TEST_F(BoardTime, CopyAndAddress) {
    mem.put_words(tr::kBase, {1, 2, 3});
    ctx.r[4] = kDuration;
    ASSERT_TRUE(run(fn_8c0f67ac));
    EXPECT_EQ(mem.get32(kDuration), 1u);
    EXPECT_EQ(mem.get32(kDuration + 4), 2u);
    EXPECT_EQ(mem.get32(kDuration + 8), 3u);
    ASSERT_TRUE(run(fn_8c0f6524));
    EXPECT_EQ(ctx.r[0], tr::kBase);
}

TEST_F(BoardTime, PowerOnDurations) {
    struct Case {
        const char* name;
        u32 lo, hi;
        Duration d;
    };
    const Case cases[] = {
        {"a day less a tick", 5183999, 0, {0, 23, 59, 59}},
        {"one high unit is 0xffffffff ticks", 0, 1, {828, 12, 6, 28}},
        {"high and low", 5184000 * 2 + 61, 1, {830, 12, 6, 29}},
        {"ten thousand days clamp", 5184000u * 600 + 3600, 13, {9999, 13, 25, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_words(tr::kBase, {c.lo, c.hi, 0});
        EXPECT_EQ(convert(fn_8c0f6534), c.d);
    }
}

TEST_F(BoardTime, PlayDurations) {
    struct Case {
        u32 play;
        Duration d;
    };
    for (const Case& c : {Case{5183999, {0, 23, 59, 59}}, Case{0, {0, 0, 0, 0}}, Case{0xffffffff, {828, 12, 6, 28}},
                          Case{5184000 + 216000 + 3600 + 60 + 59, {1, 1, 1, 1}}}) {
        mem.put_words(tr::kBase, {0, 0, c.play});
        EXPECT_EQ(convert(fn_8c0f68f0), c.d);
    }
}

TEST_F(BoardTime, GameActiveFlag) {
    ASSERT_TRUE(run(fn_8c0f677a));
    ASSERT_TRUE(run(fn_8c0f679a));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(run(fn_8c0f6790));
    ASSERT_TRUE(run(fn_8c0f679a));
    EXPECT_EQ(ctx.r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test

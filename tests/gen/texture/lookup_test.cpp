// Keyed table look-ups and the projection scale set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/tavun_part_01/keyed_lookup.h"
#include "gen/tavun_part_01/view_scale.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTable = 0x8c300000;
constexpr u32 kA1 = 0x8c310000, kA2 = 0x8c310004, kA3 = 0x8c310008;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class KeyedLookup : public GuestTest {
protected:
    void keys(const std::vector<u32>& values, u32 size, bool half) {
        for (u32 i = 0; i < values.size(); ++i) {
            if (half) {
                mem.put16(kTable + i * size, u16(values[i]));
            } else {
                mem.put32(kTable + i * size, values[i]);
            }
        }
    }
    u32 plain(GuestFn fn, u32 size, u32 count, u32 key) {
        ctx.r[4] = kTable;
        ctx.r[5] = size;
        ctx.r[6] = count;
        ctx.r[7] = key;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    void interpolate(GuestFn fn, u32 size, u32 count, float x) {
        ctx.fr[4] = x;
        ctx.r[4] = kTable;
        ctx.r[5] = size;
        ctx.r[6] = count;
        ctx.r[7] = kA1;
        ctx.r[15] = kStackTop - 8;
        mem.put32(ctx.r[15], kA2);
        mem.put32(ctx.r[15] + 4, kA3);
        ASSERT_TRUE(run(fn));
    }
};

TEST_F(KeyedLookup, PlainSearches) {
    struct Case {
        const char* name;
        std::vector<u32> keys;
        u32 count;
        u32 key;
        u32 lo;
    };
    const Case cases[] = {
        {"between", {0, 10, 20}, 3, 15, 1},   {"on the last", {0, 10, 20}, 3, 20, 2},
        {"below entry 1", {0, 10, 20}, 3, 5, 0}, {"zero", {0, 10, 20}, 3, 0, 0},
        {"entry 0 not read", {10, 20}, 2, 3, 0}, {"count 1", {99}, 1, 5, 0},
        {"count 0", {}, 0, 5, 0},              {"duplicates", {0, 10, 10, 20}, 4, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool half : {false, true}) {
            keys(c.keys, 16, half);
            EXPECT_EQ(plain(half ? fn_8c025c5e : fn_8c025b4e, 16, c.count, c.key), c.lo);
        }
    }
    keys({0, 10, 20}, 16, true);
    EXPECT_EQ(plain(fn_8c025c5e, 16, 3, 0x10000 + 15), 1u);  // only the low half compares
    keys({0, 0x80000000, 0xf0000000}, 8, false);
    EXPECT_EQ(plain(fn_8c025b4e, 8, 3, 0x90000000), 1u);  // unsigned keys
}

TEST_F(KeyedLookup, InterpolatingSearches) {
    mem.put_float(0x8c025bd8, 2147483648.0f);
    mem.put_float(0x8c025bdc, -4294967296.0f);
    struct Case {
        const char* name;
        bool half;
        std::vector<u32> keys;
        u32 count;
        float x;
        u32 lower, upper;
        float fraction;
    };
    const Case cases[] = {
        {"16-bit halfway", true, {0, 10, 20}, 3, 15.0f, 1, 2, 0.5f},
        {"32-bit halfway", false, {0, 10, 20}, 3, 15.0f, 1, 2, 0.5f},
        {"past the last key", true, {0, 10, 20}, 3, 25.0f, 2, 0, 5.0f},
        {"16-bit span wraps", true, {0x7ff0, 0x8010}, 2, float(0x7ff8), 0, 1, 0.25f},
        {"16-bit low half only", true, {0, 4000, 5000}, 3, 70000.0f, 1, 2, 66000.0f / 1000.0f},
        {"count 1", false, {7}, 1, 9.0f, 0, 0, 2.0f},
        {"32-bit key above C1", false, {0, 0x80000000u, 0xc0000000u}, 3, 3221225472.0f, 2, 0,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.keys, 12, c.half);
        interpolate(c.half ? fn_8c025c94 : fn_8c025b80, 12, c.count, c.x);
        EXPECT_EQ(mem.get32(kA1), kTable + 12 * c.lower);
        EXPECT_EQ(mem.get32(kA2), kTable + 12 * c.upper);
        EXPECT_EQ(mem.get_float(kA3), c.fraction);
    }
}

TEST_F(KeyedLookup, ProjectionScales) {
    constexpr u32 kView = 0x8c13d60c;
    struct Case {
        const char* name;
        float a, b, factor;
        float sx, sy, sxi, syi, aspect;
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {"640 x 480", 640, 480, 0.5f, 320, -240, 1.0f / 320, -1.0f / 240, 0.75f},
        {"zero width", 0, 480, 0.5f, 0, -240, inf, -1.0f / 240, inf},
        {"zero factor", 640, 480, 0, 0, -0.0f, inf, -inf, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_float(kView + 24, c.factor);
        mem.put32(kView + 8, 0x12345678);
        ctx.fr[4] = c.a;
        ctx.fr[5] = c.b;
        ASSERT_TRUE(run(fn_8c025d44));
        EXPECT_EQ(bits(mem.get_float(kView + 0)), bits(c.sx));
        EXPECT_EQ(bits(mem.get_float(kView + 4)), bits(c.sy));
        EXPECT_EQ(bits(mem.get_float(kView + 16)), bits(c.sxi));
        EXPECT_EQ(bits(mem.get_float(kView + 20)), bits(c.syi));
        EXPECT_EQ(bits(mem.get_float(kView + 36)), bits(c.aspect));
        EXPECT_EQ(mem.get_float(kView + 28), c.a);
        EXPECT_EQ(mem.get32(kView + 8), 0x12345678u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

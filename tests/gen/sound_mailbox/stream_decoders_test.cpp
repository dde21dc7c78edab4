// The stream block decoders against a reference written from the format's description with
// fmaf: samples, histories, end markers and saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/tavun_part_04/stream_decoders.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTableFirst = 0x8c10d5b4;
constexpr u32 kTableSecond = 0x8c10d9b4;
constexpr u32 kSource = 0x8c300000;
constexpr u32 kOut1 = 0x8c310000;
constexpr u32 kOut2 = 0x8c320000;
constexpr u32 kHistory1 = 0x8c330000;
constexpr u32 kHistory2 = 0x8c330010;

struct Channel {
    float h1, h2;
    std::vector<s16> out;
};

s16 to_sample(float y) {
    s32 t;
    if (std::isnan(y) || y <= -2147483648.0f) t = INT32_MIN;
    else if (y >= 2147483648.0f) t = INT32_MAX;
    else t = s32(y);
    return s16(t >> 16);
}

class StreamDecoderTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 d = 0; d < 256; ++d) {
            first[d] = float(s32(d) - 128) * 37.25f;
            second[d] = float(s32(d * 7 % 256) - 128) * -19.5f;
            mem.put32(kTableFirst + 4 * d, bits(first[d]));
            mem.put32(kTableSecond + 4 * d, bits(second[d]));
        }
        mem.put32(0x8c059ce0, bits(1000.0f));
        mem.put32(0x8c059e1c, bits(900.0f));
    }
    static u32 bits(float v) {
        u32 b;
        std::memcpy(&b, &v, 4);
        return b;
    }
    // Block n of the source: a header with scale - 1 = `scale_bits` and data bytes from a seed.
    void put_block(u32 n, u32 header) {
        const u32 at = kSource + 18 * n;
        mem.put8(at, u8(header >> 8));
        mem.put8(at + 1, u8(header));
        for (u32 i = 0; i < 16; ++i) mem.put8(at + 2 + i, u8(n * 31 + i * 13 + 5));
    }
    void reference_block(u32 n, float a, float b, Channel& ch) {
        const u32 at = kSource + 18 * n;
        const u32 header = (mem.get8(at) << 8) | mem.get8(at + 1);
        const float scale = float((header & 0x1fff) + 1);
        for (u32 i = 0; i < 16; ++i) {
            const u32 d = mem.get8(at + 2 + i);
            const float y1 = std::fmaf(scale, first[d], std::fmaf(a, ch.h1, b * ch.h2));
            const float y2 = std::fmaf(scale, second[d], std::fmaf(a, y1, b * ch.h1));
            ch.out.push_back(to_sample(y1));
            ch.out.push_back(to_sample(y2));
            ch.h2 = y1;
            ch.h1 = y2;
        }
    }
    std::vector<s16> samples(u32 at, std::size_t n) const {
        std::vector<s16> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(s16(mem.get16(at + 2 * i)));
        return out;
    }
    float first[256], second[256];
};

TEST_F(StreamDecoderTest, OneChannelMatchesTheReference) {
    struct Case {
        const char* name;
        u32 blocks;
        int end_at;  // block with the end marker, -1 for none
        u32 header;
        u32 result;
    };
    const Case cases[] = {
        {"three blocks", 3, -1, 0x0010, 3},
        {"end marker at block 2", 4, 2, 0x0100, 2},
        {"saturating scale", 2, -1, 0x1fff, 2},
        {"no blocks", 0, -1, 0x0010, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < 4; ++n) put_block(n, int(n) == c.end_at ? 0x8000 | c.header : c.header ^ n);
        mem.put16(kHistory1, u16(s16(-1200)));
        mem.put16(kHistory1 + 2, 345);
        for (u32 i = 0; i < 256; ++i) mem.put8(kOut1 + i, 0xcd);
        ctx.r[15] = kStackTop - 8;
        mem.put32(kStackTop - 8, 0xffff0000u | u16(s16(-850)));  // param_a in the low halfword
        mem.put32(kStackTop - 4, 0x00000190);                      // param_b = 400
        ctx.r[4] = kSource;
        ctx.r[5] = c.blocks;
        ctx.r[6] = kOut1;
        ctx.r[7] = kHistory1;
        ASSERT_TRUE(run(fn_8c059bd8));
        ctx.r[15] = kStackTop;
        EXPECT_EQ(ctx.r[0], c.result);
        const float a = float(-850 * 16) / 1000.0f, b = float(400 * 16) / 1000.0f;
        Channel ch{float(-1200 * 65536), float(345 * 65536), {}};
        for (u32 n = 0; n < c.result; ++n) reference_block(n, a, b, ch);
        EXPECT_EQ(samples(kOut1, ch.out.size()), ch.out);
        EXPECT_EQ(mem.get8(kOut1 + 2 * ch.out.size()), 0xcd);
        const bool ended = c.end_at >= 0;
        EXPECT_EQ(s16(mem.get16(kHistory1)), ended ? -1200 : to_sample(ch.h1));
        EXPECT_EQ(s16(mem.get16(kHistory1 + 2)), ended ? 345 : to_sample(ch.h2));
    }
}

TEST_F(StreamDecoderTest, TwoChannelsAlternateBlocksAndShareTheCoefficients) {
    struct Case {
        const char* name;
        u32 blocks;
        int end_at;
        u32 result;
    };
    const Case cases[] = {
        {"two pairs", 4, -1, 4},
        {"odd count decodes whole pairs", 5, -1, 5},
        {"end in the second channel of pair 1", 4, 3, 3},
        {"end in the first channel of pair 1", 4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < 6; ++n) put_block(n, int(n) == c.end_at ? 0x8020 : 0x0020 + n);
        mem.put16(kHistory1, 100);
        mem.put16(kHistory1 + 2, u16(s16(-200)));
        mem.put16(kHistory2, 3000);
        mem.put16(kHistory2 + 2, 50);
        ctx.r[15] = kStackTop - 16;
        mem.put32(kStackTop - 16, kOut2);
        mem.put32(kStackTop - 12, kHistory2);
        mem.put32(kStackTop - 8, 700);
        mem.put32(kStackTop - 4, u16(s16(-300)));
        ctx.r[4] = kSource;
        ctx.r[5] = c.blocks;
        ctx.r[6] = kOut1;
        ctx.r[7] = kHistory1;
        ASSERT_TRUE(run(fn_8c059cf0));
        ctx.r[15] = kStackTop;
        EXPECT_EQ(ctx.r[0], c.result);
        const float a = float(700 * 16) / 900.0f, b = float(-300 * 16) / 900.0f;
        Channel one{float(100 * 65536), float(-200 * 65536), {}};
        Channel two{float(3000 * 65536), float(50 * 65536), {}};
        const u32 decoded = c.end_at >= 0 ? u32(c.end_at) : c.blocks / 2 * 2;
        for (u32 n = 0; n < decoded; ++n) reference_block(n, a, b, n % 2 ? two : one);
        EXPECT_EQ(samples(kOut1, one.out.size()), one.out);
        EXPECT_EQ(samples(kOut2, two.out.size()), two.out);
        if (c.end_at < 0) {
            EXPECT_EQ(s16(mem.get16(kHistory1)), to_sample(one.h1));
            EXPECT_EQ(s16(mem.get16(kHistory1 + 2)), to_sample(one.h2));
            EXPECT_EQ(s16(mem.get16(kHistory2)), to_sample(two.h1));
            EXPECT_EQ(s16(mem.get16(kHistory2 + 2)), to_sample(two.h2));
        } else {
            EXPECT_EQ(mem.get16(kHistory2), 3000);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test

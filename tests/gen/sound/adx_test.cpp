// ADX header parsing and the prediction coefficients.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/libc.h"
#include "gen/tavun_part_02/sound_adx.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBuf = 0x8c300000;
constexpr u32 kOut = 0x8c310000;  // output words, 16 bytes apart
constexpr u32 kShort = 0xffffffff, kMagic = 0xfffffffe;

u32 out(u32 n) { return kOut + 16 * n; }

class Adx : public SoundTest {
protected:
    // A 48-byte header: data at 0x24 (length 0x20), type 3, 18-byte blocks of 4 bits, 2
    // channels, 44100 Hz, 0x123456 samples, cutoff 500, loop fields.
    void put_header(u32 header_length = 0x20, u32 loop_flag = 1) {
        const std::vector<u8> h = {
            0x80, 0x00, u8(header_length >> 8), u8(header_length), 3, 18, 4, 2,
            0x00, 0x00, 0xac, 0x44, 0x00, 0x12, 0x34, 0x56,
            0x01, 0xf4, 0x00, 0x00, 0x00, 0x07, u8(loop_flag >> 8), u8(loop_flag),
            0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x10, 0x00,
            0x00, 0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00,
            0x00, 0x02, 0x00, 0x00, 0xee, 0xee, 0xee, 0xee};
        mem.put_bytes(kBuf, h);
        for (u32 n = 0; n < 12; ++n) mem.put32(out(n), 0x55555555);
    }
    void args(u32 length, u32 stacked) {
        ctx.r[4] = kBuf;
        ctx.r[5] = length;
        ctx.r[6] = out(0);
        ctx.r[7] = out(1);
        ctx.r[15] = kStackTop - 4 * stacked;
        for (u32 k = 0; k < stacked; ++k) mem.put32(ctx.r[15] + 4 * k, out(2 + k));
    }
};

TEST_F(Adx, HeaderParser) {
    put_header();
    args(16, 6);
    ASSERT_TRUE(run(fn_8c033d82));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(out(0)), 0x24);
    EXPECT_EQ(mem.get8(out(1)), 3);
    EXPECT_EQ(mem.get8(out(2)), 4);   // bit depth
    EXPECT_EQ(mem.get8(out(3)), 18);  // block size
    EXPECT_EQ(mem.get8(out(4)), 2);
    EXPECT_EQ(mem.get32(out(5)), 44100u);
    EXPECT_EQ(mem.get32(out(6)), 0x123456u);
    EXPECT_EQ(mem.get32(out(7)), 32u);  // (18 - 2) * 8 / 4
}

TEST_F(Adx, HeaderParserEdges) {
    struct Case {
        const char* name;
        u32 length;
        u8 byte1;
        u32 header_length;
        u8 bits;
        u32 r0;
        u32 offset;
        u32 per_block;
        u32 err;
    };
    const Case cases[] = {
        {"15 bytes", 15, 0, 0x20, 4, kShort, 0x5555, 0x55555555, 0},
        {"wrong magic", 16, 1, 0x20, 4, kMagic, 0x5555, 0x55555555, 0},
        {"offset wraps", 16, 0, 0xfffe, 4, 0, 2, 32, 0},
        {"zero bit depth", 16, 0, 0x20, 0, 0, 0x24, 0, libc::kErrZeroDivisor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_header(c.header_length);
        mem.put8(kBuf + 1, c.byte1);
        mem.put8(kBuf + 6, c.bits);
        mem.put32(libc::kErrno, 0);
        args(c.length, 6);
        ASSERT_TRUE(run(fn_8c033d82));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(out(0)), c.offset);
        EXPECT_EQ(mem.get32(out(7)), c.per_block);
        EXPECT_EQ(mem.get32(libc::kErrno), c.err);
    }
}

TEST_F(Adx, CutoffAndLoopReaders) {
    struct Case {
        const char* name;
        u32 length;
        u32 header_length;
        u32 loop_flag;
        u32 cutoff_r0, loop_r0;
    };
    const Case cases[] = {
        {"16-byte buffer", 16, 0x20, 1, kShort, kShort},
        {"header length 0x1c", 64, 0x1c, 1, 0, kShort},
        {"full header", 64, 0x2c, 1, 0, 0},
        {"loop flag 0", 64, 0x2c, 0, 0, kMagic},
        {"header length 13", 64, 13, 1, kShort, kShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_header(c.header_length, c.loop_flag);
        args(c.length, 0);
        ASSERT_TRUE(run(fn_8c033e7c));
        EXPECT_EQ(ctx.r[0], c.cutoff_r0);
        EXPECT_EQ(mem.get32(out(0)), c.cutoff_r0 == 0 ? 0x555501f4u : 0x55555555u);
        put_header(c.header_length, c.loop_flag);
        args(c.length, 5);
        ASSERT_TRUE(run(fn_8c033ee2));
        EXPECT_EQ(ctx.r[0], c.loop_r0);
        EXPECT_EQ(mem.get16(out(1)), c.loop_r0 == 0 ? 1 : 0);  // cleared first, then the flag read
        if (c.loop_r0 == kMagic || c.loop_r0 == 0) {
            EXPECT_EQ(mem.get32(out(0)), 7u);  // the alignment is stored before the flag test
        }
        if (c.loop_r0 == 0) {
            EXPECT_EQ(mem.get16(out(2)), 1);
            EXPECT_EQ(mem.get32(out(3)), 0x1000u);
            EXPECT_EQ(mem.get32(out(4)), 0x2000u);
            EXPECT_EQ(mem.get32(out(5)), 0x10000u);
            EXPECT_EQ(mem.get32(out(6)), 0x20000u);
        } else {
            EXPECT_EQ(mem.get32(out(3)), 0x55555555u);
        }
    }
}

TEST_F(Adx, EndMarker) {
    struct Case {
        std::vector<u8> bytes;
        u32 length;
        u32 r0;
        u32 size;
    };
    const Case cases[] = {
        {{0x80, 0x01, 0x00, 0x0e}, 16, 0, 18},
        {{0x80, 0x01, 0xff, 0xfe}, 16, 0, 2},
        {{0x80, 0x01, 0x00, 0x0e}, 15, kShort, 0x5555},
        {{0x80, 0x00, 0x00, 0x0e}, 16, kMagic, 0x5555},
    };
    for (const Case& c : cases) {
        mem.put_bytes(kBuf, c.bytes);
        mem.put32(out(0), 0x55555555);
        args(c.length, 0);
        ASSERT_TRUE(run(fn_8c034038));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(out(0)), c.size);
    }
}

TEST_F(Adx, HeaderSearch) {
    struct Case {
        const char* name;
        std::vector<u8> bytes;
        u32 r0;
        u32 offset;
    };
    const Case cases[] = {
        {"at 2", {0x00, 0x00, 0x80, 0x00}, 0, 2},
        {"odd offset only", {0x00, 0x80, 0x00, 0x00}, kShort, 0},
        {"one byte", {0x80}, kShort, 0},
        {"at 0", {0x80, 0x00}, 0, 0},
        {"last pair cut", {0x00, 0x00, 0x80}, kShort, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 8; ++i) mem.put8(kBuf + i, 0);
        mem.put_bytes(kBuf, c.bytes);
        mem.put32(out(0), 0x55555555);
        args(u32(c.bytes.size()), 0);
        ASSERT_TRUE(run(fn_8c033d44));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(out(0)), c.offset);
    }
}

TEST_F(Adx, PredictionCoefficients) {
    constexpr u32 kCos = 0x8c0fc740;
    const float k1 = 6.2831855f, k2 = 4096.0f, k3 = 4096.0f;
    mem.put_float(0x8c033db8, k1);
    mem.put_float(0x8c033dc0, k2);
    mem.put_float(0x8c033dc4, k3);
    // The math routine stands in as the single-precision cosine of its argument.
    StubResult cosine;
    cosine.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::cos(c.fr[4]); };
    stubs.stub(kCos, cosine);
    for (auto [cutoff, rate] : {std::pair{500, 44100}, std::pair{500, 22050}, std::pair{1000, 48000}}) {
        SCOPED_TRACE(rate);
        stubs.calls.clear();
        mem.put32(out(0), 0x55555555);
        mem.put32(out(1), 0x55555555);
        fill_registers();
        ctx.r[4] = u32(cutoff);
        ctx.r[5] = u32(rate);
        ctx.r[6] = out(0);
        ctx.r[7] = out(1);
        ASSERT_TRUE(run(fn_8c033cc0));
        const float x = float(cutoff) * k1 / float(rate);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].fr[0], x);
        const float y = std::cos(x);
        const float s = std::sqrt(2.0f);
        const float a = s - y, b = s - 1.0f;
        const float c = (a - std::sqrt((a + b) * (a - b))) / b;
        EXPECT_EQ(mem.get16(out(0)), u16(s32(c * k2)));
        EXPECT_EQ(mem.get16(out(1)), u16(s32(-((c * c) * k3))));
        EXPECT_EQ(mem.get16(out(0) + 2), 0x5555);
    }
}

}  // namespace
}  // namespace orvex::gen::test

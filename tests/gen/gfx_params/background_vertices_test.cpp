// Background vertex converters of TA vertex types 0 to 16: the words each type writes into the
// three slots, the words it leaves, the float pack with its two thresholds and the intensity.
#include <gtest/gtest.h>

#include "gen/records/frame_scheduler.h"
#include "gen/tavun_part_01/background_plane.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace fs = frame_scheduler;

constexpr u32 kBlock = fs::kParamsBlock;
constexpr u32 kSlots = kBlock + fs::kBgVertex;
constexpr u32 kHeader = 0x8c200000;
constexpr u32 kVertex = 0x8c200100;  // vertex i at kVertex + 0x40 i
constexpr u32 kFace = 0x8c13dbe4, kFaceOffset = 0x8c13dbe8;
constexpr u32 kOld = 0xdeadbeef;

u32 slot(u32 i, u32 word) { return kSlots + 28 * i + word; }

class BackgroundVertices : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_words(kHeader, {0x80000000, 0x90000000, 0x20000000, 0x30000000});
        // Vertex words: 0x1000 * (i + 1) + offset, floats where a type reads floats.
        for (u32 i = 0; i < 3; ++i)
            for (u32 off = 0; off < 64; off += 4) mem.put32(kVertex + 0x40 * i + off, 0x1000 * (i + 1) + off);
        for (u32 a : {0x8c02a828u, 0x8c02abc8u, 0x8c02ad68u}) {
            mem.put_float(a, 255.0f);
            mem.put_float(a + 4, 2147483648.0f);
        }
        fill_registers();
    }
    void clear_slots() {
        for (u32 off = 20; off < 120; off += 4) mem.put32(kBlock + off, kOld);
    }
    bool convert(sh4::GuestFn fn) {
        ctx.r[4] = kHeader;
        ctx.r[5] = kVertex;
        ctx.r[6] = kVertex + 0x40;
        ctx.r[7] = kVertex + 0x80;
        return run(fn);
    }
    u32 v(u32 i, u32 off) const { return 0x1000 * (i + 1) + off; }
};

TEST_F(BackgroundVertices, PackedAndTexturedTypesCopyTheirWords) {
    struct Case {
        u32 type;
        sh4::GuestFn fn;
        int u, vv, base, offset;  // source offsets, -1 = left unchanged
    };
    const Case cases[] = {
        {0, fn_8c02a680, -1, -1, 24, -1},  {3, fn_8c02a8fe, 16, 20, 24, 28}, {4, fn_8c02a998, 16, -1, 24, 28},
        {9, fn_8c02b020, -1, -1, 16, -1},  {11, fn_8c02b14c, 16, 20, 24, 28}, {12, fn_8c02b1e6, 16, -1, 24, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clear_slots();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(convert(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]);
        for (u32 w = 0; w < 4; ++w) EXPECT_EQ(mem.get32(kBlock + 20 + 4 * w), mem.get32(kHeader + 4 * w));
        for (u32 i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            for (u32 w = 0; w < 3; ++w) EXPECT_EQ(mem.get32(slot(i, 4 * w)), v(i, 4 + 4 * w));
            EXPECT_EQ(mem.get32(slot(i, 12)), c.u < 0 ? kOld : v(i, c.u));
            EXPECT_EQ(mem.get32(slot(i, 16)), c.vv < 0 ? kOld : v(i, c.vv));
            EXPECT_EQ(mem.get32(slot(i, 20)), v(i, c.base));
            EXPECT_EQ(mem.get32(slot(i, 24)), c.offset < 0 ? kOld : v(i, c.offset));
        }
        // The vertex records wait below r15.
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kVertex + 0x80, kVertex + 0x40, kVertex}));
    }
}

TEST_F(BackgroundVertices, FloatPackUsesTheThresholdWord) {
    struct Case {
        const char* name;
        u32 type;
        sh4::GuestFn fn;
        float threshold;
        std::array<float, 4> base;
        u32 packed;
    };
    const Case cases[] = {
        {"type 1", 1, fn_8c02a720, 2147483648.0f, {1.0f, 0.5f, 0.0f, -1.0f / 255.0f}, 0xff7f00ff},
        {"type 5, no clamping", 5, fn_8c02aa40, 2147483648.0f, {256.0f / 255.0f, 1.01f, 0.25f, 1.0f}, 0x00013fff},
        {"type 6, threshold 256 for red, green, blue", 6, fn_8c02abf8, 256.0f,
         {1.01f, 1.01f, 0.5f, 2.0f}, 0x01027ffe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_slots();
        const u32 scale = c.type == 1 ? 0x8c02a828 : c.type == 5 ? 0x8c02abc8 : 0x8c02ad68;
        mem.put_float(scale + 4, c.threshold);
        const u32 base_at = c.type == 1 ? 16 : 32;
        for (u32 i = 0; i < 3; ++i) {
            for (u32 ch = 0; ch < 4; ++ch) {
                mem.put_float(kVertex + 0x40 * i + base_at + 4 * ch, c.base[ch]);
                if (c.type != 1) mem.put_float(kVertex + 0x40 * i + 48 + 4 * ch, 0.0f);
            }
        }
        ASSERT_TRUE(convert(c.fn));
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(mem.get32(slot(i, 20)), c.packed);
            EXPECT_EQ(mem.get32(slot(i, 24)), c.type == 1 ? kOld : 0u);
            EXPECT_EQ(mem.get32(slot(i, 12)), c.type == 1 ? kOld : mem.get32(kVertex + 0x40 * i + 16));
            EXPECT_EQ(mem.get32(slot(i, 16)), c.type == 5 ? mem.get32(kVertex + 0x40 * i + 20) : kOld);
        }
        mem.put_float(scale + 4, 2147483648.0f);
    }
}

TEST_F(BackgroundVertices, IntensityScalesTheFaceColours) {
    struct Case {
        const char* name;
        u32 type;
        sh4::GuestFn fn;
        float intensity;
        u32 face, base;
        bool offset;
    };
    const Case cases[] = {
        {"half", 2, fn_8c02a840, 0.5f, 0x80ff4020, 0x807f2010, false},
        {"above 1 wraps", 10, fn_8c02b08e, 1.5f, 0x00c80000, 0x002c0000, false},
        {"negative", 2, fn_8c02a840, -0.5f, 0x000a0000, 0x00fb0000, false},
        {"textured: both colours", 7, fn_8c02ad90, 0.5f, 0x80ff4020, 0x807f2010, true},
        {"textured, 16-bit UV", 8, fn_8c02aecc, 0.5f, 0x80ff4020, 0x807f2010, true},
        {"two volumes", 13, fn_8c02b2a0, 0.5f, 0x80ff4020, 0x807f2010, true},
        {"two volumes, 16-bit UV", 14, fn_8c02b3dc, 0.5f, 0x80ff4020, 0x807f2010, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_slots();
        mem.put32(kFace, c.face);
        mem.put32(kFaceOffset, 0x40102030);
        const u32 at = c.type == 10 ? 16 : 24;
        for (u32 i = 0; i < 3; ++i) {
            mem.put_float(kVertex + 0x40 * i + at, c.intensity);
            mem.put_float(kVertex + 0x40 * i + 28, 2.0f);
        }
        ASSERT_TRUE(convert(c.fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(mem.get32(slot(i, 20)), c.base);
            EXPECT_EQ(mem.get32(slot(i, 24)), c.offset ? 0x40204060u : kOld);
        }
        // Byte by byte into the scratch word, alpha first.
        std::vector<u32> bytes;
        for (const StoreRecord& s : mem.stores)
            if (s.size == 1) bytes.push_back(s.address & 3);
        EXPECT_EQ(std::vector<u32>(bytes.begin(), bytes.begin() + 4), (std::vector<u32>{3, 2, 1, 0}));
    }
}

TEST_F(BackgroundVertices, SpritesTakeThreeCornersAndBothFaceColours) {
    mem.put32(kFace, 0x11111111);
    mem.put32(kFaceOffset, 0x22222222);
    for (sh4::GuestFn fn : {fn_8c02b540, fn_8c02b5e8}) {
        const bool textured = fn == fn_8c02b5e8;
        SCOPED_TRACE(textured);
        clear_slots();
        ASSERT_TRUE(convert(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        for (u32 i = 0; i < 3; ++i) {
            for (u32 w = 0; w < 3; ++w) EXPECT_EQ(mem.get32(slot(i, 4 * w)), v(0, 4 + 12 * i + 4 * w));
            EXPECT_EQ(mem.get32(slot(i, 12)), textured ? v(0, 52 + 4 * i) : kOld);
            EXPECT_EQ(mem.get32(slot(i, 16)), kOld);
            EXPECT_EQ(mem.get32(slot(i, 20)), 0x11111111u);
            EXPECT_EQ(mem.get32(slot(i, 24)), 0x22222222u);
        }
    }
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c02b6a6));
    EXPECT_EQ(ctx.r[0], 120u);
    EXPECT_TRUE(mem.stores.empty());
}

}  // namespace
}  // namespace orvex::gen::test

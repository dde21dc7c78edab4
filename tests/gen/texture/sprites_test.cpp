// Sprite list writers over a TA output record whose lists lie in RAM.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/texture.h"
#include "gen/tavun_part_01/sprites.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;

constexpr u32 kOutput = 0x8c300000, kOpaque = 0x8c310000, kTranslucent = 0x8c320000;
constexpr u32 kContext = 0x8c330000, kInput = 0x8c340000;
constexpr u32 kWritePos = 0x8c13da38, kListWord = 0x8c13da3c, kSelect = 0x8c13db3c;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class Sprites : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(0x8c13d7d0, kOutput);
        mem.put32(kOutput + 0, kOpaque);
        mem.put32(kOutput + 8, kTranslucent);
        mem.put32(kCurrentRenderContext, kContext);
        mem.record(kContext).word(0, 0xffffffff).word(4, 0x11111111).word(8, 0xffffffff).word(12, 0x22222222);
        for (u32 a : {0x8c023f3eu}) stubs.allow(a);
    }
    void select(u32 list) {
        ctx.r[4] = list;
        ASSERT_TRUE(run(fn_8c025674));
    }
};

TEST_F(Sprites, ListSelection) {
    for (auto [list, pos, word] : {std::tuple{0u, kOpaque, kOutput}, std::tuple{1u, kTranslucent, kOutput + 8},
                                   std::tuple{2u, kTranslucent, kOutput + 8}}) {
        select(list);
        EXPECT_EQ(mem.get32(kSelect), list);
        EXPECT_EQ(mem.get32(kWritePos), pos);
        EXPECT_EQ(mem.get32(kListWord), word);
    }
}

TEST_F(Sprites, Headers) {
    struct Case {
        const char* name;
        u32 list;
        GuestFn fn;
        u32 w0, w8;
        bool offset;
    };
    const Case cases[] = {
        {"opaque", 0, fn_8c0257a8, 0xa0830089, 0x03efffff | 0x20080000, false},
        {"translucent", 1, fn_8c0257a8, 0xa2830089, 0xfff7ffff, false},
        {"opaque with offset colour", 0, fn_8c02595c, 0xa083008d, 0x23efffff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.list);
        const u32 p = mem.get32(kWritePos);
        for (u32 i = 0; i < 32; i += 4) mem.put32(p + i, 0xeeeeeeee);
        mem.clear_logs();
        if (c.fn == fn_8c02595c) {
            StubResult bind;
            bind.r0 = 0x505;
            stubs.stub(0x8c023fd8, bind);
            ctx.r[4] = 3;
            ctx.r[5] = 0xff102030;
            ctx.r[6] = 0x00405060;
        } else {
            ctx.r[4] = 0xff102030;
        }
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(p + 0), c.w0);
        EXPECT_EQ(mem.get32(p + 4), 0x11111111u);
        EXPECT_EQ(mem.get32(p + 8), c.w8);
        EXPECT_EQ(mem.get32(p + 12), 0x22222222u);
        EXPECT_EQ(mem.get32(p + 16), 0xff102030u);
        EXPECT_EQ(mem.get32(p + 20), c.offset ? 0x00405060u : 0xeeeeeeeeu);
        EXPECT_EQ(mem.get32(p + 24), 0xeeeeeeeeu);
        EXPECT_EQ(mem.get32(kWritePos), p + 32);
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= p && s.address < p + 32) order.push_back(s.address - p);
        EXPECT_EQ(order, c.offset ? (std::vector<u32>{20, 16, 12, 8, 4, 0})
                                  : (std::vector<u32>{16, 12, 8, 4, 0}));
    }
}

TEST_F(Sprites, RectanglesAndCommit) {
    select(1);
    ctx.r[4] = 0x12345678;
    ASSERT_TRUE(run(fn_8c0257a8));
    const float in[8] = {10, 20, 30, 40, 1.0f, 0.5f, 1.00001f, 0.25f};
    for (u32 k = 0; k < 8; ++k) mem.put_float(kInput + 4 * k, in[k]);
    for (int n = 0; n < 2; ++n) {
        const u32 p = mem.get32(kWritePos);
        mem.put32(p + 48, 0xeeeeeeee);
        mem.clear_logs();
        ctx.r[4] = kInput;
        ctx.fr[4] = 0.75f;
        ASSERT_TRUE(run(fn_8c025814));
        const u32 z = bits(0.75f);
        const std::vector<u32> want = {0xffff0000, bits(10), bits(20), z, bits(30), bits(20), z, bits(30),
                                       bits(40),   z,        bits(10), bits(40), 0xeeeeeeee,
                                       0x3f803f00, 0x3f803f00, 0x3f803e80};
        for (u32 k = 0; k < 16; ++k) EXPECT_EQ(mem.get32(p + 4 * k), want[k]) << k;
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= p && s.address < p + 64) order.push_back(s.address - p);
        EXPECT_EQ(order, (std::vector<u32>{28, 24, 20, 16, 12, 8, 4, 0, 60, 56, 52, 44, 40, 36, 32}));
    }
    EXPECT_EQ(mem.get32(kWritePos), kTranslucent + 160);
    ASSERT_TRUE(run(fn_8c025698));
    EXPECT_EQ(mem.get32(kOutput + 8), kTranslucent + 160);
    EXPECT_EQ(mem.get32(kOutput + 0), kOpaque);
}

TEST_F(Sprites, Parallelograms) {
    select(0);
    const u32 p = kOpaque;
    struct Case {
        const char* name;
        float rec[14];
        std::vector<u32> words;  // +4 .. +44 and +52 .. +60
    };
    const Case cases[] = {
        {"edges", {1, 2, 3, 10, 0, 0, 5, 99, 0.5f, 0.5f, 0.25f, 0, 0, 0.25f},
         {bits(1), bits(2), bits(3), bits(11), bits(2), bits(3), bits(11), bits(7), bits(3), bits(1), bits(7),
          0x3f003f00, 0x3f403f00, 0x3f403f40}},
        {"zero edges", {1, 2, 3, 0, 0, 0, 0, 99, 0.5f, 0.5f, 0, 0, 0, 0},
         {bits(1), bits(2), bits(3), bits(1), bits(2), bits(3), bits(1), bits(2), bits(3), bits(1), bits(2),
          0x3f003f00, 0x3f003f00, 0x3f003f00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kWritePos, p);
        for (u32 k = 0; k < 14; ++k) mem.put_float(kInput + 4 * k, c.rec[k]);
        fill_registers();
        ctx.fr[12] = 6.5f;
        ctx.r[4] = kInput;
        const u32 r15 = ctx.r[15];
        ASSERT_TRUE(run(fn_8c025868));
        EXPECT_EQ(mem.get32(p), 0xf0000000u);
        for (u32 k = 0; k < 11; ++k) EXPECT_EQ(mem.get32(p + 4 + 4 * k), c.words[k]) << k;
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get32(p + 52 + 4 * k), c.words[11 + k]) << k;
        EXPECT_EQ(ctx.fr[12], 6.5f);
        EXPECT_EQ(ctx.r[15], r15);
        EXPECT_EQ(mem.get32(r15 - 16), bits(c.rec[8]));  // the area ends holding u and v of A
        EXPECT_EQ(mem.get32(kWritePos), p + 64);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Sprite objects and the draw list: the initial record, the set-up with its fixed frame, store
// pcs and cycles, the colour setter, emptying and the append's refusals.
#include <gtest/gtest.h>

#include "gen/records/sprite_object.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace sprite_object;

constexpr u32 kSprite = 0x8c300000;
constexpr u32 kItem = 0x8c310000;
constexpr u32 kSet = 0x8c320000;

class SpriteObjects : public GuestTest {
protected:
    void dirty_sprite() {
        for (u32 off = 0; off < 64; ++off) mem.put8(kSprite + off, 0xcc);
    }
    std::vector<u8> fresh() const {
        std::vector<u8> b;
        auto word = [&b](u32 v) {
            for (int k = 0; k < 4; ++k) b.push_back(u8(v >> (8 * k)));
        };
        for (u32 v : {0u, 0u, 0x2000u, 1u, 0u, 0u}) word(v);
        for (int i = 0; i < 4; ++i) word(0x00ffffff);
        for (int i = 0; i < 4; ++i) word(0);
        for (u8 v : {0, 0, 0, 0, 0, 1}) b.push_back(v);
        return b;
    }
};

TEST_F(SpriteObjects, InitialiserWritesTheFreshRecord) {
    dirty_sprite();
    fill_registers();
    ctx.r[4] = kSprite;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c092c28));
    EXPECT_EQ(mem.get_bytes(kSprite, kSize), fresh());
    EXPECT_EQ(mem.get8(kSprite + kSize), 0xcc);
    // Field order: +60, +20, +56, +58, +16, +61, +8, +12, +0, +4, then the colours pairwise.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address - kSprite);
    const std::vector<u32> want = {60, 20, 56, 58, 16, 61, 8, 12, 0, 4,
                                   24, 40, 28, 44, 32, 48, 36, 52};
    EXPECT_EQ(order, want);
    expect_kept(before, {});
}

TEST_F(SpriteObjects, SetUpKeepsItsFrameStorePcsAndCycles) {
    dirty_sprite();
    stubs.allow(0x8c092c28);
    fill_registers();
    ctx.r[4] = kSprite;
    ctx.r[5] = 0x8c12afec;
    ctx.r[6] = 0x8c2a0000;
    const sh4::Ctx before = regs();
    const u64 init_cycles = 1 + 18 + 2;  // the initialiser by the fixed rule
    ASSERT_TRUE(run(fn_8c0939b0));
    EXPECT_EQ(ctx.cycles - before.cycles, 8 + 11 + init_cycles);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[2], kSprite);
    EXPECT_EQ(ctx.r[3], 0x8c2a0000u);
    expect_kept(before, {0, 2, 3});
    std::vector<u8> want = fresh();
    for (int k = 0; k < 4; ++k) want[4 + k] = u8(0x8c12afec >> (8 * k));
    for (int k = 0; k < 4; ++k) want[k] = u8(0x8c2a0000 >> (8 * k));
    EXPECT_EQ(mem.get_bytes(kSprite, kSize), want);
    // The frame: pr, r4, r5, r6 at +12, +8, +4, +0.
    EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kSprite, 0x8c12afec, 0x8c2a0000}));
    ASSERT_GE(mem.stores.size(), 6u);
    const std::vector<u32> frame_pcs = {0x8c0939b0, 0x8c0939b4, 0x8c0939b6, 0x8c0939b8};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(mem.stores[k].pc, frame_pcs[k]);
    const StoreRecord& set = mem.stores[mem.stores.size() - 2];
    const StoreRecord& data = mem.stores.back();
    EXPECT_EQ(set.pc, 0x8c0939c4u);
    EXPECT_EQ(set.address, kSprite + kTextureSet);
    EXPECT_EQ(data.pc, 0x8c0939cau);
    EXPECT_EQ(data.address, kSprite + kCharData);
}

TEST_F(SpriteObjects, SetUpCallsTheInitialiserFromItsCallSite) {
    stubs.stub(0x8c092c28);
    ctx.r[4] = kSprite;
    ASSERT_TRUE(run(fn_8c0939b0));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pc, 0x8c0939bcu);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0939c0u);
    EXPECT_EQ(stubs.calls[0].r[0], kSprite);
}

TEST_F(SpriteObjects, ColoursSetPairwise) {
    dirty_sprite();
    ctx.r[4] = kSprite;
    ctx.r[5] = 0xffffffff;
    ctx.r[6] = 0x00102030;
    ASSERT_TRUE(run(fn_8c0939de));
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(mem.get32(kSprite + kBaseColours + 4 * i), 0xffffffffu);
        EXPECT_EQ(mem.get32(kSprite + kOffsetColours + 4 * i), 0x00102030u);
    }
    EXPECT_EQ(mem.get32(kSprite), 0xccccccccu);
    ASSERT_EQ(mem.stores.size(), 8u);
    EXPECT_EQ(mem.stores[1].address, kSprite + kOffsetColours);
}

TEST_F(SpriteObjects, EmptyClearsItemsAndTagsOnly) {
    for (u32 i = 0; i < kDrawListCapacity; ++i) mem.put_words(draw_entry(i), {0x8c000000 + i, 0xbeef0007});
    mem.put16(kDrawListCount, 200);
    ASSERT_TRUE(run(fn_8c092cb0));
    EXPECT_EQ(mem.get16(kDrawListCount), 0);
    for (u32 i = 0; i < kDrawListCapacity; ++i) {
        ASSERT_EQ(mem.get32(draw_entry(i)), 0u);
        ASSERT_EQ(mem.get32(draw_entry(i) + 4), 0xbeef0000u);  // bytes +6 and +7 untouched
    }
}

TEST_F(SpriteObjects, AppendAcceptsOrRefuses) {
    struct Case {
        const char* name;
        u32 count;
        s16 index;
        u32 entries;
        u32 r0;
    };
    const Case cases[] = {
        {"first", 0, 0, 1, 1},
        {"last slot", 255, 5, 6, 1},
        {"full", 256, 0, 6, 0},
        {"index equals count", 3, 6, 6, 0},
        {"negative index", 3, -1, 6, 0},
        {"index 0x7fff", 3, 0x7fff, 0x8000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kDrawListCount, u16(c.count));
        mem.put32(kItem + kItemTextureSet, kSet);
        mem.put16(kItem + kItemTextureIndex, u16(c.index));
        mem.put32(kSet + 4, c.entries);
        mem.put_words(draw_entry(c.count & 0xff), {0x11111111, 0x22222222});
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kItem;
        ctx.r[5] = 0x12345;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c092cfc));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 2, 3});
        if (c.r0 == 0) {
            EXPECT_TRUE(mem.stores.empty());
            EXPECT_EQ(mem.get16(kDrawListCount), c.count);
            continue;
        }
        EXPECT_EQ(mem.get16(kDrawListCount), c.count + 1);
        EXPECT_EQ(mem.get32(draw_entry(c.count)), kItem);
        EXPECT_EQ(mem.get16(draw_entry(c.count) + kDrawListTag), 0x2345);
    }
}

TEST_F(SpriteObjects, SameItemTwiceTakesTwoEntries) {
    mem.put16(kDrawListCount, 0);
    mem.put32(kItem + kItemTextureSet, kSet);
    mem.put32(kSet + 4, 1);
    for (int k = 0; k < 2; ++k) {
        ctx.r[4] = kItem;
        ctx.r[5] = 1;
        ASSERT_TRUE(run(fn_8c092cfc));
        EXPECT_EQ(ctx.r[0], 1u);
    }
    EXPECT_EQ(mem.get16(kDrawListCount), 2);
    EXPECT_EQ(mem.get32(draw_entry(1)), kItem);
}

}  // namespace
}  // namespace orvex::gen::test

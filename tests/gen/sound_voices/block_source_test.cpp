// The block source: a block read once through lane 1, wound back by returns, with lane 0 empty
// and other lanes reported.
#include <gtest/gtest.h>

#include "gen/records/block_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/block_source.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace block_source;
using namespace voice_source;

constexpr u32 kBase = 0x8c300000;
constexpr u32 kRegion = 0x8c2f0000;
constexpr u32 kCount = 0x8c2f0010;
constexpr u32 kHandler = 0x8c2e0000;

class BlockSource : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c037f84u, 0x8c037f9cu, 0x8c03807eu}) stubs.allow(a);
        stubs.stub(kHandler, {.action = [this](sh4::Ctx& c, Memory&) { handler_level = (c.sr >> 4) & 15; }});
        ctx.sr = 0x40000000;
        ctx.r[4] = kBase;
        ctx.r[5] = 1000;
        EXPECT_TRUE(run(fn_8c037ff4));
        block = ctx.r[0];
        mem.record(block).word(kErrorHandler, kHandler).word(kErrorArg, 0xa5a5);
    }
    bool op(GuestFn fn, u32 lane, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = block;
        ctx.r[5] = lane;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    bool take(u32 lane, u32 wanted) { return op(fn_8c0380d2, lane, wanted, kRegion); }
    bool give_back(u32 lane, u32 address, u32 length) {
        mem.put_words(kRegion, {address, length});
        return op(fn_8c03819c, lane, kRegion);
    }
    std::vector<u32> region() const { return {mem.get32(kRegion), mem.get32(kRegion + 4)}; }
    u32 field(u32 off) const { return mem.get32(block + off); }
    u32 errors() const { return u32(stubs.calls_to(kHandler).size()); }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    u32 block = 0;
    u32 handler_level = 99;
};

TEST_F(BlockSource, CreateFillsTheRecord) {
    EXPECT_EQ(block, kBlockPool.base);
    EXPECT_EQ(field(kOps), kBlockPool.ops);
    EXPECT_EQ(field(kInUse), 1u);
    EXPECT_EQ(field(kIdentity), kBlockPool.identity);
    EXPECT_EQ(field(kBlockBase), kBase);
    EXPECT_EQ(field(kBlockSize), 1000u);
    EXPECT_EQ(field(kUnreadBytes), 1000u);
    EXPECT_EQ(field(kReadOffset), 0u);
    for (u32 i = 0; i < 32; ++i) mem.put32(kBlockPool.base + kSize * i + kInUse, 1);
    ASSERT_TRUE(run(fn_8c037ff4));
    EXPECT_EQ(ctx.r[0], 0u) << "the 33rd create";
}

TEST_F(BlockSource, TakesDrainTheBlock) {
    const std::vector<std::vector<u32>> takes = {{400, kBase, 400}, {800, kBase + 400, 600}, {800, kBase + 1000, 0}};
    for (const auto& t : takes) {
        set_imask(5);
        ASSERT_TRUE(take(1, t[0]));
        EXPECT_EQ(region(), (std::vector<u32>{t[1], t[2]}));
        EXPECT_EQ(imask(), 5u);
    }
    EXPECT_EQ(field(kUnreadBytes), 0u);
    EXPECT_EQ(field(kReadOffset), 1000u);
    ASSERT_TRUE(take(0, 100));
    EXPECT_EQ(region(), (std::vector<u32>{0, 0}));
    ASSERT_TRUE(op(fn_8c038088, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(errors(), 0u);
    ASSERT_TRUE(op(fn_8c03807e, 0));
    ASSERT_TRUE(op(fn_8c038088, 1));
    EXPECT_EQ(ctx.r[0], 1000u) << "reset rewinds";
}

TEST_F(BlockSource, ReturnsWindBack) {
    struct Case {
        const char* name;
        u32 address, length;
        u32 offset, unread, errors;
    };
    const Case cases[] = {
        {"the unread end", kBase + 100, 300, 100, 900, 0},
        {"misplaced", kBase + 50, 300, 100, 900, 1},
        {"more than taken", kBase, 600, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(op(fn_8c03807e, 0));
        ASSERT_TRUE(take(1, 400));
        ASSERT_TRUE(give_back(1, c.address, c.length));
        EXPECT_EQ(field(kReadOffset), c.offset);
        EXPECT_EQ(field(kUnreadBytes), c.unread);
        EXPECT_EQ(errors(), c.errors);
    }
    ASSERT_TRUE(give_back(0, kBase, 10));
    EXPECT_EQ(errors(), 1u) << "nothing returns to lane 0";
    EXPECT_EQ(region(), (std::vector<u32>{kBase, 10}));
    ASSERT_TRUE(give_back(3, kBase, 10));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(region(), (std::vector<u32>{0, 0}));
    ASSERT_TRUE(give_back(3, kBase, 0));
    EXPECT_EQ(errors(), 0u) << "an empty region is ignored";
}

TEST_F(BlockSource, PutsChangeNothingButOtherLanes) {
    for (u32 lane : {0u, 1u, 7u}) {
        mem.put_words(kRegion, {kBase, 10});
        set_imask(2);
        handler_level = 99;
        ASSERT_TRUE(op(fn_8c038144, lane, kRegion));
        EXPECT_EQ(field(kUnreadBytes), 1000u);
        EXPECT_EQ(errors(), lane == 7 ? 1u : 0u);
        const std::vector<u32> want = lane == 7 ? std::vector<u32>{0, 0} : std::vector<u32>{kBase, 10};
        EXPECT_EQ(region(), want);
        if (lane == 7) EXPECT_EQ(handler_level, 15u);
        EXPECT_EQ(imask(), 2u);
    }
    mem.put_words(kRegion, {kBase, 0});
    ASSERT_TRUE(op(fn_8c038144, 7, kRegion));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(BlockSource, CanTake) {
    struct Case {
        u32 lane, wanted, r0, stored, errors;
    };
    const Case cases[] = {{1, 1000, 1, 1000, 0}, {1, 1200, 0, 1000, 0}, {0, 10, 0, 0, 0},
                          {5, 0, 1, 0, 1}};
    for (const Case& c : cases) {
        mem.put32(kCount, 0xdead);
        ASSERT_TRUE(op(fn_8c038234, c.lane, c.wanted, kCount));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kCount), c.stored);
        EXPECT_EQ(errors(), c.errors);
    }
    ASSERT_TRUE(op(fn_8c038088, 4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

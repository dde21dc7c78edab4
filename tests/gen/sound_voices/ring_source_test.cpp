// The ring source: creation from the pool, takes that run into the overhang, puts that refresh
// the mirror, returns that must end at the lane's position, can_take, lane errors and the mask.
#include <gtest/gtest.h>

#include "gen/records/ring_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/ring_source.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace ring_source;
using namespace voice_source;

constexpr u32 kBase = 0x8c300000;
constexpr u32 kRegion = 0x8c2f0000;
constexpr u32 kCount = 0x8c2f0010;
constexpr u32 kHandler = 0x8c2e0000;

class RingSource : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0fc8a0u, 0x8c0fc7e0u, 0x8c0fc374u, 0x8c038298u, 0x8c0382b0u, 0x8c038392u})
            stubs.allow(a);
        stubs.stub(kHandler, {.action = [this](sh4::Ctx& c, Memory&) { handler_level = (c.sr >> 4) & 15; }});
        ctx.sr = 0x40000000;
        for (u32 i = 0; i < 4096 + 64; ++i) mem.put8(kBase + i, u8(i * 7 + (i >> 8)));
    }
    // A ring of `size` bytes with `overhang` made by the create routine, errors to kHandler.
    u32 create(u32 size, u32 overhang) {
        ctx.r[4] = kBase;
        ctx.r[5] = size;
        ctx.r[6] = overhang;
        EXPECT_TRUE(run(fn_8c038308));
        const u32 ring = ctx.r[0];
        mem.record(ring).word(kErrorHandler, kHandler).word(kErrorArg, 0xa5a5);
        return ring;
    }
    void state(u32 ring, s32 data, s32 space, s32 space_pos, s32 data_pos) {
        mem.record(ring).word(kDataBytes, u32(data)).word(kSpaceBytes, u32(space))
            .word(kSpacePos, u32(space_pos)).word(kDataPos, u32(data_pos));
    }
    bool op(GuestFn fn, u32 ring, u32 lane, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = ring;
        ctx.r[5] = lane;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    u32 field(u32 ring, u32 off) const { return mem.get32(ring + off); }
    u32 errors() const { return u32(stubs.calls_to(kHandler).size()); }
    u32 handler_level = 99;
};

TEST_F(RingSource, CreateTakesTheFirstFreeEntry) {
    const u32 ring = create(4096, 64);
    EXPECT_EQ(ring, kRingPool.base);
    EXPECT_EQ(field(ring, kOps), kRingPool.ops);
    EXPECT_EQ(field(ring, kInUse), 1u);
    EXPECT_EQ(field(ring, kIdentity), kRingPool.identity);
    EXPECT_EQ(field(ring, kRingBase), kBase);
    EXPECT_EQ(field(ring, kRingSize), 4096u);
    EXPECT_EQ(field(ring, kOverhang), 64u);
    EXPECT_EQ(field(ring, kSpaceBytes), 4096u);
    EXPECT_EQ(field(ring, kDataBytes), 0u);
    // Full pool, then entry 3 freed.
    for (u32 i = 0; i < 64; ++i) mem.put32(kRingPool.base + kSize * i + kInUse, 1);
    const auto before = mem.snapshot();
    ctx.r[4] = kBase;
    ASSERT_TRUE(run(fn_8c038308));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.diff(before).empty() || mem.diff(before).front().address >= kStackTop - 64);
    ctx.r[4] = kRingPool.base + 3 * kSize;
    ASSERT_TRUE(run(fn_8c03836a));
    EXPECT_EQ(field(kRingPool.base + 3 * kSize, kInUse), 0u);
    ctx.r[4] = kBase;
    ASSERT_TRUE(run(fn_8c038308));
    EXPECT_EQ(ctx.r[0], kRingPool.base + 3 * kSize);
    EXPECT_EQ(field(ctx.r[0], kErrorHandler), kDefaultErrorHandler);
    EXPECT_EQ(field(ctx.r[0], kErrorArg), ctx.r[0]);
}

TEST_F(RingSource, TakesRunIntoTheOverhang) {
    struct Case {
        const char* name;
        u32 lane;
        s32 data, space, space_pos, data_pos;
        u32 wanted;
        u32 address, length;
        s32 pos_after, count_after;
    };
    const Case cases[] = {
        {"whole ring", 0, 0, 4096, 0, 0, 4096, kBase, 4096, 0, 0},
        {"near the end", 0, 0, 4096, 4000, 0, 2048, kBase + 4000, 160, 64, 4096 - 160},
        {"at most the count", 1, 10, 0, 0, 5, 100, kBase + 5, 10, 15, 0},
        {"nothing to give", 1, 0, 4096, 0, 7, 100, kBase + 7, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 ring = create(4096, 64);
        state(ring, c.data, c.space, c.space_pos, c.data_pos);
        ASSERT_TRUE(op(fn_8c0383f2, ring, c.lane, c.wanted, kRegion));
        EXPECT_EQ(mem.get32(kRegion), c.address);
        EXPECT_EQ(mem.get32(kRegion + 4), c.length);
        EXPECT_EQ(s32(field(ring, c.lane ? kDataPos : kSpacePos)), c.pos_after);
        EXPECT_EQ(s32(field(ring, c.lane ? kDataBytes : kSpaceBytes)), c.count_after);
        EXPECT_EQ(errors(), 0u);
        ctx.r[4] = ring;
        ASSERT_TRUE(run(fn_8c03836a));
    }
}

TEST_F(RingSource, PutsKeepTheMirror) {
    struct Case {
        const char* name;
        u32 overhang, address, length, lane;
        u32 copy_from, copy_to, copy_bytes;
    };
    const Case cases[] = {
        {"past the end", 64, kBase + 4000, 160, 1, kBase + 4096, kBase, 64},
        {"ring start", 64, kBase + 10, 100, 1, kBase + 10, kBase + 4106, 54},
        {"no overhang", 0, kBase + 10, 100, 1, 0, 0, 0},
        {"space", 64, kBase + 10, 100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 ring = create(4096, c.overhang);
        state(ring, 5, 9, 0, 0);
        const std::vector<u8> source = c.copy_bytes ? mem.get_bytes(c.copy_from, c.copy_bytes) : std::vector<u8>{};
        mem.put_words(kRegion, {c.address, c.length});
        const auto before = mem.snapshot();
        ASSERT_TRUE(op(fn_8c0384c4, ring, c.lane, kRegion));
        EXPECT_EQ(field(ring, kDataBytes), c.lane == 1 ? 5 + c.length : 5u);
        EXPECT_EQ(field(ring, kSpaceBytes), c.lane == 0 ? 9 + c.length : 9u);
        u32 ring_changes = 0;
        for (const ByteChange& b : mem.diff(before)) ring_changes += b.address >= kBase && b.address < kBase + 4160;
        if (c.copy_bytes) {
            EXPECT_EQ(mem.get_bytes(c.copy_to, c.copy_bytes), source);
            EXPECT_GT(ring_changes, 0u);
        } else {
            EXPECT_EQ(ring_changes, 0u);
        }
        ctx.r[4] = ring;
        ASSERT_TRUE(run(fn_8c03836a));
        for (u32 i = 0; i < 4096 + 64; ++i) mem.put8(kBase + i, u8(i * 7 + (i >> 8)));
    }
}

TEST_F(RingSource, EmptyPutsAndReturnsAreIgnored) {
    const u32 ring = create(4096, 64);
    for (const std::vector<u32>& region : {std::vector<u32>{kBase, 0}, std::vector<u32>{0, 10},
                                           std::vector<u32>{kBase, 0xffffffff}}) {
        mem.put_words(kRegion, region);
        for (GuestFn fn : {fn_8c0384c4, fn_8c038598}) {
            set_imask(2);
            ASSERT_TRUE(op(fn, ring, 7, kRegion));
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_TRUE(mem.stores.empty());
        }
    }
}

TEST_F(RingSource, ReturnsMustEndAtTheLanePosition) {
    const u32 ring = create(4096, 64);
    state(ring, 60, 0, 0, 100);
    ASSERT_TRUE(op(fn_8c0383f2, ring, 1, 50, kRegion));
    EXPECT_EQ(field(ring, kDataPos), 150u);
    EXPECT_EQ(field(ring, kDataBytes), 10u);
    mem.put_words(kRegion, {kBase + 120, 20});
    ASSERT_TRUE(op(fn_8c038598, ring, 1, kRegion));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(field(ring, kDataPos), 150u);
    EXPECT_EQ(field(ring, kDataBytes), 10u);
    mem.put_words(kRegion, {kBase + 130, 20});
    ASSERT_TRUE(op(fn_8c038598, ring, 1, kRegion));
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(field(ring, kDataPos), 130u);
    EXPECT_EQ(field(ring, kDataBytes), 30u);
    // A return across the wrap: taken from 4090, returned at the ring's start.
    state(ring, 0, 100, 4090, 0);
    mem.put_words(kRegion, {kBase + 4090 + 6, 4});
    ASSERT_TRUE(op(fn_8c0383f2, ring, 0, 10, kRegion));
    EXPECT_EQ(field(ring, kSpacePos), 4u);
    mem.put_words(kRegion, {kBase + 4096, 4});
    ASSERT_TRUE(op(fn_8c038598, ring, 0, kRegion));
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(field(ring, kSpacePos), 0u);
    EXPECT_EQ(field(ring, kSpaceBytes), 94u);
}

TEST_F(RingSource, CanTakeAndLaneCount) {
    const u32 ring = create(4096, 64);
    state(ring, 10, 4086, 10, 0);
    struct Case {
        u32 lane, wanted, r0, stored;
    };
    const Case cases[] = {{1, 10, 1, 10}, {1, 11, 0, 10}, {0, 4096, 0, 4086}, {0, 100, 1, 100}};
    for (const Case& c : cases) {
        mem.put32(kCount, 0xdead);
        ASSERT_TRUE(op(fn_8c03866c, ring, c.lane, c.wanted, kCount));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kCount), c.stored);
    }
    EXPECT_EQ(field(ring, kDataPos), 0u) << "nothing taken";
    for (u32 lane : {0u, 1u}) {
        ASSERT_TRUE(op(fn_8c0383a0, ring, lane));
        EXPECT_EQ(ctx.r[0], lane ? 10u : 4086u);
    }
    ASSERT_TRUE(run(fn_8c0386f2));
    EXPECT_EQ(ctx.r[0], kBase);
    ASSERT_TRUE(run(fn_8c0386f6));
    EXPECT_EQ(ctx.r[0], 4096u);
    ASSERT_TRUE(run(fn_8c0386fa));
    EXPECT_EQ(ctx.r[0], 64u);
}

// Every operation refuses lanes other than 0 and 1 through the error handler (argument, -3);
// the changing ones report it with the mask still raised and put the caller's level back.
TEST_F(RingSource, UnknownLanesAreReported) {
    const u32 ring = create(4096, 64);
    struct Case {
        GuestFn fn;
        bool masked;
    };
    const Case cases[] = {{fn_8c0383a0, false}, {fn_8c0383f2, true}, {fn_8c0384c4, true},
                          {fn_8c038598, true},  {fn_8c03866c, true}};
    for (const Case& c : cases) {
        mem.put_words(kRegion, {kBase + 8, 8});
        mem.put32(kCount, 0xdead);
        set_imask(4);
        handler_level = 99;
        ASSERT_TRUE(op(c.fn, ring, 2, c.fn == fn_8c03866c ? kCount : kRegion, kRegion));
        ASSERT_EQ(errors(), 1u);
        EXPECT_EQ(stubs.calls_to(kHandler)[0].r[0], 0xa5a5u);
        EXPECT_EQ(stubs.calls_to(kHandler)[0].r[1], kErrorCode);
        EXPECT_EQ(handler_level, c.masked ? 15u : 4u);
        EXPECT_EQ(imask(), 4u);
        if (c.fn != fn_8c03866c && c.fn != fn_8c0383a0)
            EXPECT_EQ(mem.get_bytes(kRegion, 8), std::vector<u8>(8, 0)) << "emptied region";
        if (c.fn == fn_8c03866c || c.fn == fn_8c0383a0) EXPECT_EQ(ctx.r[0], 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

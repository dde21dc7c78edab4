// The per-action resets of an actor: what each leaves in the fields it owns, the order and pcs of
// its stores, the fields around them it must leave alone, its frame and its cycles.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kByteFill = 0x8c022be0;

// One store as the test expects it: offset from the actor, width, value, pc.
struct Store {
    u32 offset;
    u32 size;
    u64 value;
    u32 pc;
    bool operator==(const Store&) const = default;
};

class HitBookkeeping : public GuestTest {
protected:
    // The translated callees run as themselves unless a test stubs them.
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {kByteFill, 0x8c0aae3eu, 0x8c0ac774u}) stubs.allow(callee);
    }
    // Every byte of the actor from 0x480 to 0x5a0 and the facing word hold a marker.
    void setup(u32 flags494) {
        for (u32 a = 0x480; a < 0x5a0; ++a) mem.put8(kActor + a, u8(0x5a ^ a));
        mem.put32(kActor + actor::kActionFlags494, flags494);
        mem.put16(kActor + actor::kFacing, 0xc2c2);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
    // The stores into the actor, in order.
    std::vector<Store> actor_stores() const {
        std::vector<Store> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kActor && s.address < kActor + actor::kRecordSize)
                out.push_back({s.address - kActor, s.size, s.value, s.pc});
        return out;
    }
    u32 marker32(u32 off) const {
        return u32(u8(0x5a ^ off)) | u32(u8(0x5a ^ (off + 1))) << 8 | u32(u8(0x5a ^ (off + 2))) << 16 |
               u32(u8(0x5a ^ (off + 3))) << 24;
    }
    // Every byte of 0x480-0x5a0 outside `touched` (and action_flags_494, which the case sets)
    // still holds its marker.
    void expect_rest_untouched(const std::vector<Store>& touched) const {
        for (u32 a = 0x480; a < 0x5a0; ++a) {
            bool hit = false;
            for (const Store& s : touched) hit |= a >= s.offset && a < s.offset + s.size;
            if (!hit && (a < actor::kActionFlags494 || a >= actor::kActionFlags494 + 4)) {
                EXPECT_EQ(mem.get8(kActor + a), u8(0x5a ^ a)) << std::hex << "+0x" << a;
            }
        }
    }
};

// The hit bookkeeping reset with bit 7 of action_flags_494 clear and set.
TEST_F(HitBookkeeping, ResetTouchesTheBit7GroupOnlyWithBit7) {
    constexpr u32 pc = 0x8c0ac774;
    struct Case {
        u32 flags494;
        std::vector<Store> stores;
        u64 cycles;
    };
    const u32 kind = marker32(0x538) & 0x000f0000;
    const Case cases[] = {
        {0xffffff7f,
         {{0x530, 4, 0, pc}, {0x538, 4, kind, pc}, {0x534, 2, 0, pc}},
         8},
        {0x00000180,
         {{0x530, 4, 0, pc}, {0x538, 4, kind, pc}, {0x534, 2, 0, pc}, {0x582, 2, 0, pc},
          {0x4f0, 1, u8(0x5a ^ 0xf0) & 0xbfu, pc}, {0x494, 4, 0x80, pc}, {0x4ba, 2, 240, pc}},
         14},
        {0xffffffff,
         {{0x530, 4, 0, pc}, {0x538, 4, kind, pc}, {0x534, 2, 0, pc}, {0x582, 2, 0, pc},
          {0x4f0, 1, u8(0x5a ^ 0xf0) & 0xbfu, pc}, {0x494, 4, 0xfffffeff, pc}, {0x4ba, 2, 240, pc}},
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags494);
        setup(c.flags494);
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(fn_8c0ac774));
        EXPECT_EQ(actor_stores(), c.stores);
        EXPECT_EQ(ctx.cycles - start, c.cycles);
        expect_kept(before, {1, 2});
        // The facing is not this routine's.
        EXPECT_EQ(mem.get16(kActor + actor::kFacing), 0xc2c2);
        // Store order above, untouched neighbours here.
        expect_rest_untouched(c.stores);
    }
}

TEST_F(HitBookkeeping, RoutineListClearEmptiesBothLists) {
    setup(0);
    mem.put8(kActor + actor::kRoutineList540, 6);
    mem.put8(kActor + actor::kRoutineList55c, 3);
    mem.clear_logs();
    const sh4::Ctx before = regs();
    const u64 start = ctx.cycles;
    ASSERT_TRUE(run(fn_8c0aae3e));
    constexpr u32 pc = 0x8c0aae3e;
    std::vector<Store> want{{0x540, 1, 0, pc}, {0x55c, 1, 0, pc}};
    for (u32 i = 0; i < 6; ++i) {
        want.push_back({0x544 + 4 * i, 4, 0, pc});
        want.push_back({0x560 + 4 * i, 4, 0, pc});
    }
    EXPECT_EQ(actor_stores(), want);
    EXPECT_EQ(ctx.cycles - start, 17u);
    expect_kept(before, {2});
    // The three bytes after each count are no list's.
    expect_rest_untouched(want);
}

TEST_F(HitBookkeeping, RecordResetClearsEveryFieldFrom50cTo57f) {
    setup(0xffffffff);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0aaeac));
    constexpr u32 pc = 0x8c0aaeac;
    std::vector<Store> want{{0x50c, 2, 0, pc}, {0x510, 4, 0, pc}, {0x518, 4, 0, pc},
                            {0x51c, 4, 0, pc}};
    for (u32 i = 0; i < 16; ++i) want.push_back({0x520 + i, 1, 0, 0x8c022be0});
    for (Store s : std::vector<Store>{{0x530, 4, 0, pc}, {0x534, 2, 0, pc}, {0x538, 4, 0, pc},
                                      {0x53c, 2, 0, pc}, {0x57c, 1, 0xff, pc}, {0x57f, 1, 0, pc},
                                      {0x540, 1, 0, 0x8c0aae3e}, {0x55c, 1, 0, 0x8c0aae3e}})
        want.push_back(s);
    for (u32 i = 0; i < 6; ++i) {
        want.push_back({0x544 + 4 * i, 4, 0, 0x8c0aae3e});
        want.push_back({0x560 + 4 * i, 4, 0, 0x8c0aae3e});
    }
    EXPECT_EQ(actor_stores(), want);
    expect_rest_untouched(want);
    // Unlike the hit bookkeeping reset it neither keeps the kind bits nor looks at bit 7.
    EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags538), 0u);
    EXPECT_EQ(mem.get16(kActor + actor::kWord4ba), u16(marker32(0x4ba)));
    // Frame: r14 then pr pushed; r14 and pr come back; the byte fill's arguments stay behind.
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[14], kCallerPr}));
    expect_kept(before, {1, 2, 4, 5, 6});
}

TEST_F(HitBookkeeping, RecordResetCallsTheByteFillWithTheHitDescription) {
    setup(0);
    stubs.stub(kByteFill, {});
    ASSERT_TRUE(run(fn_8c0aaeac));
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& call = stubs.calls[0];
    EXPECT_EQ(call.target, kByteFill);
    EXPECT_EQ(call.pr, 0x8c0aaedcu);
    EXPECT_EQ(call.r[0], kActor + 0x520);
    EXPECT_EQ(call.r[1], 0u);
    EXPECT_EQ(call.r[2], 16u);
}

// The common entry step over both facing bytes and both states of bit 7.
TEST_F(HitBookkeeping, CommonEntryStepRunsListsBookkeepingThenFacing) {
    struct Case {
        u16 facing;
        u32 flags494;
        u16 facing_after;
        u64 cycles;
    };
    const Case cases[] = {
        {0x00c2, 0x00000000, 0x0002, 13 + 17 + 8},
        {0xc202, 0x00000000, 0xc202, 13 + 17 + 8},
        {0xffff, 0x00000080, 0xff3f, 13 + 17 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        setup(c.flags494);
        mem.put16(kActor + actor::kFacing, c.facing);
        mem.put32(kActor + actor::kObjectFlags538, 0xffffffff);
        mem.put8(kActor + actor::kRoutineList540, 4);
        mem.put8(kActor + actor::kRoutineList55c, 2);
        mem.clear_logs();
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(fn_8c0ab14e));
        EXPECT_EQ(ctx.cycles - start, c.cycles);
        EXPECT_EQ(mem.get16(kActor + actor::kFacing), c.facing_after);
        EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags538), 0x000f0000u);
        EXPECT_EQ(mem.get8(kActor + actor::kRoutineList540), 0);
        EXPECT_EQ(mem.get8(kActor + actor::kRoutineList55c), 0);
        const std::vector<Store> stores = actor_stores();
        ASSERT_FALSE(stores.empty());
        // Lists first, then the bookkeeping, the facing byte last.
        EXPECT_EQ(stores.front(), (Store{0x540, 1, 0, 0x8c0aae3e}));
        EXPECT_EQ(stores[14], (Store{0x530, 4, 0, 0x8c0ac774}));
        EXPECT_EQ(stores.back(), (Store{0x8c, 1, u8(c.facing_after), 0x8c0ab14e}));
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[14], kCallerPr}));
        expect_kept(before, {1, 2});
    }
}

// Its two callees reached at their own return addresses.
TEST_F(HitBookkeeping, CommonEntryStepCallsFromItsOwnSites) {
    setup(0);
    stubs.stub(0x8c0aae3e, {});
    stubs.stub(0x8c0ac774, {});
    ASSERT_TRUE(run(fn_8c0ab14e));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0aae3eu);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0ab15cu);
    EXPECT_EQ(stubs.calls[1].target, 0x8c0ac774u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0ab166u);
    EXPECT_EQ(stubs.calls[1].r[0], kActor);
}

}  // namespace
}  // namespace orvex::gen::test

// The positioned handler with event codes: the owner's replayed a029 entries and the 0x105
// call, the branch table of animation, 0x103 call, event code and side word, the facing by the
// combo bits, the finished effect and a failed allocation.
#include "gen/tavun_part_11/event_code_handler.h"

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class EventCodeHandler : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put8(kOwner + kFlags59c, 0);
        mem.put32(side_record() + kSideEvent10, 0x5555);
    }
};

TEST_F(EventCodeHandler, BranchesByModeKindAndVariant) {
    struct Case {
        const char* what;
        u32 variant, kind, mode;
        int animation;  // -1: none
        bool position_call;
        u32 event;      // 0: none
        u32 side_word;
    };
    const Case cases[] = {
        {"mode 1", 1, 1, 1, 1, false, 269, 274},
        {"mode 2 wins over kind 1", 3, 1, 2, 2, false, 269, 274},
        {"mode 3", 0, 9, 3, 0, false, 269, 274},
        {"mode 4", 2, 1, 4, 8, false, 270, 271},
        {"kind 1, variant 0", 0, 1, 0, 4, true, 266, 271},
        {"kind 1, variant 3: animation 6", 3, 1, 0, 6, true, 267, 271},
        {"kind 3, variant 0", 0, 3, 5, 0, false, 300, 271},
        {"kind 3, variant 5", 5, 3, 5, 1, false, 301, 271},
        {"kind 0, variant 3", 3, 0, 0, 2, false, 265, 271},
        {"kind 2, variant 4", 4, 2, 0, 0, false, 261, 271},
        {"kind 4, variant 6", 6, 4, 0, 2, false, 263, 271},
        {"kind 0, variant 7", 7, 0, 0, 2, false, 265, 271},
        {"kind 0, variant 8", 8, 0, 0, 0, false, 257, 271},
        {"only the low byte of the slots", 0xabcd0101, 0x1200, 0x3405, 1, false, 259, 271},
        {"mode 5, kind 7: nothing", 1, 7, 5, -1, false, 0, 0x5555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(side_record() + kSideEvent10, 0x5555);
        ASSERT_TRUE(handle(fn_8c0c0ae6, 77, {0xffff0010, 0x0000ff80, c.variant, c.kind, c.mode}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        std::vector<u32> expected = {kOpponentLookup, kFighterLookup, kDispatcher, kAllocate};
        if (c.animation >= 0) expected.push_back(kAnimate);
        if (c.position_call) expected.push_back(kDispatcher);
        if (c.event) expected.push_back(kDispatcher);
        EXPECT_EQ(call_targets(), expected);
        if (c.animation >= 0) {
            EXPECT_EQ(calls_of(kAnimate).at(0).r[0], u32(c.animation));
            EXPECT_EQ(calls_of(kAnimate).at(0).r[1], kNewActor + kAnimRecord);
        }
        const std::vector<StubCall> d = dispatches();
        std::size_t next = 1;
        if (c.position_call) {
            const StubCall& p = d.at(next++);
            EXPECT_EQ(p.r[0], 0x103u);
            EXPECT_EQ(p.stack[0], kOwnerTask);
            EXPECT_EQ(p.stack[1], 16u);
            EXPECT_EQ(p.stack[2], 0xffffff80u);
            EXPECT_EQ(p.stack[3], c.variant & 0xff);
        }
        if (c.event) {
            const StubCall& e = d.at(next++);
            EXPECT_EQ(e.r[0], 0x106u);
            EXPECT_EQ(e.stack[0], kOwnerTask);
            EXPECT_EQ(e.stack[1], 0u);
            EXPECT_EQ(e.stack[2], c.event);
        }
        EXPECT_EQ(d.size(), next);
        EXPECT_EQ(mem.get32(side_record() + kSideEvent10), c.side_word);
        // The finished effect.
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kX)), 16);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kY)), -128);
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x40039u);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), 0x8c12ca64u);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0);
        expect_preserved();
    }
}

TEST_F(EventCodeHandler, OwnerWorkFirst) {
    struct Entry {
        u16 word;
        u32 target;
        u16 first, second;
    };
    const Entry entries[] = {{0x1234, 0x8c360000, 0xfff0, 5}, {0x9105, 0x8c361000, 1, 0x8000}};
    for (u32 i = 0; i < 2; ++i) {
        const u32 e = kOwner + kQueue + kEntrySize * i;
        mem.put16(e + kEntryRequest, entries[i].word);
        mem.put32(e + kEntryTarget, entries[i].target);
        mem.put16(e + kEntryFirst, entries[i].first);
        mem.put16(e + kEntrySecond, entries[i].second);
    }
    struct Case {
        const char* what;
        u8 flags;
        u8 count;
        u32 replays;
    };
    const Case cases[] = {
        {"nothing pending", 0x00, 2, 0},
        {"pending, count 0: only the 0x105 call", 0x01, 0, 0},
        {"two entries replayed", 0x05, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kFlags59c, c.flags);
        mem.put8(kOwner + kQueueCount, c.count);
        mem.put32(kOwner + kWord5a0, 0x77);
        ASSERT_TRUE(handle(fn_8c0c0ae6, 1, {0, 0, 0, 9, 0}));
        EXPECT_EQ(calls_of(kOpponentLookup).at(0).r[0], mem.get32(kOwner + actor::kDescriptor));
        EXPECT_EQ(calls_of(kFighterLookup).at(0).r[0], mem.get32(kOwner + actor::kDescriptor));
        const std::vector<StubCall> d = dispatches();
        ASSERT_EQ(d.size(), c.replays + 1);
        for (u32 i = 0; i < c.replays; ++i) {
            EXPECT_EQ(d[i].r[0], u32(s32(s16(entries[i].word))));
            EXPECT_EQ(d[i].stack[0], entries[i].target);
            EXPECT_EQ(d[i].stack[1], u32(s32(s16(entries[i].first))));
            EXPECT_EQ(d[i].stack[2], u32(s32(s16(entries[i].second))));
        }
        EXPECT_EQ(d.back().r[0], 0x105u);
        EXPECT_EQ(d.back().stack[0], kFighterTask);
        EXPECT_EQ(d.back().stack[1], 0u);
        EXPECT_EQ(mem.get32(kOwner + kWord5a0), 0xffffffffu);
        // The queue is left as it was.
        EXPECT_EQ(mem.get8(kOwner + kQueueCount), c.count);
        EXPECT_EQ(mem.get8(kOwner + kFlags59c), c.flags);
        expect_preserved();
    }
}

TEST_F(EventCodeHandler, FacingFollowsTheOwnerAndTheComboBits) {
    struct Case {
        const char* what;
        u8 owner_facing, combo, effect_facing, expected;
    };
    const Case cases[] = {
        {"combo 0 mirrors bit 1", 0x02, 0x00, 0xf0, 0xf0},
        {"combo 1 keeps it", 0x02, 0x01, 0xf0, 0xf2},
        {"combo 2 mirrors both", 0x02, 0xfe, 0x00, 0x01},
        {"combo 3 mirrors bit 0", 0x00, 0x03, 0x01, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + actor::kFacing, c.owner_facing);
        mem.put8(player::record(kSide) + player::kComboFlag, c.combo);
        mem.put8(kNewActor + actor::kFacing, c.effect_facing);
        ASSERT_TRUE(handle(fn_8c0c0ae6, 1, {0, 0, 0, 0, 0}));
        EXPECT_EQ(mem.get8(kNewActor + actor::kFacing), c.expected);
    }
}

TEST_F(EventCodeHandler, FailedAllocation) {
    stub_allocation({0});
    mem.put32(kNewActor + actor::kDescriptor, 0x99);
    ASSERT_TRUE(handle(fn_8c0c0ae6, 1, {1, 2, 3, 1, 0}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(),
              (std::vector<u32>{kOpponentLookup, kFighterLookup, kDispatcher, kAllocate}));
    EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x99u);
    EXPECT_EQ(mem.get32(side_record() + kSideEvent10), 0x5555u);
    expect_preserved();
}

}  // namespace
}  // namespace orvex::gen::test

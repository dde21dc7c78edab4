// The entry routines of the action states that open with the common step: each routine's order of
// stores and calls, the flag words it leaves, its countdowns, motion set-up and team clears, and
// the sides its combo clear and team clears reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/state_entry_routines.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/unwind_in_call.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c2f0000;
constexpr u32 kActor = 0x8c300000;

constexpr u32 kCommonStep = 0x8c06ef54;
constexpr u32 kMotionSetup = 0x8c0a5a80;
constexpr u32 kOpposing = 0x8c0a3644;
constexpr u32 kEntryStep = 0x8c0ab14e;
constexpr u32 kSideByte = 0x8c0db530;
constexpr u32 kScriptReset = 0x8c095d36;

class StateEntryRoutines : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kActor);
        mem.put16(kActor + actor::kCharId, 0x8005);  // passed on sign-extended
        // The common step as far as these routines see it: the pending flip done (bit 0 of
        // 0x48c cleared) and countdown_4fe cleared.
        mark(kCommonStep, "common", [this] {
            mem.put32(kActor + actor::kStateFlags48c, mem.get32(kActor + actor::kStateFlags48c) & ~1u);
            mem.put16(kActor + actor::kTimer4fe, 0);
        });
        mark(kMotionSetup, "motion");
        mark(kEntryStep, "entry");
        mark(kSideByte, "sidebyte");
        mark(kScriptReset, "script");
        StubResult opposing;  // 1 for side 0, else 0
        opposing.action = [this](sh4::Ctx& c, Memory&) {
            marks_.push_back({mem.stores.size(), "opp"});
            c.r[0] = ((c.r[4] >> 2) & 3) == 0;
            unwinder.after_call();
        };
        stubs.stub(kOpposing, opposing);
    }

    void mark(u32 target, std::string name, std::function<void()> effect = {}) {
        StubResult result;
        result.action = [this, name, effect](sh4::Ctx&, Memory&) {
            marks_.push_back({mem.stores.size(), name});
            if (effect) effect();
            unwinder.after_call();
        };
        stubs.stub(target, result);
    }

    void enter(u32 flags48c, u32 flags270, u32 descriptor = 0) {
        mem.put32(kActor + actor::kStateFlags48c, flags48c);
        mem.put32(kActor + actor::kStateFlags270, flags270);
        mem.put32(kActor + actor::kDescriptor, descriptor);
        mem.put16(kActor + actor::kTimer4fe, 0x1111);
        mem.put16(kActor + actor::kTimer500, 0x2222);
        mem.put8(kActor + 0x264, 0x33);
        for (u32 a = player::record(0); a < player::kRecordsEnd; a += 4) mem.put32(a, 0xffffffff);
        mem.clear_logs();
        stubs.calls.clear();
        marks_.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }

    // Stores (named by what they hit) and calls, in guest order.
    std::string trace() const {
        std::string out;
        std::size_t next = 0;
        auto flush = [&](std::size_t stores) {
            for (; next < marks_.size() && marks_[next].first <= stores; ++next) out += marks_[next].second + " ";
        };
        for (std::size_t i = 0; i < mem.stores.size(); ++i) {
            flush(i);
            out += name_of(mem.stores[i].address) + " ";
        }
        flush(mem.stores.size());
        if (!out.empty()) out.pop_back();
        return out;
    }

    static std::string name_of(u32 a) {
        if (a >= kStackTop - 64 && a < kStackTop) return "frame";
        char buf[24];
        if (a >= kActor && a < kActor + actor::kRecordSize) {
            std::snprintf(buf, sizeof buf, "%x", a - kActor);
            return buf;
        }
        for (u32 side = 0; side < player::kRecordCount; ++side) {
            const u32 off = a - player::record(side);
            if (off >= player::kRecordSize) continue;
            if (off == player::kComboFlag) std::snprintf(buf, sizeof buf, "combo%u", side);
            else std::snprintf(buf, sizeof buf, "p%u+%x", side, off);
            return buf;
        }
        return "?";
    }

    std::vector<std::pair<std::size_t, std::string>> marks_;
    CallUnwinder unwinder;
};

constexpr const char* kPlain = "frame frame frame common 48c 48c 270 opp combo1 entry script";
constexpr const char* kRepeat = "frame frame frame common 48c 48c 270 opp combo1 entry script 264";
constexpr const char* kMotion = "frame frame frame common 48c 48c motion 270 opp combo1 270 entry script";

struct Row {
    sh4::GuestFn fn;
    u32 address, end;
    const char* trace;
    u32 from_ones, from_zero;  // state_flags_48c left from 0xffffffff and from 0
    u32 flags270;              // state_flags_270 left from 0xffffffff
    int mode;                  // motion set-up mode, -1 for none
};

const Row kRows[] = {
    {fn_8c06f170, 0x8c06f170, 0x8c06f288,
     "frame frame frame common 48c 4fe 500 270 opp combo1 entry sidebyte p0+114 p0+115 script",
     0x80800000, 0, 0x600, -1},
    {fn_8c06f288, 0x8c06f288, 0x8c06f320, kPlain, 0xa0800002, 0x20000002, 0x600, -1},
    {fn_8c06f320, 0x8c06f320, 0x8c06f3b8, kPlain, 0xc0800002, 0x40000002, 0x600, -1},
    {fn_8c06f3b8, 0x8c06f3b8, 0x8c06f458, "frame frame frame common 48c 48c 4fe 270 opp combo1 entry script",
     0x84800000, 0x04000000, 0x600, -1},
    {fn_8c06f458, 0x8c06f458, 0x8c06f4e8, kPlain, 0x80800004, 0x4, 0x600, -1},
    {fn_8c06f4e8, 0x8c06f4e8, 0x8c06f58c,
     "frame frame frame common 48c 48c 4fe 500 270 opp combo1 entry script", 0x80800008, 0x8, 0x600, -1},
    {fn_8c06f58c, 0x8c06f58c, 0x8c06f61c, kPlain, 0x80800010, 0x10, 0x600, -1},
    {fn_8c06f61c, 0x8c06f61c, 0x8c06f6b8, kRepeat, 0x80800020, 0x20, 0x600, -1},
    {fn_8c06f6b8, 0x8c06f6b8, 0x8c06f758, kRepeat, 0xa0b80020, 0x20000020, 0x600, -1},
    {fn_8c06f758, 0x8c06f758, 0x8c06f7f8, kRepeat, 0xc0800020, 0x40000020, 0x600, -1},
    {fn_8c06f7f8, 0x8c06f7f8, 0x8c06f8b0, kMotion, 0x80800080, 0x80, 0x4600, 0},
    {fn_8c06f8b0, 0x8c06f8b0, 0x8c06f96c, kMotion, 0xa0800080, 0x20000080, 0x4600, 1},
    {fn_8c06f96c, 0x8c06f96c, 0x8c06fa28, kMotion, 0xe0800080, 0x40000080, 0x4600, 2},
};

TEST_F(StateEntryRoutines, EachRoutineStoresAndCallsInItsOrder) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address);
        for (bool ones : {true, false}) {
            const u32 start = ones ? 0xffffffff : 0;
            enter(start, start);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(row.fn));
            EXPECT_EQ(trace(), row.trace);
            EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), ones ? row.from_ones : row.from_zero);
            EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), ones ? row.flags270 : row.flags270 & 0x4000);
            // The frame: pr and the task pushed, the actor below them; all gone at the return.
            EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, kTask, kActor}));
            EXPECT_EQ(ctx.r[15], before.r[15]);
            EXPECT_EQ(ctx.pr, before.pr);
            for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, row.address);
            for (const StubCall& call : stubs.calls) {
                EXPECT_GT(call.pc, row.address);
                EXPECT_LT(call.pr, row.end);
                if (call.target == kMotionSetup) {
                    EXPECT_EQ(call.r[0], 0xffff8005u);
                    EXPECT_EQ(call.r[1], u32(row.mode));
                    EXPECT_EQ(call.r[2], 0u);
                    EXPECT_EQ(call.r[3], kActor);
                } else if (call.target == kOpposing) {
                    EXPECT_EQ(call.r[0], 0u);  // the descriptor
                } else if (call.target == kSideByte) {
                    EXPECT_EQ(call.r[0], 0u);
                    EXPECT_EQ(call.r[1], 0u);
                } else {
                    EXPECT_EQ(call.r[0], kActor);
                }
            }
        }
    }
}

TEST_F(StateEntryRoutines, ResumedAfterEachCallCarriesOn) {
    plain_only("the test unwinds the routine itself and resumes it by hand");
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address);
        expect_resumes_after_each_call(mem, ctx, stubs, unwinder, [this] { enter(0xffffffff, 0xffffffff, 0x24); },
                                       row.fn, row.address, [this](const std::function<void()>& code) { run_checked(code); });
    }
}

TEST_F(StateEntryRoutines, CountdownsAndRepeatCount) {
    struct Case {
        sh4::GuestFn fn;
        u16 countdown_4fe, countdown_500;  // from 0x1111 / 0x2222 (the common step clears 4fe)
        u8 repeat;                         // from 0x33
    };
    const Case cases[] = {
        {fn_8c06f170, 0, 0, 0x33},    {fn_8c06f3b8, 60, 0x2222, 0x33}, {fn_8c06f4e8, 0, 0, 0x33},
        {fn_8c06f288, 0, 0x2222, 0x33}, {fn_8c06f61c, 0, 0x2222, 0},   {fn_8c06f6b8, 0, 0x2222, 0},
        {fn_8c06f758, 0, 0x2222, 0},  {fn_8c06f96c, 0, 0x2222, 0x33},
    };
    for (const Case& c : cases) {
        enter(0, 0);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get16(kActor + actor::kTimer4fe), c.countdown_4fe);
        EXPECT_EQ(mem.get16(kActor + actor::kTimer500), c.countdown_500);
        EXPECT_EQ(mem.get8(kActor + 0x264), c.repeat);
    }
}

// The combo flag of the opposing side (side 0 for sides 1, 2 and 3); the team clears of
// fn_8c06f170 reach the actor's own side byte and TeamSlot.
TEST_F(StateEntryRoutines, SidesOfTheComboAndTeamClears) {
    struct Case {
        u32 descriptor;
        u32 combo_side;
        u32 side, slot;
    };
    const Case cases[] = {{0x00, 1, 0, 0}, {0x24, 0, 1, 2}, {0x18, 0, 2, 1}, {0x3c, 0, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        enter(0, 0, c.descriptor);
        ASSERT_TRUE(run(fn_8c06f170));
        std::vector<u32> bytes;
        for (const StoreRecord& s : mem.stores)
            if (s.size == 1) bytes.push_back(s.address);
        const u32 slot = player::record(c.side) + player::kTeam + player::kSlotSize * c.slot;
        EXPECT_EQ(bytes, (std::vector<u32>{player::record(c.combo_side) + player::kComboFlag,
                                           slot + player::kSlotField18, slot + player::kSlotField19}));
        const auto side_byte = stubs.calls_to(kSideByte);
        ASSERT_EQ(side_byte.size(), 1u);
        EXPECT_EQ(side_byte[0].r[0], c.side);
        EXPECT_EQ(side_byte[0].r[1], 0u);
        EXPECT_EQ(stubs.calls_to(kOpposing)[0].r[0], c.descriptor);
    }
    // 0x8c27cbab is the combo flag of side 0; TeamSlot 2 of side 1 lies at 0x8c27ced8.
    EXPECT_EQ(player::record(0) + player::kComboFlag, 0x8c27cbabu);
    EXPECT_EQ(player::record(1) + player::kTeam + 2 * player::kSlotSize, 0x8c27ced8u);
}

}  // namespace
}  // namespace orvex::gen::test

// The request-bit task of a side: each group's stop settled before its start, the groups in the
// order A, B, C, the whole flag word stored after every change, the per-frame flag word
// cleared, and the seven rows that continue the task on the frame its entry built. The flag
// word's accessors run translated. The stores' return addresses are those rows' own addresses,
// so a thread switch in a store resumes the task as a fresh call of the row there, which ends
// in a non-local return to the task's caller: the runs follow it as the runtime does.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/side_request_bits.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSide = 1;
constexpr u32 kPlayer = player::record(kSide);
constexpr u32 kTask = 0x8c410000;
constexpr u32 kWork = 0x8c410100;

class SideRequestBits : public GuestTest {
protected:
    static constexpr u32 kFrame = kStackTop - 20;  // r15 inside the task

    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0a42c8);
        stubs.allow(0x8c0a42f0);
        mem.put32(kTask + actor_context::kTaskData, kWork);
        mem.put8(kWork, (kSide << 2) | kSide);
    }
    void start(u16 flags) {
        mem.put16(kPlayer + player::kFlags12, flags);
        mem.put32(kPlayer + player::kFlags0c, 0xffffffff);
        mem.put32(player::record(0) + player::kFlags0c, 0xffffffff);
        mem.clear_logs();
        fill_registers();
    }
    std::vector<u32> flag_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kPlayer + player::kFlags12) out.push_back(u32(s.value));
        return out;
    }
    // The frame the task's entry builds, for the rows that continue it.
    void task_frame(u16 copy) {
        mem.put32(kFrame + 16, kCallerPr);
        mem.put32(kFrame + 12, kTask);
        mem.put16(kFrame + 10, copy);
        mem.put32(kFrame + 4, kWork);
        mem.put32(kFrame + 0, kSide);
        ctx.r[15] = kFrame;
    }
};

TEST_F(SideRequestBits, SettlesStopsBeforeStartsGroupByGroup) {
    struct Case {
        const char* name;
        u16 flags;
        std::vector<u32> stores;
    };
    const Case cases[] = {
        {"no request: nothing stored", 0xe667, {}},
        {"start and stop of group A: A ends active", 0x0018, {0x0008, 0x0020}},
        {"stop of group A alone clears its active bit and bit b", 0x0034, {0x0000}},
        {"start of group B alone", 0x0080, {0x0200}},
        {"stop of group C keeps the other groups", 0x3264, {0x0264}},
        {"every request: six stores in step order", 0x1998,
         {0x1988, 0x19a0, 0x18a0, 0x1a20, 0x0a20, 0x2220}},
        {"bits 0, 1, 14 and 15 are left alone", 0xc013, {0xc003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.flags);
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run_guest(fn_8c0745c8));
        EXPECT_EQ(flag_stores(), c.stores);
        EXPECT_EQ(mem.get16(kPlayer + player::kFlags12), c.stores.empty() ? c.flags : c.stores.back());
        EXPECT_EQ(mem.get32(kPlayer + player::kFlags0c), 0u);
        EXPECT_EQ(mem.get32(player::record(0) + player::kFlags0c), 0xffffffffu);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        // The frame: pr, +12 the task, +10 the local copy, +4 the work byte's address, +0 side.
        EXPECT_EQ(mem.get32(kFrame + 16), kCallerPr);
        EXPECT_EQ(mem.get32(kFrame + 12), kTask);
        EXPECT_EQ(mem.get32(kFrame + 4), kWork);
        EXPECT_EQ(mem.get32(kFrame + 0), kSide);
    }
}

TEST_F(SideRequestBits, RowsInsideContinueOnTheFrame) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 row;
        u16 copy;
        u32 r2;
        std::vector<u32> stores;
    };
    // Every copy holds every request; a row settles only what lies at and after its block.
    const Case cases[] = {
        {"group A start", fn_8c07460c, 0x8c07460c, 0x1998, 0,
         {0x19b0, 0x18b0, 0x1a30, 0x0a30, 0x2230}},
        {"group B stop test", fn_8c074630, 0x8c074630, 0x1998, 0,
         {0x1898, 0x1a18, 0x0a18, 0x2218}},
        {"group B stop with the caller's mask in r2", fn_8c074658, 0x8c074658, 0x1998, 0xfffe,
         {0x1998, 0x1b18, 0x0b18, 0x2318}},
        {"group B start", fn_8c07466c, 0x8c07466c, 0x1998, 0, {0x1b18, 0x0b18, 0x2318}},
        {"group C stop", fn_8c074692, 0x8c074692, 0x1998, 0, {0x0998, 0x2198}},
        {"group C start", fn_8c0746b2, 0x8c0746b2, 0x1998, 0, {0x3198}},
        {"the flag word clear", fn_8c0746da, 0x8c0746da, 0x1998, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(0);
        task_frame(c.copy);
        ctx.r[2] = c.r2;
        ASSERT_TRUE(run_guest(c.fn));
        EXPECT_EQ(flag_stores(), c.stores);
        EXPECT_EQ(mem.get32(kPlayer + player::kFlags0c), 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        // Stores into the frame and the flag word carry the address of their block's row.
        for (const StoreRecord& s : mem.stores) {
            if (s.address == kPlayer + player::kFlags0c) {
                EXPECT_EQ(s.pc, 0x8c0746dau);
            } else if (s.address == kFrame + 10) {
                EXPECT_GE(s.pc, c.row);
                EXPECT_LT(s.pc, 0x8c0746dau);
            }
        }
    }
}

// A row inside the task costs no entry cycle: the last one loads the side, stores the flag
// word, pops pr and returns (1 + 1 + 1 + 2 by the fixed rule).
TEST_F(SideRequestBits, InnerRowsCostNoEntryCycle) {
    start(0);
    task_frame(0);
    EXPECT_EQ(run_cycles(fn_8c0746da), 5u);
}

TEST_F(SideRequestBits, CallsTheAccessorsWithTheWorkByte) {
    stubs.stub(0x8c0a42c8, returns(0xffff0018));
    stubs.stub(0x8c0a42f0);
    start(0);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run_guest(fn_8c0745c8));
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0a42c8u);
    EXPECT_EQ(stubs.calls[0].r[0], (kSide << 2) | kSide);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0745eau);
    const u32 returns_to[] = {0x8c07460c, 0x8c074630};
    const u32 values[] = {0x0008, 0x0020};
    for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(stubs.calls[1 + i].target, 0x8c0a42f0u);
        EXPECT_EQ(stubs.calls[1 + i].r[0], (kSide << 2) | kSide);
        EXPECT_EQ(stubs.calls[1 + i].r[1], values[i]);
        EXPECT_EQ(stubs.calls[1 + i].pr, returns_to[i]);
    }
}

}  // namespace
}  // namespace orvex::gen::test

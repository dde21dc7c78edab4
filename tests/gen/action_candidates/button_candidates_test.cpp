// The button candidates: the fresh-press candidate's direction variant (facing against the
// mirror word, exact pressed words), its latch, count and row bits; the second candidate's rows
// by button, command 48 and the forced extended states; both gates; the slot record requests
// of the extended rows.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/button_candidates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kTable = 0x8c1296c0;
constexpr u32 kChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kCommandCheck = 0x8c080e40;
constexpr u32 kAnimationDone = 0x8c083904;
constexpr u32 kSlotFill = 0x8c0797c4;
constexpr u32 kLatch = 0x40000;
constexpr u32 kV1 = 0x20000000, kV2 = 0x40000000;
constexpr u32 kNone = 0xffffffff;

// Table entry (row, k): 100 + 10 * row + k, except (3, 2), which is negative.
u32 action(u32 row, u32 k) { return row == 3 && k == 2 ? 0xfffffff6 : 100 + 10 * row + k; }

class ButtonCandidates : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        for (u32 row = 0; row < 4; ++row)
            for (u32 k = 0; k < 3; ++k) mem.put16(kTable + 6 * row + 2 * k, u16(action(row, k)));
        mem.put32(kActor + actor::kDescriptor, 0x24);
        stubs.stub(kChannel, returns(7));
        StubResult word;
        word.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 1 ? pressed : mirror; };
        stubs.stub(kInputWord, word);
        StubResult command;
        command.action = [this](sh4::Ctx& c, Memory& m) {
            if (command48) m.write32(c.r[4] + actor::kActionFlags498, m.read32(c.r[4] + actor::kActionFlags498) | 2);
            c.r[0] = 0xffffffff;
        };
        stubs.stub(kCommandCheck, command);
        StubResult done;
        done.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = animation_done; };
        stubs.stub(kAnimationDone, done);
        stubs.stub(kSlotFill);
        stubs.allow(0x8c0784d0);
        stubs.allow(0x8c0781c4);
        stubs.allow(0x8c077f92);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
    u32 pressed = 0, mirror = 0, animation_done = 1;
    bool command48 = false;
};

TEST_F(ButtonCandidates, FreshPress) {
    struct Case {
        const char* name;
        u32 facing, mirror, pressed, flags49c, count, state48c;
        u32 result;
        u32 variant_bits;  // bits 29-30 of +0x48c afterwards
        bool latch_after;
        u32 count_after;
        bool slot_request;
    };
    const u32 row0 = 0x80, row1 = 0x100, row2 = 0x200, row3 = 0x400;
    const Case cases[] = {
        {"same side, 5: variant 1", 0, 0, 5, 0, 0, row0, action(0, 1), kV1, true, 1, false},
        {"same side, 9: variant 2", 0, 0, 9, 0, 1, row0, action(0, 2), kV2, true, 2, false},
        {"facing 2: 5 gives variant 2", 2, 0, 5, 0, 0, row1, action(1, 2), kV2, true, 1, false},
        {"facing 2: 9 gives variant 1", 2, 0, 9, 0, 0, row1, action(1, 1), kV1, true, 1, false},
        {"facing 2, mirror set: same side again", 2, 0x10, 5, 0, 0, row0, action(0, 1), kV1, true, 1, false},
        {"button alone: variant 0, old bits cleared", 0, 0, 1, 0, 0, row0 | kV1 | kV2, action(0, 0), 0, true, 1, false},
        {"both directions: variant 0", 0, 0, 0x0d, 0, 0, row0, action(0, 0), 0, true, 1, false},
        {"row 2: slot record requested", 0, 0, 5, 0, 0, row2, action(2, 1), kV1, true, 1, true},
        {"row 3, negative entry sign-extended", 0, 0, 9, 0, 0, row3, action(3, 2), kV2, true, 1, true},
        {"rows 0 and 3 set: row 0, no request", 0, 0, 1, 0, 0, row0 | row3, action(0, 0), 0, true, 1, false},
        {"latched: refused", 0, 0, 5, kLatch, 0, row0, kNone, 0, true, 0, false},
        {"count 2: refused", 0, 0, 5, 0, 2, row0, kNone, 0, false, 2, false},
        {"direction without button: refused, nothing written", 0, 0, 4, 0, 0, row0 | kV1, kNone, kV1, false, 0, false},
        {"no press opens the latch", 0, 0, 0, kLatch, 0, row0, kNone, 0, false, 0, false},
        {"inputs blocked: P = 0, latch opens", 0, 0, 5, kLatch | 0x100, 0, row0, kNone, 0, false, 0, false},
        {"no row bit: gate refuses, latch kept", 0, 0, 0, kLatch, 0, 0, kNone, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pressed = c.pressed;
        mirror = c.mirror;
        mem.put8(kActor + kFacing, u8(c.facing));
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put8(kActor + kRepeatCount264, u8(c.count));
        mem.put32(kActor + kStateFlags48c, c.state48c);
        mem.put8(kActor + kCandidateEnable4a4, 0x40);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c07822e));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kActor + kStateFlags48c) & (kV1 | kV2), c.variant_bits);
        EXPECT_EQ((mem.get32(kActor + actor::kActionFlags49c) & kLatch) != 0, c.latch_after);
        EXPECT_EQ(mem.get8(kActor + kRepeatCount264), c.count_after);
        EXPECT_EQ(stubs.calls_to(kCommandCheck).size(), c.result != kNone ? 1u : 0u);
        const auto requests = stubs.calls_to(kSlotFill);
        ASSERT_EQ(requests.size(), c.slot_request ? 1u : 0u);
        if (c.slot_request) {
            EXPECT_EQ(requests[0].r[0], kActor);
            EXPECT_EQ(requests[0].r[1], 0u);
            EXPECT_EQ(requests[0].r[2], 2u);
            EXPECT_EQ(requests[0].r[3], 15u);
            EXPECT_EQ(requests[0].stack[0], 5u);
            EXPECT_EQ(requests[0].stack[1], 0u);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
    }
}

TEST_F(ButtonCandidates, RecordedVariant) {
    struct Case {
        const char* name;
        u32 flags49c, pressed, state48c;
        bool command48_before, command48_found;
        u32 count;
        u32 result;
        bool slot_request;
    };
    const u32 gate = 0x20;
    const Case cases[] = {
        {"button: row 0", 0, 1, gate, false, false, 0, action(0, 0), false},
        {"no button: row 1, variant 1", 0, 0, gate | kV1, false, false, 0, action(1, 1), false},
        {"both variant bits: variant 2", 0, 1, gate | kV1 | kV2, false, false, 0, action(0, 2), false},
        {"command 48 found, button: row 3", 0, 1, gate, false, true, 0, action(3, 0), true},
        {"command 48 left from before, no button: row 2", 0, 0, gate | kV1, true, false, 0, action(2, 1), true},
        {"forced extended rows, button: row 3", 0, 1, gate | 0x80000 | kV2, false, false, 0, action(3, 2), true},
        {"forced extended rows, no button: row 2", 0, 0, gate | 0x100000, false, false, 0, action(2, 0), true},
        {"inputs blocked: P = 0, row 1", 0x100, 1, gate, false, false, 0, action(1, 0), false},
        {"count 255 wraps", 0, 1, gate, false, false, 255, action(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pressed = c.pressed;
        command48 = c.command48_found;
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put32(kActor + kStateFlags48c, c.state48c);
        mem.put32(kActor + actor::kActionFlags498, c.command48_before ? 2 : 0);
        mem.put8(kActor + kRepeatCount264, u8(c.count));
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c077fdc));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get8(kActor + kRepeatCount264), (c.count + 1) & 0xff);
        EXPECT_TRUE(mem.get32(kActor + actor::kActionFlags49c) & kLatch);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498) & 2, 0u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498) & kSlotRequested498, 0u);  // the fill is stubbed
        const auto requests = stubs.calls_to(kSlotFill);
        ASSERT_EQ(requests.size(), c.slot_request ? 1u : 0u);
        if (c.slot_request) {
            EXPECT_EQ(requests[0].r[1], 2u);
            EXPECT_EQ(requests[0].stack[0], 5u);
        }
        EXPECT_EQ(stubs.calls_to(kInputWord).size(), c.flags49c ? 0u : 1u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(ButtonCandidates, RefusalsLeaveTheRecord) {
    struct Case {
        const char* name;
        u32 offset, value;
        bool fresh_press;  // fn_8c07822e, else fn_8c077fdc
    };
    const Case cases[] = {
        {"press: input block bit 0 of +0x494", actor::kActionFlags494, 1, true},
        {"press: +0x490 & 3", actor::kStateFlags490, 2, true},
        {"press: +0x494 bit 10", actor::kActionFlags494, 0x400, true},
        {"press: +0x494 bit 27", actor::kActionFlags494, 0x08000000, true},
        {"press: +0x48c bit 6", kStateFlags48c, 0xc0, true},
        {"press: +0x48c bit 11", kStateFlags48c, 0x880, true},
        {"press: not enabled", kCandidateEnable4a4, 0x80, true},
        {"recorded: input block bit 0 of +0x494", actor::kActionFlags494, 1, false},
        {"recorded: +0x490 & 3", actor::kStateFlags490, 1, false},
        {"recorded: +0x48c bit 6", kStateFlags48c, 0x60, false},
        {"recorded: no gate bit", kStateFlags48c, 0x80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pressed = 5;
        mem.put8(kActor + kCandidateEnable4a4, 0x40);
        mem.put32(kActor + kStateFlags48c, c.fresh_press ? 0x80 : 0x20);
        if (c.offset == kCandidateEnable4a4)
            mem.put8(kActor + c.offset, u8(c.value));
        else
            mem.put32(kActor + c.offset, c.value);
        mem.clear_logs();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fresh_press ? fn_8c07822e : fn_8c077fdc));
        EXPECT_EQ(ctx.r[0], kNone);
        for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= kActor && s.address < kActor + actor::kRecordSize) << std::hex << s.address;
        EXPECT_TRUE(stubs.calls_to(kCommandCheck).empty());
    }
    // With the animation still running the recorded-variant candidate refuses too.
    SetUp();
    animation_done = 0;
    mem.put32(kActor + kStateFlags48c, 0x20);
    ASSERT_TRUE(run(fn_8c077fdc));
    EXPECT_EQ(ctx.r[0], kNone);
    EXPECT_EQ(stubs.calls_to(kAnimationDone).at(0).r[0], kActor + kAnimationRecord);
    EXPECT_EQ(mem.get8(kActor + kRepeatCount264), 0u);
}

TEST_F(ButtonCandidates, GatesAnswerZeroOrMinusOne) {
    mem.put8(kActor + kCandidateEnable4a4, 0x40);
    mem.put32(kActor + kStateFlags48c, 0x400);
    ASSERT_TRUE(run(fn_8c0784d0));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_TRUE(run(fn_8c0781c4));
    EXPECT_EQ(ctx.r[0], kNone);
    mem.put32(kActor + kStateFlags48c, 0x20);
    ASSERT_TRUE(run(fn_8c0781c4));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_TRUE(run(fn_8c0784d0));
    EXPECT_EQ(ctx.r[0], kNone);
}

}  // namespace
}  // namespace orvex::gen::test

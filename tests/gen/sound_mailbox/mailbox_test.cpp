// The mailbox routines one at a time: the packet transfer, the send and the confirm, with their
// store pcs, registers, calls, polls and cycles.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/sound_mailbox.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
using Stores = std::vector<std::pair<u32, u32>>;

TEST_F(SoundMailboxTest, TransferAppendsAPacketOrReportsAFullBuffer) {
    struct Case {
        u32 count;
        bool full;
    };
    for (const Case c : {Case{0, false}, Case{5, false}, Case{31, false}, Case{32, true}, Case{40, true}}) {
        SCOPED_TRACE(c.count);
        mem.clear_logs();
        stubs.calls.clear();
        lay_out(8);
        set_field(kOutputCount, c.count);
        fill_slot(3, 0x0000012e, 0x40);
        stub_callees();
        fill_registers();
        ctx.r[4] = slot(3);
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(fn_8c055784);
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{before.r[14], before.r[13], before.r[12], kCallerPr}));
        EXPECT_EQ(stack_stores(), (Stores{{kStackTop - 4, 0x8c055784}, {kStackTop - 8, 0x8c05578a},
                                          {kStackTop - 12, 0x8c05578e}, {kStackTop - 16, 0x8c055790}}));
        if (c.full) {
            EXPECT_EQ(ctx.r[0], kErrRingFull);
            EXPECT_EQ(cycles, 27u);
            EXPECT_TRUE(outside_stores().empty());
            ASSERT_EQ(stubs.calls_to(kReporter).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].pr, 0x8c0557deu);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c055784u);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[1], kErrRingFull);
            EXPECT_EQ(mem.get32(slot(3)), 1u);
            EXPECT_EQ(field(kPending), 1u);
            EXPECT_EQ(field(kOutputCount), c.count);
            continue;
        }
        const u32 p = packet(c.count);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(cycles, 45u);
        EXPECT_EQ(outside_stores(), (Stores{{kBlock + kOutputCount, 0x8c0557aa}, {p, 0x8c0557bc},
                                            {slot(3), 0x8c0557c8}, {kBlock + kPending, 0x8c0557d0}}));
        EXPECT_EQ(mem.get8(p), 0x2e) << "only the opcode word's low byte";
        EXPECT_EQ(mem.get8(p + 1), 0xff);
        for (u32 i = 0; i < 14; ++i) EXPECT_EQ(mem.get8(p + 2 + i), 0x40 + i);
        if (c.count == 31) {
            EXPECT_EQ(p, kPackets + 496);
        }
        EXPECT_EQ(field(kOutputCount), c.count + 1);
        EXPECT_EQ(field(kPending), 0u);
        EXPECT_EQ(mem.get32(slot(3)), 0u);
        const auto moves = stubs.calls_to(kMemmove);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].pr, 0x8c0557c4u);
        EXPECT_EQ((std::vector<u32>(moves[0].r, moves[0].r + 3)), (std::vector<u32>{p + 2, slot(3) + 12, 14}));
        EXPECT_EQ(ctx.r[1], kSystemPointer);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.r[3], kBlock);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6});
    }
}

TEST_F(SoundMailboxTest, SendPadsTheCountSetsUpAndStartsTheCopy) {
    struct Case {
        const char* name;
        u32 count, setup, start;
        u32 padded_count, cycles, result;
    };
    const Case cases[] = {
        {"empty buffer", 0, 0, 0, 0, 14, 0},
        {"one packet", 1, 0, 0, 2, 54, 0},
        {"four packets", 4, 0, 0, 4, 52, 0},
        {"set-up fails", 3, 0x0b000001, 0, 4, 42, 0x0b000001},
        {"start fails", 2, 0, 0x0c000002, 2, 51, 0x0c000002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        stubs.calls.clear();
        lay_out(8);
        set_field(kOutputCount, c.count);
        stub_callees();
        stubs.stub(kCopySetUp, returns(c.setup));
        stubs.stub(kCopyStart, returns(c.start));
        fill_registers();
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(fn_8c05567c);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(field(kOutputCount), c.padded_count);
        EXPECT_EQ(field(kSendCount), c.count && !c.setup && !c.start ? 1u : 0u);
        Stores expected;
        if (c.count & 1) expected.push_back({kBlock + kOutputCount, 0x8c055698});
        if (c.count && !c.setup && !c.start) expected.push_back({kBlock + kSendCount, 0x8c0556d8});
        EXPECT_EQ(outside_stores(), expected);
        if (c.count == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_EQ(stack_stores().size(), 3u);
            continue;
        }
        const auto setups = stubs.calls_to(kCopySetUp);
        ASSERT_EQ(setups.size(), 1u);
        EXPECT_EQ(setups[0].pr, 0x8c0556b6u);
        EXPECT_EQ((std::vector<u32>(setups[0].r, setups[0].r + 4)),
                  (std::vector<u32>{kPortBlock, kPackets, 16 * c.padded_count, 0x8c0556f0}));
        EXPECT_EQ(setups[0].stack[0], kBlock + kOutputEntries) << "the confirm's argument";
        EXPECT_EQ(stack_stores().back(), (std::pair<u32, u32>{kStackTop - 16, 0x8c0556a0}));
        const auto starts = stubs.calls_to(kCopyStart);
        ASSERT_EQ(starts.size(), c.setup ? 0u : 1u);
        if (!c.setup) {
            EXPECT_EQ(starts[0].pr, 0x8c0556ccu);
            EXPECT_EQ(starts[0].r[0], kPortBlock);
            EXPECT_EQ(starts[0].r[1], kPacketArea);
        }
        const auto reports = stubs.calls_to(kReporter);
        ASSERT_EQ(reports.size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(reports[0].pr, 0x8c0556e6u);
            EXPECT_EQ(reports[0].r[0], 0x8c05567cu);
            EXPECT_EQ(reports[0].r[1], c.result);
        }
    }
}

TEST_F(SoundMailboxTest, ConfirmClearsTheSentCommandsWithInterruptsMasked) {
    struct Case {
        u32 count;
        u32 level;
    };
    for (const Case c : {Case{0, 0}, Case{4, 3}, Case{32, 15}}) {
        SCOPED_TRACE(c.count);
        mem.clear_logs();
        stubs.calls.clear();
        hooks.polls.clear();
        lay_out(8);
        for (u32 i = 0; i < 32; ++i) mem.put8(packet(i), u8(0x20 + i));
        set_field(kOutputCount, c.count);
        set_field(kBusy, 1);
        set_field(kCompletionCount, 7);
        stub_callees();
        fill_registers();
        ctx.sr = 0x40000000 | (c.level << 4);
        ctx.t = 0;
        ctx.deadline = 0;  // every poll check is due
        hooks.poll_every_check = true;
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(fn_8c0556f0);
        EXPECT_EQ(cycles, 48u + 13 * c.count);
        EXPECT_EQ(mailbox_flag, 1u);
        const auto writes = stubs.calls_to(kWriteSoundByte);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].pr, 0x8c055720u);
        EXPECT_EQ(writes[0].r[0], kMailbox);
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, c.level);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[3], 0xffffff0fu);
        EXPECT_EQ(ctx.r[5], c.count);
        expect_kept(before, {0, 2, 3, 4, 5});
        EXPECT_EQ(field(kCompletionCount), 8u);
        EXPECT_EQ(field(kOutputCount), 0u);
        EXPECT_EQ(field(kBusy), 0u);
        for (u32 i = 0; i < 32; ++i) EXPECT_EQ(mem.get8(packet(i)), i < c.count ? 0 : 0x20 + i);
        EXPECT_EQ(mem.get8(packet(0) + 1), 0xff);
        Stores expected{{kBlock + kCompletionCount, 0x8c055716}};
        for (u32 i = 0; i < c.count; ++i) expected.push_back({packet(i), 0x8c055734});
        expected.push_back({kBlock + kOutputCount, 0x8c055742});
        expected.push_back({kBlock + kBusy, 0x8c055746});
        EXPECT_EQ(outside_stores(), expected);
        EXPECT_EQ(stack_stores(), (Stores{{kStackTop - 4, 0x8c0556f0}, {kStackTop - 8, 0x8c0556f2},
                                          {kStackTop - 12, 0x8c055700}}));
        EXPECT_EQ(words_below_stack(3)[2], c.level);
        u32 loop_polls = 0;
        for (const PollRecord& p : hooks.polls) loop_polls += p.pc == 0x8c055726;
        EXPECT_EQ(loop_polls, c.count) << "every pass polls, the first included";
    }
}

}  // namespace
}  // namespace orvex::gen::test

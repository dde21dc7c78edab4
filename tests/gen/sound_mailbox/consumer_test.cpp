// The request consumer: its refusals, the ring scan with its read index, and batches of
// requests handed over through the real transfer, send and confirm.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/sound_consumer.h"
#include "gen/tavun_part_04/sound_mailbox.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
using Stores = std::vector<std::pair<u32, u32>>;

// The frame: r14 .. r8 and pr pushed, 12 bytes reserved.
Stores frame_stores(u32 top) {
    Stores out;
    for (u32 i = 0; i < 8; ++i) out.push_back({top - 4 * (i + 1), 0x8c04b3d4 + 2 * i});
    out.push_back({top - 32 - 12 + 8, 0x8c04b3f4});
    return out;
}

TEST_F(SoundMailboxTest, ConsumerRefusalsLeaveTheRingAlone) {
    struct Case {
        const char* name;
        bool started;
        u32 capacity, flag, busy;
        u32 result, cycles;
        bool reads_flag;
    };
    const Case cases[] = {
        {"library not open", false, 8, 0, 0, kErrNotOpen, 38, false},
        {"capacity 0", true, 0, 0, 0, 0, 39, false},
        {"mailbox flag still 1", true, 8, 1, 0, kErrDriverBusy, 51, true},
        {"busy word 1", true, 8, 0, 1, kErrDriverBusy, 51, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        stubs.calls.clear();
        lay_out(c.capacity, 5);
        if (!c.started) mem.put32(kSystemPointer, 0);
        set_field(kBusy, c.busy);
        fill_slot(5, 0x21, 0x10);
        stub_callees(u8(c.flag));
        stubs.stub(kTransfer);
        stubs.stub(kSend);
        fill_registers();
        ctx.sr = 0x40000000 | (6 << 4);
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(fn_8c04b3d4);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 6u);
        Stores expected = frame_stores(kStackTop);
        if (c.started) expected.push_back({kStackTop - 40, 0x8c04b418});
        EXPECT_EQ(stack_stores(), expected);
        EXPECT_TRUE(outside_stores().empty());
        EXPECT_EQ(field(kBusy), c.busy);
        EXPECT_EQ(field(kReadIndex), 5u);
        EXPECT_EQ(stubs.calls_to(kReadSoundByte).size(), c.reads_flag ? 1u : 0u);
        if (c.reads_flag) {
            EXPECT_EQ(stubs.calls_to(kReadSoundByte)[0].pr, 0x8c04b424u);
            EXPECT_EQ(stubs.calls_to(kReadSoundByte)[0].r[0], kMailbox);
            EXPECT_EQ(stubs.calls_to(kReadSoundByte)[0].r[1], kStackTop - 44);
        }
        EXPECT_TRUE(stubs.calls_to(kTransfer).empty());
        const auto reports = stubs.calls_to(kReporter);
        ASSERT_EQ(reports.size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(reports[0].pr, 0x8c04b4aau);
            EXPECT_EQ(reports[0].r[0], 0x8c04b3d4u);
            EXPECT_EQ(reports[0].r[1], c.result);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(SoundMailboxTest, ConsumerScansPastTheRingsEndAndSkipsEmptySlots) {
    lay_out(256, 250);
    fill_slot(252, 0x31, 0x10);
    fill_slot(255, 0x32, 0x20);
    fill_slot(3, 0x33, 0x30);
    mem.put32(slot(251), 2);  // not pending: passed over
    mem.put32(slot(4), 1);    // pending but past the pending count of 3
    stub_callees();
    stubs.allow(kTransfer);
    stubs.allow(kSend);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    const u64 cycles = run_cycles(fn_8c04b3d4);
    EXPECT_EQ(ctx.r[0], 0u);
    // Ten passes (250..255, 0..3), three transfers of 45, a send of three packets padded to four.
    EXPECT_EQ(cycles, 35u + 12 * 10 + 6 * 3 + 2 + 6 + 11 + 3 * 45 + 54);
    EXPECT_EQ(field(kReadIndex), 4u);
    EXPECT_EQ(field(kOutputCount), 4u);
    EXPECT_EQ(field(kPending), 0u);
    EXPECT_EQ(field(kBusy), 1u);
    EXPECT_EQ(field(kSendCount), 1u);
    EXPECT_EQ(mem.get32(slot(4)), 1u);
    EXPECT_EQ(mem.get32(slot(251)), 2u);
    const u8 commands[] = {0x31, 0x32, 0x33, 0};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get8(packet(i)), commands[i]);
    EXPECT_EQ(mem.get8(packet(1) + 2), 0x20);
    const auto transfers = stubs.calls_to(kMemmove);
    ASSERT_EQ(transfers.size(), 3u);
    EXPECT_EQ(transfers[2].r[1], slot(3) + 12);
    // The consumer's own stores outside its frame.
    Stores own;
    for (const auto& s : outside_stores())
        if (s.second >= 0x8c04b3d4 && s.second < 0x8c04b4e4) own.push_back(s);
    Stores expected{{kBlock + kBusy, 0x8c04b43c}};
    for (u32 idx : {250u, 251u, 252u, 253u, 254u, 255u, 0u, 1u, 2u, 3u}) {
        expected.push_back({kBlock + kReadIndex, 0x8c04b448});
        if (idx == 255) expected.push_back({kBlock + kReadIndex, 0x8c04b45c});
    }
    EXPECT_EQ(own, expected);
    u32 scan_polls = 0;
    for (const PollRecord& p : hooks.polls) scan_polls += p.pc == 0x8c04b444;
    EXPECT_EQ(scan_polls, 10u);
    const auto setups = stubs.calls_to(kCopySetUp);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].pc, 0x8c0556b2u);
    EXPECT_EQ(setups[0].r[2], 64u);
}

TEST_F(SoundMailboxTest, FortyRequestsGoOverInTwoBatches) {
    lay_out(256, 0);
    for (u32 i = 0; i < 40; ++i) fill_slot(i, 0x40 + i, u8(i));
    stub_callees();
    stubs.allow(kTransfer);
    stubs.allow(kSend);

    ASSERT_TRUE(run(fn_8c04b3d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(field(kOutputCount), 32u);
    EXPECT_EQ(field(kReadIndex), 32u);
    EXPECT_EQ(field(kPending), 8u);
    EXPECT_EQ(stubs.calls_to(kCopySetUp).back().r[2], 512u);
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(mem.get8(packet(i)), 0x40 + i);

    // The block lands: the confirm sets the flag and empties the buffer.
    ctx.r[4] = kBlock + kOutputEntries;
    ASSERT_TRUE(run(fn_8c0556f0));
    EXPECT_EQ(mailbox_flag, 1u);
    EXPECT_EQ(field(kBusy), 0u);
    EXPECT_EQ(field(kOutputCount), 0u);

    // The driver has not taken the packets yet.
    ASSERT_TRUE(run(fn_8c04b3d4));
    EXPECT_EQ(ctx.r[0], kErrDriverBusy);
    EXPECT_EQ(field(kReadIndex), 32u);

    mailbox_flag = 0;  // the driver took them
    ASSERT_TRUE(run(fn_8c04b3d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(field(kOutputCount), 8u);
    EXPECT_EQ(field(kReadIndex), 40u);
    EXPECT_EQ(field(kPending), 0u);
    EXPECT_EQ(field(kSendCount), 2u);
    EXPECT_EQ(field(kCompletionCount), 1u);
    EXPECT_EQ(stubs.calls_to(kCopySetUp).back().r[2], 128u);
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(mem.get8(packet(i)), 0x40 + 32 + i);
        EXPECT_EQ(mem.get8(packet(i) + 2), 32 + i);
    }
    EXPECT_EQ(mem.get8(packet(8)), 0) << "the first batch's commands were cleared";
}

}  // namespace
}  // namespace orvex::gen::test

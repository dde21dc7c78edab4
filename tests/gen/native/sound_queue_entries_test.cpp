// The native entries of the sound request queue as CPU contracts: stack words with their store
// pcs, guest calls with their pcs and return addresses, registers left, interrupt mask changes,
// polls and cycles, over callee stubs.

#include <string>

#include "port/native/sound_queue/entries.h"
#include "runtime/guest_calls.h"
#include "tests/gen/native/sound_queue_fixture.h"

// The probe's notes, recorded here in place of the weak stand-ins.
namespace {
std::vector<std::string> g_notes;
}
void tavun_uni_probe_note_entry(std::uint32_t, const char* name) { g_notes.push_back(std::string("entry ") + name); }
void tavun_uni_probe_note_callee(std::uint32_t address, const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "callee %s 0x%08x", name, address);
    g_notes.push_back(text);
}

namespace orvex::gen::test {
namespace {

namespace q = tavun::sound_queue;

class SoundQueueEntriesTest : public SoundQueueTest {
protected:
    void SetUp() override {
        SoundQueueTest::SetUp();
        start_case();
        stubs.stub(q::kErrorReporter, returns(0x0eeeeee0));
        stubs.stub(q::kMemmove);
        stubs.stub(q::kWriteSoundByte, returns(1));
        stubs.stub(q::kReadSoundByte);
        stubs.stub(q::kBlockTransferSetUp, returns(0));
        stubs.stub(q::kBlockTransferStart, returns(0));
    }
    // A fresh call: marked registers, interrupt level 0, empty logs.
    void start_case() {
        g_notes.clear();
        mem.clear_logs();
        stubs.calls.clear();
        ctx = {};
        ctx.r[15] = kStackTop;
        ctx.pr = kCallerPr;
        ctx.pc = kCallerPc;
        ctx.deadline = sh4::kNoDeadline;
        fill_registers();
        ctx.sr = 0x40000000;
    }
    std::vector<u32> store_pcs() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores) out.push_back(s.pc);
        return out;
    }
};

TEST_F(SoundQueueEntriesTest, TransferMovesOneSlotOrReportsAFullArray) {
    struct Case {
        const char* name;
        u32 packets_before;
        u32 r0;
        std::vector<u32> store_pcs;
        std::vector<u32> calls;  // targets
        u64 cycles;
    };
    const Case cases[] = {
        {"room for a packet", 3, 0,
         {0x8c055784, 0x8c05578a, 0x8c05578e, 0x8c055790, 0x8c0557aa, 0x8c0557bc, 0x8c0557c8, 0x8c0557d0},
         {q::kMemmove}, 12 + 17 + 10 + 6},
        {"32 packets filled", 32, q::kQueueFull,
         {0x8c055784, 0x8c05578a, 0x8c05578e, 0x8c055790}, {q::kErrorReporter}, 12 + 9 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        fill_slot(1, 0x31);
        set_field(q::kPending, 5);
        set_field(q::kPacketCount, c.packets_before);
        ctx.r[4] = slot(1);
        const sh4::Ctx before = ctx;
        tavun::call_request_transfer_override(ctx, mem);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(store_pcs(), c.store_pcs);
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{before.r[14], before.r[13], before.r[12], kCallerPr}));
        ASSERT_EQ(stubs.calls.size(), c.calls.size());
        EXPECT_EQ(stubs.calls[0].target, c.calls[0]);
        EXPECT_EQ(ctx.cycles, c.cycles);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6});
        if (c.r0) {
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0557deu);
            EXPECT_EQ(stubs.calls[0].r[0], q::kTransfer);
            EXPECT_EQ(stubs.calls[0].r[1], q::kQueueFull);
            EXPECT_EQ(mem.get32(slot(1)), 1u);
            EXPECT_EQ(field(q::kPending), 5u);
            EXPECT_EQ(ctx.r[2], q::kErrorReporter);
        } else {
            EXPECT_EQ(stubs.calls[0].pc, 0x8c0557c0u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0557c4u);
            EXPECT_EQ(std::vector<u32>(stubs.calls[0].r, stubs.calls[0].r + 3),
                      (std::vector<u32>{packet(3) + 2, slot(1) + 12, 14}));
            EXPECT_EQ(mem.get8(packet(3)), 0x31);
            EXPECT_EQ(field(q::kPending), 4u);
            EXPECT_EQ(ctx.r[1], q::kSystemPointer);
            EXPECT_EQ(ctx.r[2], 4u);
            EXPECT_EQ(ctx.r[3], kBlock);
        }
        EXPECT_EQ(g_notes.back(), "entry uni_request_transfer");
    }
}

TEST_F(SoundQueueEntriesTest, ConfirmClearsThePacketsWithInterruptsMasked) {
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    set_field(q::kPacketCount, 3);
    set_field(q::kBusy, 1);
    for (u32 i = 0; i < 4; ++i) mem.put8(packet(i), u8(0x40 + i));
    u32 level_in_call = 0;
    StubResult handshake = returns(1);
    handshake.action = [&](sh4::Ctx& c, Memory&) { level_in_call = (c.sr >> 4) & 0xf; };
    stubs.stub(q::kWriteSoundByte, handshake);
    ctx.sr = 0x40000030;  // level 3
    ctx.t = 0;
    const u32 r14_before = ctx.r[14];
    tavun::call_request_confirm_override(ctx, mem);
    EXPECT_EQ(level_in_call, 15u);
    EXPECT_EQ((ctx.sr >> 4) & 0xf, 3u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.r[3], 0xffffff0fu);
    EXPECT_EQ(store_pcs(), (std::vector<u32>{0x8c0556f0, 0x8c0556f2, 0x8c055700, 0x8c055716, 0x8c055734,
                                             0x8c055734, 0x8c055734, 0x8c055742, 0x8c055746}));
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{r14_before, kCallerPr, 3}));
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c0556f0, 0x8c055726, 0x8c055726, 0x8c055726}));
    EXPECT_EQ(mem.get8(packet(2)), 0);
    EXPECT_EQ(mem.get8(packet(3)), 0x43);
    EXPECT_EQ(field(q::kBusy), 0u);
    EXPECT_EQ(field(q::kCompletionCount), 1u);
    EXPECT_EQ(stubs.calls.at(0).pr, 0x8c055720u);
    EXPECT_EQ(ctx.cycles, 24u + 3 + 3 * 13 + 4 + 17);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(SoundQueueEntriesTest, SendPadsStartsAndReportsFailures) {
    struct Case {
        const char* name;
        u32 packets;
        u32 setup_result, start_result;
        u32 r0;
        std::vector<u32> calls;
        std::vector<u32> store_pcs;
        u64 cycles;
    };
    const Case cases[] = {
        {"no packets: only the pushes", 0, 0, 0, 0, {}, {0x8c05567c, 0x8c055680, 0x8c055682}, 9 + 5},
        {"three packets sent as four", 3, 0, 0, 0, {q::kBlockTransferSetUp, q::kBlockTransferStart},
         {0x8c05567c, 0x8c055680, 0x8c055682, 0x8c055698, 0x8c0556a0, 0x8c0556d8}, 9 + 2 + 2 + 17 + 3 + 8 + 3 + 5 + 5},
        {"set-up refused", 2, 0x0b000001, 0, 0x0b000001, {q::kBlockTransferSetUp, q::kErrorReporter},
         {0x8c05567c, 0x8c055680, 0x8c055682, 0x8c0556a0}, 9 + 2 + 17 + 3 + 4 + 5},
        {"start refused", 2, 0, 0x0c000002, 0x0c000002,
         {q::kBlockTransferSetUp, q::kBlockTransferStart, q::kErrorReporter},
         {0x8c05567c, 0x8c055680, 0x8c055682, 0x8c0556a0}, 9 + 2 + 17 + 3 + 8 + 3 + 4 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        set_field(q::kPacketCount, c.packets);
        set_field(q::kSendCount, 0);
        stubs.stub(q::kBlockTransferSetUp, returns(c.setup_result));
        stubs.stub(q::kBlockTransferStart, returns(c.start_result));
        const sh4::Ctx before = ctx;
        tavun::call_request_send_override(ctx, mem);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(store_pcs(), c.store_pcs);
        ASSERT_EQ(stubs.calls.size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(stubs.calls[i].target, c.calls[i]);
        EXPECT_EQ(ctx.cycles, c.cycles);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.pr, kCallerPr);
        if (c.packets == 3) {
            EXPECT_EQ(field(q::kPacketCount), 4u);
            EXPECT_EQ(field(q::kSendCount), 1u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0556b6u);
            EXPECT_EQ(std::vector<u32>(stubs.calls[0].r, stubs.calls[0].r + 4),
                      (std::vector<u32>{kPort, kPackets, 64, q::kConfirm}));
            EXPECT_EQ(stubs.calls[0].stack[0], kBlock + q::kPackets);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c0556ccu);
            EXPECT_EQ(stubs.calls[1].r[1], kPacketArea);
        }
        if (c.r0) {
            EXPECT_EQ(stubs.calls.back().pr, 0x8c0556e6u);
            EXPECT_EQ(stubs.calls.back().r[0], q::kSend);
            EXPECT_EQ(stubs.calls.back().r[1], c.r0);
            EXPECT_EQ(field(q::kSendCount), 0u);
        }
    }
}

TEST_F(SoundQueueEntriesTest, ConsumerRefusesWhileBusyWithoutTouchingTheRing) {
    set_field(q::kBusy, 1);
    fill_slot(0, 5);
    set_field(q::kPending, 1);
    ctx.r[4] = 0x8c210100;
    tavun::call_request_consumer_override(ctx, mem);
    EXPECT_EQ(ctx.r[0], q::kSoundSideBusy);
    EXPECT_EQ(field(q::kReadIndex), 0u);
    EXPECT_EQ(mem.get32(slot(0)), 1u);
    const auto reports = stubs.calls_to(q::kErrorReporter);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].r[0], q::kConsumer);
    EXPECT_EQ(reports[0].pr, 0x8c04b4aau);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ((ctx.sr >> 4) & 0xf, 0u);
}

TEST_F(SoundQueueEntriesTest, ConsumerReachesTheTransferAndSendEntries) {
    auto table = sh4::function_overrides();
    table.emplace_back(q::kTransfer, &tavun::call_request_transfer_override);
    table.emplace_back(q::kSend, &tavun::call_request_send_override);
    sh4::set_function_overrides(table);
    stubs.allow(q::kTransfer);
    stubs.allow(q::kSend);
    fill_slot(2, 0x21);
    fill_slot(5, 0x22);
    set_field(q::kPending, 2);
    ctx.r[4] = 0x8c210100;
    const sh4::Ctx before = ctx;
    tavun::call_request_consumer_override(ctx, mem);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_notes, (std::vector<std::string>{
                           "callee request_consumer 0x8c04be14",
                           "callee request_consumer 0x8c055784", "callee request_transfer 0x8c0fc7e0",
                           "entry uni_request_transfer",
                           "callee request_consumer 0x8c055784", "callee request_transfer 0x8c0fc7e0",
                           "entry uni_request_transfer",
                           "callee request_consumer 0x8c05567c", "callee request_send 0x8c01bb58",
                           "callee request_send 0x8c0320dc", "entry uni_request_send",
                           "entry uni_request_consumer"}));
    EXPECT_EQ(field(q::kPacketCount), 2u);
    EXPECT_EQ(field(q::kPending), 0u);
    EXPECT_EQ(field(q::kReadIndex), 6u);
    EXPECT_EQ(field(q::kSendCount), 1u);
    EXPECT_EQ(mem.get8(packet(1)), 0x22);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test

// The sound request queue entries against their translated twins on the full differential
// profile. A twin is looked up in the registered translation; until the guest's sound request
// transfer, send, confirm and consumer are translated, each case is skipped and says so.

#include <gtest/gtest.h>

#include "port/native/sound_queue/entries.h"
#include "port/native/sound_queue/layout.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

namespace q = tavun::sound_queue;

constexpr u32 kBlock = 0x8c200000;
constexpr u32 kRing = 0x8c201000;
constexpr u32 kPackets = 0x8c202000;

// The control block with `pending` filled slots from slot 1 and `packets` packets waiting.
void lay_out_queue(FixtureMemory& mem, u32 pending, u32 packets, u32 busy) {
    mem.put32(q::kSystemPointer, kBlock);
    mem.record(kBlock)
        .word(q::kPackets, kPackets)
        .word(q::kPacketCount, packets)
        .word(q::kRing, kRing)
        .word(q::kRingCapacity, 6)
        .word(q::kPending, pending)
        .word(q::kReadIndex, 4)
        .word(q::kBusy, busy)
        .word(q::kPort, 0x8c203000)
        .word(q::kHandshakeOffset, 0x1234)
        .word(q::kPacketArea, 0x5600);
    for (u32 i = 0; i < pending; ++i) {
        const u32 slot = kRing + 32 * ((4 + 2 * i) % 6);
        mem.put32(slot, 1);
        for (u32 b = 8; b < 28; ++b) mem.put8(slot + b, u8(0x10 * i + b));
    }
    for (u32 i = 0; i < 32; ++i) mem.put8(kPackets + 16 * i, u8(0x80 + i));
}

void stub_callees(CalleeStubs& stubs, u32 setup_result = 0, u32 start_result = 0) {
    stubs.stub(q::kErrorReporter, returns(0x0eeeeee0));
    stubs.stub(q::kMemmove);
    stubs.stub(q::kReadSoundByte);
    stubs.stub(q::kWriteSoundByte, returns(1));
    stubs.stub(q::kBlockTransferSetUp, returns(setup_result));
    stubs.stub(q::kBlockTransferStart, returns(start_result));
    // The consumer's own callees run translated in both runs.
    stubs.allow(q::kTransfer);
    stubs.allow(q::kSend);
}

DifferentialCase make(const char* name, u32 address, sh4::GuestFn entry,
                      std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)> state) {
    DifferentialCase c;
    c.name = name;
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = entry;
    c.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.sr = 0x40000000;
        state(mem, ctx, stubs);
    };
    return c;
}

TEST(SoundQueueDifferential, EntriesLeaveWhatTheirTwinsLeave) {
    const DifferentialCase cases[] = {
        make("transfer with room", q::kTransfer, tavun::call_request_transfer_override,
             [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                 lay_out_queue(mem, 1, 3, 1);
                 ctx.r[4] = kRing + 32 * 4;
                 stub_callees(stubs);
             }),
        make("transfer into a full array", q::kTransfer, tavun::call_request_transfer_override,
             [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                 lay_out_queue(mem, 1, 32, 1);
                 ctx.r[4] = kRing + 32 * 4;
                 stub_callees(stubs);
             }),
        make("confirm of three packets", q::kConfirm, tavun::call_request_confirm_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 0, 3, 1);
                 stub_callees(stubs);
             }),
        make("send with no packets", q::kSend, tavun::call_request_send_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 0, 0, 0);
                 stub_callees(stubs);
             }),
        make("send of three packets", q::kSend, tavun::call_request_send_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 0, 3, 1);
                 stub_callees(stubs);
             }),
        make("send whose set-up fails", q::kSend, tavun::call_request_send_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 0, 2, 1);
                 stub_callees(stubs, 0x0b000001);
             }),
        make("send whose start fails", q::kSend, tavun::call_request_send_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 0, 2, 1);
                 stub_callees(stubs, 0, 0x0c000002);
             }),
        make("consumer while busy", q::kConsumer, tavun::call_request_consumer_override,
             [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                 lay_out_queue(mem, 2, 0, 1);
                 stub_callees(stubs);
             }),
        make("consumer of two requests over the ring's end", q::kConsumer,
             tavun::call_request_consumer_override,
             [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                 lay_out_queue(mem, 2, 0, 0);
                 ctx.r[4] = 0x8c210000;
                 stub_callees(stubs);
             }),
        make("consumer without a control block", q::kConsumer,
             tavun::call_request_consumer_override,
             [](FixtureMemory&, sh4::Ctx&, CalleeStubs& stubs) { stub_callees(stubs); }),
    };
    std::vector<std::string> waiting;
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty())
        GTEST_SKIP() << waiting.size() << " of " << std::size(cases)
                     << " cases wait for their translated twins (guest 0x8c055784, 0x8c0556f0, "
                        "0x8c05567c, 0x8c04b3d4)";
}

}  // namespace
}  // namespace orvex::gen::test

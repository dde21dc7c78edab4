// The value-level transcriptions of the sound request queue, calling guest code through the
// batch bridge over callee stubs.

#include "port/native/bridges.h"
#include "port/native/ram_view.h"
#include "port/native/sound_queue/transcribed.h"
#include "tests/gen/native/sound_queue_fixture.h"

namespace orvex::gen::test {
namespace {

namespace q = tavun::sound_queue;

class SoundQueueTranscribedTest : public SoundQueueTest {
protected:
    void SetUp() override {
        SoundQueueTest::SetUp();
        tavun::view::enter(mem);
        calls = tavun::TranscribedBridge::table(bridge);
        stubs.stub(q::kErrorReporter);
        stubs.stub(q::kTimerTicks, returns(0x4444));
        stubs.stub(q::kReadSoundByte);
        stubs.stub(q::kWriteSoundByte, returns(1));
        stubs.stub(q::kBlockTransferSetUp, returns(0));
        stubs.stub(q::kBlockTransferStart, returns(0));
    }
    std::vector<u32> reports() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(q::kErrorReporter)) {
            out.push_back(c.r[0]);
            out.push_back(c.r[1]);
        }
        return out;
    }
    tavun::TranscribedBridge bridge{&ctx, &mem};
    UniSec4Calls calls{};
};

TEST_F(SoundQueueTranscribedTest, SubmitFillsTheRingUpTo256Pending) {
    struct Case {
        const char* name;
        u32 pending;
        u32 result;
    };
    const Case cases[] = {{"255 pending: accepted", 255, 0}, {"256 pending: queue full", 256, q::kQueueFull}};
    const u32 request = 0x8c210000;
    mem.put_words(request, {0x11, 0x22, 0x33, 0x44, 0x55});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        set_field(q::kPending, c.pending);
        set_field(q::kWriteIndex, 2);
        EXPECT_EQ(uni_8c031eb0(request, &calls), c.result);
        if (c.result) {
            EXPECT_EQ(reports(), (std::vector<u32>{q::kSubmit, c.result}));
            EXPECT_EQ(field(q::kPending), c.pending);
            continue;
        }
        EXPECT_EQ(field(q::kPending), 256u);
        EXPECT_EQ(field(q::kWriteIndex), 3u);
        EXPECT_EQ(mem.get32(slot(2)), 1u);
        EXPECT_EQ(mem.get32(slot(2) + 4), 0x4444u);
        for (u32 i = 0; i < 5; ++i) EXPECT_EQ(mem.get32(slot(2) + 8 + 4 * i), 0x11u * (i + 1));
    }
}

TEST_F(SoundQueueTranscribedTest, IndexesWrapAtTheRingCapacity) {
    set_field(q::kRingCapacity, 5);
    set_field(q::kWriteIndex, 4);
    ASSERT_EQ(uni_8c031eb0(0x8c210000, &calls), 0u);
    EXPECT_EQ(field(q::kWriteIndex), 0u);
    fill_slot(0, 9);
    set_field(q::kReadIndex, 4);
    set_field(q::kPending, 2);
    ASSERT_EQ(uni_8c04b3d4(0x8c210100, &calls), 0u);
    EXPECT_EQ(field(q::kReadIndex), 1u) << "slot 4, then slot 0";
    EXPECT_EQ(field(q::kPacketCount), 2u) << "two packets moved";
}

TEST_F(SoundQueueTranscribedTest, ThreeRequestsGoOutAsFourPackets) {
    for (u32 i = 0; i < 3; ++i) fill_slot(i, u8(0x10 * (i + 1)));
    set_field(q::kPending, 3);
    mem.put8(packet(3), 0);  // left cleared by an earlier confirm
    ASSERT_EQ(uni_8c04b3d4(0x8c210100, &calls), 0u);
    EXPECT_EQ(field(q::kBusy), 1u);
    EXPECT_EQ(field(q::kPending), 0u);
    EXPECT_EQ(field(q::kPacketCount), 4u);
    EXPECT_EQ(field(q::kSendCount), 1u);
    EXPECT_EQ(mem.get8(packet(1)), 0x20);
    EXPECT_EQ(mem.get_bytes(packet(1) + 2, 14), mem.get_bytes(slot(1) + 12, 14));
    const auto setup = stubs.calls_to(q::kBlockTransferSetUp);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(std::vector<u32>(setup[0].r, setup[0].r + 4), (std::vector<u32>{kPort, kPackets, 64, q::kConfirm}));
    EXPECT_EQ(setup[0].stack[0], kBlock + q::kPackets);
    const auto start = stubs.calls_to(q::kBlockTransferStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].r[0], kPort);
    EXPECT_EQ(start[0].r[1], kPacketArea);

    ASSERT_EQ(uni_8c0556f0(&calls), 1u);
    EXPECT_EQ(field(q::kCompletionCount), 1u);
    EXPECT_EQ(field(q::kPacketCount), 0u);
    EXPECT_EQ(field(q::kBusy), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get8(packet(i)), 0);
    EXPECT_EQ(stubs.calls_to(q::kWriteSoundByte).at(0).r[0], kHandshake);
}

TEST_F(SoundQueueTranscribedTest, SendReportsAFailedSetUpOrStart) {
    struct Case {
        const char* name;
        u32 setup_result, start_result;
    };
    const Case cases[] = {{"set-up refused", 0x0b000001, 0}, {"start refused", 0, 0x0c000002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        set_field(q::kPacketCount, 3);
        stubs.stub(q::kBlockTransferSetUp, returns(c.setup_result));
        stubs.stub(q::kBlockTransferStart, returns(c.start_result));
        const u32 code = c.setup_result | c.start_result;
        EXPECT_EQ(uni_8c05567c(&calls), code);
        EXPECT_EQ(reports(), (std::vector<u32>{q::kSend, code}));
        EXPECT_EQ(field(q::kPacketCount), 4u) << "made even before the set-up";
        EXPECT_EQ(field(q::kSendCount), 0u);
        EXPECT_EQ(stubs.calls_to(q::kBlockTransferStart).size(), c.setup_result ? 0u : 1u);
    }
}

TEST_F(SoundQueueTranscribedTest, ConsumerRefusesWhileTheSoundSideIsBusy) {
    struct Case {
        const char* name;
        u32 busy;
        u8 handshake;
    };
    const Case cases[] = {{"a batch unconfirmed", 1, 0}, {"the handshake byte set", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        set_field(q::kBusy, c.busy);
        fill_slot(0, 7);
        set_field(q::kPending, 1);
        StubResult handshake;
        handshake.action = [&](sh4::Ctx& cx, Memory& m) { m.write8(cx.r[5], c.handshake); };
        stubs.stub(q::kReadSoundByte, handshake);
        const auto before = mem.snapshot();
        mem.clear_logs();
        EXPECT_EQ(uni_8c04b3d4(0x8c210100, &calls), q::kSoundSideBusy);
        EXPECT_EQ(reports(), (std::vector<u32>{q::kConsumer, q::kSoundSideBusy}));
        for (const ByteChange& d : mem.diff(before)) EXPECT_EQ(d.address, 0x8c210100u) << std::hex << d.address;
    }
}

TEST_F(SoundQueueTranscribedTest, TransferIntoAFullPacketArrayLeavesTheSlot) {
    fill_slot(0, 7);
    set_field(q::kPacketCount, 32);
    set_field(q::kPending, 1);
    EXPECT_EQ(uni_8c055784(slot(0), &calls), q::kQueueFull);
    EXPECT_EQ(mem.get32(slot(0)), 1u);
    EXPECT_EQ(field(q::kPending), 1u);
    EXPECT_EQ(field(q::kPacketCount), 32u);
    EXPECT_EQ(reports(), (std::vector<u32>{q::kTransfer, q::kQueueFull}));
}

TEST_F(SoundQueueTranscribedTest, StopOneChannelSubmitsAStopRequest) {
    struct Case {
        const char* name;
        u32 object;
        u32 mode;
        u32 result;
        u8 byte5;
    };
    const u32 object = 0x8c220000;
    const Case cases[] = {
        {"looping channel", object, 0, 0, 1},
        {"one-shot channel", object, 1, 0, 0},
        {"no channel object", 0, 0, q::kNoChannelObject, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        set_field(q::kPending, 0);
        mem.put8(object, 0x2a);
        mem.put32(object + 104, c.mode);
        EXPECT_EQ(uni_8c01cfa8(c.object, &calls), c.result);
        if (c.result) {
            EXPECT_EQ(reports(), (std::vector<u32>{q::kStopChannel, c.result}));
            continue;
        }
        EXPECT_EQ(mem.get32(q::kRequestScratch), 18u);
        EXPECT_EQ(mem.get8(q::kRequestScratch + 4), 0x2a);
        EXPECT_EQ(mem.get8(q::kRequestScratch + 5), c.byte5);
        EXPECT_EQ(field(q::kPending), 1u);
    }
}

TEST_F(SoundQueueTranscribedTest, StopAllReleasesEveryOwnedSound) {
    const u32 owner = 0x8c230000, owner_data = 0x8c231000, stream_entry = 0x8c232000;
    const u32 handle_word = 0x8c233000, channel = 0x8c234000;
    mem.put32(owner + 0x10, owner_data);
    mem.put32(q::kStreamOwners + 4 * 2, stream_entry);
    mem.put32(stream_entry, owner);
    mem.put8(stream_entry + 4, 1);
    mem.put32(q::kStreamHandles + 4 * 2, handle_word);
    mem.put32(handle_word, 0x77);
    for (u32 i = 0; i < 6; ++i)
        if (i != 2) mem.put32(q::kStreamOwners + 4 * i, 0x8c235000 + 8 * i);  // owner entries, empty
    mem.put32(q::kGameSoundSlots + 8 * 5, owner);
    mem.put8(q::kGameSoundSlots + 8 * 5 + 4, 1);
    mem.put32(q::kChannelHandles + 4 * 5, channel);
    stubs.stub(q::kStopStream);
    uni_8c0a0906(&calls);
    EXPECT_EQ(stubs.calls_to(q::kStopStream).at(0).r[0], 0x77u);
    EXPECT_EQ(mem.get32(stream_entry), 0u);
    EXPECT_EQ(mem.get8(stream_entry + 4), 0);
    EXPECT_EQ(mem.get32(q::kGameSoundSlots + 8 * 5), 0u);
    EXPECT_EQ(mem.get8(q::kGameSoundSlots + 8 * 5 + 4), 0);
    EXPECT_EQ(mem.get8(owner_data + 9), 1);
    EXPECT_EQ(field(q::kPending), 1u) << "one stop request for the channel";
}

}  // namespace
}  // namespace orvex::gen::test

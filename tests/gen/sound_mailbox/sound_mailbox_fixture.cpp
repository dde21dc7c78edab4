#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {

using namespace sound;

void SoundMailboxTest::SetUp() {
    GuestTest::SetUp();
    fill_registers();
}

void SoundMailboxTest::lay_out(u32 capacity, u32 read_index) {
    mem.put32(kSystemPointer, kBlock);
    mem.record(kBlock)
        .word(kOutputEntries, kPackets)
        .word(kOutputCount, 0)
        .word(kRing, kRingBase)
        .word(kRingCapacity, capacity)
        .word(kPending, 0)
        .word(kReadIndex, read_index)
        .word(kBusy, 0)
        .word(kSendCount, 0)
        .word(kCompletionCount, 0)
        .word(kPort, kPortBlock)
        .word(kMailboxOffset, kMailbox)
        .word(kPacketAreaOffset, kPacketArea);
    for (u32 i = 0; i < 512; ++i) mem.put8(kPackets + i, i % 16 == 0 ? 0 : 0xff);
}

void SoundMailboxTest::fill_slot(u32 index, u32 opcode, u8 seed) {
    mem.put32(slot(index) + kSlotState, 1);
    mem.put32(slot(index) + kSlotTime, 0x77);
    mem.put32(slot(index) + kSlotRequest, opcode);
    for (u32 i = 0; i < 16; ++i) mem.put8(slot(index) + 12 + i, u8(seed + i));
    set_field(kPending, field(kPending) + 1);
}

void SoundMailboxTest::stub_callees(u8 flag) {
    mailbox_flag = flag;
    stubs.stub(kReporter);
    StubResult read;
    read.action = [this](sh4::Ctx& c, Memory& m) { m.write8(c.r[5], u8(mailbox_flag)); };
    stubs.stub(kReadSoundByte, read);
    StubResult write = returns(1);
    write.action = [this](sh4::Ctx& c, Memory&) { if (c.r[5] == 1) mailbox_flag = 1; };
    stubs.stub(kWriteSoundByte, write);
    StubResult move;
    move.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, m.read8(c.r[5] + i));
    };
    stubs.stub(kMemmove, move);
    stubs.stub(kCopySetUp, returns(0));
    stubs.stub(kCopyStart, returns(0));
}

void SoundMailboxTest::stub_fill_and_move(std::function<void(sh4::Ctx&)> on_move) {
    StubResult fill;
    fill.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, u8(c.r[5]));
    };
    stubs.stub(0x8c0fc8a0, fill);
    StubResult move;
    move.action = [on_move](sh4::Ctx& c, Memory& m) {
        if (on_move) on_move(c);
        for (u32 i = 0; i < c.r[0]; ++i) m.write8(c.r[1] + i, m.read8(c.r[2] + i));
    };
    stubs.stub(0x8c0fc4f4, move);
}

std::vector<std::pair<u32, u32>> SoundMailboxTest::outside_stores() const {
    std::vector<std::pair<u32, u32>> out;
    for (const StoreRecord& s : mem.stores)
        if (s.pc != 0 && (s.address < kStackTop - 256 || s.address >= kStackTop))
            out.emplace_back(s.address, s.pc);
    return out;
}

std::vector<std::pair<u32, u32>> SoundMailboxTest::stack_stores() const {
    std::vector<std::pair<u32, u32>> out;
    for (const StoreRecord& s : mem.stores)
        if (s.pc != 0 && s.address >= kStackTop - 256 && s.address < kStackTop)
            out.emplace_back(s.address, s.pc);
    return out;
}

}  // namespace orvex::gen::test

#pragma once

// A sound request system laid out in guest RAM (control block, ring and packet buffer) for the
// tests of the consumer and the mailbox routines, with the callees they reach stubbed.

#include "gen/records/sound.h"
#include <functional>

#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class SoundMailboxTest : public GuestTest {
protected:
    static constexpr u32 kBlock = 0x8c200000;
    static constexpr u32 kRingBase = 0x8c210000;
    static constexpr u32 kPackets = 0x8c202000;
    static constexpr u32 kPortBlock = 0x8c203000;
    static constexpr u32 kMailbox = 0x1234;
    static constexpr u32 kPacketArea = 0x5600;

    static constexpr u32 kConsumer = 0x8c04b3d4;
    static constexpr u32 kSend = 0x8c05567c;
    static constexpr u32 kConfirm = 0x8c0556f0;
    static constexpr u32 kTransfer = 0x8c055784;
    static constexpr u32 kReporter = 0x8c0336a8;
    static constexpr u32 kMemmove = 0x8c0fc7e0;
    static constexpr u32 kReadSoundByte = 0x8c04be14;
    static constexpr u32 kWriteSoundByte = 0x8c058d0c;
    static constexpr u32 kCopySetUp = 0x8c01bb58;
    static constexpr u32 kCopyStart = 0x8c0320dc;

    void SetUp() override;

    // The control block with a ring of `capacity` slots and an empty packet buffer as the
    // packet buffer set-up leaves it (command bytes 0, other bytes 0xff).
    void lay_out(u32 capacity, u32 read_index = 0);
    // A pending slot whose request has opcode word `opcode` and bytes 4.. = `seed`, seed+1, ...
    void fill_slot(u32 index, u32 opcode, u8 seed);
    // Stubs every callee; the mailbox flag reads `flag`; memmove copies.
    void stub_callees(u8 flag = 0);
    // memset (r4, byte r5, r6 bytes) and the word block move (r0 bytes from r2 to r1) as stubs
    // that do their work; `on_move` sees each move first.
    void stub_fill_and_move(std::function<void(sh4::Ctx&)> on_move = {});

    u32 field(u32 offset) const { return mem.get32(kBlock + offset); }
    void set_field(u32 offset, u32 value) { mem.put32(kBlock + offset, value); }
    static u32 slot(u32 index) { return kRingBase + sound::kSlotSize * index; }
    static u32 packet(u32 index) { return kPackets + 16 * index; }
    // The stores outside the run's stack frame, as {address, pc}.
    std::vector<std::pair<u32, u32>> outside_stores() const;
    std::vector<std::pair<u32, u32>> stack_stores() const;
    u32 mailbox_flag = 0;
};

}  // namespace orvex::gen::test

#pragma once

// A sound request queue laid out in guest RAM: the control block, a ring and the packet array,
// for the tests of its transcriptions and native entries.

#include "port/native/sound_queue/layout.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class SoundQueueTest : public GuestTest {
protected:
    static constexpr u32 kBlock = 0x8c200000;
    static constexpr u32 kRing = 0x8c201000;
    static constexpr u32 kPackets = 0x8c202000;
    static constexpr u32 kPort = 0x8c203000;
    static constexpr u32 kHandshake = 0x1234;
    static constexpr u32 kPacketArea = 0x5600;

    void SetUp() override {
        GuestTest::SetUp();
        plain_only("native entries have no resume points of their own");
        namespace q = tavun::sound_queue;
        mem.put32(q::kSystemPointer, kBlock);
        mem.record(kBlock)
            .word(q::kPackets, kPackets)
            .word(q::kRing, kRing)
            .word(q::kRingCapacity, 8)
            .word(q::kPort, kPort)
            .word(q::kHandshakeOffset, kHandshake)
            .word(q::kPacketArea, kPacketArea);
    }

    u32 field(u32 offset) const { return mem.get32(kBlock + offset); }
    void set_field(u32 offset, u32 value) { mem.put32(kBlock + offset, value); }
    u32 slot(u32 index) const { return kRing + 32 * index; }
    u32 packet(u32 index) const { return kPackets + 16 * index; }

    // A filled ring slot whose request has opcode `opcode` and payload bytes opcode+1...
    void fill_slot(u32 index, u8 opcode) {
        mem.put32(slot(index), 1);
        mem.put8(slot(index) + 8, opcode);
        for (u32 i = 0; i < 14; ++i) mem.put8(slot(index) + 12 + i, u8(opcode + 1 + i));
    }
};

}  // namespace orvex::gen::test

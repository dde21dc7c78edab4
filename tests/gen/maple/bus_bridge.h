#pragma once

// The host Maple bus with the board's two pads (pad A reads 0xfffe, pad B 0xffff) behind the
// fixture's Maple register block, and the interrupt controllers it raises its DMA end in; the
// port tables the driver reads beside it.

#include <cstring>
#include <memory>
#include <vector>

#include "devices/holly_intc.h"
#include "devices/maple_bus.h"
#include "gen/records/maple.h"
#include "port/input/pad.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"
#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

constexpr u32 kSend = 0x8c380220, kReceive = 0x8c374200, kReceiveBytes = 0xc000;
constexpr u32 kLockByte = 0x8c052600;

// The host Maple bus behind the fixture's register block. The bus reads its tables from its own
// memory, so the fixture's RAM is copied there when a transfer starts, and the receive area
// back once the transfer has completed.
class BusBridge : public DeviceModel {
public:
    explicit BusBridge(FixtureMemory& fixture) : fixture_(fixture) {
        bus.reset();
        bus.attach(0,
                   std::make_unique<tavun::AwPad>([] { return std::uint16_t(0xfffe); }, nullptr));
        bus.attach(1,
                   std::make_unique<tavun::AwPad>([] { return std::uint16_t(0xffff); }, nullptr));
    }
    u64 read(u32 address, u32 size) override { return bus.read(address & 0x1fffffff, size); }
    void write(u32 address, u32 size, u64 value) override {
        if ((address & 0xff) == maple::kRegDmaStart && (value & 1)) {
            const std::vector<u8> ram =
                fixture_.get_bytes(FixtureMemory::kRamBase, FixtureMemory::kRamSize);
            std::memcpy(memory.ram.get(), ram.data(), ram.size());
        }
        bus.write(address & 0x1fffffff, u32(value), size);
    }
    // Runs the bus until its transfer has completed and hands the replies to the fixture.
    void complete_transfer() {
        now += 50'000'000;
        scheduler.advance_to(now);
        const u8* at = memory.ram.get() + (kReceive & 0xffffff);
        fixture_.put_bytes(kReceive, std::vector<u8>(at, at + kReceiveBytes));
    }

    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    mem::DcMemory memory;
    ::orvex::maple::Bus bus{scheduler, intc, memory};
    u64 now = 0;

private:
    FixtureMemory& fixture_;
};

// The program image's port tables for four ports of six units each: port masks, each port's
// first unit, and the unit addresses (the main unit 0x20, sub-units 1 to 5 one bit each).
inline void put_port_tables(FixtureMemory& mem) {
    mem.put_bytes(maple::kPortMaskTable, {1, 2, 4, 8});
    mem.put_words(maple::kPortUnitTable, {0, 6, 12, 18});
    for (u32 u = 0; u < maple::kUnits; ++u) {
        const u32 p = u / 6, s = u % 6;
        mem.put8(maple::kUnitAddressTable + u, u8((p << 6) | (s == 0 ? 0x20 : 1u << (s - 1))));
    }
}

}  // namespace orvex::gen::test

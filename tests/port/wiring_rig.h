#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "devices/maple_bus.h"
#include "devices/maple_devices.h"
#include "port/input/attach.h"
#include "runtime/machine/system.h"

// A machine with a Maple bus, as a run builds them, and a guest Maple transfer driven through the
// bus registers and a command table in main RAM.
struct WiringRig {
    static constexpr orvex::u32 kTable = 0x0C000800;
    static constexpr orvex::u32 kReceive = 0x0C001000;

    orvex::System machine;
    std::unique_ptr<orvex::maple::Bus> bus =
        std::make_unique<orvex::maple::Bus>(machine.scheduler, machine.holly_intc, machine.memory);
    orvex::maple::Controller* controller = nullptr;

    WiringRig() { machine.memory.map_mmio(orvex::maple::Bus::kBase, orvex::maple::Bus::kEnd, bus.get()); }

    void attach() {
        auto pad = std::make_unique<orvex::maple::Controller>();
        controller = pad.get();
        tavun_attach_input(machine, *bus, std::move(pad));
    }

    void put(orvex::u32 addr, const std::vector<orvex::u32>& words) {
        std::memcpy(machine.memory.ram.get() + (addr & 0xFFFFFF), words.data(), 4 * words.size());
    }
    std::vector<orvex::u32> get(orvex::u32 addr, size_t count) {
        std::vector<orvex::u32> v(count);
        std::memcpy(v.data(), machine.memory.ram.get() + (addr & 0xFFFFFF), 4 * count);
        return v;
    }

    // Sends one command frame to `port` and runs guest time until the answer is written; returns
    // the answer's header and payload words.
    std::vector<orvex::u32> transfer(orvex::u32 port, orvex::u8 command, std::vector<orvex::u32> data,
                                     size_t answer_words) {
        std::vector<orvex::u32> table{0x80000000u | port << 16 | orvex::u32(data.size()), kReceive,
                                      command | orvex::u32(port << 6 | 0x20) << 8 | orvex::u32(data.size()) << 24};
        table.insert(table.end(), data.begin(), data.end());
        put(kTable, table);
        put(kReceive, std::vector<orvex::u32>(answer_words, 0));
        auto& mem = machine.memory;
        mem.write32(0xA05F6CE8, 1);  // frame words as stored
        mem.write32(0xA05F6C04, kTable);
        mem.write32(0xA05F6C14, 1);
        mem.write32(0xA05F6C18, 1);
        machine.scheduler.advance_to(machine.scheduler.now + 400000);
        return get(kReceive, answer_words);
    }
};

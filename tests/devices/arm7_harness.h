#pragma once

// A small stand-in for the AICA as the ARM7 sees it: 2 MB of sound RAM, a 32 KB register file,
// a log of register accesses, and the few registers that act on the core (ARM reset, interrupt
// level, interrupt clear).

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "devices/arm7.h"
#include "tests/devices/arm7_program.h"

namespace arm7_test {

using namespace orvex;
using orvex::aica::Arm7;
using orvex::aica::Arm7State;

struct RegAccess {
    bool write;
    u32 address;
    u32 value;
    u32 size;
};

class FakeAica : public aica::ArmBus {
public:
    std::vector<u8> ram = std::vector<u8>(0x200000, 0);
    std::array<u8, 0x8000> regs{};
    std::vector<RegAccess> log;
    Arm7* core = nullptr;

    u8* aram() override { return ram.data(); }

    u32 arm_reg_read(u32 address, u32 size) override {
        u32 v = 0;
        if (core && (address & 0x7ffc) == 0x2d00) v = core->int_level;
        else if (core && (address & 0x7ffc) == 0x2d04) v = core->int_clear_word;
        else std::memcpy(&v, regs.data() + address, size);
        log.push_back({false, address, v, size});
        return v;
    }

    void arm_reg_write(u32 address, u32 value, u32 size) override {
        log.push_back({true, address, value, size});
        if (core && (address & 0x7ffc) == 0x2d04) {
            if (value & 1) core->accept_interrupt();
            return;
        }
        std::memcpy(regs.data() + address, &value, size);
        if (core && address == 0x2c00) core->set_enabled(!(value & 1));
    }

    u32 word(u32 address) const {
        u32 v;
        std::memcpy(&v, ram.data() + (address & 0x1ffffc), 4);
        return v;
    }
    void set_word(u32 address, u32 v) { std::memcpy(ram.data() + (address & 0x1ffffc), &v, 4); }
};

// A core over a fake AICA with a program loaded at address 0, released from reset.
struct Machine {
    static constexpr u32 kResults = 0x10000;

    FakeAica bus;
    Arm7 core{bus};
    const arm7_programs::ArmProgram* program = nullptr;

    explicit Machine(const arm7_programs::ArmProgram& p) : program(&p) {
        bus.core = &core;
        std::memcpy(bus.ram.data(), p.image, p.size);
        core.reset();
        core.set_enabled(true);
    }

    u32 label(const char* name) const { return program->label(name); }

    // Runs sample-sized slices until the core reaches the label `done` (or stops).
    bool run_to_done(int max_slices = 20000) {
        const u32 done = label("done");
        for (int i = 0; i < max_slices && core.enabled; ++i) {
            if (core.pc == done) return true;
            core.run(512);
        }
        return core.pc == done;
    }

    // Executes exactly one instruction the way run does, returning its cost.
    int step_one() {
        if (core.fiq_pending) core.fiq();
        const s32 before = core.cycles;
        core.r[15] = core.pc + 8;
        ++core.steps;
        core.step();
        return core.cycles - before;
    }

    u32 result(u32 index) const { return bus.word(kResults + 4 * index); }
};

}  // namespace arm7_test

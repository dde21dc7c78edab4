#pragma once

// A command-list record and a handler table in fixture memory whose codes point at the real
// handlers, so that scripts run through the interpreter as in the game.

#include <vector>

#include "gen/fpu.h"
#include "gen/records/command_list.h"
#include "gen/records/task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

// Command codes of the test's handler table.
enum Code : u16 {
    kStopHere = 0, kMove = 1, kStartList = 2, kSound7 = 3, kClose = 4, kWait = 5, kRestart = 6,
    kSetSlot = 7, kKind0 = 8, kSound4 = 9, kSound1 = 10, kMarkObject = 11, kEnd12 = 12,
    kEnd13 = 13, kKind1 = 14, kKind2 = 15, kScale = 16, kShade = 17, kUnmark = 18, kSlotSound = 19,
};
inline constexpr u32 kHandlers[] = {
    0x8c0d6c68, 0x8c0d693c, 0x8c0d6a6e, 0x8c0d6bc8, 0x8c0d6ca4, 0x8c0d7248, 0x8c0d64fc,
    0x8c0d672c, 0x8c0d6780, 0x8c0d6b78, 0x8c0d6c28, 0x8c0d6580, 0x8c0d6c8e, 0x8c0d6c8e,
    0x8c0d6d30, 0x8c0d6fa4, 0x8c0d69a2, 0x8c0d69fc, 0x8c0d65dc, 0x8c0d651e,
};

class CommandLists : public GuestTest {
protected:
    static constexpr u32 kRecord = 0x8c300000;
    static constexpr u32 kTask = 0x8c300400;
    static constexpr u32 kScript = 0x8c310000;

    void SetUp() override {
        GuestTest::SetUp();
        namespace cl = command_list;
        for (u32 c = 0; c < std::size(kHandlers); ++c) {
            mem.put32(cl::kHandlerTable + 4 * c, kHandlers[c]);
            stubs.allow(kHandlers[c]);
        }
        stubs.allow(0x8c0d66d0);
        mem.put32(kRecord + cl::kTask, kTask);
    }
    // Writes a script of halfwords at `at`.
    void script(u32 at, const std::vector<u16>& words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(at + 2 * i, words[i]);
    }
    u32 flags() const { return mem.get32(kRecord + command_list::kFlags); }
    float get_float(u32 off) const { return fpu::from_bits(mem.get32(kRecord + off)); }
    // Runs handler `fn` on the entry at kScript; r0 is the next entry.
    bool handle(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kScript;
        ctx.r[5] = kRecord;
        before = regs();
        return run(fn);
    }
    sh4::Ctx before{};
};

}  // namespace orvex::gen::test

#pragma once

// The fixture of the computer-opponent script tests: a fighter's ActorRecord in the fixture
// memory, and what a run called and stored outside its stack frames.

#include <vector>

#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kFighter = 0x8c3a0000;

class CpuScriptTest : public GuestTest {
protected:
    // The stub calls of the runs so far, by target, in order.
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // The stores outside the stack frames, in order.
    std::vector<StoreRecord> outside_stack() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x100 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    // Clears the logs and the registers for a run of the routine on the fighter.
    void begin_run() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kFighter;
    }
};

}  // namespace orvex::gen::test

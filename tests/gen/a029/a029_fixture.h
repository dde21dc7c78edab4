#pragma once

// The fixture of the a029 tests: an owner task with its actor, guest words laid out as the
// dispatcher's caller stacks them, and every translated row allowed under strict mode.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class A029Test : public GuestTest {
protected:
    static constexpr u32 kOwnerTask = 0x8c310000;
    static constexpr u32 kOwner = 0x8c300000;
    static constexpr u32 kNewTask = 0x8c311000;
    static constexpr u32 kNewActor = 0x8c304000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(kOwnerTask + actor_context::kTaskData, kOwner);
        mem.put32(kNewTask + actor_context::kTaskData, kNewActor);
    }

    // Lays out the words a dispatcher's caller pushes: [r15] target, then one slot per operand.
    void stack_request(u32 target, std::vector<u32> slots) {
        const u32 sp = kStackTop - 4 * u32(slots.size() + 1);
        mem.put32(sp, target);
        for (std::size_t i = 0; i < slots.size(); ++i) mem.put32(sp + 4 + 4 * u32(i), slots[i]);
        ctx.r[15] = sp;
    }

    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // Stores below `top` and above 64 bytes under it are frame stores; the rest are effects.
    std::vector<StoreRecord> effects(u32 top = kStackTop) const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < top - 96 || s.address >= top) out.push_back(s);
        return out;
    }
};

}  // namespace orvex::gen::test

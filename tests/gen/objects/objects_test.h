#pragma once

// The fixture of the object tests: every translated routine may run under strict mode, the stop
// loop is a stub (the guest's fatal-error trap never returns), and helpers set arguments.

#include <gtest/gtest.h>

#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class ObjectTest : public GuestTest {
protected:
    static constexpr u32 kStopLoop = 0x8c0950ee;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kStopLoop);
    }
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        return run(fn);
    }
    // The pcs of the stores made since the last clear, in order.
    std::vector<u32> store_pcs() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores) out.push_back(s.pc);
        return out;
    }
    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

}  // namespace orvex::gen::test

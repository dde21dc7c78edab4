#pragma once

// The fixture of the Maple driver tests: the kit's GuestTest with the translated driver, kernel
// and C runtime routines allowed under strict mode (calls into code not translated yet need
// stubs), maple_state_ptr pointing at the static state block, and helpers for its fields.

#include <gtest/gtest.h>

#include "gen/records/maple.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

// Stub results are written with designated initializers naming only the fields a stub needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {

class MapleTest : public GuestTest {
protected:
    static constexpr u32 kState = maple::kStaticState;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units()) {
            if (unit.name != "tavun_part_01" && unit.name != "tavun_part_02" &&
                unit.name != "tavun_part_04" && unit.name != "tavun_part_15")
                continue;
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        }
        mem.put32(maple::kMapleStatePtr, kState);
        ctx.sr = 0x40000000;  // privileged, bank 0, IMASK 0
    }

    // Runs `fn` with r4-r7 set.
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    u32 state_word(u32 offset) const { return mem.get32(kState + offset); }
    void put_state_word(u32 offset, u32 v) { mem.put32(kState + offset, v); }
};

}  // namespace orvex::gen::test

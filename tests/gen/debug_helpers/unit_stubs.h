#pragma once

// Stubs of the peripheral library for the unit helper tests: port records of 24 units at a
// table the test fills, definitions the test scripts, and the Maple commands, each with the
// data words it was given copied at the call.

#include <vector>

#include "gen/records/unit_helpers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace uh = unit_helpers;

inline constexpr u32 kPortRecords = 0x8c360000;
inline constexpr u32 kPortRecordFn = 0x8c03b544;
inline constexpr u32 kDisplayDefinitionFn = 0x8c03bb64;
inline constexpr u32 kBlockWriteFn = 0x8c03b77c;
inline constexpr u32 kConditionFn = 0x8c03b8a4;
inline constexpr u32 kDefinition100Fn = 0x8c03bc92;
inline constexpr u32 kQueryFn = 0x8c03c23c;

inline u32 port_record(u32 unit) { return kPortRecords + 120 * unit; }

class UnitHelperTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult record;
        record.action = [](sh4::Ctx& c, Memory&) { c.r[0] = port_record(c.r[4]); };
        stubs.stub(kPortRecordFn, record);
        StubResult display;
        display.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < 8; ++i) m.write8(c.r[4] + i, display_definition[i]);
            c.r[0] = display_result;
        };
        stubs.stub(kDisplayDefinitionFn, display);
        StubResult definition;
        definition.action = [this](sh4::Ctx& c, Memory& m) {
            if (s32(definition_result) >= 0) {
                m.write32(c.r[4], definition_bytes[0]);
                m.write32(c.r[4] + 4, definition_bytes[1]);
            }
            c.r[0] = definition_result;
        };
        stubs.stub(kDefinition100Fn, definition);
        StubResult write;
        write.action = [this](sh4::Ctx& c, Memory& m) {
            sent.clear();
            const u32 data = m.read32(c.r[15] + 4), words = m.read32(c.r[15] + 8);
            for (u32 i = 0; i < 4 * words && i < 4096; ++i) sent.push_back(m.read8(data + i));
            c.r[0] = command_result;
        };
        stubs.stub(kBlockWriteFn, write);
        StubResult conditions;
        conditions.action = [this](sh4::Ctx& c, Memory& m) {
            sent.clear();
            for (u32 i = 0; i < 4 * c.r[7] && i < 4096; ++i) sent.push_back(m.read8(c.r[6] + i));
            c.r[0] = command_result;
        };
        stubs.stub(kConditionFn, conditions);
        stubs.stub(kQueryFn, returns(0));
        for (u32 unit = 0; unit < 24; ++unit) mem.put32(port_record(unit), 0);
    }
    void set_function_bits(u32 unit, u32 bits) { mem.put32(port_record(unit), bits); }
    // The entry of unit r4 with the unit and the other argument registers given.
    bool call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        sent.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        before = regs();
        return run(fn);
    }

    u8 display_definition[8] = {1, 0, 192, 0, 1, 0, 0, 0};
    u32 display_result = 0;
    u32 definition_bytes[2] = {3, 7};
    u32 definition_result = 0;
    u32 command_result = 0;
    std::vector<u8> sent;  // the data bytes of the last block write or command 14
    sh4::Ctx before;
};

}  // namespace orvex::gen::test

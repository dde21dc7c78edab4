#pragma once

// A debug UI heap double (allocations from a bump pointer, reallocation copying, releases
// recorded) and the program image's name texts and class tables.

#include <string>

#include "gen/records/debug_ui_objects.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace ui = debug_ui_objects;

class DebugUiFixture : public GuestTest {
protected:
    static constexpr u32 kHeapBase = 0x8c400000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult allocate;
        allocate.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = fail_allocations ? 0 : next_block;
            if (!fail_allocations) next_block += ((c.r[4] + 31) & ~31u) + 32;
        };
        stubs.stub(ui::kHeapAllocate, allocate);
        StubResult reallocate;
        reallocate.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 block = next_block;
            next_block += ((c.r[5] + 31) & ~31u) + 32;
            for (u32 i = 0; i < c.r[5]; i += 4) m.write32(block + i, m.read32(c.r[4] + i));
            c.r[0] = block;
        };
        stubs.stub(ui::kHeapReallocate, reallocate);
        stubs.stub(ui::kHeapRelease, returns(0));
        const std::pair<u32, const char*> names[] = {
            {ui::kNamePlain, "Object"}, {ui::kNameDestroyed, "Destroyed"}, {ui::kNameList, "PtrList"},
            {ui::kNameRing, "RingBuffer"}, {ui::kNameCommands, "CommandTable"}};
        for (const auto& [a, text] : names) mem.put_string(a, text);
        mem.record(ui::kClassList).word(0, 0x8c02bb8a).word(4, 0);
        fill_registers();
    }
    std::string name_of(u32 object) const {
        std::string s;
        for (u32 i = 0; i < 16; ++i) s.push_back(char(mem.get8(object + 4 + i)));
        return s;
    }
    std::string name_text(u32 a) const {
        std::string s;
        for (u32 i = 0; i < 16; ++i) s.push_back(char(mem.get8(a + i)));
        return s;
    }
    std::vector<u32> released() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(ui::kHeapRelease)) out.push_back(c.r[0]);
        return out;
    }

    u32 next_block = kHeapBase;
    bool fail_allocations = false;
};

}  // namespace orvex::gen::test

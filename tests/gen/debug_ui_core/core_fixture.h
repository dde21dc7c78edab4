#pragma once

// The debug UI core under test: every translated routine of the units it uses may run, the
// heap's report hook is a stub that records each report (with the text of information lines),
// and the program image's format and name texts are laid out.

#include <string>
#include <vector>

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/libc.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace dh = debug_heap;
namespace ui = debug_ui_framework;

struct Report {
    u32 op, code, pointer;
    std::string text;  // information lines only
    bool operator==(const Report&) const = default;
};

class CoreTest : public GuestTest {
protected:
    static constexpr u32 kHook = 0x8c0ff000;
    static constexpr u32 kRegion = 0x8c400000;
    static constexpr u32 kRegionSize = 0x4000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" ||
                unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult hook;
        hook.action = [this](sh4::Ctx& c, Memory& m) {
            Report rep{c.r[4], c.r[5], c.r[6], {}};
            if (c.r[4] == dh::kOpInformation)
                for (u32 a = c.r[6]; m.read8(a) != 0; ++a) rep.text.push_back(char(m.read8(a)));
            reports.push_back(rep);
        };
        stubs.stub(kHook, hook);
        // The block copy's entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        mem.put_string(dh::kInitialiseFormat, "heap %x %d");
        mem.put_string(dh::kTerminateFormat, "end %d %d %d %d %x %x");
        fill_registers();
    }

    // Runs `fn` with r4-r7 set.
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }

    // The caller-recording allocation as a bump allocator from kBlocks (32-byte steps), its
    // reallocation copying, and the release recorded: for routines that only pass memory on.
    static constexpr u32 kBlocks = 0x8c700000;
    void bump_allocations() {
        StubResult allocate;
        allocate.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = next_block;
            next_block += (c.r[4] + 31) & ~31u;
        };
        stubs.stub(dh::kAllocateEntry, allocate);
        StubResult reallocate;
        reallocate.action = [this](sh4::Ctx& c, Memory& m) {
            c.r[0] = next_block;
            for (u32 i = 0; i < c.r[5]; i += 4) m.write32(next_block + i, m.read32(c.r[4] + i));
            next_block += (c.r[5] + 31) & ~31u;
        };
        stubs.stub(dh::kReallocateEntry, reallocate);
        stubs.stub(dh::kRelease);
    }
    // The program image's name texts and the list record's class table.
    void image_texts() {
        mem.put_string(ui::kPlainName, "Object");
        mem.put_string(ui::kDestroyedName, "Destroyed");
        mem.put_string(ui::kObjectName, "Base");
        mem.put_string(0x8c10a14c, "PtrList");
        mem.record(ui::kListClass).word(0, 0x8c02bb8a).word(4, 0);
    }
    u32 next_block = kBlocks;

    u32 state(u32 field) const { return mem.get32(dh::kState + field); }

    // Stack arguments: the words the caller pushed, the first at the lowest address.
    void stack_args(std::initializer_list<u32> words) {
        ctx.r[15] = kStackTop - 4 * u32(words.size());
        u32 a = ctx.r[15];
        for (u32 w : words) {
            mem.put32(a, w);
            a += 4;
        }
    }

    std::vector<Report> reports;
};

}  // namespace orvex::gen::test

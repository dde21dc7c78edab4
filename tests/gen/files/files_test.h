#pragma once

// The fixture of the file API tests: the kit's GuestTest with the translated C runtime, kernel
// and file API allowed under strict mode, the cart I/O driver stubbed by the tests, and a
// started file system (state, directory and file objects) laid out as start-up leaves it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/file_api.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

// Stub results are written with designated initializers naming only the fields a stub needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {

class FilesTest : public GuestTest {
protected:
    static constexpr u32 kWork = 0x8c15ea80;
    static constexpr u32 kFiles = 8;
    static constexpr u32 kState = kWork + file_api::kWorkBuffer + (kFiles + 1) * 64;
    static constexpr u32 kDirectory = 0x8c167e80;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units()) {
            if (unit.name != "tavun_part_01" && unit.name != "tavun_part_03" &&
                unit.name != "tavun_part_15")
                continue;
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        }
        ctx.sr = 0x40000000;
        mem.put_string(file_api::kLabelText, "CART");
    }

    // The state of a start-up that stored `names` (start 0x1000 * (i + 1), size 100 * i + 1).
    void started(const std::vector<std::string>& names, u32 capacity = 2048) {
        using namespace file_api;
        mem.put32(kStatePtr, kState);
        mem.record(kState).word(kStateMaxFiles, kFiles).word(kStateDirectory, kDirectory).word(kStateWorkArea, kWork);
        mem.record(kDirectory).word(kDirEntryCount, u32(names.size())).word(kDirCapacity, capacity);
        for (u32 i = 0; i < names.size(); ++i)
            mem.record(entry(i)).word(kEntryStart, start_of(i)).word(kEntryLength, size_of(i)).text(kEntryName, names[i]);
        mem.put32(file_api::cart::kHandleTable, kWork + kWorkBuffer);
    }
    static u32 entry(u32 i) { return kDirectory + file_api::kDirEntries + file_api::kEntrySize * i; }
    static u32 start_of(u32 i) { return 0x1000 * (i + 1); }
    static u32 size_of(u32 i) { return 100 * i + 1; }
    static u32 object(u32 handle) { return kState + file_api::kStateFileObjects + file_api::kObjectSize * (handle - 1); }
    u32 field(u32 handle, u32 offset) const { return mem.get32(object(handle) + offset); }

    // Runs `fn` with r4-r7 set.
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
};

}  // namespace orvex::gen::test

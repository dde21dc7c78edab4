// The palette flush (full reload word by word, block reload as 64-byte copies) and the direct
// entry writer.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/palette.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kImage = 0x8c149228;
constexpr u32 kPending = kImage + 4096, kLowMask = kImage + 4100, kHighMask = kImage + 4104;
constexpr u32 kFormat = kImage + 4108;
constexpr u32 kPaletteRam = 0xa05f9000;

class Palette : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c040700);  // the register writer
        stubs.allow(0x8c040640);  // the copy
        mem.add_device(0xa05f8000, 0xa05fa000);
        for (u32 i = 0; i < 1024; ++i) mem.put32(kImage + 4 * i, 0xff000000 + i);
        mem.put32(kFormat, 2);
        fill_registers();
    }
    // The palette entries written, in order, from 32- and 64-bit writes alike.
    std::vector<u32> entries_written() const {
        std::vector<u32> out;
        for (const DeviceAccess& a : mem.device_log) {
            if (!a.write || a.address < kPaletteRam) continue;
            for (u32 off = 0; off < a.size; off += 4) out.push_back((a.address + off - kPaletteRam) / 4);
        }
        return out;
    }
    static std::vector<u32> range(u32 first, u32 count) {
        std::vector<u32> out;
        for (u32 i = 0; i < count; ++i) out.push_back(first + i);
        return out;
    }
};

TEST_F(Palette, FlushWritesWhatIsPending) {
    struct Case {
        const char* name;
        u32 pending, low, high;
        bool format;
        std::vector<u32> entries;
        u32 low_after, high_after;
    };
    std::vector<u32> blocks = range(0, 16);
    for (u32 i : range(496, 32)) blocks.push_back(i);
    const Case cases[] = {
        {"nothing pending", 0, 0x3, 0x1, false, {}, 0x3, 0x1},
        {"format only", 1, 0x3, 0x1, true, {}, 0x3, 0x1},
        {"full reload outranks blocks", 6, 0x3, 0x1, false, range(0, 1024), 0x3, 0x1},
        {"blocks with empty masks", 4, 0, 0, false, {}, 0, 0},
        {"blocks of both halves", 4, 0x80000001, 0x1, false, blocks, 0, 0},
        {"format and blocks", 5, 0, 0x80000000, true, range(1008, 16), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kPending, c.pending);
        mem.put32(kLowMask, c.low);
        mem.put32(kHighMask, c.high);
        mem.clear_logs();
        ASSERT_TRUE(run(gfx_palette_flush));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(entries_written(), c.entries);
        const bool format_written = !mem.device_log.empty() && mem.device_log[0].address == 0xa05f8108;
        EXPECT_EQ(format_written, c.format);
        EXPECT_EQ(mem.get32(kPending), 0u);
        EXPECT_EQ(mem.get32(kLowMask), c.low_after);
        EXPECT_EQ(mem.get32(kHighMask), c.high_after);
        EXPECT_EQ(mem.stores.back().address, kPending);
    }
    // The values land as the image holds them.
    mem.put32(kPending, 4);
    mem.put32(kLowMask, 2);
    mem.clear_logs();
    ASSERT_TRUE(run(gfx_palette_flush));
    EXPECT_EQ(mem.device_log[0].value & 0xffffffff, 0xff000010u);
}

TEST_F(Palette, DirectEntriesAreRangeChecked) {
    struct Case {
        s32 first, count;
        u32 result;
    };
    const Case cases[] = {{1020, 4, 0}, {1020, 5, 18}, {0, 0, 18}, {-1, 2, 18}, {5, -1, 18}, {0, 3, 0}};
    const u32 source = 0x8c200000;
    for (u32 i = 0; i < 8; ++i) mem.put32(source + 4 * i, 0x1000 + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        mem.clear_logs();
        ctx.r[4] = u32(c.first);
        ctx.r[5] = source;
        ctx.r[6] = u32(c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c026ca0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(entries_written(), c.result ? std::vector<u32>{} : range(u32(c.first), u32(c.count)));
        if (!c.result) EXPECT_EQ(mem.device_log.back().value, 0x1000u + u32(c.count) - 1);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_TRUE(mem.get32(kPending) == 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test

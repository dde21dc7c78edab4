// The numbered data files: the size table built at start-up, the size query, the sector-rounded
// allocation and the fit check that swaps in a loaded character.
#include <gtest/gtest.h>

#include <optional>

#include "gen/records/char_data.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/numbered_files.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kSprintf = 0x8c0fc934;
constexpr u32 kLookup = 0x8c02059e;
constexpr u32 kAllocate = 0x8c02193a;
constexpr u32 kHeapStats = 0x8c0218ca;
constexpr u32 kBlock = 0x8c300000;

class NumberedFiles : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < kNumberedFileCount; ++n) mem.put32(kNumberedFileSize + 4 * n, 0x5a5a5a5a);
        for (u32 c = 0; c < 128; ++c) mem.put8(char_data::kDataRowIndex + c, 0xff);
    }
};

// The size each file has in the fake file system: none for a few numbers.
std::optional<u32> file_size(u32 n) {
    switch (n) {
    case 0: return 1;
    case 1: return 32;
    case 2: return 33;
    case 3: return std::nullopt;
    case 4: return 0;
    case 63: return 0x12345;
    default: return n % 5 == 0 ? std::nullopt : std::optional<u32>(n * 100);
    }
}

TEST_F(NumberedFiles, BuildsTheRoundedSizeTable) {
    fill_registers();
    StubResult look_up;
    look_up.action = [](sh4::Ctx& c, Memory& m) {
        // The number is the second stack word of the name formatting just before.
        const u32 n = m.read32(c.r[4] - 4);
        const std::optional<u32> size = file_size(n);
        if (size) m.write32(c.r[5] + 4, *size);
        c.r[0] = size ? 0 : 0xfffffffe;
    };
    stubs.stub(kSprintf, returns(5));
    stubs.stub(kLookup, look_up);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cbfde));

    for (u32 n = 0; n < kNumberedFileCount; ++n) {
        SCOPED_TRACE(n);
        const std::optional<u32> size = file_size(n);
        EXPECT_EQ(mem.get32(kNumberedFileSize + 4 * n), size ? (*size + 31) & ~31u : 0xffffffffu);
    }
    EXPECT_EQ(mem.get32(kNumberedFileSize + 0), 32u);
    EXPECT_EQ(mem.get32(kNumberedFileSize + 4), 32u);
    EXPECT_EQ(mem.get32(kNumberedFileSize + 8), 64u);

    const auto formats = stubs.calls_to(kSprintf);
    const auto look_ups = stubs.calls_to(kLookup);
    ASSERT_EQ(formats.size(), kNumberedFileCount);
    ASSERT_EQ(look_ups.size(), kNumberedFileCount);
    for (u32 n = 0; n < kNumberedFileCount; ++n) {
        EXPECT_EQ(formats[n].stack[0], kNumberedFileFormat);
        EXPECT_EQ(formats[n].stack[1], n);
        EXPECT_EQ(formats[n].r[0], look_ups[n].r[0]);
        EXPECT_EQ(look_ups[n].r[1], look_ups[n].r[0] + 16);
        EXPECT_EQ(formats[n].pr, 0x8c0cc000u);
        EXPECT_EQ(look_ups[n].pr, 0x8c0cc010u);
    }
    // Every entry is first marked missing, then given its size.
    ASSERT_GE(mem.stores.size(), 5u);
    EXPECT_EQ(mem.stores[4].address, kNumberedFileSize);
    EXPECT_EQ(mem.stores[4].value, 0xffffffffu);
    expect_kept(before, {0, 4, 5});
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

TEST_F(NumberedFiles, SizeQueryReadsTheLow16BitsNumber) {
    mem.put32(kNumberedFileSize + 4 * 7, 0x4e0);
    mem.put32(kNumberedFileSize + 4 * 9, 0xffffffff);
    const struct {
        u32 r4, r0;
    } cases[] = {{7, 0x4e0}, {0x10007, 0x4e0}, {9, 0xffffffff}};
    for (const auto& c : cases) {
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc068));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0});
    }
}

TEST_F(NumberedFiles, AllocationRoundsUpToWholeSectors) {
    const struct {
        u32 size, bytes;
    } cases[] = {{2048, 2048}, {2080, 4096}, {32, 2048}, {0, 0}, {0xffffffff, 0}};
    stubs.stub(kAllocate, returns(kBlock));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        stubs.calls.clear();
        fill_registers();
        mem.put32(kNumberedFileSize + 4 * 12, c.size);
        ctx.r[4] = 0xabcd000c;
        ASSERT_TRUE(run(fn_8c0cc090));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], c.bytes);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0cc0a8u);
        EXPECT_EQ(ctx.r[0], kBlock);
    }
}

TEST_F(NumberedFiles, FitCheckKeepsOrSwapsTheCharacter) {
    struct Case {
        const char* name;
        u8 char_id;
        std::vector<u8> loaded;
        u32 size;     // of the character's file
        u32 largest;  // free block
        bool measured;
        u8 after;
    };
    const Case cases[] = {
        {"loaded", 5, {5, 2}, 0x10000, 0, false, 5},
        {"none id becomes 0, then loaded", 0xff, {0}, 0x10000, 0, false, 0},
        {"fits exactly", 5, {2}, 0x10000, 0x18000, true, 5},
        {"one byte short", 5, {7, 2}, 0x10000, 0x17fff, true, 2},
        {"lowest loaded wins", 5, {40, 9, 62}, 0x10000, 0x100, true, 9},
        {"63 is not considered", 5, {63}, 0x10000, 0x100, true, 5},
        {"nothing loaded", 5, {}, 0x10000, 0x100, true, 5},
        {"missing file needs 0x7fff", 5, {1}, 0xffffffff, 0x7fff, true, 5},
    };
    const u32 slot = player::team_slot(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 k = 0; k < 128; ++k) mem.put8(char_data::kDataRowIndex + k, 0xff);
        for (u8 k : c.loaded) mem.put8(char_data::kDataRowIndex + k, 3);
        mem.put8(slot + player::kSlotFightCharId, c.char_id);
        mem.put32(kNumberedFileSize + 4 * 5, c.size);
        StubResult stats;
        stats.action = [&c](sh4::Ctx& x, Memory& m) {
            m.write32(x.r[4], 0x40000);
            m.write32(x.r[5], c.largest);
        };
        stubs.stub(kHeapStats, stats);
        fill_registers();
        ctx.r[4] = slot;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc0e4));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get8(slot + player::kSlotFightCharId), c.after);
        ASSERT_EQ(stubs.calls.size(), c.measured ? 1u : 0u);
        if (c.measured) {
            EXPECT_EQ(stubs.calls[0].r[1], stubs.calls[0].r[0] + 4);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0cc124u);
        }
        expect_kept(before, {0, 1, 2, 4, 5});
    }
}

}  // namespace
}  // namespace orvex::gen::test

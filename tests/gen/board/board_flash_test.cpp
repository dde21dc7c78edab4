// Board flash programming against a flash device, and the daily log kept in its two blocks.
#include <gtest/gtest.h>

#include <numeric>

#include "gen/tavun_part_15/board_flash_program.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace fw = board_backup::flash;
constexpr u32 kAlloc = 0x8c02193a, kFree = 0x8c021a08, kClock = 0x8c039ea2;
constexpr u32 kBuffer = 0x8c300000, kWork = 0x8c200000, kTag = 0x8c2f0000;
constexpr u32 kBlock0 = 0x10000, kBlock1 = 0x1c000;

class FlashProgram : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        mem.put_words(io::flash_log::kSectorTable, {0xa0000000, 0xa0010000, 0xa0018000, 0xa001a000, 0xa001c000});
    }
    u32 program(u32 offset, u8 v) {
        ctx.r[4] = 0xa0000000 + offset;
        ctx.r[5] = 0xff00 | v;
        EXPECT_TRUE(run(fn_8c0fbd72));
        return ctx.r[0];
    }
    size_t reads_of(u32 address) const {
        size_t n = 0;
        for (const DeviceAccess& a : mem.device_log) n += !a.write && a.address == address;
        return n;
    }
};

TEST_F(FlashProgram, ProgramByteCommandsAndReadBack) {
    struct Case {
        const char* name;
        u8 before, value;
        u32 busy;
        u32 result;
        size_t reads;
    };
    const Case cases[] = {
        {"completes at once", 0xff, 0x5a, 0, 1, 1},
        {"three status reads", 0xff, 0xa5, 3, 1, 4},
        {"a 1 over a 0 never reads back", 0x00, 0x01, 0, 0, 0x7fff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flash.image[0x10004] = c.before;
        flash.busy_reads = c.busy;
        mem.clear_logs();
        EXPECT_EQ(program(0x10004, c.value), c.result);
        EXPECT_EQ(reads_of(0xa0010004), c.reads);
        std::vector<std::pair<u32, u8>> writes;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) writes.push_back({a.address, u8(a.value)});
        EXPECT_EQ(writes, (std::vector<std::pair<u32, u8>>{
                              {0xa0000555, 0xaa}, {0xa00002aa, 0x55}, {0xa0000555, 0xa0}, {0xa0010004, c.value}}));
    }
}

TEST_F(FlashProgram, ByteReadsSignExtend) {
    flash.image[0x18000] = 0x80;
    for (sh4::GuestFn fn : {fn_8c0fbc4a, fn_8c0fbd90}) {
        ctx.r[4] = 0xa0018000;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0xffffff80u);
    }
}

TEST_F(FlashProgram, BlockErasesItsSectorOnly) {
    struct Case {
        u32 block;
        std::vector<u32> erased;
    };
    for (const Case& c : {Case{0, {0x10000}}, Case{1, {0x1c000}}, Case{2, {}}}) {
        SCOPED_TRACE(c.block);
        flash.erased.clear();
        flash.busy_reads = 5;
        flash.image.assign(BoardFlash::kSize, 0);
        mem.clear_logs();
        ctx.r[4] = c.block;
        ASSERT_TRUE(run(fn_8c0fbdac));
        EXPECT_EQ(flash.erased, c.erased);
        if (c.block == 0) {
            // The whole 32 KB sector, the 16 KB behind the block included; the wait reads the
            // sector's first byte until the erase is done.
            EXPECT_EQ(flash.image[0x17fff], 0xff);
            EXPECT_EQ(flash.image[0x18000], 0x00);
            EXPECT_EQ(reads_of(0xa0010000), 6u);
            std::vector<u8> commands;
            for (const DeviceAccess& a : mem.device_log)
                if (a.write) commands.push_back(u8(a.value));
            EXPECT_EQ(commands, (std::vector<u8>{0xaa, 0x55, 0x80, 0xaa, 0x55, 0x30}));
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(FlashProgram, EraseCommandsWaitTenPassesEach) {
    ctx.r[4] = 1;
    const u64 cycles = run_cycles(fn_8c0fbc5e);
    // Entry, two pushes, pr, the table copy's call and its own work, six stores with ten loop
    // passes each, the sector read and the returns: the delay loops alone cost 60.
    EXPECT_GE(cycles, 60u);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.polls.clear();
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c0fbc5e));
    size_t delay_polls = 0;
    for (u32 pc : hooks.poll_pcs()) delay_polls += pc >= 0x8c0fbc90 && pc <= 0x8c0fbce0;
    EXPECT_EQ(delay_polls, 6u * 9u);
}

TEST_F(FlashProgram, BlockWriteProgramsTheBufferAfterTheErase) {
    mem.put_words(kWork, {0xa0010000, 0xa001c000, kBuffer, 0});
    for (u32 i = 0; i < fw::kImageSize; ++i) mem.put8(kBuffer + i, u8(i * 7));
    flash.image[0x17000] = 0;
    ctx.r[4] = 0;
    ctx.r[5] = kWork;
    ASSERT_TRUE(run(fn_8c0fbe2c));
    for (u32 i = 0; i < fw::kImageSize; ++i) ASSERT_EQ(flash.image[kBlock0 + i], u8(i * 7)) << i;
    EXPECT_EQ(flash.image[0x17000], 0xff);
    EXPECT_EQ(flash.programmed.size(), fw::kImageSize);
    EXPECT_EQ(flash.programmed.front(), kBlock0);
}

// The daily log cycle over the flash device, with the C runtime and the board records' block
// check running for real and the allocator and clock stubbed.
class DailyLog : public FlashProgram {
protected:
    void SetUp() override {
        FlashProgram::SetUp();
        for (u32 a : {0x8c1052bcu, 0x8c1052eau, 0x8c105338u, 0x8c105354u, 0x8c1053d6u, 0x8c105420u, 0x8c10547au})
            stubs.allow(a);
        stubs.stub(kAlloc, returns(kBuffer));
        stubs.stub(kFree);
        mem.put_string(kTag, "BOARDLG");
        mem.put32(io::flash_log::kTagSource, kTag);
        mem.put32(fw::kSignaturePtr, kTag);
        for (u32 t = 0; t < 4; ++t) mem.put32(io::bookkeeping::kBase + io::bookkeeping::kUsesByType + 4 * t, 11 + t);
        today(2000, 1, 1);
    }
    void today(u16 year, u8 month, u8 day) {
        StubResult r = returns(0);
        r.action = [=](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[4], year);
            m.write8(c.r[4] + 2, month);
            m.write8(c.r[4] + 3, day);
        };
        stubs.stub(kClock, r);
    }
    void cycle() {
        flash.erased.clear();
        flash.programmed.clear();
        ASSERT_TRUE(run(fn_8c0fc09e));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u32 word(u32 block, u32 offset) const {
        u32 v = 0;
        for (u32 i = 0; i < 4; ++i) v |= u32(flash.image[block + offset + i]) << (8 * i);
        return v;
    }
    void put_word(u32 block, u32 offset, u32 v) {
        for (u32 i = 0; i < 4; ++i) flash.image[block + offset + i] = u8(v >> (8 * i));
    }
    u32 byte_sum(u32 block) const {
        u32 sum = 0;
        for (u32 i = 0; i < fw::kImageSize; ++i) sum += (i >= 8 && i < 12) ? 0 : flash.image[block + i];
        return sum;
    }
    void seal(u32 block) { put_word(block, fw::kImageChecksum, byte_sum(block)); }
    u32 entry(u32 block, u32 i, u32 field) const { return word(block, fw::kImageEntries + 20 * i + 4 * field); }
};

TEST_F(DailyLog, AnEmptyChipIsFormattedIntoBothBlocks) {
    cycle();
    EXPECT_EQ(flash.erased, (std::vector<u32>{kBlock0, kBlock1}));
    for (u32 b : {kBlock0, kBlock1}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(std::string(flash.image.begin() + b, flash.image.begin() + b + 7), "BOARDLG");
        EXPECT_EQ(flash.image[b + 7], 0xff);
        EXPECT_EQ(word(b, fw::kImageChecksum), byte_sum(b));
        EXPECT_EQ(word(b, io::flash_log::kStartDate), 0x010107d0u);
        EXPECT_EQ(word(b, fw::kImageEntryCount), 0u);
        EXPECT_EQ(entry(b, 0, 0), 0x010107d0u);
        EXPECT_EQ(entry(b, 0, 1), 0xffffffffu);
        EXPECT_EQ(entry(b, 799, 0), 0xffffffffu);
    }
    EXPECT_EQ(stubs.calls_to(kFree).size(), 1u);
}

TEST_F(DailyLog, TheSameDayWritesNothing) {
    cycle();
    cycle();
    EXPECT_TRUE(flash.erased.empty());
    EXPECT_TRUE(flash.programmed.empty());
}

TEST_F(DailyLog, TheNextDayClosesTheEntryAndOpensAnother) {
    cycle();
    today(2000, 1, 2);
    cycle();
    EXPECT_EQ(flash.erased, (std::vector<u32>{kBlock1, kBlock0})) << "block 1 first";
    for (u32 b : {kBlock0, kBlock1}) {
        EXPECT_EQ(word(b, fw::kImageEntryCount), 1u);
        EXPECT_EQ((std::vector<u32>{entry(b, 0, 1), entry(b, 0, 2), entry(b, 0, 3), entry(b, 0, 4)}),
                  (std::vector<u32>{11, 12, 13, 14}));
        EXPECT_EQ(entry(b, 1, 0), 0x020107d0u);
        EXPECT_EQ(entry(b, 1, 1), 0xffffffffu);
        EXPECT_EQ(word(b, fw::kImageChecksum), byte_sum(b));
    }
}

TEST_F(DailyLog, TheRingWrapsAtEightHundred) {
    cycle();
    for (u32 b : {kBlock0, kBlock1}) {
        put_word(b, fw::kImageEntryCount, 799);
        put_word(b, fw::kImageEntries + 20 * 799, 0x010107d0);
        put_word(b, fw::kImageEntries + 4, 77);
        seal(b);
    }
    today(2000, 1, 3);
    cycle();
    EXPECT_EQ(word(kBlock0, fw::kImageEntryCount), 800u);
    EXPECT_EQ(entry(kBlock0, 799, 1), 11u);
    EXPECT_EQ(entry(kBlock0, 0, 0), 0x030107d0u);
    EXPECT_EQ(entry(kBlock0, 0, 1), 77u) << "the reused slot keeps its old counters";
}

TEST_F(DailyLog, ADamagedBlockZeroIsRewrittenFirstFromBlockOne) {
    cycle();
    flash.image[kBlock0 + 0x2000] ^= 1;  // one byte outside the checksum
    today(2000, 2, 1);
    cycle();
    EXPECT_EQ(flash.erased, (std::vector<u32>{kBlock0, kBlock1}));
    EXPECT_EQ(word(kBlock0, fw::kImageChecksum), byte_sum(kBlock0));
    EXPECT_EQ(flash.image[kBlock0 + 0x2000], 0xff);
}

TEST_F(DailyLog, TheDateIsAskedAgainWhileTheClockFlagsAreSet) {
    StubResult busy = returns(4);
    StubResult ready = returns(0);
    ready.action = [](sh4::Ctx& c, Memory& m) {
        m.write16(c.r[4], 2024);
        m.write8(c.r[4] + 2, 12);
        m.write8(c.r[4] + 3, 31);
    };
    stubs.script(kClock, {busy, busy, ready});
    ASSERT_TRUE(run(fn_8c0fbde4));
    EXPECT_EQ(ctx.r[0], 0x1f0c07e8u);
    EXPECT_EQ(stubs.calls_to(kClock).size(), 3u);
}

}  // namespace
}  // namespace orvex::gen::test

// Data-block registration (both copies of the table) and the bank block check.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_data_blocks.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kTable = 0x3000;  // the driver's table in sound RAM
constexpr u32 kWordWrite = 0x8c04be50;
constexpr u32 kSmsb = 0x42534d53, kSmpb = 0x42504d53, kSosb = 0x42534f53, kSpsr = 0x52535053,
              kSfpb = 0x42504653, kSfob = 0x424f4653, kSfpw = 0x57504653, kSmdb = 0x42444d53,
              kSmlt = 0x544c4d53, kSdrv = 0x56524453;

class SoundDataBlocks : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kBlockTableOffset, kTable);
        set_field(kErrorCallback, 0);
        StubResult write;
        write.r0 = 0x99;  // not looked at
        write.action = [this](sh4::Ctx& c, Memory&) { written.emplace_back(c.r[4], c.r[5]); };
        stubs.stub(kWordWrite, write);
        for (u32 i = kDataBlockTable; i < kDataBlockTable + 672; i += 4) set_field(i, 0xeeeeeeee);
    }
    std::vector<std::pair<u32, u32>> written;
};

TEST_F(SoundDataBlocks, Registration) {
    struct Case {
        const char* name;
        u32 id;
        u32 index;
        u32 code;
        u32 table_offset;
    };
    const Case cases[] = {
        {"SMSB 0", kSmsb, 0, 0, 0},
        {"SMSB 15", kSmsb, 15, 0, 120},
        {"SMPB 2", kSmpb, 2, 0, 144},
        {"SOSB 1", kSosb, 1, 0, 264},
        {"SPSR 15", kSpsr, 15, 0, 504},
        {"SFPB 0", kSfpb, 0, 0, 512},
        {"SFOB 0", kSfob, 0, 0, 640},
        {"SFPW 0", kSfpw, 0, 0, 648},
        {"SMDB 1", kSmdb, 1, 0, 664},
        {"SMDB 2", kSmdb, 2, kErrBadBlockIndex, 0},
        {"SFPB 1", kSfpb, 1, kErrBadBlockIndex, 0},
        {"SFOB 1", kSfob, 1, kErrBadBlockIndex, 0},
        {"SFPW 1", kSfpw, 1, kErrBadBlockIndex, 0},
        {"SMSB 16", kSmsb, 16, kErrBadBlockIndex, 0},
        {"only the low byte counts", kSmsb, 0x103, 0, 24},
        {"negative byte", kSmsb, 0x80, kErrBadBlockIndex, 0},
        {"negative index before the id", 0x12345678, 0xff, kErrBadBlockIndex, 0},
        {"SMLT", kSmlt, 0, kErrBadBlockId, 0},
        {"SDRV", kSdrv, 0, kErrBadBlockId, 0},
        {"unknown id", 0x12345678, 0, kErrBadBlockId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        written.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.id;
        ctx.r[5] = c.index;
        ctx.r[6] = 0x40000;
        ctx.r[7] = 0x8000;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c032760));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kLastErrorCode), 0u);  // nothing reported
        if (c.code != 0) {
            EXPECT_TRUE(written.empty());
            EXPECT_TRUE(data_stores().empty());
            continue;
        }
        EXPECT_EQ(written, (std::vector<std::pair<u32, u32>>{{kTable + c.table_offset, 0x40000},
                                                              {kTable + c.table_offset + 4, 0x8000}}));
        EXPECT_EQ(field(kDataBlockTable + c.table_offset), 0x40000u);
        EXPECT_EQ(field(kDataBlockTable + c.table_offset + 4), 0x8000u);
        EXPECT_EQ(data_stores().size(), 2u);
        expect_kept(before, {0, 1, 4, 5});
        set_field(kDataBlockTable + c.table_offset, 0xeeeeeeee);
        set_field(kDataBlockTable + c.table_offset + 4, 0xeeeeeeee);
    }
}

TEST_F(SoundDataBlocks, RegistrationWithTheLibraryClosed) {
    mem.put32(kSystemPointer, 0);
    ctx.r[4] = kSmsb;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c032760));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    EXPECT_TRUE(written.empty());
}

TEST_F(SoundDataBlocks, SecondEntryRunsOnIntoTheRegistration) {
    stubs.allow(0x8c032760);
    ctx.r[4] = kSmdb;
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    ctx.r[7] = 0;
    set_field(kDataBlockTable + 656, 5);
    ASSERT_TRUE(run(fn_8c03275c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(field(kDataBlockTable + 656), 0u);  // registering zeros drops the area
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(SoundDataBlocks, BankCheck) {
    constexpr u32 kBlock = 0x8c300000, kResult = 0x8c301000;
    struct Case {
        const char* name;
        bool open;
        u32 block;
        u32 id;
        u8 kind;
        u32 code;
        u32 result;
    };
    const Case cases[] = {
        {"SMSB kind 2", true, kBlock, kSmsb, 2, 0, 1},
        {"SFOB kind 2", true, kBlock, kSfob, 2, 0, 1},
        {"SOSB kind 2", true, kBlock, kSosb, 2, 0, 1},
        {"SMPB kind 1", true, kBlock, kSmpb, 1, 0, 0},
        {"SPSR", true, kBlock, kSpsr, 2, 0, 0},
        {"SDRV", true, kBlock, kSdrv, 2, 0, 0},
        {"null block", true, 0, kSmsb, 2, kErrNullResult, 0},
        {"library missing", false, kBlock, kSmsb, 2, kErrNotOpen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        mem.put32(kBlock, c.id);
        mem.put8(kBlock + 4, c.kind);
        mem.put32(kResult, 0x5555);
        mem.put32(kLastErrorFunction, 0);
        mem.clear_logs();
        ctx.r[4] = c.block;
        ctx.r[5] = kResult;
        ASSERT_TRUE(run(fn_8c0326a0));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kResult), c.result);
        ASSERT_FALSE(data_stores().empty());
        EXPECT_EQ(data_stores()[0], (StoreRecord{kResult, 4, 0, 0x8c0326a0}));  // cleared first
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.code ? 0x8c0326a0u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// File-layer device accessors: the descriptor, and the device word read from the named file's
// open-file record with the record closed after, or 0 without a host fault when the open fails.
#include "gen/tavun_part_02/file_device.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOpen = 0x8c020168, kClose = 0x8c020450;
constexpr u32 kDeviceWord = 0x8c121d84, kFileName = 0x8c10af10;
constexpr u32 kRecord = 0x8c300000;

class FileDevice : public MapleTest {};

TEST_F(FileDevice, DescriptorGetter) {
    ASSERT_TRUE(run(fn_8c03c924));
    EXPECT_EQ(ctx.r[0], 0x8c121d88u);
}

TEST_F(FileDevice, TheWordComesFromTheOpenRecordWhichIsThenClosed) {
    struct Case {
        const char* name;
        u32 record, word;
        u32 closes;
    };
    for (const Case& c : {Case{"opened", kRecord, 0x8c123450, 1},
                          Case{"fresh record", kRecord, 0, 1}, Case{"open failed", 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(kRecord, c.word);
        mem.put32(kDeviceWord, 0xdeadbeef);
        stubs.stub(kOpen, returns(c.record));
        stubs.stub(kClose);
        stubs.install();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c03c92a));
        EXPECT_EQ(ctx.r[0], c.word);
        EXPECT_EQ(mem.get32(kDeviceWord), c.word);
        const auto opens = stubs.calls_to(kOpen);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].r[0], kFileName);
        EXPECT_EQ(opens[0].r[1], 0u);
        const auto closes = stubs.calls_to(kClose);
        ASSERT_EQ(closes.size(), c.closes);
        if (c.closes) EXPECT_EQ(closes[0].r[0], kRecord);
        EXPECT_TRUE(mem.unmapped.empty());
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Handle allocation and seek: the lowest free record, the count that bounds it, the targets of
// the three modes against the size, and what a refused seek leaves.
#include "gen/tavun_part_03/cart_handles.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;

constexpr u32 kTable = 0x8c168a80;

class Handles : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        mem.put32(kHandleTable, kTable);
        mem.put32(kHandleCount, 8);
    }
    static u32 record(u32 handle) { return kTable + 64 * (handle - 1); }
    u32 allocate() {
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c03f3a6));
        expect_kept(before, {0, 1, 2});
        return ctx.r[0];
    }
};

TEST_F(Handles, AllocationTakesTheLowestFreeRecord) {
    EXPECT_EQ(allocate(), 0u);
    EXPECT_EQ(allocate(), 1u);
    EXPECT_EQ(mem.get32(record(1)), 1u);
    mem.put32(record(1), 0);
    EXPECT_EQ(allocate(), 0u);
    for (u32 i = 2; i < 8; ++i) EXPECT_EQ(allocate(), i);
    EXPECT_EQ(allocate(), kNoHandle) << "the extra record is never handed out";
    EXPECT_EQ(mem.get32(record(9)), 0u);
    mem.put32(kHandleCount, 0);
    mem.put32(record(1), 0);
    EXPECT_EQ(allocate(), kNoHandle);
}

TEST_F(Handles, AllocationLeavesTheOtherFields) {
    mem.put32(record(1) + kStatus, 0x55);
    mem.put32(record(1) + kPosition, 0x66);
    EXPECT_EQ(allocate(), 0u);
    EXPECT_EQ(mem.get32(record(1) + kStatus), 0x55u);
    EXPECT_EQ(mem.get32(record(1) + kPosition), 0x66u);
}

TEST_F(Handles, Seek) {
    struct Case {
        const char* what;
        u32 in_use, is_open;
        u32 offset, mode;
        u32 result, position;
    };
    // size 1000, position 300
    const Case cases[] = {
        {"mode 0", 1, 1, 500, 0, 0, 500},
        {"mode 0 to the size", 1, 1, 1000, 0, 0, 1000},
        {"mode 0 past the size", 1, 1, 1001, 0, kOutsideFile, 300},
        {"mode 0 negative", 1, 1, u32(-1), 0, kOutsideFile, 300},
        {"mode 1 forward", 1, 1, 200, 1, 0, 500},
        {"mode 1 backward", 1, 1, u32(-300), 1, 0, 0},
        {"mode 1 before the start", 1, 1, u32(-301), 1, kOutsideFile, 300},
        {"mode 2 at the end", 1, 1, 0, 2, 0, 1000},
        {"mode 2 back", 1, 1, 24, 2, 0, 976},
        {"mode 2 more than the size", 1, 1, 1001, 2, kOutsideFile, 300},
        {"unknown mode", 1, 1, 0, 3, kOutsideFile, 300},
        {"not in use", 0, 1, 0, 0, kNotOpen, 300},
        {"not open", 1, 0, 0, 0, kNotOpen, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(record(4)).word(kInUse, c.in_use).word(kIsOpen, c.is_open).word(kStatus, 0x77)
            .word(kSize, 1000).word(kPosition, 300);
        fill_registers();
        ctx.r[4] = 4;
        ctx.r[5] = c.offset;
        ctx.r[6] = c.mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(cart_io_handle_seek));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3});
        EXPECT_EQ(mem.get32(record(4) + kPosition), c.position);
        EXPECT_EQ(mem.get32(record(4) + kStatus), c.result == kOutsideFile ? kOutsideFile : 0x77u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Synchronous command calls: arguments handed on unchanged (stacked words in order), the entry
// point's result returned, the deferred service step run once whatever the result; and the real
// chain down to the table for a port stop and a busy unit.
#include "gen/tavun_part_02/periph_commands.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kServiceStep = 0x8c03b1f8;
constexpr u32 kTable = 0xac380220;
constexpr u32 kLockByte = 0x8c300000;

struct Call {
    sh4::GuestFn fn;
    u32 entry;
    u32 args, stacked;
};
const Call kCalls[] = {
    {fn_8c03b5b8, 0x8c051df0, 1, 0}, {fn_8c03b5f4, 0x8c051f7c, 1, 0},
    {fn_8c03b630, 0x8c051efc, 1, 0}, {fn_8c03b66c, 0x8c051e70, 1, 0},
    {fn_8c03b6a8, 0x8c051d60, 2, 0}, {fn_8c03b6e8, 0x8c052008, 3, 0},
    {fn_8c03b72c, 0x8c0520a8, 4, 1}, {fn_8c03b77c, 0x8c05215c, 4, 3},
    {fn_8c03b7d4, 0x8c052220, 4, 1}, {fn_8c03b824, 0x8c052354, 2, 0},
    {fn_8c03b864, 0x8c0523f0, 2, 0}, {fn_8c03b8a4, 0x8c052484, 4, 0},
    {fn_8c03b8ec, 0x8c0522d4, 1, 0}, {fn_8c03b928, 0x8c052524, 1, 0},
};

class PeriphCommands : public MapleTest {};

TEST_F(PeriphCommands, ArgumentsPassOnAndTheDeferredServiceStepRuns) {
    for (const Call& c : kCalls) {
        for (u32 deferred : {0u, 1u}) {
            for (u32 result : {5u, 0xffffffffu, 0xfffffffeu}) {
                SCOPED_TRACE(testing::Message()
                             << std::hex << c.entry << " " << deferred << " " << result);
                stubs.calls.clear();
                stubs.stub(c.entry, returns(result));
                stubs.stub(kServiceStep, returns(0x1234));
                stubs.install();
                put_state_word(kServiceDeferred, deferred);
                mem.put_words(kStackTop, {0x91, 0x92, 0x93});
                ASSERT_TRUE(call(c.fn, 0x41, 0x42, 0x43, 0x44));
                EXPECT_EQ(ctx.r[0], result);
                const auto entries = stubs.calls_to(c.entry);
                ASSERT_EQ(entries.size(), 1u);
                for (u32 k = 0; k < c.args; ++k) EXPECT_EQ(entries[0].r[k], 0x41 + k);
                for (u32 k = 0; k < c.stacked; ++k) EXPECT_EQ(entries[0].stack[k], 0x91 + k);
                EXPECT_EQ(stubs.calls_to(kServiceStep).size(), deferred);
                EXPECT_EQ(ctx.r[15], kStackTop);
            }
        }
    }
}

TEST_F(PeriphCommands, ThroughTheRealDriver) {
    stubs.stub(kServiceStep);
    stubs.install();
    mem.put32(kMapleLockWord, kLockByte);
    mem.put8(kUnitAddressTable + 0, 0x20);
    put_state_word(kTableCursor, kTable);
    put_state_word(kNextTicket, 1);
    // A port stop: the word (2 << 16) | 0x300 becomes the last entry.
    ASSERT_TRUE(call(fn_8c03b928, 2));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(state_word(kTableCursor)), 0x00020300u);
    EXPECT_EQ(state_word(kLastEntryWords), 1u);
    // Two calls for one unit in one cycle: a ticket, then -1; the lock is free after each.
    ASSERT_TRUE(call(fn_8c03b5b8, 0));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c03b5b8, 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get8(kLockByte), 0);
}

}  // namespace
}  // namespace orvex::gen::test

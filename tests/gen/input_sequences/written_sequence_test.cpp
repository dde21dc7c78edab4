// A sequence the computer's command entry writes into a channel's logs is recognised by the
// extended command check and its matcher, as a player's input would be.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_07/extended_check.h"
#include "tests/gen/input_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlock = 0x8c330000;

class WrittenSequence : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        for (u32 fn : {0x8c0bc664u, 0x8c07cc08u, 0x8c07cc50u, 0x8c0811f8u}) stubs.allow(fn);
        stubs.stub(0x8c08111c, returns(1));  // the buttons' basic entry
        mem.put32(char_data::kCommandDataBlock, kBlock);
        mem.put16(kBlock, 2);
        mem.put16(kBlock + 2, 0x10);
        mem.put16(kBlock + 4, 0x40);
        // Command 35: direction 4, after direction 2 held 2 frames within a window of 3.
        sequence(kBlock + 0x10, {direction(4, 0), direction(2, 3, 2)});
        // Command 36: direction 8 after direction 1: not what was written.
        sequence(kBlock + 0x40, {direction(8, 0), direction(1, 3)});
        log({});
    }
    u32 check(u32 index) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = index;
        EXPECT_TRUE(run(fn_8c07e470));
        return ctx.r[0];
    }
};

TEST_F(WrittenSequence, EnteredCommandMatches) {
    EXPECT_EQ(check(0), 0u);  // nothing entered yet
    for (u32 w = 0; w < 16; ++w) mem.put32(input::kCommandMarks + 4 * w, 0);
    fill_registers();
    ctx.r[4] = kChannel;
    ctx.r[5] = 35;
    ctx.r[6] = 0x0100;
    ctx.r[7] = 1;
    ASSERT_TRUE(run(fn_8c08104c));
    EXPECT_EQ(check(0), 1u);
    EXPECT_EQ(check(1), 0u);
}

}  // namespace
}  // namespace orvex::gen::test

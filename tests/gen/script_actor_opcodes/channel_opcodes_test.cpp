// The motion-channel family: the gate before any operand is read, the channel picked by the
// selector, the operation and values passed, and the actor pushed as the stack argument.
#include "gen/tavun_part_09/channel_opcodes.h"

#include "tests/gen/script_actor_opcodes/top_frame.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kChannelOperation = 0x8c084038;
constexpr u8 kFresh = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;

class ChannelOpcodes : public TopFrameTest {
protected:
    void SetUp() override {
        TopFrameTest::SetUp();
        stubs.stub(kChannelOperation, returns(0xffffffff));
    }
};

TEST_F(ChannelOpcodes, RunOneOperationAtAFreshPosition) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        std::vector<u16> operands;
        u8 flags;
        u32 result;
        u32 frame;
        bool operates;
        u32 channel, operation, first, second;
    };
    const Case cases[] = {
        {"A08B selector 0: channel 1", fn_8c09d312, 0xa08b, {0}, kFresh, 1, 16, true, 1, 1, 0, 0},
        {"A08B selector 1: channel 2", fn_8c09d312, 0xa08b, {1}, kFresh, 1, 16, true, 2, 1, 0, 0},
        {"A08B selector -1: channel 2", fn_8c09d312, 0xa08b, {0xffff}, kFresh, 1, 16, true, 2, 1,
         0, 0},
        {"A08C one value, sign-extended", fn_8c09d380, 0xa08c, {0, 0xfffb}, kFresh, 2, 16, true,
         1, 3, 0xfffffffb, 0},
        {"A08D two values", fn_8c09d400, 0xa08d, {2, 0x0123, 0x8000}, kFresh, 3, 20, true, 2, 4,
         0x123, 0xffff8000},
        {"A08E two values", fn_8c09d494, 0xa08e, {0, 7, 9}, kFresh, 3, 20, true, 1, 6, 7, 9},
        {"A08D at a later run", fn_8c09d400, 0xa08d, {2, 0x0123, 0x8000}, kLater, 3, 20, false, 0,
         0, 0, 0},
        {"A08B at a later run", fn_8c09d312, 0xa08b, {1}, kLater, 1, 16, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_TRUE(effects().empty());
        const u32 base = frame_at(c.frame, true);
        if (!c.operates) {
            EXPECT_TRUE(stubs.calls.empty());
            // Nothing but the pushed pr and the three arguments was written.
            EXPECT_EQ(mem.stores.size(), 4u);
            expect_top_frame(c.frame, true, 0);
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& op = stubs.calls[0];
        EXPECT_EQ(op.r[0], c.channel);
        EXPECT_EQ(op.r[1], c.operation);
        EXPECT_EQ(op.r[2], c.first);
        EXPECT_EQ(op.r[3], c.second);
        EXPECT_EQ(op.stack[0], kActor);  // the stack argument, at r15 - 4 below the frame
        EXPECT_EQ(mem.get32(base - 4), kActor);
        const u32 selector_slot = c.frame == 16 ? 2 : 6;
        EXPECT_EQ(mem.get16(base + selector_slot), c.operands[0]);
        if (c.operands.size() >= 2) {
            EXPECT_EQ(mem.get16(base + 0), c.operands[1]);
        }
        if (c.operands.size() >= 3) {
            EXPECT_EQ(mem.get16(base + 2), c.operands[2]);
        }
        expect_top_frame(c.frame, true, u32(c.operands.size()));
    }
}

}  // namespace
}  // namespace orvex::gen::test

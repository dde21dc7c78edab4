// The orientation opcodes: each change is its own read-modify-write of the facing byte, in
// operand order; 0xA098 copies only the fighter's bits 0 and 1.
#include "gen/tavun_part_09/facing_opcodes.h"

#include "tests/gen/script_actor_opcodes/top_frame.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kFighterLookup = 0x8c0a3806;
constexpr u32 kFighter = 0x8c303000;

class FacingOpcodes : public TopFrameTest {};

TEST_F(FacingOpcodes, SetAndClearBits) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        std::vector<u16> operands;
        u8 before;
        std::vector<u8> writes;  // facing byte stores, in order
        u32 result;
        u32 advanced;
        u32 pc;  // of the stores: the handler's own address
    };
    const Case cases[] = {
        {"A091 (2, 1)", fn_8c09d7fc, 0xa091, {2, 1}, 0x04, {0x0c, 0x08}, 2, 2, 0x8c09d7fc},
        {"A091 (1, 2)", fn_8c09d7fc, 0xa091, {1, 2}, 0xf3, {0xf3, 0xf7}, 2, 2, 0x8c09d7fc},
        {"A091 (0, 3) changes nothing", fn_8c09d7fc, 0xa091, {0, 3}, 0x5a, {}, 2, 2, 0x8c09d7fc},
        {"A091 clearing a clear bit still stores", fn_8c09d7fc, 0xa091, {1, 0xffff}, 0x00, {0x00},
         2, 2, 0x8c09d7fc},
        {"A09B operand 0 sets bit 5", fn_8c09de68, 0xa09b, {0}, 0x00, {0x20}, 1, 0, 0x8c09de68},
        {"A09B keeps a set bit", fn_8c09de68, 0xa09b, {1}, 0x23, {0x23}, 1, 0, 0x8c09de68},
        {"A09C sets bit 4", fn_8c09deaa, 0xa09c, {0x8000}, 0x01, {0x11}, 1, 0, 0x8c09deaa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kFacing, c.before);
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // not gated
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.result);
        std::vector<StoreRecord> expected;
        for (u8 w : c.writes) expected.push_back(store(kActor + kFacing, 1, w, c.pc));
        EXPECT_EQ(effects(), expected);
        EXPECT_EQ(mem.get16(frame_at(16, false) + 2), c.operands[0]);
        if (c.operands.size() == 2) {
            EXPECT_EQ(mem.get16(frame_at(16, false)), c.operands[1]);
        }
        expect_top_frame(16, false, c.advanced);
    }
}

TEST_F(FacingOpcodes, A098TakesTheFighterAxes) {
    struct Case {
        const char* what;
        u32 fighter;
        u8 before, fighter_facing, after;
    };
    const Case cases[] = {
        {"0x2e with a fighter of 0x01", kFighter, 0x2e, 0x01, 0x2d},
        {"only bits 0 and 1 come over", kFighter, 0x00, 0xfe, 0x02},
        {"no fighter: unchanged", 0, 0x2e, 0x01, 0x2e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kFacing, c.before);
        mem.put8(kFighter + kFacing, c.fighter_facing);
        mem.put32(kActor + kDescriptor, 0x24);
        stubs.stub(kFighterLookup, returns(c.fighter));
        ASSERT_TRUE(handle(fn_8c09db36, 0xa098, {}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kActor + kFacing), c.after);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x24u);
        EXPECT_EQ(mem.get32(frame_at(16, true)), c.fighter);
        if (c.fighter != 0) {
            EXPECT_EQ(effects().size(), 2u);  // bits cleared, then the fighter's ORed in
        } else {
            EXPECT_TRUE(effects().empty());
        }
        expect_top_frame(16, true, 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Value slot opcodes: which slot and bit each opcode writes, the scaled third word, the store
// order and the cycle totals the handlers fix.
#include "gen/tavun_part_08/script_slots.h"

#include <limits>

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

class SlotOpcodes : public HandlerTest {};

struct Member {
    sh4::GuestFn fn;
    u16 opcode;
    u32 slot;
    u32 address;
    u32 cycles;  // 0: the rule's
};
const Member kMembers[] = {
    {fn_8c098aae, 0xa01c, 1, 0x8c098aae, 0}, {fn_8c098b1c, 0xa01d, 5, 0x8c098b1c, 0},
    {fn_8c098b8a, 0xa01e, 3, 0x8c098b8a, 47}, {fn_8c098bf8, 0xa01f, 7, 0x8c098bf8, 0},
    {fn_8c098c68, 0xa020, 2, 0x8c098c68, 0}, {fn_8c098cd6, 0xa021, 6, 0x8c098cd6, 47},
    {fn_8c098d44, 0xa022, 0, 0x8c098d44, 47}, {fn_8c098db2, 0xa023, 4, 0x8c098db2, 0},
};

TEST_F(SlotOpcodes, EachMemberFillsItsSlotInOrder) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.opcode);
        mem.put16(kActor + kBoundBits46c, 0xa500);
        mem.put_float(kActor + kScaleY, 1.0f);
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // no gate
        ASSERT_TRUE(handle(m.fn, m.opcode, {0x8001, 0x0002, 0x0103}));
        EXPECT_EQ(ctx.r[0], 3u);
        const u32 slot = kActor + 0x43c + 6 * m.slot;
        const u32 pc = m.address;
        EXPECT_EQ(effects(), (std::vector{store(slot, 2, 0x8001, pc), store(slot + 2, 2, 2, pc),
                                          store(slot + 4, 2, 0x103, pc),
                                          store(kActor + 0x46c, 2, 0xa500 | (1u << m.slot), pc)}));
        if (m.cycles != 0) {
            EXPECT_EQ(cycles_, m.cycles);
        }
        expect_frame(false);
    }
}

TEST_F(SlotOpcodes, ScaledThirdWord) {
    struct Case {
        const char* what;
        float scale;
        u16 w2;
        u16 word;
    };
    const Case cases[] = {
        {"unit scale", 1.0f, 0xfedc, 0xfedc},
        {"truncation toward zero", 0.5f, 101, 50},
        {"80000 kept to 16 bits", 2.0f, 40000, 0x3880},
        {"negative scale", -1.0f, 5, 0xfffb},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 5, 0x0000},
        {"infinite product", std::numeric_limits<float>::infinity(), 5, 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kActor + kScaleY, c.scale);
        ASSERT_TRUE(handle(fn_8c098d44, 0xa022, {1, 2, c.w2}));
        EXPECT_EQ(mem.get16(kActor + 0x440), c.word);
    }
}

TEST_F(SlotOpcodes, TwoMembersSetTwoBitsAndTheLaterOperandsWin) {
    mem.put16(kActor + kBoundBits46c, 0);
    ASSERT_TRUE(handle(fn_8c098aae, 0xa01c, {1, 2, 3}));
    ASSERT_TRUE(handle(fn_8c098b1c, 0xa01d, {4, 5, 6}));
    ASSERT_TRUE(handle(fn_8c098aae, 0xa01c, {7, 8, 9}));
    EXPECT_EQ(mem.get16(kActor + kBoundBits46c), 0x22u);
    EXPECT_EQ(mem.get16(kActor + 0x442), 7u);
    EXPECT_EQ(mem.get16(kActor + 0x446), 9u);
    EXPECT_EQ(mem.get16(kActor + 0x45a), 4u);
}

}  // namespace
}  // namespace orvex::gen::test

// Object-script operations on script flow, variables and placement: the weighted random choice
// with a scripted rand, variables of the object and its parent, actor signals on comparisons and
// parent flags, placement modes, the pass point, the position test and the spawn set-up.
#include <gtest/gtest.h>

#include "gen/records/layer_script_state.h"
#include "gen/records/spawn_params.h"
#include "gen/tavun_part_07/object_variables.h"
#include "tests/gen/object_ops/ops_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;
using namespace object_script;

constexpr u32 kCompare = 0x8c097d7c;
constexpr u32 kActorSignal = 0x8c097d08;
constexpr u32 kChoiceScale = 0x8c08bd7c;
constexpr u32 kViewTop = 0x8c27cab4, kViewBottom = 0x8c27cab6, kViewLeft = 0x8c27cab8, kViewRight = 0x8c27caba;

class ObjectVariables : public ObjectOpTest {
protected:
    void SetUp() override {
        ObjectOpTest::SetUp();
        stubs.allow(kCompare);
        stubs.allow(kActorSignal);
        mem.put16(kViewTop, 100);
        mem.put16(kViewBottom, 340);
        mem.put16(kViewLeft, 0xff00);  // -256
        mem.put16(kViewRight, 384);
        mem.put16(stage::kWidth, 1500);
        mem.put16(stage::kHeight, 700);
    }
    u16 var(u32 record, u32 i) const { return mem.get16(record + so::kScriptVars + 2 * i); }
};

TEST_F(ObjectVariables, RandomScriptChoice) {
    struct Case {
        const char* name;
        float scale;
        u32 drawn;
        u16 weights45, weights67;
        u16 chosen;
    };
    // Candidates 11, 22, 33, 44; x = trunc(drawn x scale).
    const Case cases[] = {
        {"all weights 0, x 0", 1.0f / 256, 0, 0, 0, 11},
        {"all weights 0, x above: runs out", 1.0f / 256, 2560, 0, 0, 11},
        {"10 20 30 40, x 30", 1.0f / 256, 30 * 256, 0x0a14, 0x1e28, 22},
        {"10 20 30 40, x 10", 1.0f / 256, 10 * 256, 0x0a14, 0x1e28, 11},
        {"10 20 30 40, x 100", 1.0f / 256, 100 * 256, 0x0a14, 0x1e28, 44},
        {"10 20 30 40, x 101", 1.0f / 256, 101 * 256, 0x0a14, 0x1e28, 11},
        {"negative x is above every sum", -1.0f / 256, 256, 0xffff, 0xffff, 11},
        {"x taken as 16 bits", 2.0f, 32768 + 1, 0x00ff, 0, 22},  // 65538 is 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put_float(kChoiceScale, c.scale);
        stubs.stub(kRand, returns(c.drawn));
        mem.put16(kObject + so::kPendingScript, 0xffff);
        EXPECT_EQ(run_op(fn_8c08bcbc, {11, 22, 33, 44, c.weights45, c.weights67}), 6u);
        EXPECT_EQ(mem.get16(kObject + so::kPendingScript), c.chosen);
        ASSERT_EQ(stubs.calls_to(kRand).size(), 1u);
        EXPECT_TRUE(posts().empty());
    }
    // A chosen 0xFFFF leaves no request and arms nothing.
    mem.put_float(kChoiceScale, 0.0f);
    mem.put8(kObject + so::kScriptFlags, 0);
    run_op(fn_8c08bcbc, {0xffff, 22, 33, 44, 0x0a14, 0x1e28});
    EXPECT_EQ(mem.get16(kObject + so::kPendingScript), 0xffff);
    EXPECT_EQ(mem.get8(kObject + so::kScriptFlags), 0);
}

TEST_F(ObjectVariables, ReservedAndEnd) {
    for (auto [op, result] : {std::pair<sh4::GuestFn, u32>{fn_8c08bdc0, 0x02}, {fn_8c08bdd8, 0x20}}) {
        mem.clear_logs();
        EXPECT_EQ(run_op(op, {0x1234}), result);
        ASSERT_EQ(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[0].value, kOperands);
        EXPECT_EQ(mem.stores[1].value, kObject);
        EXPECT_EQ(mem.stores[2].value, kTask);
        EXPECT_EQ(mem.stores[2].address, kStackTop - 12);
    }
}

TEST_F(ObjectVariables, HeightAboveABase) {
    struct Case {
        u16 frame, height;
        float scale;
        u16 y;
    };
    for (const Case& c : {Case{1, 10, 1.0f, 682}, Case{0, 10, 1.0f, 350}, Case{1, 0xffff, 0.25f, 672 + 16383},
                          Case{0, 3, -1.5f, 336}}) {
        SCOPED_TRACE(c.height);
        mem.put_float(kObject + so::kScaleY, c.scale);
        mem.put16(kObject + so::kPosX, 77);
        EXPECT_EQ(run_op(fn_8c08bdee, {c.frame, c.height}), 2u);
        EXPECT_EQ(mem.get16(kObject + so::kPosY), c.y);
        EXPECT_EQ(mem.get16(kObject + so::kPosX), 77);
    }
}

TEST_F(ObjectVariables, Variables) {
    struct Case {
        const char* name;
        sh4::GuestFn op;
        u32 record;
        u16 index, before, operand, after;
    };
    const Case cases[] = {
        {"set", fn_8c08be5a, kObject, 2, 5, 0x1234, 0x1234},
        {"add wraps", fn_8c08be9a, kObject, 0, 0xffff, 1, 0},
        {"subtract", fn_8c08bede, kObject, 3, 5, 7, 0xfffe},
        {"index 5 is the run word's low half", fn_8c08be5a, kObject, 5, 0, 9, 9},
        {"parent set", fn_8c08c064, kParent, 1, 0, 0x55, 0x55},
        {"parent add", fn_8c08c0b8, kParent, 2, 10, 0xfffe, 8},
        {"parent subtract", fn_8c08c110, kParent, 0, 10, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(c.record + so::kScriptVars + 2 * c.index, c.before);
        const u32 other = c.record == kObject ? kParent : kObject;
        mem.put16(other + so::kScriptVars + 2 * c.index, 0x4444);
        EXPECT_EQ(run_op(c.op, {c.index, c.operand}), 2u);
        EXPECT_EQ(var(c.record, c.index), c.after);
        EXPECT_EQ(var(other, c.index), 0x4444);
    }
}

TEST_F(ObjectVariables, ActorSignalOnComparison) {
    struct Case {
        const char* name;
        sh4::GuestFn op;
        u32 record;
        u16 value, reference, code;
        bool sets;
    };
    const Case cases[] = {
        {"equal", fn_8c08bf22, kObject, 5, 5, 0, true},
        {"0xffff greater than 1 (unsigned)", fn_8c08bf22, kObject, 0xffff, 1, 2, true},
        {"code 6 always", fn_8c08bf22, kObject, 1, 9, 6, true},
        {"code 7 never", fn_8c08bf22, kObject, 1, 1, 7, false},
        {"less fails", fn_8c08bf22, kObject, 9, 1, 3, false},
        {"parent's variable", fn_8c08c168, kParent, 3, 4, 3, true},
        {"parent's variable fails", fn_8c08c168, kParent, 4, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kObject + so::kSignalF2, 0);
        mem.put16(kObject + so::kScriptVars + 2, 0x7777);
        mem.put16(kParent + so::kScriptVars + 2, 0x7777);
        mem.put16(c.record + so::kScriptVars + 2, c.value);
        EXPECT_EQ(run_op(c.op, {0x0123, 1, c.reference, c.code}), 4u);
        EXPECT_EQ(mem.get16(kObject + so::kSignalF2), c.sets ? 0x0123 : 0);
        EXPECT_EQ(mem.get16(kParent + so::kSignalF2), 0);
    }
}

TEST_F(ObjectVariables, ActorSignalOnParentLayerFlags) {
    struct Case {
        sh4::GuestFn op;
        u16 flags;
        bool sets;
    };
    for (const Case& c : {Case{fn_8c08bfbc, 0x0010, true}, Case{fn_8c08bfbc, 0x0020, false},
                          Case{fn_8c08c010, 0x0020, true}, Case{fn_8c08c010, 0xffdf, false}}) {
        SCOPED_TRACE(c.flags);
        mem.put16(kObject + so::kSignalF2, 0);
        mem.put16(kParent + so::kLayer + layer_script_state::kLayerFlags, c.flags);
        mem.put16(kObject + so::kLayer + layer_script_state::kLayerFlags, 0xffff);  // not the object's own
        EXPECT_EQ(run_op(c.op, {0x0042}), 1u);
        EXPECT_EQ(mem.get16(kObject + so::kSignalF2), c.sets ? 0x42 : 0);
    }
}

TEST_F(ObjectVariables, Placement) {
    struct Case {
        const char* name;
        u8 flags, direction;
        u16 frame, mode, dx, dy;
        s16 x, y;  // from (50, 60)
    };
    const Case cases[] = {
        {"set, stage", 2, 0, 1, 0, 5, 6, 5, 6},
        {"set, view", 2, 0, 0, 0, 5, 6, -251, 106},
        {"move", 2, 0, 0, 1, 5, 0xfffa, 55, 54},
        {"edges, stage, direction 0", 2, 0, 1, 2, 5, 6, 1495, 694},
        {"edges, stage, direction 3", 2, 3, 1, 2, 5, 6, 5, 6},
        {"edges, view, direction 0", 2, 0, 0, 2, 5, 6, 379, 334},
        {"edges, view, direction 3", 2, 3, 0, 2, 5, 6, -251, 106},
        {"along direction 2", 2, 2, 0, 3, 5, 6, 55, 54},
        {"along direction 1", 2, 1, 1, 3, 5, 6, 45, 66},
        {"mode 4: nothing", 2, 0, 1, 4, 5, 6, 50, 60},
        {"not a first pass: nothing", 0x05, 0, 1, 0, 5, 6, 50, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kObject).half(so::kPosX, 50).half(so::kPosY, 60).byte(so::kDirection, c.direction)
            .byte(so::kScriptFlags, c.flags);
        EXPECT_EQ(run_op(fn_8c08c210, {c.frame, c.mode, c.dx, c.dy}), 4u);
        EXPECT_EQ(s16(mem.get16(kObject + so::kPosX)), c.x);
        EXPECT_EQ(s16(mem.get16(kObject + so::kPosY)), c.y);
    }
}

TEST_F(ObjectVariables, FlipPassPointAndWords) {
    mem.put8(kObject + so::kDirection, 0x43);
    EXPECT_EQ(run_op(fn_8c08c3e0), 0u);
    EXPECT_EQ(mem.get8(kObject + so::kDirection), 0x41);
    run_op(fn_8c08c3e0);
    EXPECT_EQ(mem.get8(kObject + so::kDirection), 0x43);

    struct Pass {
        u8 before, after;
        u32 resume;
    };
    for (const Pass& p : {Pass{0x02, 0x00, 0x8c4a0000}, Pass{0x04, 0x02, kOperands}, Pass{0x00, 0x04 | 0x02, kOperands}}) {
        SCOPED_TRACE(int(p.before));
        mem.put8(kObject + so::kScriptFlags, p.before);
        mem.put32(kObject + so::kScriptResume, 0x8c4a0000);
        if (p.before == 0) EXPECT_EQ(run_op(fn_8c08c590), 0u);  // armed first
        EXPECT_EQ(run_op(fn_8c08c402), 0x80u);
        EXPECT_EQ(mem.get8(kObject + so::kScriptFlags), p.before == 0 ? 0x02 : p.after);
        EXPECT_EQ(mem.get32(kObject + so::kScriptResume), p.resume);
    }

    for (u32 k = 0; k < 5; ++k) mem.put16(kObject + kSwitchWords26a + 2 * k, 0x1111);
    EXPECT_EQ(run_op(fn_8c08c45e), 0u);
    EXPECT_EQ(mem.get16(kObject + kSwitchWords26a), 0x1111);
    for (u32 k = 1; k < 5; ++k) EXPECT_EQ(mem.get16(kObject + kSwitchWords26a + 2 * k), 0);
}

TEST_F(ObjectVariables, PositionTest) {
    struct Case {
        const char* name;
        s16 x, y;
        std::vector<u16> operands;  // signal, frame, x code, x reference, y code, y reference
        bool posts;
    };
    const Case cases[] = {
        {"view frame: edge minus position", -246, 110, {7, 0, 3, 0, 3, 0}, true},
        {"view frame: one axis fails", -246, 90, {7, 0, 3, 0, 3, 0}, false},
        {"stage frame, signed", -1, 5, {7, 1, 3, 1, 2, 4}, true},
        {"0xffff posted", 10, 10, {0xffff, 1, 6, 0, 6, 0}, true},
        {"code 7 never", 10, 10, {7, 1, 7, 0, 6, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.record(kObject).half(so::kPosX, u16(c.x)).half(so::kPosY, u16(c.y));
        EXPECT_EQ(run_op(fn_8c08c49c, c.operands), 6u);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{u32(s32(s16(c.operands[0])))} : std::vector<u32>{});
    }
}

TEST_F(ObjectVariables, SpawnSetUp) {
    mem.put_float(kObject + so::kScaleX, 1.5f);
    mem.put_float(kObject + so::kScaleY, 2.0f);
    EXPECT_EQ(run_op(fn_8c08c5b4, {0xfffd, 7, 40, 0xffff, 0x12ab}), 5u);
    EXPECT_EQ(s16(mem.get16(spawn_params::kOffsetX)), -4);
    EXPECT_EQ(mem.get16(spawn_params::kOffsetY), 14);
    EXPECT_EQ(mem.get16(spawn_params::kSpreadX), 40);
    EXPECT_EQ(mem.get16(spawn_params::kSpreadY), 0xffff);
    EXPECT_EQ(mem.get8(spawn_params::kParamByte), 0xab);
}

}  // namespace
}  // namespace orvex::gen::test

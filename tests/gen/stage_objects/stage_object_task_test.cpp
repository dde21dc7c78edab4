// The stage object task: the resets, the script look-up and signal, one frame of the
// interpreter over stubbed operations (op results, switches, freezes, deletion, a bad op word),
// the child creation and the operations of creation and signals.
#include <gtest/gtest.h>

#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/stage_object_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;
using namespace object_script;

constexpr u32 kObject = 0x8c500000;
constexpr u32 kTask = 0x8c510000;
constexpr u32 kBlock = 0x8c420000;
constexpr u32 kScriptEntry = 0x8c087b98;
constexpr u32 kStopLoop = 0x8c0950ee;
constexpr u32 kTaskDelete = 0x8c079a54;
constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kOpStub = 0x8c7e0000;  // op n's stub at kOpStub + 4 n

class StageObjectTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kObject);
        mem.put32(stage::kScriptTable, kBlock);
        // Block: n = 3, offsets 0, 8, 16, 24 from S.
        mem.put16(kBlock, 3);
        for (u32 i = 0; i < 4; ++i) mem.put16(kBlock + 2 + 2 * i, u16(8 * i));
        for (u32 a : {0x8c08b00au, 0x8c08b0e6u, 0x8c08b14au}) stubs.allow(a);
        stubs.stub(kScriptEntry, returns(1));
        stubs.stub(kStopLoop);
        stubs.stub(kTaskDelete);
    }
    static constexpr u32 kS = kBlock + 2 + 2 * 3;  // n = 3: offset entries 0 to 3 are read
    // Op n (an `result` answering stub) at its table entry.
    void op(u32 n, u32 result) {
        mem.put32(kOps + 4 * n, kOpStub + 4 * n);
        stubs.stub(kOpStub + 4 * n, returns(result));
    }
    void put_script(u32 at, const std::vector<u16>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) mem.put16(at + 2 * u32(i), words[i]);
    }
    // An object already running the script at `at`.
    void running(u32 at) {
        mem.put16(kObject + so::kPendingScript, kNoScript);
        mem.put8(kObject + so::kScriptFlags, 0);
        mem.put32(kObject + so::kScriptResume, at);
        mem.put32(kObject + so::kScriptStart, at);
    }
    bool frame() {
        ctx.r[4] = kTask;
        return run(fn_8c08b190);
    }
    std::vector<u32> op_calls() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kOpStub && c.target < kOpStub + 0x4000) out.push_back((c.target - kOpStub) / 4);
        return out;
    }
};

TEST_F(StageObjectTask, Resets) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<std::pair<u32, u32>> stores;  // offset, size in store order
    };
    const std::vector<std::pair<u32, u32>> switch_words = {
        {0x250, 2}, {0x252, 2}, {0x254, 2}, {0x256, 2}, {0x26a, 2}, {0x26c, 2}, {0x26e, 2}, {0x270, 2}, {0x272, 2}};
    auto with = [&](std::vector<std::pair<u32, u32>> head, std::vector<std::pair<u32, u32>> tail) {
        head.insert(head.end(), switch_words.begin(), switch_words.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {"motion", fn_8c08ac88,
         {{0x00, 2}, {0x02, 2}, {0x08, 4}, {0x0c, 4}, {0x10, 4}, {0x14, 4}, {0x18, 4}, {0x1c, 4}, {0x24, 4},
          {0x28, 4}, {0x30, 4}, {0x34, 4}, {0x38, 4}, {0x3c, 4}, {0x44, 4}, {0x48, 4}, {0x20, 1}, {0x21, 1},
          {0x40, 2}, {0x42, 2}}},
        {"creation", fn_8c08af10,
         with({{0x88, 2}, {0x274, 1}, {0x234, 4}, {0x238, 4}, {0x242, 2}, {0x244, 2}, {0x246, 2}, {0x248, 2}, {0x24c, 4}},
              {{0x23c, 2}, {0x23e, 2}, {0x22c, 4}, {0x230, 4}, {0x2bc, 1}})},
        {"switch", fn_8c08b00a, with({{0x274, 1}, {0x88, 2}, {0x234, 4}, {0x238, 4}, {0x24c, 4}}, {{0x2bc, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a = kObject; a < kObject + so::kSize; ++a) mem.put8(a, 0x5a);
        mem.clear_logs();
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(c.fn));
        std::vector<std::pair<u32, u32>> stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kObject && s.address < kObject + so::kSize) stores.emplace_back(s.address - kObject, s.size);
        EXPECT_EQ(stores, c.stores);
        for (const StoreRecord& s : mem.stores) {
            const u32 off = s.address - kObject;
            const u64 expected = off == 0x88 ? 0xffff : off == 0x274 ? 3 : 0;
            EXPECT_EQ(s.value, expected) << std::hex << off;
        }
        EXPECT_EQ(mem.get32(kObject + so::kDepth), 0x5a5a5a5au);
    }
}

TEST_F(StageObjectTask, ScriptLookUp) {
    struct Case {
        u32 index;
        u32 script;
    };
    for (const Case& c : {Case{0, kS}, Case{2, kS + 16}, Case{3, kS + 24}, Case{4, kS + 2}, Case{0xffff, kS + 2},
                          Case{0x10002, kS + 16}}) {
        SCOPED_TRACE(c.index);
        ctx.r[4] = c.index;
        ASSERT_TRUE(run(fn_8c08b0e6));
        EXPECT_EQ(ctx.r[0], c.script);
    }
}

TEST_F(StageObjectTask, Signals) {
    mem.put8(kObject + so::kScriptFlags, 0x01);
    mem.put16(kObject + so::kPendingScript, kNoScript);
    for (u32 signal : {0x10007u, 0x0009u}) {  // the later signal overwrites the earlier
        ctx.r[4] = kObject;
        ctx.r[5] = signal;
        ASSERT_TRUE(run(fn_8c08b14a));
        EXPECT_EQ(ctx.r[0], 1u);
    }
    EXPECT_EQ(mem.get16(kObject + so::kPendingScript), 9);
    ctx.r[4] = kObject;
    ctx.r[5] = 0x2ffff;
    ASSERT_TRUE(run(fn_8c08b14a));
    EXPECT_EQ(mem.get8(kObject + so::kScriptFlags), 0x05);
    EXPECT_EQ(mem.get16(kObject + so::kPendingScript), 9);
}

TEST_F(StageObjectTask, RunEndsByResult) {
    struct Case {
        const char* name;
        std::vector<u16> script;
        std::vector<u32> ops_run;
        bool ended;    // script_flags bit 5
        bool deleted;
        bool stopped;  // the stop loop entered
    };
    op(1, 0x00);
    op(2, 0x12);   // two operand words, end of the run
    op(3, 0x21);   // one operand word, delete
    op(4, 0x31);   // as 0x01
    op(0xfff, 0x00);
    const Case cases[] = {
        {"end word alone", {0xffff}, {}, true, false, false},
        {"ops run on until one ends the run", {0xa001, 0xa004, 7, 0xafff, 0xa002, 1, 2, 0xa001}, {1, 4, 0xfff, 2}, true, false, false},
        {"delete ends at once", {0xa003, 5, 0xa001, 0xffff}, {3}, false, true, false},
        {"a bad op word stops", {0xa001, 0x9001, 0xa001}, {1}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        put_script(0x8c480000, c.script);
        running(0x8c480000);
        mem.put16(kObject + so::kFrameCount, 0xffff);
        ASSERT_TRUE(frame());
        EXPECT_EQ(op_calls(), c.ops_run);
        EXPECT_EQ((mem.get8(kObject + so::kScriptFlags) & kRunEnded) != 0, c.ended);
        EXPECT_EQ(stubs.calls_to(kTaskDelete).size(), c.deleted ? 1u : 0u);
        if (c.deleted) EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], kTask);
        EXPECT_EQ(stubs.calls_to(kStopLoop).size(), c.stopped ? 1u : 0u);
        EXPECT_EQ(mem.get16(kObject + so::kFrameCount), 0);  // wraps
        EXPECT_EQ(mem.get32(kObject + so::kScriptResume), 0x8c480000u);  // the run pointer is not kept
    }
}

TEST_F(StageObjectTask, OperationArguments) {
    op(5, 0x03);
    op(6, 0x10);
    put_script(0x8c480000, {0xa005, 1, 2, 3, 0xa006});
    running(0x8c480000);
    ASSERT_TRUE(frame());
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c480002u);
    EXPECT_EQ(stubs.calls[0].r[1], kObject);
    EXPECT_EQ(stubs.calls[0].r[2], kTask);
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c48000au);
}

TEST_F(StageObjectTask, PendingSwitchAndFreezes) {
    struct Case {
        const char* name;
        u16 stage_flags;
        bool ops_run;
        u16 held_bits;  // layer_flags & 0x600 after the frame
    };
    op(1, 0x10);
    const Case cases[] = {
        {"running", 0x0000, true, 0},
        {"stage hidden: switch taken, no op", stage::kFlagStageHidden, false, 0},
        {"round hold: layer held, script runs", stage::kFlagRound, true, 0x600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        // Script index 2 (from the stage's list) is at S + 16.
        stubs.stub(kScriptEntry, returns(2));
        put_script(kS + 16, {0xa001});
        running(0x8c480000);
        mem.put16(kObject + so::kPendingScript, 6);
        mem.put16(kObject + so::kScriptNumber, 1);
        mem.put16(kObject + so::kFrameCount, 10);
        mem.put16(kObject + so::kScriptVars, 0x1234);
        mem.put16(kObject + so::kLayer + layer_script_state::kLayerFlags, 0x0201);
        mem.put16(stage::kFlags, c.stage_flags);
        ASSERT_TRUE(frame());
        EXPECT_EQ(mem.get16(kObject + so::kScriptNumber), 6);
        EXPECT_EQ(mem.get16(kObject + so::kPendingScript), 0xffff);
        EXPECT_EQ(mem.get32(kObject + so::kObjectFlags) & kSwitched, kSwitched);
        EXPECT_EQ(stubs.calls_to(kScriptEntry).at(0).r[0], 6u);
        EXPECT_EQ(mem.get32(kObject + so::kScriptResume), kS + 16);
        EXPECT_EQ(mem.get32(kObject + so::kScriptStart), kS + 16);
        EXPECT_EQ(mem.get16(kObject + so::kScriptVars), 0x1234);  // kept by the switch
        EXPECT_EQ(op_calls().size(), c.ops_run ? 1u : 0u);
        EXPECT_EQ(mem.get16(kObject + so::kFrameCount), c.ops_run ? 11 : 10);
        EXPECT_EQ(mem.get8(kObject + so::kScriptFlags) & (kLoadScript | kFirstPass), kFirstPass);
        EXPECT_EQ(mem.get16(kObject + so::kLayer + layer_script_state::kLayerFlags), c.held_bits | 0x0001);
    }
}

TEST_F(StageObjectTask, NoSwitchClearsTheSwitchedBit) {
    mem.put32(kObject + so::kObjectFlags, 0xff);
    put_script(0x8c480000, {0xffff});
    running(0x8c480000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(mem.get32(kObject + so::kObjectFlags), 0xfeu);
    EXPECT_TRUE(stubs.calls_to(kScriptEntry).empty());
}

class ChildCreation : public StageObjectTask {
protected:
    static constexpr u32 kChildTask = 0x8c520000;
    static constexpr u32 kChild = 0x8c530000;
    void SetUp() override {
        StageObjectTask::SetUp();
        for (u32 a : {0x8c08ac88u, 0x8c089da8u, 0x8c089d68u, 0x8c08af10u, 0x8c086a00u, 0x8c086f9cu, 0x8c08b394u})
            stubs.allow(a);
        mem.put32(kChildTask + task::kData, kChild);
        stubs.stub(kTaskCreate, returns(kChildTask));
        mem.put_float(kDepthStep0, 0.25f);
        mem.put_float(kDepthStep1, -2.0f);
        mem.record(kObject).half(so::kPosX, 100).half(so::kPosY, 200).real(so::kDepth, 10.0f)
            .word(so::kInherit70, 0x70707070).word(so::kInherit74, 0x74747474).byte(so::kInherit79, 0x79)
            .byte(so::kDirection, 0x82);
        for (u32 a = kChild; a < kChild + so::kSize; a += 4) mem.put32(a, 0);
    }
    // fn_8c08b394 with its stack words dy and the parent.
    bool create(u32 script, u32 kind, u32 dx, u32 dy) {
        ctx.r[15] -= 8;
        mem.put32(ctx.r[15], dy);
        mem.put32(ctx.r[15] + 4, kTask);
        ctx.r[4] = script;
        ctx.r[5] = 0xdead;
        ctx.r[6] = kind;
        ctx.r[7] = dx;
        const bool ok = run(fn_8c08b394);
        ctx.r[15] += 8;
        return ok;
    }
};

TEST_F(ChildCreation, ChildOfTheParent) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(create(0x10007, 0, u32(-3), 5));
    EXPECT_EQ(ctx.r[0], 1u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    const auto created = stubs.calls_to(kTaskCreate);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].r[0], 0x8c08b190u);
    EXPECT_EQ(created[0].r[1], kTaskName);
    EXPECT_EQ(created[0].r[2], kTaskList);
    EXPECT_EQ(created[0].r[3], kRecordSize);
    EXPECT_EQ(created[0].stack[0], kTask);
    EXPECT_EQ(mem.get16(kChild + so::kPosX), 97);
    EXPECT_EQ(mem.get16(kChild + so::kPosY), 205);
    EXPECT_EQ(mem.get32(kChild + so::kSpawnDx), u32(-3));
    EXPECT_EQ(mem.get32(kChild + so::kSpawnDy), 5u);
    EXPECT_EQ(mem.get32(kChild + so::kInherit70), 0x70707070u);
    EXPECT_EQ(mem.get32(kChild + so::kInherit74), 0x74747474u);
    EXPECT_EQ(mem.get8(kChild + so::kInherit79), 0x79);
    EXPECT_EQ(mem.get8(kChild + so::kDirection), 0x82);
    EXPECT_EQ(mem.get16(kChild + so::kScriptNumber), 7);
    EXPECT_EQ(mem.get16(kChild + so::kPendingScript), 0xffff);
    EXPECT_EQ(mem.get8(kChild + so::kScriptFlags), 3);
    for (u32 off : {so::kScaleX, so::kScaleY, so::kScaleAnimX, so::kScaleAnimY}) EXPECT_EQ(mem.get_float(kChild + off), 1.0f);
    EXPECT_EQ(mem.get16(kChild + so::kParts + 8), 0xffff);  // part 0 cleared
    EXPECT_EQ(mem.get32(kChild + so::kSprite + 4), 0x8c12a914u);
    EXPECT_EQ(mem.get_float(kChild + so::kDepth), 10.25f);
}

TEST_F(ChildCreation, DepthByKind) {
    struct Case {
        u32 kind;
        float depth;
    };
    for (const Case& c : {Case{0, 10.25f}, Case{1, 8.0f}, Case{2, 10.25f}, Case{3, 8.0f}, Case{4, 0.0f},
                          Case{0xffff, 0.0f}, Case{0x10001, 8.0f}}) {
        SCOPED_TRACE(c.kind);
        mem.put32(kChild + so::kDepth, 0);
        ASSERT_TRUE(create(1, c.kind, 0, 0));
        EXPECT_EQ(mem.get_float(kChild + so::kDepth), c.depth);
    }
}

TEST_F(ChildCreation, NoFreeTask) {
    stubs.stub(kTaskCreate, returns(0));
    mem.clear_logs();
    ASSERT_TRUE(create(1, 0, 0, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
}

TEST_F(ChildCreation, CreationOperationOnFirstPassOnly) {
    const u16 operands[5] = {0x0004, 0x1111, 0x0001, 0xfffd, 0x0005};
    for (u32 i = 0; i < 5; ++i) mem.put16(0x8c480000 + 2 * i, operands[i]);
    for (u8 flags : {0x02, 0x00, 0x01}) {
        SCOPED_TRACE(int(flags));
        stubs.calls.clear();
        mem.put8(kObject + so::kScriptFlags, flags);
        ctx.r[4] = 0x8c480000;
        ctx.r[5] = kObject;
        ctx.r[6] = kTask;
        ASSERT_TRUE(run(fn_8c08b5ec));
        EXPECT_EQ(ctx.r[0], 0x05u);
        EXPECT_EQ(stubs.calls_to(kTaskCreate).size(), (flags & 2) ? 1u : 0u);
    }
    // The first pass made the child at (97, 205) of depth kind 1.
    stubs.calls.clear();
    mem.put8(kObject + so::kScriptFlags, 0x02);
    ctx.r[4] = 0x8c480000;
    ctx.r[5] = kObject;
    ctx.r[6] = kTask;
    ASSERT_TRUE(run(fn_8c08b5ec));
    EXPECT_EQ(mem.get16(kChild + so::kPosX), 97);
    EXPECT_EQ(mem.get16(kChild + so::kPosY), 205);
    EXPECT_EQ(mem.get16(kChild + so::kScriptNumber), 4);
    EXPECT_EQ(mem.get_float(kChild + so::kDepth), 8.0f);
    EXPECT_EQ(stubs.calls_to(kTaskCreate)[0].stack[0], kTask);
}

TEST_F(StageObjectTask, SignalAndLayerOperations) {
    constexpr u32 kRequest = 0x8c089dd4;
    stubs.allow(kRequest);
    mem.put16(0x8c480000, 0xfffe);
    // Signal to itself: the operand sign-extended; -2 is a script number 0xfffe.
    ctx.r[4] = 0x8c480000;
    ctx.r[5] = kObject;
    ASSERT_TRUE(run(fn_8c08b578));
    EXPECT_EQ(ctx.r[0], 0x01u);
    EXPECT_EQ(mem.get16(kObject + so::kPendingScript), 0xfffe);
    // The layer request on a first pass only; auto_step always.
    for (u8 flags : {0x02, 0x00}) {
        SCOPED_TRACE(int(flags));
        mem.put16(kObject + so::kLayer + layer_script_state::kLayerFlags, 0);
        mem.put16(kObject + so::kLayer + layer_script_state::kScriptNo, 0);
        mem.put8(kObject + so::kScriptFlags, flags);
        mem.put8(kObject + so::kAutoStep, 0);
        ctx.r[4] = 0x8c480000;
        ctx.r[5] = kObject;
        ASSERT_TRUE(run(fn_8c08b59e));
        EXPECT_EQ(ctx.r[0], 0x01u);
        EXPECT_EQ(mem.get8(kObject + so::kAutoStep), 1);
        EXPECT_EQ(mem.get16(kObject + so::kLayer + layer_script_state::kScriptNo), flags ? 0xfffe : 0);
        EXPECT_EQ(mem.get16(kObject + so::kLayer + layer_script_state::kLayerFlags), flags ? 8 : 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// A stage over several frames, with the stage set-up, the object-script interpreter and its
// operations, the layer script, the object step and the registry pass all translated: only the
// task creation, the drawing primitives and the layer's part and block operations are stubbed.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/layer_part.h"
#include "gen/records/layer_script.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/stage_object_task.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "gen/tavun_part_07/stage_setup.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;
namespace ls = layer_script_state;
namespace lp = layer_part;
namespace os = object_script;

constexpr u32 kTaskCreate = 0x8c079918, kRand = 0x8c0fc8b8, kFillTriangle = 0x8c010978;
constexpr u32 kDrawObject = 0x8c086b6c;
constexpr u32 kTasks = 0x8c500000, kWork = 0x8c510000;
constexpr u32 kBlock = 0x8c4c0000;     // the object-script block
constexpr u32 kNoOp = 0x8c7e0000;      // a layer operation that takes no operand
constexpr u32 kLayerScriptStart = 0x8c08b59e, kObjectStepOp = 0x8c08bb6e, kWaitPoint = 0x8c08bb14;
constexpr u32 kChildOp = 0x8c08b5ec, kFramesOp = 0x8c08b932;
constexpr u32 kVelocityOp = 0x8c08a688, kEmptyOp = 0x8c08a56c;

class StageLife : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The stage set-up and its readers (as the stage set-up's own tests run them).
        for (u32 a : {0x8c0859a4u, 0x8c0871d4u, 0x8c087a96u, 0x8c08721cu, 0x8c087390u, 0x8c08733cu,
                      0x8c087404u, 0x8c085d20u, 0x8c0861d0u, 0x8c087530u, 0x8c08750cu, 0x8c0875f8u,
                      0x8c087710u, 0x8c087800u, 0x8c0878b0u, 0x8c08796cu, 0x8c0858c4u, 0x8c085c10u,
                      0x8c085aa4u, 0x8c085b90u, 0x8c0fc218u, 0x8c087adcu, 0x8c086a00u, 0x8c087b98u})
            stubs.allow(a);
        // This stage's routines: the object task, its operations, the layer, the object step.
        for (u32 a : {0x8c089da8u, 0x8c089d68u, 0x8c08ac88u, 0x8c08af10u, 0x8c08b190u, 0x8c08b00au,
                      0x8c08b0e6u, 0x8c08b14au, 0x8c08b394u, 0x8c086f9cu, kLayerScriptStart, kObjectStepOp,
                      kWaitPoint, kChildOp, kFramesOp, 0x8c089dd4u, 0x8c086920u, 0x8c089dfau, 0x8c089e30u,
                      0x8c089ebeu, 0x8c08a000u, kVelocityOp, kEmptyOp, 0x8c08ad16u, 0x8c084d66u,
                      0x8c095180u, 0x8c086998u, 0x8c086a8au, 0x8c086b16u, 0x8c0840fau, 0x8c0966b2u,
                      0x8c096722u})
            stubs.allow(a);
        stubs.stub(kFillTriangle);
        stubs.stub(kRand, returns(0));
        stubs.stub(kNoOp, returns(0));
        stubs.stub(kDrawObject);
        stubs.stub(kTaskCreate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                     const u32 k = created++;
                                     const u32 task = kTasks + 0x40 * k, work = kWork + 0x400 * k;
                                     for (u32 a = 0; a < so::kSize; a += 4) m.write32(work + a, 0);
                                     m.write32(task + task::kData, c.r[7] ? work : 0);
                                     m.write32(task + task::kUser, m.read32(c.r[15]));
                                     c.r[0] = task;
                                 }});
        mem.put_float(0x8c0873f0, 16.0f);
        mem.put_float(0x8c0874dc, 1.0f);
        mem.put_float(0x8c0859a0, 0.5f);
        mem.put_float(0x8c085938, 0.25f);
        mem.put_float(0x8c087b48, 4.0f / 32768.0f);
        mem.put_float(0x8c0863f8, 80.0f);
        mem.put_float(0x8c0864b8, 40.0f);
        mem.put_float(os::kDepthStep0, 1.0f);
        mem.put_float(os::kDepthStep1, 2.0f);
        // One root object of script 3 at (5, 6).
        data.background = {{1, 2, 3}, 1, 0x2010};
        data.layers = {{1.0f, 1.0f, 0x0000, 2, 1}, {0.5f, 0.5f, 0x8000, 3, 4}};
        data.objects = {{0x0000, 5, 6, 0x0001, 0x0000}};
        data.groups = {{0xffff, 7, 0xffff, 0xffff}, {3, 0xffff, 0xffff, 0xffff}};
        data.script_numbers = {0, 0, 0, 0};
        // Layer script 0: cell 5 moving right for one frame, then cell 6 standing, repeating
        // itself every two frames.
        data.layer_scripts = {bytes({0x0001, 0x0005, 0x0010, 0x0020, 0x0001, 0x0100,
                                     0x6002, 0x0006, 0x0010, 0x0020, 0x0001, 0x0000})};
        install_stage(mem, data);
        // The object-script block: script 0 only.
        const std::vector<u16> script = {
            0xa000, 0x0000,                               // layer script 0, auto step
            0xa003, 0x0009, 0x0000, 0x0000, 0xfffd, 0x0005,  // a child of script 9 at (-3, 5)
            0xa001,                                       // the object step
            0xa004, 0xffff, 0x0003,                       // release the wait from frame 3 on
            0xa002,                                       // wait
            0xa001,                                       // the object step
            0xa002,                                       // wait
        };
        mem.put16(kBlock, 1);
        mem.put16(kBlock + 2, 0);
        for (std::size_t i = 0; i < script.size(); ++i) mem.put16(kBlock + 4 + 2 * u32(i), script[i]);
        mem.put32(stage::kScriptTable, kBlock);
        const u32 ops[] = {kLayerScriptStart, kObjectStepOp, kWaitPoint, kChildOp, kFramesOp};
        for (u32 n = 0; n < 5; ++n) mem.put32(os::kOps + 4 * n, ops[n]);
        // Layer operations: the motion table's 0 sets a velocity, 1 does nothing.
        for (u32 i = 0; i < 16; ++i) mem.put32(layer_script::kPartOps + 4 * i, kNoOp);
        for (u32 i = 0; i < 4; ++i) {
            mem.put32(layer_script::kSingleOps + 4 * i, kNoOp);
            mem.put32(layer_script::kPairOps + 4 * i, kNoOp);
        }
        mem.put32(layer_script::kMotionOps, kVelocityOp);
        mem.put32(layer_script::kMotionOps + 4, kEmptyOp);
    }
    static std::vector<u8> bytes(const std::vector<u16>& words) {
        std::vector<u8> out;
        for (u16 w : words) {
            out.push_back(u8(w));
            out.push_back(u8(w >> 8));
        }
        return out;
    }
    // The set-up, then the root object's task (the only 712-byte task it creates).
    void set_up() {
        mem.put8(stage::kStageNumber, 0);
        ctx.r[4] = 0;
        ASSERT_TRUE(run(fn_8c0859a4));
        const auto creates = stubs.calls_to(kTaskCreate);
        for (u32 k = 0; k < creates.size(); ++k)
            if (creates[k].r[0] == 0x8c08b190) object_task = kTasks + 0x40 * k;
        object = mem.get32(object_task + task::kData);
    }
    // One frame: the object's task, then the registry pass.
    void frame() {
        ctx.r[4] = object_task;
        ASSERT_TRUE(run(fn_8c08b190));
        ASSERT_TRUE(run(fn_8c086b16));
    }
    u8 flags() const { return mem.get8(object + so::kScriptFlags); }
    u16 cell() const { return mem.get16(object + so::kParts + lp::kCell); }
    s16 x() const { return s16(mem.get16(object + so::kPosX)); }
    std::size_t children() const {
        std::size_t n = 0;
        for (const StubCall& c : stubs.calls_to(kTaskCreate)) n += c.r[0] == 0x8c08b190 && c.stack[0] == object_task;
        return n;
    }

    StageData data;
    u32 created = 0;
    u32 object_task = 0, object = 0;
};

TEST_F(StageLife, FramesOfARootObject) {
    set_up();
    ASSERT_NE(object, 0u);
    EXPECT_EQ(mem.get16(object + so::kScriptNumber), 3);
    EXPECT_EQ(flags(), os::kFreshFlags);
    const s16 x0 = x();
    const s16 y0 = s16(mem.get16(object + so::kPosY));
    const s32 sense = (mem.get8(object + so::kDirection) & 2) ? 1 : -1;

    // Frame 1, a first pass: the layer script starts (cell 5, moving), the child is made at the
    // object's place plus (-3, 5), the object is stepped and drawn; the wait holds.
    frame();
    EXPECT_EQ(cell(), 5);
    EXPECT_EQ(mem.get8(object + so::kParts + lp::kActive), 1);
    EXPECT_EQ(x(), x0 + 2 * sense);
    EXPECT_EQ(children(), 1u);
    const u32 child = kWork + 0x400 * (created - 1);
    EXPECT_EQ(s16(mem.get16(child + so::kPosX)), x0 - 3);
    EXPECT_EQ(s16(mem.get16(child + so::kPosY)), y0 + 5);
    EXPECT_EQ(mem.get16(child + so::kScriptNumber), 9);
    ASSERT_EQ(stubs.calls_to(kDrawObject).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDrawObject)[0].r[0], object);
    EXPECT_EQ(mem.get16(object + so::kFrameCount), 1);
    EXPECT_EQ(flags() & (os::kFirstPass | os::kRunEnded), os::kRunEnded);

    // Frame 2: no first pass, so no second child and no new layer request; the layer's next
    // command stands still with cell 6.
    frame();
    EXPECT_EQ(children(), 1u);
    EXPECT_EQ(cell(), 6);
    EXPECT_EQ(x(), x0 + 2 * sense);
    EXPECT_EQ(mem.get8(object + so::kLayer + ls::kLoopCount), 0);

    // Frame 3: the count reaches 3, the 0xFFFF signal releases the wait, which moves the
    // script behind itself on a first pass.
    frame();
    EXPECT_EQ(mem.get32(object + so::kScriptResume), kBlock + 4 + 2 * 13);
    EXPECT_EQ(flags() & (os::kFirstPass | os::kWaitReleased), os::kFirstPass);

    // Frame 4: the section after the wait steps the object and waits again; the standing
    // command has looped back to itself once.
    frame();
    EXPECT_EQ(flags() & os::kFirstPass, 0);
    EXPECT_EQ(mem.get16(object + so::kFrameCount), 4);
    EXPECT_EQ(mem.get8(object + so::kLayer + ls::kLoopCount), 1);
    EXPECT_EQ(children(), 1u);
    EXPECT_EQ(stubs.calls_to(kDrawObject).size(), 4u);
}

}  // namespace
}  // namespace orvex::gen::test

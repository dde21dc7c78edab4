// Building a synthetic stage: the set-up's globals, camera home, layers and shade values, the
// tasks in their order (stage task, pieces, objects, effect task), and the object records.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/layer_part.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_object.h"
#include "gen/records/stage_quad.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/stage_setup.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace so = stage_object;
namespace sq = stage_quad;

constexpr u32 kTaskCreate = 0x8c079918, kRand = 0x8c0fc8b8, kFillTriangle = 0x8c010978;
constexpr u32 kTasks = 0x8c500000, kWork = 0x8c510000;

class StageSetup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0871d4u, 0x8c087a96u, 0x8c08721cu, 0x8c087390u, 0x8c08733cu, 0x8c087404u,
                      0x8c085d20u, 0x8c0861d0u, 0x8c087530u, 0x8c08750cu, 0x8c0875f8u, 0x8c087710u,
                      0x8c087800u, 0x8c0878b0u, 0x8c08796cu, 0x8c0858c4u, 0x8c085c10u, 0x8c085aa4u,
                      0x8c085b90u, 0x8c0fc218u, 0x8c087adcu, 0x8c086a00u})
            stubs.allow(a);
        for (u32 a : {0x8c089da8u, 0x8c08ac88u, 0x8c08af10u, 0x8c089c5au, kFillTriangle}) stubs.stub(a);
        stubs.stub(kRand, {.r0 = 0});
        stubs.stub(kTaskCreate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                     const u32 k = created_++;
                                     const u32 task = kTasks + 0x40 * k, work = kWork + 0x400 * k;
                                     for (u32 a = 0; a < so::kSize; a += 4) m.write32(work + a, 0);
                                     m.write32(task + task::kData, c.r[7] ? work : 0);
                                     c.r[0] = task;
                                 }});
        mem.put_float(0x8c0873f0, 16.0f);  // shade divisor
        mem.put_float(0x8c0874dc, 1.0f);   // depth step factor
        mem.put_float(0x8c0859a0, 0.5f);   // piece depth spacing
        mem.put_float(0x8c085938, 0.25f);  // object depth spacing
        mem.put_float(0x8c087b48, 4.0f / 32768.0f);
        mem.put_float(0x8c0863f8, 80.0f);
        mem.put_float(0x8c0864b8, 40.0f);
        data.width = 0;  // the default 1526 × 704
        data.height = 0;
        data.background = {{1, 2, 3}, 1, 0x2010};
        data.layers = {{1.0f, 1.0f, 0x0000, 2, 1}, {0.5f, 0.5f, 0x8000, 3, 4}};
        data.texture_sizes = {{64, 64}};
        data.texture_pieces = {{0, 0, 0, 16, 16}};
        data.pieces = {{0x0000, 10, 20, 0x0000, 100, 100, 0x00ff}, {0x0001, 30, 40, 0x0000, 100, 100, 0x00ff}};
        data.objects = {{0x0001, 100, 200, 0x8000, 0x4000 | 1}, {0x0000, 5, 6, 0x0001, 0x0000}};
        data.groups = {{0xffff, 7, 0xffff, 0xffff}, {3, 0xffff, 0xffff, 0xffff}};
        install_stage(mem, data);
    }
    float f32(u32 a) const {
        u32 bits = mem.get32(a);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    void set_up_stage(u8 stage) {
        mem.put8(kStageNumber, stage);
        mem.put16(kFlags, 0x003f);
        created_ = 0;
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0859a4));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    StageData data;
    u32 created_ = 0;
};

TEST_F(StageSetup, GlobalsLayersShadeAndTasksInOrder) {
    struct Case {
        u8 stage;
        u32 extra_handler, extra_work;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0x8c089950, 2008}, Case{4, 0x8c089194, 0}}) {
        SCOPED_TRACE(int(c.stage));
        set_up_stage(c.stage);
        EXPECT_EQ(mem.get16(kFlags), 0);
        EXPECT_EQ(mem.get16(kWidth), 1526);
        EXPECT_EQ(s16(mem.get16(kCameraHomeX)), 443);
        EXPECT_EQ(s16(mem.get16(kCameraHomeY)), 224);
        EXPECT_EQ(mem.get8(kShadeLevel), 0x10);
        EXPECT_EQ(f32(kShadeFactor), 2.0f);
        EXPECT_EQ(mem.get8(kLayerCount), 2);
        EXPECT_EQ(stubs.calls_to(kFillTriangle).size(), 1u);
        const auto creates = stubs.calls_to(kTaskCreate);
        std::vector<u32> handlers;
        for (const StubCall& call : creates) handlers.push_back(call.r[0]);
        std::vector<u32> want{0x8c0864ca, 0x8c08617c, 0x8c08617c, 0x8c08b190, 0x8c08b190};
        if (c.extra_handler) want.push_back(c.extra_handler);
        EXPECT_EQ(handlers, want);
        EXPECT_EQ(creates[0].r[1], 0x8c111180u);
        EXPECT_EQ(creates[0].r[2], 39u);
        EXPECT_EQ(creates[0].r[3], 4u);
        EXPECT_EQ(creates[0].stack[0], 0u);
        for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(creates[k].stack[0], kTasks) << k;  // the stage task
        EXPECT_EQ(creates[3].r[1], 0x8c111180u);
        EXPECT_EQ(creates[3].r[3], 712u);
        if (c.extra_handler) EXPECT_EQ(creates[5].r[3], c.extra_work);
        const auto inits = stubs.calls_to(0x8c089c5a);
        ASSERT_EQ(inits.size(), c.stage == 3 ? 1u : 0u);
        if (c.stage == 3) EXPECT_EQ(inits[0].r[0], kWork + 0x400 * 5);
    }
}

TEST_F(StageSetup, ObjectRecords) {
    set_up_stage(0);
    // Object 0: layer 1 (flag set), pattern 0 picks 7, mode 2, object bits 0, placed relative to
    // nothing (its flags 1 = parent, item 1 as the parent).
    const u32 w0 = kWork + 0x400 * 3, w1 = kWork + 0x400 * 4;
    EXPECT_EQ(mem.get8(w0 + so::kInherit79), 1);
    EXPECT_EQ(mem.get16(w0 + so::kObjectId), 0);
    EXPECT_EQ(mem.get16(w0 + so::kScriptNumber), 7);
    EXPECT_EQ(mem.get16(w0 + so::kPendingScript), 0xffff);
    EXPECT_EQ(mem.get8(w0 + so::kDirection), 2);
    EXPECT_EQ(f32(w0 + so::kDepth), 80.0f - 3.0f);       // the first object step of layer 1
    EXPECT_EQ(f32(w1 + so::kDepth), 40.0f - 2.0f);       // layer 0 (flag 0)
    // Object 0 sits at its parent (item 1, layer 0, no anchor bits) plus its own point.
    EXPECT_EQ(s16(mem.get16(w0 + so::kPosX)), 5 + 100);
    EXPECT_EQ(s16(mem.get16(w0 + so::kPosY)), 6 + 200);
    EXPECT_EQ(s16(mem.get16(w1 + so::kPosX)), 5);
    EXPECT_EQ(mem.get16(w1 + so::kScriptNumber), 3);
    EXPECT_EQ(mem.get8(w1 + so::kEventFlags), 0);
    for (u32 w : {w0, w1}) {
        EXPECT_EQ(mem.get32(w + so::kScaleX), 0x3f800000u);
        EXPECT_EQ(mem.get32(w + so::kScaleAnimY), 0x3f800000u);
        EXPECT_EQ(mem.get32(w + so::kSprite + sq::kTextureSet), 0x8c12a914u);
        EXPECT_EQ(mem.get32(w + so::kSprite + sq::kHeaderSelect), 1u);
        EXPECT_EQ(mem.get16(w + so::kParts + layer_part::kCell), 0xffff);
        EXPECT_EQ(mem.get8(w + so::kParts + layer_part::kActive), 0);
    }
    EXPECT_EQ(stubs.calls_to(kRand).size(), 2u);
    // The three clears of the interpreter's fields, once per object.
    EXPECT_EQ(stubs.calls_to(0x8c089da8).size(), 2u);
    EXPECT_EQ(stubs.calls_to(0x8c089da8)[0].r[0], w0 + 0x124);
    EXPECT_EQ(stubs.calls_to(0x8c08af10).size(), 2u);
}

TEST_F(StageSetup, NoObjectItemsAndCounts) {
    data.objects = {{0x0000, 0, 0, 0, 0x8000}, {0x0000, 0, 0, 0, 0x0000}};  // item 0: no object
    install_stage(mem, data);
    set_up_stage(0);
    EXPECT_EQ(stubs.calls_to(0x8c08af10).size(), 1u);
    EXPECT_EQ(mem.get8(layer_at(0) + kLiObjectDepthCount), 1);
}

}  // namespace
}  // namespace orvex::gen::test

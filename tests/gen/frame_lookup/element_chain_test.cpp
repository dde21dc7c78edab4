// A scripted element end to end: the element script task starts a sprite element through its
// operation table, the sprite task's script selects draw kind 0x80 with a frame source, and every
// frame the sprite is drawn through the frame lookup into the draw list (stubbed). Everything on
// the way runs translated.
#include <gtest/gtest.h>

#include "gen/guest.h"
#include "gen/records/scene_values.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_scripts.h"
#include "tests/gen/frame_lookup/sprite_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace elements;
using draw_record::kDrawKind;
using draw_record::kImage;
using draw_record::vertex;

constexpr u32 kElementTask = 0x8c300000, kElementWork = 0x8c301000;
constexpr u32 kSpriteTask = 0x8c300100;
constexpr u32 kBlock = 0x8c303000;          // the element's data block
constexpr u32 kSpriteScript = 0x8c303100;   // its sequence 1
constexpr u32 kElementScript = 0x8c304000;
constexpr u32 kDepthRecord = 5;
constexpr u32 kShownFrame = 24;

class ElementChain : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        for (u32 t : {0x8c065536u, 0x8c061670u, 0x8c0611ccu, 0x8c061710u, 0x8c0612acu, 0x8c064e54u,
                      0x8c065608u, 0x8c065828u, 0x8c0654b6u, 0x8c065ea0u, 0x8c0617dcu, 0x8c0618eeu,
                      0x8c061fbau, 0x8c062e20u, 0x8c064788u})
            stubs.allow(t);
        stubs.stub(kAppendList, returns(1));
        StubResult create;  // the sprite task: its record and work area
        create.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(kSpriteTask + task::kCallback, c.r[4]);
            m.write32(kSpriteTask + task::kData, kSprite);
            c.r[0] = kSpriteTask;
        };
        stubs.stub(0x8c079918, create);
        // Operation tables: element op 1 starts a sprite, 3 holds; sprite op 1 selects kind 0x80,
        // 2 holds.
        mem.put32(kElementOpTable + 4 * 1, 0x8c065536);
        mem.put32(kElementOpTable + 4 * 3, 0x8c065608);
        mem.put32(kSpriteOpTable + 4 * 1, 0x8c065828);
        mem.put32(kSpriteOpTable + 4 * 2, 0x8c065ea0);
        put_words16(kElementScript, {0xa001, kDepthRecord, 1, 0xa003});
        const u16 mode = u16(id_of(kCountdownInTail));  // countdown units + 17, a split-off body
        put_words16(kSpriteScript, {0xa001, 0, mode, 0xa002});
        mem.put32(element_record(kRecordNumber) + kData, kBlock);
        mem.put16(kBlock + 10 + 2 * 1, u16(kSpriteScript - kBlock));
        mem.put32(element_record(kRecordNumber) + kImageEntries, kFrames);
        mem.put_float(element_param(kDepthRecord) + kParamDepth, 0.75f);
        for (u32 n = 17; n < 27; ++n) frame_entry(n, 0, 0, 2, u16(8 * n), 0, 16, 16);
        image_entry(2, 256, 64);
        mem.put32(kElementTask + task::kData, kElementWork);
        mem.put32(kElementWork + kSeqStart, kElementScript);
        mem.put32(kElementWork + kSeqCursor, kElementScript);
        mem.put16(kElementWork + kSeqElement, kElementNumber);
        mem.put16(kElementWork + kSeqGroup, kGroupNumber);
        mem.put_float(kSprite + kSpriteWidth, 16.0f);
        mem.put_float(kSprite + kSpriteHeight, 16.0f);
        mem.put8(kSprite + kSpriteAlpha, 0x80);
    }
    void put_words16(u32 a, std::vector<u32> words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(a + 2 * i, u16(words[i]));
    }
    void run_task(sh4::GuestFn fn, u32 task) {
        stubs.calls.clear();
        ctx.r[4] = task;
        ASSERT_TRUE(run(fn));
    }
};

TEST_F(ElementChain, ScriptedSpriteDrawsTheLookedUpFrame) {
    run_task(fn_8c064ebc, kElementTask);
    ASSERT_EQ(stubs.calls_to(0x8c079918).size(), 1u);  // one sprite task started
    EXPECT_EQ(mem.get32(element_param(kDepthRecord) + kParamTask), kSpriteTask);
    EXPECT_EQ(mem.get_float(kSprite + kSubtaskDepth), 0.75f);
    const u32 depth = guest_depth();
    for (u32 frame = 0; frame < 200; ++frame) {
        SCOPED_TRACE(frame);
        mem.put32(scene_values::kCountdown, frame % 10);
        run_task(fn_8c064ebc, kElementTask);  // holds: no second sprite
        EXPECT_TRUE(stubs.calls_to(0x8c079918).empty());
        run_task(fn_8c0650f0, kSpriteTask);
        ASSERT_EQ(guest_depth(), depth);
        const std::vector<StubCall> appended = stubs.calls_to(kAppendList);
        ASSERT_EQ(appended.size(), 1u);
        EXPECT_EQ(appended[0].r[0], kRecord);
        EXPECT_EQ(appended[0].r[1], 1u);
        const u32 shown = 17 + frame % 10;
        EXPECT_EQ(mem.get16(kSprite + kSpriteFrame), shown);
        EXPECT_EQ(mem.get16(kRecord + kImage), 2);
        // the cell of that frame: u from 8 x frame over the texture width
        EXPECT_EQ(mem.get_float(vertex(kRecord, 0) + 12), float(8 * shown) / 256.0f);
        EXPECT_EQ(mem.get8(kRecord + kDrawKind), 0);
    }
    EXPECT_EQ(mem.get16(kSprite + kSubtaskState + kSeqFlags) & kFlagDrawFrame, kFlagDrawFrame);
}

}  // namespace
}  // namespace orvex::gen::test

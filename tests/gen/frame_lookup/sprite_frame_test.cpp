// Kind-0x80 sprite drawing: the frame lookup, cell and scaled-image quads, filter bits, the
// modes with image words of their own, camera scrolling and quad capture.
#include <gtest/gtest.h>

#include "gen/records/scene_values.h"
#include "gen/tavun_part_05/sprite_frame.h"
#include "tests/gen/frame_lookup/sprite_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace elements;
using namespace draw_record;

constexpr u32 kLookup = 0x8c062e20;
constexpr u32 kTexture = 0x8c0617dc, kPlaceCell = 0x8c0618ee, kPlaceImage = 0x8c061dae, kAlpha = 0x8c061fba;

class SpriteFrame : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        for (u32 t : {kTexture, kPlaceCell, kPlaceImage, kAlpha, kAppendList, kCameraStep}) stubs.stub(t);
        frame_entry(0, 0, 1, 2, 8, 16, 32, 24);    // a cell of image 2
        frame_entry(1, 5, 2, 0x3201, 0, 0, 40, 20);  // a scaled image; factors 2 (width) and 3
        image_entry(2, 256, 128);
        image_entry(0x3201, 64, 32);
        mem.put16(kSprite + kSpritePosX, u16(-10));
        mem.put16(kSprite + kSpritePosY, 20);
        mem.put16(element_slot(kRecordNumber) + kSlotPosX, 100);
        mem.put16(element_slot(kRecordNumber) + kSlotPosY, 50);
        mem.put_float(kSprite + kSubtaskDepth, 0.25f);
        mem.put8(kSprite + kSpriteAlpha, 0x90);
        mem.put_float(kSprite + kSpriteWidth, 80.5f);
        mem.put_float(kSprite + kSpriteHeight, 60.0f);
        mem.put32(kSprite + kSpriteQuadColour, 0x11223344);
        mem.put16(kSprite + kSubtaskState + kSeqFlags, 0x0083);
        mem.put16(kSprite + kSubtaskState + kSeqOriginMode, 1);
        mem.put16(kSprite + kSubtaskState + kSeqLayer, 4);
        mem.put8(kRecord + kDrawWidthFactor, 3);
        mem.put8(kRecord + kDrawHeightFactor, 5);
        mem.put32(kRecord + kFilterBits, 0x5555);
        for (u32 i = 0; i < 5; ++i) mem.put16(scene_values::kImageWords + 2 * i, u16(0x100 + i));
    }
    void sprite(u16 frame, u16 mode, u16 angle = 0) {
        mem.put16(kSprite + kSpriteFrame, frame);
        mem.put16(kSprite + kSpriteMode, mode);
        mem.put16(kSprite + kSpriteAngle, angle);
    }
    void draw() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSprite;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c064788));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;  // r8-r15 kept
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(SpriteFrame, CellFramesDrawAtTheSpriteSize) {
    sprite(0, 0);
    draw();
    EXPECT_EQ(called(), (std::vector<u32>{kTexture, kPlaceCell, kAlpha, kAppendList}));
    const StubCall tex = stubs.calls[0];
    EXPECT_EQ(tex.r[0], kRecord + kVertices);
    EXPECT_EQ((std::vector<u32>(tex.r + 1, tex.r + 4)), (std::vector<u32>{8, 16, 32}));
    EXPECT_EQ((std::vector<u32>(tex.stack, tex.stack + 4)), (std::vector<u32>{24, 256, 128, 0x11223344}));
    const StubCall place = stubs.calls[1];
    EXPECT_EQ((std::vector<u32>(place.r, place.r + 4)), (std::vector<u32>{kRecord + kVertices, 90, 70, 80}));
    EXPECT_EQ(place.fr[0], 0.25f);
    EXPECT_EQ((std::vector<u32>(place.stack, place.stack + 4)), (std::vector<u32>{60, 0x83, 1, 4}));
    EXPECT_EQ(stubs.calls[2].r[1], 0xffffff90u);  // alpha as a signed byte
    EXPECT_EQ(stubs.calls[3].r[0], kRecord);
    EXPECT_EQ(stubs.calls[3].r[1], 1u);
    EXPECT_EQ(mem.get16(kSprite + kSpriteScreenX), 90);
    EXPECT_EQ(mem.get16(kSprite + kSpriteScreenY), 70);
    EXPECT_EQ(mem.get32(kRecord + kWord00), 0u);
    EXPECT_EQ(mem.get32(kRecord + kImageSet), kImageSetAddress);
    EXPECT_EQ(mem.get32(kRecord + kFilterBits), 0u);  // filter 1, no angle
    EXPECT_EQ(mem.get32(kRecord + kQuadCount), 1u);
    EXPECT_EQ(mem.get16(kRecord + kImage), 2);
    EXPECT_EQ(mem.get8(kRecord + kDrawKind), 0);
    EXPECT_EQ(mem.get16(kSprite + kSpriteFrame), 0);  // mode 0: no lookup
}

TEST_F(SpriteFrame, FilterBitsByAngleAndFrame) {
    struct Case {
        u16 frame, angle;
        s16 filter;
        u32 bits;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0x2000}, {0, 0, 3, 0x5555}, {0, 9, 1, 0x2000}, {0, 9, 3, 0x2000},
        {1, 9, 1, 0}, {1, 9, 3, 0x5555}, {1, 0, 2, 0x2000},  // scaled images ignore the angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.angle << " " << c.filter);
        mem.put16(kFrames + kFrameEntrySize * c.frame + 2, u16(c.filter));
        mem.put32(kRecord + kFilterBits, 0x5555);
        sprite(c.frame, 0, c.angle);
        draw();
        EXPECT_EQ(mem.get32(kRecord + kFilterBits), c.bits);
    }
}

TEST_F(SpriteFrame, ScaledImagesUseTheSizeFactors) {
    sprite(1, 0);
    draw();
    EXPECT_EQ(called(), (std::vector<u32>{kTexture, kPlaceImage, kAlpha, kAppendList}));
    const StubCall tex = stubs.calls[0];
    EXPECT_EQ((std::vector<u32>(tex.r + 1, tex.r + 4)), (std::vector<u32>{0, 0, 40}));
    EXPECT_EQ((std::vector<u32>(tex.stack, tex.stack + 4)), (std::vector<u32>{20, 64, 32, 0x11223344}));
    // factor[3] = 2.0 x 80.5 / 40 = 4.025 -> 4; factor[5] = 3.0 x 60 / 20 = 9
    EXPECT_EQ(mem.get16(kRecord + kScaledWidth), 4);
    EXPECT_EQ(mem.get16(kRecord + kScaledHeight), 9);
    const StubCall place = stubs.calls[1];
    EXPECT_EQ((std::vector<u32>(place.r, place.r + 4)), (std::vector<u32>{kRecord + kVertices, 90, 70, 40}));
    EXPECT_EQ((std::vector<u32>(place.stack, place.stack + 4)), (std::vector<u32>{20, 4, 9, 0x83}));
    EXPECT_EQ(mem.get16(kRecord + kImage), 0x3201);  // the whole image word
    EXPECT_EQ(mem.get8(kRecord + kDrawKind), 3);
    EXPECT_EQ(mem.get32(kRecord + kFilterBits), 0x2000u);
    // The factors are copied to the frame at every call.
    EXPECT_EQ(mem.get_float(kStackTop - 24 - 32 + 12), 2.0f);
}

TEST_F(SpriteFrame, ModesLookUpTheFrameAndChooseTheImage) {
    struct Case {
        u16 mode;
        u32 image;
    };
    stubs.stub(kLookup, returns(1));
    for (const Case c : {Case{0, 0x3201}, Case{1, 0x102}, Case{2, 0x103}, Case{3, 0x104}, Case{4, 0x101},
                         Case{5, 0x3201}, Case{282, 0x3201}}) {
        SCOPED_TRACE(c.mode);
        sprite(c.mode == 0 ? 1 : 0, c.mode);
        draw();
        if (c.mode != 0) {
            const StubCall look = stubs.calls_to(kLookup).at(0);
            EXPECT_EQ(look.r[0], c.mode);
            EXPECT_EQ(look.r[1], 0u);
        } else {
            EXPECT_TRUE(stubs.calls_to(kLookup).empty());
        }
        EXPECT_EQ(mem.get16(kSprite + kSpriteFrame), 1);
        EXPECT_EQ(mem.get16(kRecord + kImage), c.image);
        EXPECT_EQ(stubs.calls_to(kAppendList).size(), 1u);
    }
}

TEST_F(SpriteFrame, HiddenElementsKeepTheirFrame) {
    stubs.stub(kLookup, returns(1));
    mem.put16(element_slot(kRecordNumber) + kSlotHide, 1);
    sprite(0, 7);
    draw();
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get16(kSprite + kSpriteFrame), 0);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);  // the frame only
}

TEST_F(SpriteFrame, NoFrameScrollsTheCameraInMode280Only) {
    stubs.stub(kLookup, returns(0xffff));
    mem.put16(0x8c27caa8, 1);
    mem.put16(0x8c27caaa, 2);
    sprite(0, 7);
    draw();
    EXPECT_EQ(called(), std::vector<u32>{kLookup});
    EXPECT_EQ(mem.get16(0x8c27caa8), 1);
    EXPECT_EQ(mem.get16(kSprite + kSpriteScreenX), 90);

    sprite(0, 280);
    draw();
    EXPECT_EQ(called(), (std::vector<u32>{kLookup, kCameraStep}));
    EXPECT_EQ(mem.get16(0x8c27caa8), 766 - 90);
    EXPECT_EQ(mem.get16(0x8c27caaa), 352 - 70);
    EXPECT_EQ(mem.get32(kRecord + kImageSet), 0u);  // nothing drawn
}

TEST_F(SpriteFrame, Mode281CapturesTheQuadInsteadOfDrawing) {
    stubs.stub(kLookup, returns(0));
    mem.put16(kCameraX, u16(-30));
    mem.put16(kCameraY, 12);
    for (u32 i = 0; i < 4; ++i) {
        mem.put_float(vertex(kRecord, i) + kVertexX, 100.0f + i);
        mem.put_float(vertex(kRecord, i) + kVertexY, 50.0f - i);
        mem.put_float(vertex(kRecord, i) + kVertexZ, 0.5f * i);
    }
    sprite(0, 281);
    draw();
    EXPECT_EQ(called(), (std::vector<u32>{kLookup, kTexture, kPlaceCell, kAlpha}));
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(mem.get_float(0x8c359ed0 + 12 * i), 130.0f + i);
        EXPECT_EQ(mem.get_float(0x8c359ed0 + 12 * i + 4), 38.0f - i);
        EXPECT_EQ(mem.get_float(0x8c359ed0 + 12 * i + 8), 0.5f * i);
    }
    EXPECT_EQ(mem.get16(0x8c359f00), 0xff90);  // the alpha sign-extended
}

}  // namespace
}  // namespace orvex::gen::test

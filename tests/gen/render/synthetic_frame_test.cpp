// One synthetic frame through the translated render framework, with the graphics library
// stubbed and the TA lists in RAM: start-up and list buffer configuration, frame begin, a
// material with a bound texture, a transformed strip crossing the near plane, sprite lines and
// debug text, frame end; the list words are checked block by block.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/debug_text.h"
#include "gen/records/display_setup.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_00/framework_startup.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/list_config.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace dt = debug_text;
namespace rc = render_context;
namespace th = ta_header;
namespace ts = texture_set;

constexpr u32 kPositions = 0x8c300000, kOpaque = 0x8c310000, kTranslucent = 0x8c320000;
constexpr u32 kConfig = 0x8c330000, kBlock = 0x8c400000, kScratch = 0x8c340000, kData = 0x8c350000;
constexpr u32 kSet = 0x8c360000, kTable = 0x8c360100, kHeader = 0x8c360200;
constexpr u32 kV = 0xe0000000, kF = 0xf0000000, kSpriteControl = 0xe1000000;

class SyntheticFrame : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        mem.add_device(0xa05f6800, 0xa05f6900, 0x10);  // Holly revision 16
        // Graphics library and system calls.
        for (u32 a : {0x8c02700eu, 0x8c02b840u, 0x8c027160u, 0x8c026da0u, 0x8c026de0u, 0x8c026e60u, 0x8c02678cu,
                      0x8c026a60u, 0x8c0299a0u, 0x8c02a060u, 0x8c027720u, 0x8c0275e0u, 0x8c027940u, 0x8c027980u,
                      0x8c027b60u, 0x8c029d60u, 0x8c029f00u})
            stubs.stub(a, returns(0));
        stubs.stub(0x8c02264a, returns(0));  // display code 0
        stubs.stub(0x8c021dfe, returns(0x1234));
        stubs.stub(0x8c027540, returns(7));
        StubResult calc;
        calc.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4] + 52, 0x1000); };
        stubs.stub(0x8c02b960, calc);
        StubResult figures;
        figures.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0x5000); };
        stubs.stub(0x8c029ec0, figures);
        // Program-image constants.
        const std::pair<u32, float> floats[] = {
            {0x8c010f20, 640}, {0x8c010f24, 320}, {0x8c010f28, 480}, {0x8c010f2c, 240}, {0x8c011194, 100},
            {0x8c01119c, 1000}, {0x8c0111a8, 0}, {0x8c0111b8, 0}, {0x8c011490, 256}, {dt::kDefaultSize, 16},
            {dt::kUvOrigin, 0}, {dt::kUvPitch, 0.0625f}, {dt::kUvExtent, 0.0625f}, {dt::kDepth, 0.5f}};
        for (auto [a, v] : floats) mem.put_float(a, v);
        mem.put32(0x8c014864, kSpriteControl);
        mem.put32(0x8c014e64, kV);
        mem.put32(0x8c014e68, kF);
        // The lists the library would lay out, and the configuration of one pass.
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.record(kPositions).word(0, kOpaque).word(8, kTranslucent);
        mem.record(kConfig).word(0, kBlock).word(4, 0x21020).word(8, 0x150000).word(12, 0).word(16, 1)
            .word(20, 2000).word(24, 0);
        mem.put_words(kConfig + 28, {0, u32(-1), 512, 0x10000, 512, 512});
        mem.put32(th::kPointScratch, kScratch);
        ctx.xf[0] = ctx.xf[5] = ctx.xf[10] = ctx.xf[15] = 1.0f;
    }
    void call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        ASSERT_TRUE(run(fn));
    }
    std::vector<u32> controls(u32 from, u32 count, u32 stride) const {
        std::vector<u32> out;
        for (u32 k = 0; k < count; ++k) out.push_back(mem.get32(from + stride * k));
        return out;
    }
};

TEST_F(SyntheticFrame, ListsHoldTheExpectedBlocks) {
    call(fn_8c010cee);
    call(fn_8c010d26, 0x31, 0, 1);
    EXPECT_EQ(ctx.r[0], 1u);
    call(fn_8c01126c, kConfig);
    call(fn_8c011688);
    EXPECT_EQ(mem.get32(th::kFrameBusy), 1u);
    EXPECT_EQ(mem.get32(rc::kCurrent), rc::record(0));

    // A material with a bound texture.
    mem.record(kHeader).word(texture::kHeaderSizeBits, 0x2d).word(texture::kHeaderTcw, 0x08001000);
    mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 1);
    mem.record(kTable).word(ts::kRecordTcw, 0x08201000).word(ts::kRecordLink, kHeader);
    mem.put32(rc::record(0) + rc::kResource, kSet);
    call(fn_8c01307c, 0);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kTcw), 0x08201000u);

    // A strip whose third vertex lies nearer than the near plane: header and the clipper's
    // quadrilateral in the opaque list.
    mem.record(kData).real(0, 1).real(4, 1).real(8, -4).word(12, 0xff0000ff);
    mem.record(kData + 16).real(0, 2).real(4, 1).real(8, -4).word(12, 0xff00ff00);
    mem.record(kData + 32).real(0, 1).real(4, 2).real(8, -0.5f).word(12, 0xffff0000);
    call(fn_8c014d88, kData, 3, 0);
    EXPECT_EQ(mem.get32(kPositions), kOpaque + 32 + 4 * 32);
    EXPECT_EQ(controls(kOpaque + 32, 4, 32), (std::vector<u32>{kV, kV, kV, kF}));
    EXPECT_EQ(mem.get32(kOpaque + 32 + 24), 0xff00ff00u);  // B first
    EXPECT_EQ(mem.get32(kOpaque + 96 + 24), 0xff0000ffu);  // then A

    // Sprite lines after it in the same list.
    call(fn_8c014888, 0xffffffff, 0, 0);
    mem.record(kData + 64).real(0, 10).real(4, 10).real(8, 50).real(12, 10).real(16, 50).real(20, 50);
    ctx.fr[4] = 0.25f;
    call(fn_8c01486c, kData + 64, 3);
    call(fn_8c0148ca);
    const u32 lines = kOpaque + 160;
    EXPECT_EQ(mem.get32(kPositions), lines + 32 + 2 * 64);
    EXPECT_EQ(mem.get32(lines), th::kOpaqueSpritePcw);
    EXPECT_EQ(mem.get32(lines + 16), 0xffffffffu);
    EXPECT_EQ(controls(lines + 32, 2, 64), (std::vector<u32>{kSpriteControl, kSpriteControl}));

    // Debug text in the translucent list.
    call(fn_8c0137dc, 0);
    mem.put32(kData + 128, 0x4948);  // "HI"
    call(fn_8c0139de, 0x10001, kData + 128);
    EXPECT_EQ(mem.get32(kPositions + 8), kTranslucent + 32 + 2 * 64);
    EXPECT_EQ(mem.get32(kTranslucent), dt::kSpritePcw);
    EXPECT_EQ(mem.get32(kTranslucent + 16), dt::kDefaultColour);
    EXPECT_EQ(controls(kTranslucent + 32, 2, 64), (std::vector<u32>{kF, kF}));
    EXPECT_EQ(fpu::from_bits(mem.get32(kTranslucent + 32 + 4)), 16.0f);
    EXPECT_EQ(fpu::from_bits(mem.get32(kTranslucent + 96 + 4)), 32.0f);

    call(fn_8c0117c8);
    EXPECT_EQ(ctx.r[0], 7u);
    EXPECT_EQ(mem.get32(th::kFrameBusy), 0u);
    EXPECT_TRUE(hooks.untranslated.empty());
}

}  // namespace
}  // namespace orvex::gen::test

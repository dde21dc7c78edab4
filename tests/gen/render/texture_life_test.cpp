// A texture's life on a small synthetic set, through the translated routines only: pool
// set-up, set selection, resolve (new, shared, palette variant), upload, bind and release,
// with the graphics library's texture set-up, transfer and free stubbed.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace td = gfx_texture_desc;
namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kLibrarySetUp = 0x8c03fc10, kTransfer = 0x8c040ec0, kFree = 0x8c029e20;
constexpr u32 kHeaders = 0x8c310000, kSources = 0x8c320000, kSet = 0x8c300000, kTable = 0x8c300100;
constexpr u32 kInfo = 0x8c330000, kIndexWord = 0x8c330010, kTexels = 0x8c380000;

class TextureLife : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c02456cu, 0x8c024596u, 0x8c0245c8u, 0x8c024668u, 0x8c024600u, 0x8c0243b6u, 0x8c024360u,
                      0x8c024502u, 0x8c012d12u, 0x8c012e30u, 0x8c012ebeu, 0x8c0249e0u, 0x8c02486eu, 0x8c012850u,
                      0x8c02469au})
            stubs.allow(a);
        // The library describes a texture of 8 KiB and places it at 0x100000 per texture made.
        StubResult set_up;
        set_up.r0 = 0;
        set_up.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + td::kFormat, (c.r[7] << 16) | 2);
            m.write32(c.r[4] + td::kWidth, c.r[5]);
            m.write32(c.r[4] + td::kHeight, c.r[6]);
            m.write32(c.r[4] + td::kModeBits, 0x1b);
            m.write32(c.r[4] + td::kDataSize, 0x2000);
            m.write32(c.r[4] + td::kVramOffset, 0x100000 * ++made);
        };
        stubs.stub(kLibrarySetUp, set_up);
        stubs.stub(kTransfer);
        stubs.stub(kFree, returns(0));
        mem.put32(rc::kCurrent, rc::record(0));
        mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 4);
        for (u32 i = 0; i < 4; ++i) mem.record(kTable + 12 * i).word(ts::kRecordTcw, 0x1000 * i).word(ts::kRecordLink, 0);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6, ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    u32 resolve(u32 entry, u32 source, u32 key, u32 format) {
        mem.record(kInfo).word(0, format).half(4, 64).half(6, 64);
        mem.put32(kStackTop, kInfo);
        mem.put32(kStackTop + 4, kIndexWord);
        return call(fn_8c012fa2, kSet, entry, source, key);
    }
    u32 header(u32 n) const { return kHeaders + 24 * n; }
    u32 made = 0;
};

TEST_F(TextureLife, ResolveUploadBindRelease) {
    EXPECT_EQ(call(fn_8c01304c, kHeaders, 4, kSources, 4), u32(-1));
    call(fn_8c01306a, kSet);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kResource), kSet);

    // New plain texture: created, then uploaded whole.
    EXPECT_EQ(resolve(0, 7, 0, 0x0101), 0u);
    EXPECT_EQ(mem.get32(kIndexWord), 0u);
    EXPECT_EQ(call(fn_8c012f32, 0, kTexels), 1u);
    ASSERT_EQ(stubs.calls_to(kTransfer).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTransfer)[0].r[0], 0x100000u);
    EXPECT_EQ(stubs.calls_to(kTransfer)[0].r[1], kTexels);
    EXPECT_EQ(stubs.calls_to(kTransfer)[0].r[2], 0x2000u);
    // Shared: no second texture, no upload needed.
    EXPECT_EQ(resolve(1, 7, 0, 0x0101), 1u);
    EXPECT_EQ(mem.get32(kIndexWord), 0u);
    // Paletted source with two keys: one texture, two headers.
    EXPECT_EQ(resolve(2, 9, 0x11, 0x0505), 0u);
    EXPECT_EQ(resolve(3, 9, 0x22, 0x0505), 1u);
    EXPECT_EQ(mem.get32(kIndexWord), 2u);
    EXPECT_EQ(stubs.calls_to(kLibrarySetUp).size(), 2u);
    EXPECT_EQ(mem.get32(tx::kRecordsInUse), 2u);
    EXPECT_EQ(mem.get32(header(1) + tx::kHeaderRecord), mem.get32(header(2) + tx::kHeaderRecord));

    // Bind entry 3: the entry's control word with its resident flag; the variant's size bits.
    mem.put32(rc::record(0) + rc::kTsp, 0x12345600);
    EXPECT_EQ(call(fn_8c01307c, 3), 1u);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kTcw), 0x3000u | ts::kResident);
    EXPECT_EQ(mem.get32(rc::record(0) + rc::kTsp), 0x12345600u | (mem.get32(header(2)) & 0x3f));

    // Release: the shared header loses a reference, the last release of each texture frees it.
    EXPECT_EQ(call(fn_8c0128a6, 1), 1u);
    EXPECT_TRUE(stubs.calls_to(kFree).empty());
    EXPECT_EQ(call(fn_8c0128a6, 0), 1u);
    ASSERT_EQ(stubs.calls_to(kFree).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kFree)[0].r[0], kSources + tx::kRecordDescriptor);
    EXPECT_EQ(call(fn_8c0128a6, 2), 1u);
    EXPECT_EQ(stubs.calls_to(kFree).size(), 1u);  // the variant still uses the texture
    EXPECT_EQ(call(fn_8c0128a6, 3), 1u);
    EXPECT_EQ(stubs.calls_to(kFree).size(), 2u);
    EXPECT_EQ(mem.get32(tx::kRecordsInUse), 0u);
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(mem.get32(header(n) + tx::kHeaderRecord), 0u) << n;
        EXPECT_EQ(mem.get32(kSources + 40 * n), u32(-1)) << n;
        EXPECT_EQ(mem.get32(kTable + 12 * n + ts::kRecordTcw) & ts::kResident, 0u) << n;
    }
}

}  // namespace
}  // namespace orvex::gen::test

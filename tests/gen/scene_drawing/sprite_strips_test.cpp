// Sprite drawing: the SpriteUvScale record routines, the set-ups' by-value record and texture
// sizes, and the StripVertex array the strip writer gets (corners, scale about the centre,
// corner fractions and the corner mapping).
#include "gen/tavun_part_13/sprite_strips.h"

#include <vector>

#include "gen/fpu.h"
#include "gen/records/sprite.h"
#include "tests/gen/scene_drawing/program_data.h"

namespace orvex::gen::test {
namespace {

using namespace sprite;

constexpr u32 kSetTexture = 0x8c01306a;
constexpr u32 kBind = 0x8c01307c;
constexpr u32 kBegin = 0x8c015570;
constexpr u32 kWrite = 0x8c0155c4;
constexpr u32 kEnd = 0x8c01559e;
constexpr u32 kRegion = 0x8c3a0000;
constexpr u32 kSet = 0x8c35be94;
constexpr u32 kRecordAt = 0x8c3a1000;

using Vertex = StripVertexRecord;

class SpriteStrips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        put_word_copy_tables(mem);
        for (u32 a : {0x8c0fc4f4u, 0x8c0df1dcu, 0x8c0df224u, 0x8c0df26eu, 0x8c0df292u}) stubs.allow(a);
        for (u32 a : {kSetTexture, kBind, kBegin, kEnd}) stubs.stub(a);
        capture.install(stubs);
        put_corner_maps(mem);
        put_region(32, 16, 16, 8);
    }
    void put_region(s16 x, s16 y, s16 w, s16 h) {
        mem.put16(kRegion + kRegionX, u16(x));
        mem.put16(kRegion + kRegionY, u16(y));
        mem.put16(kRegion + kRegionW, u16(w));
        mem.put16(kRegion + kRegionH, u16(h));
    }
    void arguments(u32 code, u32 kind, float x, float y, float z, float w, float h) {
        ctx.r[4] = kRegion;
        ctx.r[5] = kSet;
        ctx.r[6] = code;
        ctx.r[7] = kind;
        ctx.fr[4] = x;
        ctx.fr[5] = y;
        ctx.fr[6] = z;
        ctx.fr[7] = w;
        ctx.fr[8] = h;
    }
    // The drawing routine's stack: colours, then a record with these fractions and scales.
    void draw_stack(const std::vector<float>& record) {
        ctx.r[15] = kStackTop - 48;
        mem.put32(ctx.r[15], 0xffffffff);
        mem.put32(ctx.r[15] + 4, 0x11223344);
        for (u32 i = 0; i < 10; ++i) mem.put_float(ctx.r[15] + 8 + 4 * i, record[i]);
    }
    static std::vector<Vertex> quad(float x0, float y0, float x1, float y1, float z, float u0, float v0, float u1,
                                    float v1, u32 base, u32 offset) {
        return {{x0, y0, z, u0, v0, base, offset}, {x0, y1, z, u0, v1, base, offset},
                {x1, y0, z, u1, v0, base, offset}, {x1, y1, z, u1, v1, base, offset}};
    }
    StripVertexCapture capture;
    const std::vector<Vertex>& vertices = capture.vertices;
};

TEST_F(SpriteStrips, RecordRoutines) {
    mem.put_bytes(kRecordAt, std::vector<u8>(40, 0xee));
    ctx.r[4] = kRecordAt;
    ASSERT_TRUE(run(fn_8c0df1dc));
    std::vector<u32> offsets;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kRecordAt && s.address < kRecordAt + 40) offsets.push_back(s.address - kRecordAt);
    EXPECT_EQ(offsets, (std::vector<u32>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36}));
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(kRecordAt + 4 * i), 0u);
    EXPECT_EQ(mem.get_float(kRecordAt + kScaleX), 1.0f);
    EXPECT_EQ(mem.get_float(kRecordAt + kScaleY), 1.0f);
    for (u32 corner : {4u, 0x7fu, 0x104u}) {
        mem.clear_logs();
        ctx.r[4] = kRecordAt;
        ctx.r[5] = corner;
        ctx.fr[4] = 0.5f;
        ctx.fr[5] = 0.25f;
        ASSERT_TRUE(run(fn_8c0df224));
        EXPECT_TRUE(mem.stores.empty()) << corner;
    }
    ctx.r[4] = kRecordAt;
    ctx.r[5] = 0x302;
    ASSERT_TRUE(run(fn_8c0df224));
    EXPECT_EQ(mem.get_float(kRecordAt + 16), 0.5f);
    EXPECT_EQ(mem.get_float(kRecordAt + 20), 0.25f);
}

TEST_F(SpriteStrips, SetUpsDrawTheWholeRegionUnscaled) {
    struct Case {
        const char* what;
        sh4::GuestFn setup;
        float w, h;
    };
    for (const Case& c : {Case{"square", fn_8c0df798, 256, 999}, Case{"separate sizes", fn_8c0df820, 256, 128}}) {
        SCOPED_TRACE(c.what);
        arguments(0x300, 1, 100, 50, 0.75f, c.w, c.h);
        ctx.r[15] -= 8;
        mem.put32(ctx.r[15], 0xffffffff);
        mem.put32(ctx.r[15] + 4, 0x01020304);
        stubs.calls.clear();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.setup));
        const float th = c.setup == fn_8c0df798 ? c.w : c.h;
        EXPECT_EQ(vertices, quad(100, 50, 116, 58, 0.75f, 32 / c.w, 16 / th, 48 / c.w, 24 / th, 0xffffffff,
                                 0x01020304));
        ASSERT_EQ(stubs.calls.size(), 5u);
        EXPECT_EQ(stubs.calls[0].target, kSetTexture);
        EXPECT_EQ(stubs.calls[0].r[0], kSet);
        EXPECT_EQ(stubs.calls[1].target, kBind);
        EXPECT_EQ(stubs.calls[1].r[0], 0u);
        EXPECT_EQ(stubs.calls[2].target, kBegin);
        EXPECT_EQ(stubs.calls[2].r[0], 1u);
        EXPECT_EQ(stubs.calls[3].r[1], 4u);
        EXPECT_EQ(stubs.calls[4].target, kEnd);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(SpriteStrips, ScaleFractionsAndMapping) {
    struct Case {
        const char* what;
        u32 code, kind;
        std::vector<float> record;
        std::vector<Vertex> want;
    };
    const float W = 256, H = 128;
    const Case cases[] = {
        {"scale 2 about the centre", 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2},
         quad(92, 46, 124, 62, 0.5f, 32 / W, 16 / H, 48 / W, 24 / H, 0xffffffff, 0x11223344)},
        {"a half fraction for corner 2 u only", 0, 1, {0, 0, 0, 0, 0.5f, 0, 0, 0, 1, 1},
         {{100, 50, 0.5f, 32 / W, 16 / H, 0xffffffff, 0x11223344},
          {100, 58, 0.5f, 32 / W, 24 / H, 0xffffffff, 0x11223344},
          {116, 50, 0.5f, std::fmaf(16 / W, 0.5f, 32 / W), 16 / H, 0xffffffff, 0x11223344},
          {116, 58, 0.5f, 48 / W, 24 / H, 0xffffffff, 0x11223344}}},
        {"mapping 1 (low byte of 0x101) mirrors u", 0x101, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
         quad(100, 50, 116, 58, 0.5f, 48 / W, 16 / H, 32 / W, 24 / H, 0xffffffff, 0x11223344)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arguments(c.code, c.kind, 100, 50, 0.5f, W, H);
        draw_stack(c.record);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0df292));
        EXPECT_EQ(vertices, c.want);
        EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], c.kind);
    }
}

}  // namespace
}  // namespace orvex::gen::test

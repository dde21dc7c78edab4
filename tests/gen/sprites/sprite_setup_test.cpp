// SpriteRecord builder and copier by class group, the classes that stop the game, and the quad
// list drawer's strips against corners, texture coordinates and rotations computed here.
#include <cstring>

#include "gen/tavun_part_08/sprite_setup.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDst = 0x8c400000;
constexpr u32 kSrc = 0x8c400100;
constexpr u32 kCharRows = 0x8c35b1d8;

class SpriteSetup : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        // The CharDataRecord look-up: row = selector & 3 (two selectors share a row).
        StubResult lookup;
        lookup.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kCharRows + 152 * (c.r[4] & 3); };
        stubs.stub(0x8c0bca62, lookup);
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        // Whoever reaches the stop loop is let out after a few passes, recorded.
        hooks.on_poll_at(0x8c0950f6, [this](sh4::Ctx& c, Memory& m) {
            stopped = true;
            m.write32(c.r[15], 0);
        });
    }
    void record(u32 at, u8 fill) {
        for (u32 k = 0; k < 64; ++k) mem.put8(at + k, fill);
    }
    bool stopped = false;
};

TEST_F(SpriteSetup, BuilderByClassGroup) {
    struct Case {
        u32 descriptor;
        bool stops;
        u32 char_data, texture_set;
        u8 bound;
        size_t lookups;
    };
    const Case cases[] = {
        {0x105, false, kCharRows + 152 * 2, 0x8c12afec, 1, 1},
        {0x1000000, false, kCharRows + 152 * 2, 0x8c12afec, 1, 1},
        {0x20000, false, 0, 0x8c12f154, 0, 0},
        {0x4000, false, 0, 0, 0, 0},
        {0x300, true, 0xaaaaaaaa, 0xaaaaaaaa, 0xaa, 0},
        {0x0, true, 0xaaaaaaaa, 0xaaaaaaaa, 0xaa, 0},
        {0x2000000, true, 0xaaaaaaaa, 0xaaaaaaaa, 0xaa, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        stopped = false;
        stubs.calls.clear();
        record(kDst, 0xaa);
        ASSERT_TRUE(call(fn_8c093a22, c.descriptor, 0x12346, kDst));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stopped, c.stops);
        EXPECT_EQ(stubs.calls_to(0x8c0bca62).size(), c.lookups);
        if (c.lookups) {
            EXPECT_EQ(stubs.calls_to(0x8c0bca62)[0].r[0], 0x2346u);
        }
        EXPECT_EQ(mem.get32(kDst + 0), c.char_data);
        EXPECT_EQ(mem.get32(kDst + 4), c.texture_set);
        EXPECT_EQ(mem.get8(kDst + 61), c.bound);
        for (u32 k = 40; k < 56; ++k) EXPECT_EQ(mem.get8(kDst + k), 0xaau);  // offset colours
        if (!c.stops) {
            EXPECT_EQ(mem.get32(kDst + 8), 0x2000u);
            EXPECT_EQ(mem.get32(kDst + 12), 1u);
            EXPECT_EQ(mem.get32(kDst + 16), 0u);
            EXPECT_EQ(mem.get32(kDst + 20), 0xa5a5f00fu);
            for (u32 k = 0; k < 4; ++k) EXPECT_EQ(mem.get32(kDst + 24 + 4 * k), 0x00ffffffu);
            EXPECT_EQ(mem.get32(kDst + 56), 0u);
            EXPECT_EQ(mem.get8(kDst + 60), 0u);
            EXPECT_EQ(mem.get8(kDst + 62), 0xaau);
        } else {
            EXPECT_EQ(mem.get32(kDst + 8), 0xaaaaaaaau);
        }
    }
}

TEST_F(SpriteSetup, CopierChecksTheSource) {
    struct Case {
        const char* what;
        u32 descriptor;
        u32 selector;
        u32 src_char, src_set;
        bool stops;
        bool marked;
    };
    const u32 row1 = kCharRows + 152;
    const Case cases[] = {
        {"same character", 0x800, 1, row1, 0x8c12afec, false, true},
        {"another selector on the same row", 0x800, 5, row1, 0x8c12afec, false, true},
        {"another character", 0x800, 2, row1, 0x8c12afec, true, false},
        {"shared class from a character source", 0x10000, 1, row1, 0x8c12afec, true, false},
        {"shared class", 0x40000, 1, 0, 0x8c12f154, false, true},
        {"bare class takes anything", 0x4000, 1, 0x1234, 0x5678, false, true},
        {"invalid class", 0x4100, 1, row1, 0x8c12afec, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stopped = false;
        record(kDst, 0xaa);
        for (u32 k = 0; k < 64; ++k) mem.put8(kSrc + k, u8(k + 1));
        mem.put32(kSrc + 0, c.src_char);
        mem.put32(kSrc + 4, c.src_set);
        ASSERT_TRUE(call(fn_8c093e18, c.descriptor, c.selector, kDst, kSrc));
        EXPECT_EQ(stopped, c.stops);
        EXPECT_EQ(mem.get32(kDst + 0), c.src_char);
        EXPECT_EQ(mem.get32(kDst + 4), c.src_set);
        EXPECT_EQ(mem.get32(kDst + 20), c.marked ? 0xa5a5f00fu : 0xaaaaaaaau);
        if (c.descriptor != 0x4100) {
            EXPECT_EQ(mem.get32(kDst + 8), 0x2000u);
            EXPECT_EQ(mem.get_bytes(kDst + 12, 8), mem.get_bytes(kSrc + 12, 8));
            EXPECT_EQ(mem.get_bytes(kDst + 24, 38), mem.get_bytes(kSrc + 24, 38));
            EXPECT_EQ(mem.get8(kDst + 62), 0xaau);
        }
    }
}

// The drawer: the rotation stub turns about the pivot by 90 degrees in the screen plane when
// angle word 2 is 1, else returns the point unchanged.
class QuadDrawer : public TaskTest {
protected:
    static constexpr u32 kQuads = 0x8c410000;
    void SetUp() override {
        TaskTest::SetUp();
        stubs.stub(0x8c010516);
        stubs.stub(0x8c01307c, returns(0x77));
        StubResult rotate;
        rotate.action = [](sh4::Ctx& c, Memory& m) {
            float p[3], q[3];
            for (int k = 0; k < 3; ++k) {
                const u32 pw = m.read32(c.r[4] + 4 * k), qw = m.read32(c.r[5] + 4 * k);
                std::memcpy(&p[k], &pw, 4);
                std::memcpy(&q[k], &qw, 4);
            }
            float out[3] = {q[0], q[1], q[2]};
            if (m.read32(c.r[6] + 8) == 1) {
                out[0] = p[0] - (q[1] - p[1]);
                out[1] = p[1] + (q[0] - p[0]);
            }
            for (int k = 0; k < 3; ++k) {
                u32 w;
                std::memcpy(&w, &out[k], 4);
                m.write32(c.r[7] + 4 * k, w);
            }
        };
        stubs.stub(0x8c0d130c, rotate);
        StubResult strip;
        strip.action = [this](sh4::Ctx& c, Memory&) {
            std::vector<std::vector<u32>> v;
            for (u32 k = 0; k < 4; ++k) {
                std::vector<u32> words;
                for (u32 w = 0; w < 7; ++w) words.push_back(mem.get32(c.r[4] + 28 * k + 4 * w));
                v.push_back(words);
            }
            strips.push_back(v);
        };
        stubs.stub(0x8c0135f0, strip);
    }
    void quad(u32 i, s16 x, s16 y, u16 u, u16 v, u16 w, u16 h, u8 flags, float sx, float sy,
              u32 filter, u32 angle2 = 0) {
        const u32 q = kQuads + 96 * i;
        mem.record(q).half(0, u16(0xfff0 + i)).half(2, u16(x)).half(4, u16(y)).real(8, 0.5f)
            .half(12, u).half(14, v).half(16, w).half(18, h).byte(20, flags).real(24, sx)
            .real(28, sy).half(32, 256).half(34, 128).real(68, 0).real(72, 0).real(76, 9.0f)
            .word(80, 0).word(84, 0).word(88, angle2).word(92, filter);
        for (u32 k = 0; k < 4; ++k) mem.put32(q + 36 + 4 * k, 0xff000000u + k);
        for (u32 k = 0; k < 4; ++k) mem.put32(q + 52 + 4 * k, 0x11000000u + k);
    }
    static u32 fb(float x) {
        u32 w;
        std::memcpy(&w, &x, 4);
        return w;
    }
    std::vector<std::vector<std::vector<u32>>> strips;
};

TEST_F(QuadDrawer, CornersTexturesAndColours) {
    quad(0, 32767, 10, 0xffff, 0, 16, 8, 0, 2.0f, -1.0f, 0x2000);
    quad(1, 0, 0, 64, 32, 32, 16, 1, 1.0f, 1.0f, 0x1234);
    fill_registers();
    ctx.fr[4] = 1.25f;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(call(fn_8c0941bc, kQuads, 2, 1, 0xffff0005));
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    EXPECT_EQ(ctx.pr, before.pr);
    for (int n = 12; n <= 15; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << n;
    ASSERT_EQ(strips.size(), 2u);
    // Record 0: X = 32768, Y = 15, x1 = X + 32, y1 = Y - 8; u from 65535 / 256.
    const float ul = 65535.0f / 256.0f, ur = ul + 16.0f / 256.0f;
    const float vt = 0.0f, vb = 8.0f / 128.0f;
    const std::vector<std::vector<u32>> want0 = {
        {fb(32768), fb(15), fb(1.75f), fb(ul), fb(vt), 0xff000000, 0x11000000},
        {fb(32768), fb(7), fb(1.75f), fb(ul), fb(vb), 0xff000001, 0x11000001},
        {fb(32800), fb(15), fb(1.75f), fb(ur), fb(vt), 0xff000002, 0x11000002},
        {fb(32800), fb(7), fb(1.75f), fb(ur), fb(vb), 0xff000003, 0x11000003},
    };
    EXPECT_EQ(strips[0], want0);
    // Record 1 is mirrored: corner 0 shows the right edge.
    EXPECT_EQ(strips[1][0][3], fb(64.0f / 256 + 32.0f / 256));
    EXPECT_EQ(strips[1][2][3], fb(64.0f / 256));
    // Only the known filter value is set; textures bound unsigned.
    const auto filters = stubs.calls_to(0x8c010516);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].r[0], 0x2000u);
    EXPECT_EQ(stubs.calls_to(0x8c01307c)[0].r[0], 0xfff0u);
    EXPECT_EQ(stubs.calls_to(0x8c0d130c).size(), 8u);
    const auto s = stubs.calls_to(0x8c0135f0);
    EXPECT_EQ(s[0].r[1], 4u);
    EXPECT_EQ(s[0].r[2], 1u);
}

TEST_F(QuadDrawer, RotationAboutThePivotKeepsTheDepth) {
    quad(0, 10, 20, 0, 0, 4, 2, 0, 1.0f, 1.0f, 0, 1);
    mem.put_float(kQuads + 68, 2.0f);  // pivot (12, 21)
    mem.put_float(kQuads + 72, 1.0f);
    ASSERT_TRUE(call(fn_8c0941bc, kQuads, 1, 0, 0));
    ASSERT_EQ(strips.size(), 1u);
    // Corner 3 at (14, 22) turns to (12 - 1, 21 + 2).
    EXPECT_EQ(strips[0][3][0], fb(11.0f));
    EXPECT_EQ(strips[0][3][1], fb(23.0f));
    EXPECT_EQ(strips[0][3][2], fb(0.5f));
    const auto rot = stubs.calls_to(0x8c0d130c);
    ASSERT_EQ(rot.size(), 4u);
    EXPECT_EQ(mem.get_float(rot[0].r[0] + 8), 9.0f);  // the pivot depth is the record's own
}

TEST_F(QuadDrawer, NoRecordsNoCalls) {
    ASSERT_TRUE(call(fn_8c0941bc, kQuads, 0, 0, 0));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test

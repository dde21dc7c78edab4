// Screen backdrops: the Gouraud fill keeps its four colours in the record and draws three; a
// textured fill after it is tinted with the same three and samples the scaled corners.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_backdrop.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c6a0000;
constexpr u32 kColours = 0x8c6a1000;
constexpr u32 kTexture = 0x8c6a2000;
constexpr u32 kGouraud = 0x8c010978, kTextured = 0x8c010a38;

class DebugUiBackdrop : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        stubs.stub(kGouraud);
        StubResult textured;
        textured.action = [this](sh4::Ctx& c, Memory& m) {
            Capture cap{kTextured, {}, 3, 0, c.pr, 0};
            for (u32 a = c.r[4]; a < c.r[4] + 84; a += 4) cap.words.push_back(m.read32(a));
            captures.push_back(cap);
        };
        stubs.stub(kTextured, textured);
        mem.put_float(ui::kBackdropU, 640.0f);
        mem.put_float(ui::kBackdropV, 480.0f);
    }
};

TEST_F(DebugUiBackdrop, GouraudKeepsFourColoursAndTexturedUsesThree) {
    mem.put_words(kColours, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
    mem.put32(kRecord + ui::kBackdropColours + 12, 0);
    mem.clear_logs();
    call(fn_8c01828c, kRecord, kColours);
    std::vector<u32> stored;
    for (const StoreRecord& s : mem.stores) stored.push_back(s.address - kRecord);
    EXPECT_EQ(stored, (std::vector<u32>{164, 168, 172, 176}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(kRecord + 164 + 4 * i), 0x11111111 * (i + 1));
    const auto drawn = stubs.calls_to(kGouraud);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].r[0], 0x11111111u);
    EXPECT_EQ(drawn[0].r[1], 0x22222222u);
    EXPECT_EQ(drawn[0].r[2], 0x33333333u);

    struct Case {
        const char* what;
        float inv_w, inv_h;
    };
    const Case cases[] = {{"a 1024 x 512 texture", 1.0f / 1024, 1.0f / 512}, {"zero sizes", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captures.clear();
        mem.put_float(kTexture + ui::kInvWidth, c.inv_w);
        mem.put_float(kTexture + ui::kInvHeight, c.inv_h);
        call(fn_8c01821a, kRecord, kTexture);
        EXPECT_EQ(stubs.calls_to(kSelectTexture).back().r[0], kTexture);
        ASSERT_EQ(captures.size(), 1u);
        const std::vector<u32>& w = captures[0].words;
        const float u[3] = {0, c.inv_w * 640.0f, 0}, v[3] = {0, 0, c.inv_h * 480.0f};
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(w[7 * k + 3], bits(u[k]));
            EXPECT_EQ(w[7 * k + 4], bits(v[k]));
            EXPECT_EQ(w[7 * k + 5], 0x11111111 * (k + 1));
            EXPECT_EQ(w[7 * k + 6], 0u);
        }
        // The vertices lie in an 84-byte area below the three pushes.
        EXPECT_EQ(stubs.calls_to(kTextured).back().r[0], kStackTop - 12 - 84);
    }
}

}  // namespace
}  // namespace orvex::gen::test

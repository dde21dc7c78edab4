// Character label and team icon tasks: the quads they append for what the selection shows, and
// the texture set and drawing calls they make every frame.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_05/char_labels.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kDraw = 0x8c0941bc;
constexpr u32 kLabelFrame = 0x8c7f0000 - 8 - 140;  // below r14, pr
constexpr u32 kIconFrame = 0x8c7f0000 - 12 - 596;  // below r13, r14, pr

class Overlays : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kSdiv);
        stubs.allow(kSmod);
        stubs.allow(q::kAppend);
        stubs.stub(kSelectTextures, returns(1));
        stubs.stub(kDraw);
        task_with_work(kRecord, kWork);
        mem.record(kWork).word(0, 0).half(4, 0xfff6).half(6, 12).real(8, 0.25f);
        mem.put_float(0x8c06951c, 1.5f);
        mem.put_float(0x8c0695d4, 2.5f);
        mem.put_float(0x8c06974c, 3.5f);
        mem.put_float(0x8c069840, 4.5f);
    }
    void start(u32 player) {
        mem.put32(kWork, player);
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
    }
    // The select and draw calls every run ends with.
    void expect_drawn(u32 entries, u32 count) {
        expect_calls({{kSelectTextures, sel::kSelTextureSet}, {kDraw, entries, count, 0xfffffff6u, 12u}});
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[1].fr[0], 0.25f);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
};

TEST_F(Overlays, LabelShowsTheCharacterOrTheRoulette) {
    struct Case {
        const char* name;
        u32 player;
        u8 shown, mode, variant;
        bool drawn;
        s16 x, src_x, src_y;
    };
    const Case cases[] = {
        {"no character", 0, 255, 0, 0, false, 0, 0, 0},
        {"player 2", 2, 3, 0, 0, false, 0, 0, 0},
        {"random roulette", 0, 7, 1, 0, true, 54, 816, 512},
        {"preset roulette, player 1", 1, 7, 2, 0, true, 484, 680, 512},
        {"mode 3", 0, 7, 3, 0, false, 0, 0, 0},
        {"character 14", 0, 14, 0, 0, true, 54, 0, 440},
        {"character 14, other label", 0, 14, 0, 1, true, 54, 0, 784},
        {"character 15 keeps its own label", 0, 15, 0, 1, true, 54, 136, 440},
        {"character 19, player 1", 1, 19, 0, 0, true, 484, 680, 440},
        {"character 41", 0, 41, 0, 0, true, 54, 816, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(sel::kShownChar + c.player, c.shown);
        mem.put8(sel::kShownMode + c.player, c.mode);
        mem.put8(game_state::kVariantByte, c.variant);
        start(c.player);
        ASSERT_TRUE(run(fn_8c068e1c));
        expect_drawn(kLabelFrame + 0x1c, c.drawn ? 1 : 0);
        EXPECT_EQ(mem.get32(kLabelFrame + 0x7c), 0u);
        EXPECT_EQ(mem.get32(kLabelFrame + 0x80), c.player);
        EXPECT_EQ(mem.get32(kLabelFrame + 0x84), kWork);
        EXPECT_EQ(mem.get32(kLabelFrame + 0x88), kRecord);
        EXPECT_EQ(mem.get32(kLabelFrame + 0x10), c.shown);
        if (!c.drawn) continue;
        EXPECT_EQ(mem.get8(kLabelFrame + 0x03), c.mode);
        const Quad d = quad(kLabelFrame + 0x1c);
        EXPECT_EQ(d.texture, 0);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, 328);
        EXPECT_EQ(d.src_x, c.src_x);
        EXPECT_EQ(d.src_y, c.src_y);
        EXPECT_EQ(d.width, 136);
        EXPECT_EQ(d.height, 24);
        EXPECT_EQ(d.flags, 0);
        EXPECT_EQ(d.tex_width, 1024);
        EXPECT_EQ(d.scale_x, 1.0f);
        EXPECT_EQ(d.colour[3], 0xffffffffu);
    }
}

TEST_F(Overlays, IconsFollowTheFilledSlots) {
    struct Icon {
        s16 y, src_x, src_y;
        float z;
    };
    struct Case {
        const char* name;
        u32 player;
        std::array<u16, 3> picks;
        s16 x;
        u8 flags;
        std::vector<Icon> icons;
    };
    const Case cases[] = {
        {"player 0, middle slot empty", 0, {5, 0x00ff, 20}, 260, 1, {{91, 280, 616, 0.0f}, {204, 112, 672, 2.5f}}},
        {"player 1, three icons", 1, {0, 17, 39}, 325, 0,
         {{91, 0, 616, 0.0f}, {148, 952, 616, 3.5f}, {204, 168, 728, 4.5f}}},
        {"all empty", 0, {0x00ff, 0x00ff, 0x00ff}, 260, 1, {}},
        {"player 2 draws nothing", 2, {1, 2, 3}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 3; ++i) mem.put16(sel::kPicks + 6 * (c.player & 1) + 2 * i, c.picks[i]);
        if (c.player == 2) for (u32 i = 0; i < 3; ++i) mem.put16(sel::kPicks + 12 + 2 * i, c.picks[i]);
        start(c.player);
        ASSERT_TRUE(run(fn_8c069364));
        expect_drawn(kIconFrame + 8, u32(c.icons.size()));
        EXPECT_EQ(mem.get32(kIconFrame + 0x248), c.player);
        EXPECT_EQ(mem.get32(kIconFrame + 0x24c), kWork);
        EXPECT_EQ(mem.get32(kIconFrame + 0x250), kRecord);
        for (std::size_t i = 0; i < c.icons.size(); ++i) {
            SCOPED_TRACE(i);
            const Quad d = quad(kIconFrame + 8 + 0x60 * u32(i));
            EXPECT_EQ(d.x, c.x);
            EXPECT_EQ(d.y, c.icons[i].y);
            EXPECT_EQ(d.z, c.icons[i].z);
            EXPECT_EQ(d.src_x, c.icons[i].src_x);
            EXPECT_EQ(d.src_y, c.icons[i].src_y);
            EXPECT_EQ(d.width, 56);
            EXPECT_EQ(d.height, 56);
            EXPECT_EQ(d.flags, c.flags);
            EXPECT_EQ(d.tex_height, 1024);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test

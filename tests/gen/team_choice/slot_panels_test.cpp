// Team slot panel task: the layers it appends for each selector value, the blinking label and
// the fading flash over several runs, and the texture set and drawing call of every run.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/slot_panels.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace sp = slot_panel;
constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kDraw = 0x8c0941bc;
constexpr u32 kEntries = 0x8c7f0000 - 4 - 984 + 0x10;

// The fields of a quad that tell the layers apart.
struct Layer {
    s16 texture, x, y;
    float z;
    s16 src_x, src_y, width, height, tex_width;
    u8 flags;
    u32 colour;
    bool operator==(const Layer&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Layer& l) {
    return os << "{tex " << l.texture << " at " << l.x << "," << l.y << " z " << l.z << " src " << l.src_x
              << "," << l.src_y << " " << l.width << "x" << l.height << " of " << l.tex_width << " flags "
              << int(l.flags) << " colour " << std::hex << l.colour << std::dec << "}";
}
Layer atlas(s16 src_x, s16 src_y, u32 colour = 0xffffffff, float z = 0.0f) {
    return {0, 0, 0, z, src_x, src_y, 144, 144, 1024, 0, colour};
}

class SlotPanels : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(q::kAppend);
        stubs.stub(kSelectTextures, returns(1));
        stubs.stub(kDraw);
        task_with_work(kRecord, kWork);
        set(-1, -1, -1, -1, -1);
        mem.record(kWork).word(sp::kFlashAlpha, 255).half(sp::kOriginX, 0xffd0).half(sp::kOriginY, 40)
            .real(sp::kDepth, 3.0f).word(sp::kPrevLabel, u32(-1));
    }
    void set(s32 player, s32 slot, s32 label, s32 backdrop, s32 icon, s32 flash = -1) {
        mem.record(kWork).word(sp::kPlayer, u32(player)).word(sp::kSlot, u32(slot)).word(sp::kLabel, u32(label))
            .word(sp::kBackdrop, u32(backdrop)).word(sp::kIcon, u32(icon)).word(sp::kFlash, u32(flash));
    }
    std::vector<Layer> run_once() {
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c06b94c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(stubs.calls.size(), 2u);
        const u32 count = stubs.calls.size() == 2 ? stubs.calls[1].r[1] : 0;
        expect_calls({{kSelectTextures, sel::kPickTextureSet}, {kDraw, kEntries, count, 0xffffffd0u, 40u}});
        EXPECT_EQ(stubs.calls.back().fr[0], 3.0f);
        std::vector<Layer> out;
        for (u32 i = 0; i < count; ++i) {
            const Quad d = quad(kEntries + 0x60 * i);
            EXPECT_EQ(d.scale_x, 1.0f);
            EXPECT_EQ(d.aux, 0);
            EXPECT_EQ(d.colour[0], d.colour[3]);
            out.push_back({d.texture, d.x, d.y, d.z, d.src_x, d.src_y, d.width, d.height, d.tex_width,
                           d.flags, d.colour[0]});
        }
        EXPECT_EQ(mem.get32(kWork + sp::kPrevLabel), mem.get32(kWork + sp::kLabel));
        return out;
    }
};

TEST_F(SlotPanels, LayersFollowTheSelectors) {
    struct Case {
        const char* name;
        s32 player, slot, label, backdrop, icon;
        std::vector<Layer> layers;
    };
    const Layer overlay = atlas(0, 512, 0x4cffffff, 1.0f);
    const Case cases[] = {
        {"nothing to draw", 5, 0, -1, -1, -1, {}},
        {"player 0, slot 1 as created", 0, 1, 1, 2, -1,
         {atlas(304, 208), atlas(152, 360), {2, 8, 8, 0.0f, 0, 0, 128, 128, 128, 1, 0xffffffff}}},
        {"player 1, slot 2", 1, 2, 2, 5, -1,
         {atlas(760, 208), atlas(304, 360), {6, 8, 8, 0.0f, 0, 0, 128, 128, 128, 0, 0xffffffff}}},
        {"player 2 mirrored, player 3 not", 2, 0, 0, 6, -1,
         {atlas(0, 360), {7, 8, 8, 0.0f, 0, 0, 128, 128, 128, 1, 0xffffffff}}},
        {"player 3", 3, 0, 7, -1, -1, {{10, 8, 8, 0.0f, 0, 0, 128, 128, 128, 0, 0xffffffff}}},
        {"icon 0", 9, 0, -1, -1, 0, {overlay, {0, 43, 41, 2.0f, 272, 152, 56, 56, 1024, 0, 0xffffffff}}},
        {"icon 1", 9, 0, -1, -1, 1, {overlay, {0, 42, 41, 2.0f, 336, 152, 64, 56, 1024, 0, 0xffffffff}}},
        {"icon 2", 9, 0, -1, -1, 2, {overlay, {0, 43, 41, 2.0f, 408, 152, 64, 56, 1024, 0, 0xffffffff}}},
        {"icon 3", 9, 0, -1, -1, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.player, c.slot, c.label, c.backdrop, c.icon);
        EXPECT_EQ(run_once(), c.layers);
    }
}

TEST_F(SlotPanels, BlinkingLabelRestartsAfterAChange) {
    set(1, 0, 6, -1, -1);
    mem.put32(kWork + sp::kPrevLabel, 2);
    mem.put32(kWork + sp::kBlink, 40);
    const s16 sequence[] = {0, 304, 0, 304};
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<Layer> layers = run_once();
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0], atlas(sequence[i], 360));
        EXPECT_EQ(mem.get32(kWork + sp::kBlink), i + 2);
    }
    set(1, 0, 2, -1, -1);
    run_once();
    EXPECT_EQ(mem.get32(kWork + sp::kBlink), 5u);
    set(1, 0, 6, -1, -1);
    EXPECT_EQ(run_once()[0], atlas(0, 360));
    EXPECT_EQ(mem.get32(kWork + sp::kBlink), 2u);
    // Player 0's own cell on even counts.
    set(0, 0, 6, -1, -1);
    EXPECT_EQ(run_once()[0], atlas(152, 360));
}

TEST_F(SlotPanels, FlashFadesOverFifteenRuns) {
    struct Case {
        const char* name;
        s32 start;
        std::vector<u32> alphas;
    };
    std::vector<u32> full;
    for (s32 a = 255; a >= 0; a -= 18) full.push_back(u32(a));
    const Case cases[] = {
        {"from 255", 255, full},
        {"from 300: the low byte shows", 300, {44, 26, 8, 246, 228, 210, 192, 174, 156, 138, 120, 102, 84, 66,
                                                48, 30, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(9, 0, -1, -1, -1, 0);
        mem.put32(kWork + sp::kFlashAlpha, u32(c.start));
        for (u32 alpha : c.alphas) {
            SCOPED_TRACE(alpha);
            const std::vector<Layer> layers = run_once();
            ASSERT_EQ(layers.size(), 1u);
            EXPECT_EQ(layers[0], atlas(0, 360, (alpha << 24) | 0x00ffffff));
        }
        EXPECT_EQ(mem.get32(kWork + sp::kFlashAlpha), 255u);
        EXPECT_EQ(mem.get32(kWork + sp::kFlash), 0xffffffffu);
        EXPECT_TRUE(run_once().empty());
    }
    EXPECT_EQ(full.size(), 15u);
}

}  // namespace
}  // namespace orvex::gen::test

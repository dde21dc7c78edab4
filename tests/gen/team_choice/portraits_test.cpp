// Portrait task: the turning backdrop, the portrait in the player's palette bank and the calls
// that register the palette upload.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/portraits.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kDraw = 0x8c0941bc;
constexpr u32 kUpload = 0x8c0cfe40;
constexpr u32 kPalette = 0x8c0124c2;
constexpr u32 kPalettes = 0x8c400000;
constexpr u32 kFrame = 0x8c7f0000 - 256;

class Portraits : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kSmod);
        stubs.allow(q::kAppend);
        stubs.allow(q::kAppendPivoted);
        stubs.stub(kSelectTextures, returns(1));
        stubs.stub(kUpload);
        stubs.stub(kPalette);
        stubs.stub(kDraw);
        task_with_work(kRecord, kWork);
        mem.record(kWork).half(8, 30).half(10, 0xfffe).real(12, 7.0f);
        mem.put32(sel::kSelDataBlock, kPalettes);
    }
    void start(u32 player, u32 spin, u8 shown, u8 turn) {
        mem.put32(kWork, player);
        mem.put32(kWork + 4, spin);
        mem.put8(sel::kShownChar + player, shown);
        mem.put8(sel::kTurnFlags + (player & 1), turn);
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
    }
};

TEST_F(Portraits, BackdropTurnsAndPortraitUsesThePlayersBank) {
    struct Case {
        const char* name;
        u32 player, spin;
        u8 shown, turn;
        u32 spin_after, angle;
        bool portrait;
        u32 texture, bank;
    };
    const Case cases[] = {
        {"player 0, first frame", 0, 0, 3, 0x00, 1, 1, true, 10, 1},
        {"player 1, wraps to 0", 1, 359, 3, 0x01, 0, 360, true, 10, 2},
        {"no character: backdrop only", 0, 10, 255, 0x00, 11, 11, false, 0, 0},
        {"bit 6 of the character", 0, 5, 0x47, 0x02, 6, 6, true, 14, 3},
        {"turn bit 7 ignored", 1, 0, 4, 0x82, 1, 359, true, 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.player, c.spin, c.shown, c.turn);
        ASSERT_TRUE(run(fn_8c068b40));
        EXPECT_EQ(mem.get32(kWork + 4), c.spin_after);
        std::vector<Call> calls;
        if (c.portrait) {
            calls = {{kSelectTextures, sel::kSelTextureSet},
                     {kUpload, c.bank * 256, 256u, kPalettes + 512u * c.shown},
                     {kPalette, c.texture, c.bank * 16}};
        }
        const u32 count = c.portrait ? 2 : 1;
        calls.push_back({kDraw, kFrame + 36, count, 30u, 0xfffffffeu});
        expect_calls(calls);
        EXPECT_EQ(stubs.calls.back().fr[0], 7.0f);
        EXPECT_EQ(mem.get32(kFrame + 28), count);
        const Quad b = quad(kFrame + 36);
        EXPECT_EQ(b.texture, 0);
        EXPECT_EQ(b.x, c.player == 0 ? -75 : 348);
        EXPECT_EQ(b.y, -15);
        EXPECT_EQ(b.src_x, c.player == 0 ? 9 : 385);
        EXPECT_EQ(b.src_y, 1);
        EXPECT_EQ(b.width, 366);
        EXPECT_EQ(b.tex_width, 1024);
        EXPECT_EQ(b.flags, 0);
        EXPECT_EQ(b.pivot[0], 183.0f);
        EXPECT_EQ(b.pivot[1], 183.0f);
        EXPECT_EQ(b.pivot[2], 0.0f);
        EXPECT_EQ(b.angle[0], 0u);
        EXPECT_EQ(b.angle[1], 0u);
        EXPECT_EQ(b.angle[2], c.angle);
        EXPECT_EQ(b.filter, 0x2000u);
        if (c.portrait) {
            const Quad p = quad(kFrame + 36 + 0x60);
            EXPECT_EQ(p.texture, s16(c.texture));
            EXPECT_EQ(p.x, c.player == 0 ? -19 : 404);
            EXPECT_EQ(p.y, 40);
            EXPECT_EQ(p.width, 256);
            EXPECT_EQ(p.tex_width, 256);
            EXPECT_EQ(p.flags, c.player == 0 ? 1 : 0);
            EXPECT_EQ(p.filter, 0u);
            EXPECT_EQ(p.angle[2], 0u);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Portraits, OtherPlayersOnlyTurnAndUpload) {
    start(2, 100, 9, 0x00);
    mem.put8(sel::kTurnFlags, 0x05);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c068b40));
    EXPECT_EQ(mem.get32(kWork + 4), 101u);
    expect_calls({{kSelectTextures, sel::kSelTextureSet}, {kUpload, 6u * 256, 256u, kPalettes + 9u * 512},
                  {kPalette, 16u, 96u}, {kDraw, kFrame + 36, 0u}});
}

}  // namespace
}  // namespace orvex::gen::test

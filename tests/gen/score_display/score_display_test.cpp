// Side score display: which labels and characters each layout draws, in which order, at which
// x, with the printed values and the draw call's fixed arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/score_display.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kDraw = 0x8c0df798;
constexpr u32 kPrint = 0x8c0fc934;
constexpr u32 kGlyphCells = 0x8c12ecec;
constexpr u32 kElementFloats = 0x8c0a9800;

// What one draw call showed: the glyph code (or -1 past the table) and x.
struct Drawn {
    int code;
    float x;
    bool operator==(const Drawn&) const = default;
};

class ScoreDisplay : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kDraw);
        // The print stub writes the value in decimal, as the guest's formatted print would.
        StubResult print;
        print.action = [](sh4::Ctx& c, Memory& m) {
            char text[32];
            std::snprintf(text, sizeof text, "%08d", int(m.read32(c.r[15] + 4)));
            for (u32 i = 0; i < 9; ++i) m.write8(c.r[4] + i, u8(text[i]));
        };
        stubs.stub(kPrint, print);
        mem.put32(kTask + task::kData, kWork);
        for (u32 e = 0; e < 16; ++e) {
            mem.put_float(kElementFloats + 16 * e, 1000.0f + e);  // label x
            mem.put_float(kElementFloats + 16 * e + 4, 2000.0f + e);
            mem.put_float(kElementFloats + 16 * e + 8, 3000.0f + e);
            mem.put_float(kElementFloats + 16 * e + 12, 4000.0f + e);
        }
    }
    void setup(u32 side, u32 human, u32 joins, u16 count, u32 accumulator, u32 flags = 0x4) {
        mem.put32(kWork, side);
        mem.put32(actor_context::kFightFlags, flags);
        mem.put8(game_state::kJoinBits, u8(joins));
        const u32 p = player::record(side < 4 ? side : 0);
        mem.put8(p + player::kHuman, u8(human));
        mem.put16(p + player::kCount14, count);
        mem.put32(p + player::kAccumulator44, accumulator);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (const StubCall& c : stubs.calls_to(kDraw)) out.push_back({int(c.r[0] - kGlyphCells) / 8, c.fr[0]});
        return out;
    }
    static float label_x(u32 one_player, u32 side, u32 element) {
        return 1000.0f + 8 * one_player + 4 * side + element;
    }
    static std::vector<Drawn> digits(const std::string& text, u32 base) {
        std::vector<Drawn> out;
        for (u32 i = 0; i < text.size(); ++i) out.push_back({text[i], float(base + 14 * i)});
        return out;
    }
    static std::vector<Drawn> join(std::vector<std::vector<Drawn>> parts) {
        std::vector<Drawn> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(ScoreDisplay, LayoutsDrawTheirLabelsAndCharacters) {
    struct Case {
        const char* name;
        u32 side, human, joins;
        u16 count;
        u32 accumulator;
        std::vector<Drawn> expected;
    };
    const Case cases[] = {
        {"both joined, count 0: label 39 only", 0, 1, 3, 0, 55, {{39, label_x(0, 0, 0)}}},
        {"both joined, side 1 count 0", 1, 1, 3, 0, 55, {{39, label_x(0, 1, 0)}}},
        {"both joined, count 12", 0, 1, 3, 12, 55, join({{{40, label_x(0, 0, 0)}}, digits("00", 120)})},
        {"both joined, side 1 count 7", 1, 1, 3, 7, 55, join({{{40, label_x(0, 1, 0)}}, digits("00", 552)})},
        {"one player, count 0", 0, 1, 1, 0, 1234,
         join({{{42, label_x(1, 0, 2)}}, digits("00001234", 112)})},
        {"one player, count 3", 0, 1, 2, 3, 99,
         join({{{40, label_x(1, 0, 0)}}, digits("00", 120), {{42, label_x(1, 0, 2)}},
               digits("00000099", 112)})},
        {"one player, side 1", 1, 1, 0, 3, 5,
         join({{{40, label_x(1, 1, 0)}}, digits("00", 552), {{42, label_x(1, 1, 2)}},
               digits("00000005", 472)})},
        {"human 2 draws nothing", 0, 2, 3, 5, 5, {}},
        {"human 0 draws nothing", 1, 0, 1, 5, 5, {}},
        {"side 2 draws nothing", 2, 1, 1, 5, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.side, c.human, c.joins, c.count, c.accumulator);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a9318));
        EXPECT_EQ(drawn(), c.expected);
        for (int n : {12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(ScoreDisplay, DisplayFlagOffDrawsNothing) {
    setup(0, 1, 1, 3, 5, 0xfffffffb);
    ASSERT_TRUE(run(fn_8c0a9318));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(ScoreDisplay, CallsCarryTheFixedArgumentsAndPrintedValues) {
    setup(0, 1, 1, 0xfffe, 0x80000000);
    ASSERT_TRUE(run(fn_8c0a9318));
    const std::vector<StubCall> prints = stubs.calls_to(kPrint);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].stack[0], 0x8c1115b4u);
    EXPECT_EQ(prints[0].stack[1], 0xfffffffeu);  // the count is read sign-extended
    EXPECT_EQ(prints[1].stack[0], 0x8c1115bcu);
    EXPECT_EQ(prints[1].stack[1], 0x80000000u);
    for (const StubCall& c : stubs.calls_to(kDraw)) {
        EXPECT_EQ(c.r[1], 0x8c35be94u);
        EXPECT_EQ(c.r[2], 0u);
        EXPECT_EQ(c.r[3], 1u);
        EXPECT_EQ(c.stack[0], 0xffffffffu);
        EXPECT_EQ(c.stack[1], 0u);
    }
    const std::vector<StubCall> draws = stubs.calls_to(kDraw);
    ASSERT_EQ(draws.size(), 12u);
    EXPECT_EQ(draws[0].fr[1], 2000.0f + 8);  // the label's y, fr6 and fr7 from its element
    EXPECT_EQ(draws[0].fr[2], 3000.0f + 8);
    EXPECT_EQ(draws[0].fr[3], 4000.0f + 8);
    EXPECT_EQ(draws[11].fr[1], 2000.0f + 11);  // the accumulator row's
}

}  // namespace
}  // namespace orvex::gen::test

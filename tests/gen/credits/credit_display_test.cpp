// Credit display line: when it shows, the free-play text, the common count and the two-slot
// display with their fractions and digits; the two-slot display's fixed frame and store pcs,
// and each of its entry rows run on their own.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_12/credit_display.h"
#include "tests/gen/credits/board_stubs.h"
#include "tests/gen/credits/sprite_recorder.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace gs = game_state;

constexpr u32 kSettings = 0x8c300000, kCoins = 0x8c300020;
constexpr u32 kColour = 0x8c0c8758, kText = 0x8c0c8774, kCommon = 0x8c0d595c, kTwoSlot = 0x8c0d5ce4;
constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;

struct Status {
    u8 credits, per, rest;
};

Sprite at(u32 cell, u32 x, u32 y, u32 depth, u32 size) { return {cell, x, y, depth, size}; }
u32 small(u32 d) { return cr::kSmallDigits + d; }

class CreditDisplay : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kSpriteDraw);
        prompt_floats(mem);
        StubResult div, mod;
        div.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) / s32(c.r[0])); };
        mod.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) % s32(c.r[0])); };
        stubs.stub(kSdiv, div);
        stubs.stub(kSmod, mod);
        mem.put16(gs::kScene, 0x100);
    }
    // The board's figures per slot.
    void statuses(Status s0, Status s1) {
        StubResult s;
        s.action = [s0, s1](sh4::Ctx& c, Memory& m) {
            const Status& st = c.r[4] == 0 ? s0 : s1;
            m.write8(c.r[5] + cr::credit_status::kCredits, st.credits);
            m.write8(c.r[5] + cr::credit_status::kCoinsPerCredit, st.per);
            m.write8(c.r[5] + cr::credit_status::kCoinRemainder, st.rest);
        };
        stubs.stub(kCreditValues, s);
    }
    bool call(sh4::GuestFn fn, u32 r4) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = kCoins;
        before = regs();
        return run(fn);
    }
    sh4::Ctx before{};
};

TEST_F(CreditDisplay, LineShowsWhereItShould) {
    stubs.stub(kColour);
    stubs.stub(kText);
    stubs.stub(kCommon);
    stubs.stub(kTwoSlot);
    struct Case {
        const char* name;
        u8 dispatch;
        u16 scene;
        u8 hide;
        u8 free_play, per_player;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"dispatch bit 0, free play", 1, 0x100, 0, 1, 0, {}},
        {"scene 7", 0, 7, 0, 0, 0, {}},
        {"scene 255", 0, 255, 0, 0, 0, {}},
        {"scene 8 hidden", 0, 8, 1, 0, 0, {}},
        {"scene 8", 0, 8, 0, 0, 0, {kCommon}},
        {"scene 256 ignores the byte", 0, 0x100, 1, 0, 1, {kTwoSlot}},
        {"free play text", 2, 0x308, 0, 1, 1, {kColour, kText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kDispatchFlags, c.dispatch);
        mem.put16(gs::kScene, c.scene);
        mem.put8(cr::kHideLineByte, c.hide);
        mem.put8(kSettings + cr::board_settings::kFreePlay, c.free_play);
        mem.put8(kSettings + cr::board_settings::kPerPlayerCoins, c.per_player);
        ASSERT_TRUE(call(fn_8c0d586c, kSettings));
        std::vector<u32> calls;
        for (const StubCall& s : stubs.calls) calls.push_back(s.target);
        EXPECT_EQ(calls, c.calls);
        for (const StubCall& s : stubs.calls) {
            if (s.target == kColour) EXPECT_EQ(s.r[0], 0xffffffffu);
            if (s.target == kText) {
                EXPECT_EQ(s.stack[0], 15u);
                EXPECT_EQ(s.stack[1], 29u);
                EXPECT_EQ(s.stack[2], cr::kFreePlayText);
            }
            if (s.target == kCommon || s.target == kTwoSlot) EXPECT_EQ(s.r[0], kCoins);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(CreditDisplay, CommonCountDrawsCreditsAndFraction) {
    const Sprite label = at(cr::kCreditLabel, 0x8c0d5a10, 0x8c0d5a14, 0x8c0d5a1c, 0x8c0d5a18);
    auto f1 = [](u32 d) { return at(small(d), 0x8c0d5a2c, 0x8c0d5a14, 0x8c0d5a1c, 0x8c0d5a18); };
    const Sprite f2 = at(cr::kSeparator, 0x8c0d5a34, 0x8c0d5ab8, 0x8c0d5ac0, 0x8c0d5abc);
    auto f3 = [](u32 d) { return at(small(d), 0x8c0d5ad0, 0x8c0d5ab8, 0x8c0d5ac0, 0x8c0d5abc); };
    auto z1 = [](u32 d) { return at(small(d), 0x8c0d5bbc, 0x8c0d5bc0, 0x8c0d5bc8, 0x8c0d5bc4); };
    const Sprite z2 = at(cr::kSeparator, 0x8c0d5bd8, 0x8c0d5bc0, 0x8c0d5bc8, 0x8c0d5bc4);
    auto z3 = [](u32 d) { return at(small(d), 0x8c0d5be0, 0x8c0d5bc0, 0x8c0d5bc8, 0x8c0d5bc4); };
    auto n1 = [](u32 d) { return at(small(d), 0x8c0d5c5c, 0x8c0d5c60, 0x8c0d5c68, 0x8c0d5c64); };
    auto n2 = [](u32 d) { return at(small(d), 0x8c0d5cc8, 0x8c0d5ccc, 0x8c0d5cd4, 0x8c0d5cd0); };
    struct Case {
        const char* name;
        u8 coins_per_credit;
        Status status;
        std::vector<Sprite> drawn;
    };
    const Case cases[] = {
        {"one coin, no credits", 1, {0, 1, 0}, {label, n2(0)}},
        {"two coins, nothing", 2, {0, 2, 0}, {label, z1(0), z2, z3(2)}},
        {"two coins, one inserted", 2, {0, 2, 1}, {label, f1(1), f2, f3(2)}},
        {"credits 10", 1, {10, 1, 0}, {label, n1(1), n2(0)}},
        {"credits 7 and a coin", 3, {7, 3, 1}, {label, f1(1), f2, f3(3), n2(7)}},
        {"credits, no rest", 2, {12, 2, 0}, {label, n1(1), n2(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kCoins + cr::coin_state::kCoinsPerCredit, c.coins_per_credit);
        statuses(c.status, {});
        ASSERT_TRUE(call(fn_8c0d595c, kCoins));
        EXPECT_EQ(sprites(stubs), c.drawn);
        EXPECT_EQ(stubs.calls_to(kCreditValues).at(0).r[0], 0u);
        expect_saved_kept(before, ctx);
    }
}

const Sprite kLabel0 = at(cr::kCreditLabel, 0x8c0d5d98, 0x8c0d5d9c, 0x8c0d5da4, 0x8c0d5da0);
Sprite label1(bool one) {
    return at(cr::kCreditLabel, one ? 0x8c0d5db4 : 0x8c0d5db8, 0x8c0d5d9c, 0x8c0d5da4, 0x8c0d5da0);
}
Sprite e3(u32 d) { return at(small(d), 0x8c0d5e9c, 0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4); }
const Sprite kE4 = at(cr::kSeparator, 0x8c0d5eb8, 0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4);
Sprite e5(u32 d) { return at(small(d), 0x8c0d5ec0, 0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4); }
Sprite e6(u32 d) { return at(small(d), 0x8c0d5fb4, 0x8c0d5fb8, 0x8c0d5fc0, 0x8c0d5fbc); }
const Sprite kE7 = at(cr::kSeparator, 0x8c0d5fd0, 0x8c0d5fb8, 0x8c0d5fc0, 0x8c0d5fbc);
Sprite e8(u32 d) { return at(small(d), 0x8c0d5fd8, 0x8c0d5fb8, 0x8c0d5fc0, 0x8c0d5fbc); }
Sprite e9(u32 d) { return at(small(d), 0x8c0d5fdc, 0x8c0d5fb8, 0x8c0d60a0, 0x8c0d609c); }
const Sprite kE10 = at(cr::kSeparator, 0x8c0d60b0, 0x8c0d60b4, 0x8c0d60a0, 0x8c0d609c);
Sprite e11(u32 d) { return at(small(d), 0x8c0d60bc, 0x8c0d60b4, 0x8c0d60a0, 0x8c0d609c); }
Sprite e12(u32 d) { return at(small(d), 0x8c0d61a8, 0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0); }
const Sprite kE13 = at(cr::kSeparator, 0x8c0d61c4, 0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0);
Sprite e14(u32 d) { return at(small(d), 0x8c0d61cc, 0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0); }
Sprite e15(u32 d) { return at(small(d), 0x8c0d628c, 0x8c0d6290, 0x8c0d6298, 0x8c0d6294); }
Sprite e16(u32 d) { return at(small(d), 0x8c0d6380, 0x8c0d6384, 0x8c0d638c, 0x8c0d6388); }
Sprite e17(u32 d) { return at(small(d), 0x8c0d62a8, 0x8c0d6290, 0x8c0d6298, 0x8c0d6294); }
Sprite e18(u32 d) { return at(small(d), 0x8c0d64a8, 0x8c0d64ac, 0x8c0d64b4, 0x8c0d64b0); }
Sprite e19(u32 d) { return at(small(d), 0x8c0d64c4, 0x8c0d64ac, 0x8c0d64b4, 0x8c0d64b0); }
Sprite e20(u32 d) { return at(small(d), 0x8c0d63a4, 0x8c0d6384, 0x8c0d638c, 0x8c0d6388); }
Sprite e21(u32 d) { return at(small(d), 0x8c0d63a8, 0x8c0d63f4, 0x8c0d63fc, 0x8c0d63f8); }

TEST_F(CreditDisplay, TwoSlotDisplayElements) {
    struct Case {
        const char* name;
        u8 coins_per_credit;
        Status s0, s1;
        std::vector<Sprite> drawn;
    };
    const Case cases[] = {
        {"one coin, no credits", 1, {0, 1, 0}, {0, 1, 0}, {kLabel0, label1(true), e16(0), e19(0)}},
        {"one coin, 12 and 34", 1, {12, 1, 0}, {34, 1, 0},
         {kLabel0, label1(true), e15(1), e16(2), e18(3), e19(4)}},
        {"fraction, nothing", 2, {0, 2, 0}, {0, 2, 0},
         {kLabel0, label1(false), e6(0), kE7, e8(2), e12(0), kE13, e14(2)}},
        {"fraction, one coin each", 0, {0, 2, 1}, {0, 3, 1},
         {kLabel0, label1(false), e3(1), kE4, e5(2), e9(1), kE10, e11(3)}},
        {"fraction, credits, no rest", 2, {10, 2, 0}, {7, 2, 0},
         {kLabel0, label1(false), e15(1), e17(0), e21(7)}},
        {"fraction, 5 and a coin", 2, {5, 2, 1}, {25, 2, 0},
         {kLabel0, label1(false), e3(1), kE4, e5(2), e17(5), e20(2), e21(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kCoins + cr::coin_state::kCoinsPerCredit, c.coins_per_credit);
        statuses(c.s0, c.s1);
        ASSERT_TRUE(call(fn_8c0d5ce4, kCoins));
        EXPECT_EQ(sprites(stubs), c.drawn);
        expect_saved_kept(before, ctx);
    }
}

TEST_F(CreditDisplay, TwoSlotFrameAndStorePcs) {
    // pr pushed, then the 24-byte frame: statuses at +0 and +3, y +8, x +12, units +18, tens
    // +19, the argument +20.
    constexpr u32 kFrame = 0x8c7f0000 - 4 - 24;
    mem.put8(kCoins + cr::coin_state::kCoinsPerCredit, 1);
    statuses({12, 1, 0}, {34, 1, 0});
    ASSERT_TRUE(call(fn_8c0d5ce4, kCoins));
    EXPECT_EQ(stubs.calls_to(kCreditValues).at(0).r[1], kFrame);
    EXPECT_EQ(stubs.calls_to(kCreditValues).at(1).r[1], kFrame + 3);
    EXPECT_EQ(mem.get32(kFrame + 20), kCoins);
    EXPECT_EQ(mem.get8(kFrame + 19), 3);  // slot 1's tens replaced slot 0's
    EXPECT_EQ(mem.get8(kFrame + 18), 4);
    EXPECT_EQ(mem.get32(kFrame + 12), fpu::bits(float(0x8c0d64c4 & 0xffffff)));
    EXPECT_EQ(mem.get32(kFrame + 8), fpu::bits(float(0x8c0d64ac & 0xffffff)));
    EXPECT_EQ(mem.get32(kFrame + 24), kCallerPr);
    // Stores carry the row their block lies in.
    std::vector<std::pair<u32, u32>> frame_bytes;  // (offset, pc) of the byte stores
    for (const StoreRecord& s : mem.stores)
        if (s.size == 1 && s.address >= kFrame && s.address < kFrame + 24)
            frame_bytes.push_back({s.address - kFrame, s.pc});
    // The status stub's own stores have no pc; the tens and units stores of the two slots.
    std::vector<std::pair<u32, u32>> counted;
    for (auto& b : frame_bytes)
        if (b.second != 0) counted.push_back(b);
    EXPECT_EQ(counted, (std::vector<std::pair<u32, u32>>{
                           {19, 0x8c0d618a}, {18, 0x8c0d61d4}, {19, 0x8c0d61d4}, {18, 0x8c0d61d4}}));
    EXPECT_EQ(mem.stores.front().pc, 0x8c0d5ce4u);  // the push of pr
}

TEST_F(CreditDisplay, EntryRowsFinishTheDisplayOnTheirOwn) {
    constexpr u32 kFrame = 0x8c7e0000;
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 stacked;  // words still below the frame
        std::vector<Sprite> drawn;
    };
    // Fraction layout; slot 0: 7 credits, slot 1: none with a coin towards the next (3 per).
    const Case cases[] = {
        {"slot 1's remainder drawn", fn_8c0d6016, 2, {kE10, e11(3), e17(7)}},
        {"slot 1's zero-credit test", fn_8c0d60c0, 0, {e12(1), kE13, e14(3), e17(7)}},
        {"credit counts", fn_8c0d618a, 0, {e17(7)}},
        {"slot 0's units", fn_8c0d61d4, 0, {e15(2), e17(7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kCoins + cr::coin_state::kCoinsPerCredit, 2);
        mem.put_bytes(kFrame, {7, 2, 0, 0, 3, 1});
        mem.put8(kFrame + 19, 2);  // a tens digit already in the frame
        mem.put32(kFrame + 20, kCoins);
        mem.put32(kFrame + 24, kCallerPr);
        stubs.calls.clear();
        fill_registers();
        ctx.r[15] = kFrame - 4 * c.stacked;
        ctx.r[1] = 7;
        ctx.r[0] = 10;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(sprites(stubs), c.drawn);
        EXPECT_EQ(ctx.r[15], kFrame + 28);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_TRUE(stubs.calls_to(kCreditValues).empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test

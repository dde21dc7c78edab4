// Variant pick over rule lists laid out by hand: which rule applies, the button path of mode 2,
// the random path with the seed advance, and the clamp of the random index.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_11/variant_pick.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;
namespace ac = actor_context;

constexpr u32 kParamTable = 0x8c300000;
constexpr u32 kSeed = 0x8c1327ec;
constexpr u32 kChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kOpponent = 0x8c410000;

class VariantPick : public CharFixture {
protected:
    void SetUp() override {
        CharFixture::SetUp();
        for (u32 callee : {0x8c0bcee8u, 0x8c0bcf20u, 0x8c0fc8b8u, 0x8c0a3940u, 0x8c0a3836u,
                           0x8c0a37b8u, 0x8c0a3644u, 0x8c0a3614u})
            stubs.allow(callee);
        field(kParam, kParamTable);
        for (u32 i = 0; i < 13; ++i) mem.put16(kParamTable + 2 * i, 0xffff);
        stubs.stub(kChannel, returns(3));
        pressed(0);
        mem.put_float(0x8c0bd664, 1.0f / 32768.0f);
        // The opponent of side 1 is side 0's active fighter.
        mem.put32(ac::player_word(0, game_state::kActiveContext), 0x8c310000);
        mem.put32(0x8c310000 + ac::kTaskData, kOpponent);
        mem.put16(kOpponent + actor::kCharId, 9);
        mem.put8(ac::player_word(0, ac::kTeamGroup), 5);
    }
    void pressed(u32 word) { stubs.stub(kInputWord, returns(word)); }
    // The rule list of `mode`.
    void rules(u32 mode, std::initializer_list<u16> words) {
        const u32 list = kParamTable + 0x100 * (mode + 1);
        mem.put16(kParamTable + 2 * (7 + mode), u16(list - kParamTable));
        mem.put16(list, u16(words.size()));
        u32 i = 0;
        for (u16 w : words) mem.put16(list + 2 + 2 * i++, w);
    }
    u32 pick(u32 mode, u32 descriptor, u32 seed = 0) {
        mem.put32(kSeed, seed);
        stubs.calls.clear();
        return call(fn_8c0bd39e, mode, descriptor, 0x10000 | kSelector);
    }
    static u32 next_seed(u32 seed) { return seed * 1103515245u + 12345u; }
};

TEST_F(VariantPick, ButtonPath) {
    struct Case {
        const char* what;
        u32 mode;
        u16 rule;
        u32 buttons;
        u32 r0;
        bool drew;
    };
    const Case cases[] = {
        {"lowest button not allowed", 2, 0x0400, 0x0600, 0, false},
        {"button 0 allowed", 2, 0x0100, 0x0100, 0, false},
        {"button 3 allowed", 2, 0x0f00, 0x0800, 3, false},
        {"mode 0 ignores the press", 0, 0x0100, 0x0100, 0, true},
        {"only bits 8-11 count", 2, 0x0100, 0xf0ff, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules(c.mode, {c.rule});
        pressed(c.buttons);
        EXPECT_EQ(pick(c.mode, 0x104, 77), c.r0);
        EXPECT_EQ(mem.get32(kSeed), c.drew ? next_seed(77) : 77u);
        const auto channel = stubs.calls_to(kChannel);
        ASSERT_EQ(channel.size(), 1u);
        EXPECT_EQ(channel[0].r[0], 0x104u);
        const auto input = stubs.calls_to(kInputWord);
        ASSERT_EQ(input.size(), 1u);
        EXPECT_EQ(input[0].r[0], 3u);
        EXPECT_EQ(input[0].r[1], 1u);
    }
}

TEST_F(VariantPick, RuleSelection) {
    struct Case {
        const char* what;
        std::vector<u16> rules;
        u32 descriptor;
        u32 r0;  // rules allowing one variant each, so the draw is fixed
    };
    const Case cases[] = {
        {"computer-only rule passed over", {0x8200, 0x0400}, 0x104, 2},
        {"computer-only rule taken", {0x8200, 0x0400}, 0x204, 1},
        {"team group 5 applies", {0x0245, 0x0800}, 0x104, 1},
        {"team group 6 does not", {0x0246, 0x0800}, 0x104, 3},
        {"opponent character 9", {0x0100 | 0x80 | 9, 0x1000}, 0x104, 0},
        {"opponent character 8 does not", {0x0100 | 0x80 | 8, 0x1000}, 0x104, 4},
        {"kind 3 always applies", {0x0200 | 0xc0 | 0x3f}, 0x104, 1},
        {"no rule applies", {0x0246}, 0x104, 0},
        {"empty list", {}, 0x104, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules(1, {});
        const u32 list = kParamTable + 0x200;
        mem.put16(list, u16(c.rules.size()));
        for (u32 i = 0; i < c.rules.size(); ++i) mem.put16(list + 2 + 2 * i, c.rules[i]);
        EXPECT_EQ(pick(1, c.descriptor, 1), c.r0);
    }
    mem.put16(kParamTable + 2 * 8, 0xffff);  // no list for mode 1
    EXPECT_EQ(pick(1, 0x104, 5), 0u);
    EXPECT_EQ(mem.get32(kSeed), 5u);
    EXPECT_EQ(pick(4, 0x104, 5), 0u);  // no list for a mode above 3
}

TEST_F(VariantPick, RandomPathAndClamp) {
    rules(0, {0x1f00});
    for (u32 seed : {0u, 1u, 12345u, 0xdeadbeefu, 0x7fffffffu}) {
        const u32 next = next_seed(seed);
        const u32 r = (next >> 16) & 0x7fff;
        const u32 want = u32(float(5) * float(r) * (1.0f / 32768.0f));
        EXPECT_EQ(pick(0, 0x104, seed), want) << seed;
        EXPECT_EQ(mem.get32(kSeed), next);
        // The candidate bytes: 0-4.
        for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get8(kStackTop - 24 - 8 + k), k);
    }
    rules(0, {0x0a00});  // variants 1 and 3, then 0xff
    EXPECT_LE(pick(0, 0x104, 3), 3u);
    const std::vector<u8> candidates = {1, 3, 0xff, 0xff, 0xff};
    EXPECT_EQ(mem.get_bytes(kStackTop - 32, 5), candidates);
    rules(0, {0x0000});  // nothing allowed: -1
    EXPECT_EQ(pick(0, 0x104, 3), 0xffffffffu);
    // A scale that overshoots stays inside the five bytes: index 6 reads byte 4, index -2 byte 0.
    rules(0, {0x1000});
    const float r = float((next_seed(3) >> 16) & 0x7fff);
    mem.put_float(0x8c0bd664, 6.5f / r);
    EXPECT_EQ(pick(0, 0x104, 3), 0xffffffffu);
    mem.put_float(0x8c0bd664, -2.5f / r);
    EXPECT_EQ(pick(0, 0x104, 3), 4u);
}

}  // namespace
}  // namespace orvex::gen::test

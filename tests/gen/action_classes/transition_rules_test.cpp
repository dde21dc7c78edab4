// Transition rules: the walk over the class key's, subclass key's and action key's lists (order,
// matching of action and class targets, the key-count limit, the condition bit's low 16 bits),
// the two condition sets row by row, and the projectile partner flags.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/action_classes.h"
#include "tests/gen/action_classes/class_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c200000;
constexpr u32 kSet0 = 0x8c0b66cc;
constexpr u32 kSet1 = 0x8c0b6960;

struct Rules {
    u32 key;
    std::vector<std::pair<u16, u16>> list;
};

class TransitionRules : public ClassFixture {
protected:
    void SetUp() override {
        ClassFixture::SetUp();
        set_offset(0, 0x40);
        mem.put16(kActor + actor::kCharId, kSelector);
        mem.put8(kActor + actor::kScriptByteF7, 0);
        // A stubbed condition test passes a word with bit 15 and answers it with junk above.
        for (u32 target : {kSet0, kSet1}) {
            StubResult passes;
            passes.action = [](sh4::Ctx& c, Memory&) {
                c.r[0] = (c.r[5] & 0x8000) ? 0xabc0000 | c.r[5] : 0;
            };
            stubs.stub(target, passes);
        }
    }
    u32 lookup(u32 cur, u32 req, u32 selector) {
        mem.put16(kActor + actor::kActionId, cur);
        ctx.r[4] = kActor;
        ctx.r[5] = 0x50000 | req;
        ctx.r[6] = selector;
        EXPECT_TRUE(run(fn_8c0b6440));
        return ctx.r[0];
    }
};

TEST_F(TransitionRules, WalkOrderAndMatching) {
    struct Case {
        const char* what;
        u32 cur, req;
        std::vector<std::pair<u32, u8>> bytes;  // key, class byte
        std::vector<Rules> rules;
        u32 result;
        std::vector<u32> tried;  // condition words handed to the test, in order
    };
    // The current action 3 has class byte 0x5a: class key 69, subclass key 24, action key 83.
    const Case cases[] = {
        {"class key list first; a failing rule does not end it", 3, 4, {},
         {{69, {{84, 0x0001}, {84, 0x8002}}}, {24, {{84, 0x8003}}}, {83, {{84, 0x8004}}}},
         0x8002, {0x0001, 0x8002}},
        {"subclass key list before the action key's", 3, 4, {},
         {{69, {{85, 0x8001}}}, {24, {{84, 0x8003}}}, {83, {{84, 0x8004}}}}, 0x8003, {0x8003}},
        {"action key list last", 3, 4, {}, {{24, {{84, 0x0003}}}, {83, {{84, 0x8004}}}}, 0x8004,
         {0x0003, 0x8004}},
        {"nothing passes", 3, 4, {}, {{69, {{84, 0x0001}}}, {83, {{84, 0x4000}}}}, 0,
         {0x0001, 0x4000}},
        {"action key target of the current action itself", 3, 3, {}, {{69, {{83, 0x8005}}}},
         0x8005, {0x8005}},
        {"a class target never matches the current action", 3, 3, {{10, 0x5a}},
         {{69, {{10, 0x8006}}}}, 0, {}},
        {"class bytes 0x42 and 0x46 match", 3, 4, {{10, 0x42}, {84, 0x46}},
         {{69, {{10, 0x8007}}}}, 0x8007, {0x8007}},
        {"0x42 and 0x44 share no subclass bit", 3, 4, {{10, 0x42}, {84, 0x44}},
         {{69, {{10, 0x8008}}}}, 0, {}},
        {"0x42 and 0x52 differ in class", 3, 4, {{10, 0x42}, {84, 0x52}},
         {{69, {{10, 0x8009}}}}, 0, {}},
        {"an action key above 80 is no class target", 3, 4, {{81, 0x46}, {84, 0x46}},
         {{69, {{81, 0x800a}}}}, 0, {}},
        {"key 80 is also a class target", 3, 4, {{80, 0x42}, {84, 0x46}},
         {{69, {{80, 0x800b}}}}, 0x800b, {0x800b}},
        {"current action outside the set", 20, 4, {}, {{69, {{84, 0x800c}}}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 set = make_set(0x40);
        class_byte(set, 83, 0x5a);
        for (auto [key, b] : c.bytes) class_byte(set, key, b);
        for (const Rules& r : c.rules) rules(set, r.key, r.list);
        stubs.calls.clear();
        EXPECT_EQ(lookup(c.cur, c.req, 0), c.result);
        std::vector<u32> tried;
        for (const StubCall& call : stubs.calls) {
            EXPECT_EQ(call.target, kSet0);
            EXPECT_EQ(call.r[0], kActor);
            tried.push_back(call.r[1]);
        }
        EXPECT_EQ(tried, c.tried);
    }
}

TEST_F(TransitionRules, SelectorVariantAndMissingTable) {
    const u32 set = make_set(0x40);
    const u32 other = make_set(0x800);
    set_offset(1, 0x800);
    set_offset(2, 0xffff);
    class_byte(set, 83, 0x10);
    class_byte(other, 83, 0x10);
    rules(set, 83, {{84, 0x8001}});
    rules(other, 83, {{84, 0x8002}});
    struct Case {
        u32 variant, selector, result, test;
    };
    const Case cases[] = {{0, 0, 0x8001, kSet0}, {0, 7, 0x8001, kSet1}, {1, 0x100, 0x8002, kSet1},
                          {2, 0, 0x8001, kSet0}};
    for (const Case& c : cases) {
        mem.put8(kActor + actor::kScriptByteF7, u8(c.variant));
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(lookup(3, 4, c.selector), c.result);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.test);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0b6520u);
        // The class-table look-up leaves MACL at the record row's offset.
        EXPECT_EQ(ctx.macl, char_data::kRecordSize * kRow);
        sh4::Ctx kept = before;
        kept.macl = ctx.macl;
        expect_kept(kept, {0, 1, 2, 3, 4, 5, 6});
    }
    mem.put32(kRecord + char_data::kClass, 0);
    stubs.calls.clear();
    EXPECT_EQ(lookup(3, 4, 0), 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

class ConditionSets : public ClassFixture {
protected:
    static constexpr u32 kPartnerTask = 0x8c250000;
    static constexpr u32 kPartner = 0x8c260000;
    void SetUp() override {
        ClassFixture::SetUp();
        stubs.allow(0x8c0b6c04);
        mem.put32(kActor + actor::kDescriptor, 0x100);
        mem.put32(kPartnerTask + task::kData, kPartner);
    }
    void flags(u32 f490, u32 f494, u32 f498, u32 f49c) {
        mem.put32(kActor + actor::kStateFlags490, f490);
        mem.put32(kActor + actor::kActionFlags494, f494);
        mem.put32(kActor + actor::kActionFlags498, f498);
        mem.put32(kActor + actor::kActionFlags49c, f49c);
    }
    // Partner word k of side `side` holds task `t`.
    void partner(u32 side, u32 k, u32 t) {
        mem.put32(player::record(side) + player::kPartnerSlot + 4 * k, t);
    }
    u32 test(sh4::GuestFn fn, u32 word) {
        ctx.r[4] = kActor;
        ctx.r[5] = word;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(ConditionSets, RowsOfBothSets) {
    struct Case {
        u32 word, f490, f494, f498, f49c, partner494, set0, set1;
    };
    const Case cases[] = {
        {0x0001, 0, 0, 0, 0, 0, 0, 0},
        {0x8000, 0, 0, 0, 0, 0, 0x8000, 0x8000},
        {0xc000, 2, 0, 0, 0, 0, 0x8000, 0x8000},
        {0x4000, 2, 0, 0, 0, 0, 0x4000, 0x4000},
        {0x4000, 0, 0, 0, 0, 0, 0, 0},
        {0x2000, 2, 0xa0000, 0, 0, 0, 0x2000, 0x2000},
        {0x2000, 0, 0xa0000, 0, 0, 0, 0, 0},
        {0x1000, 2, 0x20000, 0, 0, 0, 0x1000, 0x1000},
        {0x1000, 2, 0xa0000, 0, 0, 0, 0, 0},
        {0x0800, 2, 0x800, 0, 0, 0, 0x0800, 0x0800},
        {0x0800, 2, 0x80800, 0, 0, 0, 0, 0},
        {0x0400, 2, 0x20000, 0, 0, 0, 0, 0x0400},
        {0x0400, 2, 0x8020000, 0, 0, 0, 0x0400, 0x0400},
        {0x0200, 2, 0x20000, 0, 0, 0, 0, 0x0200},
        {0x0200, 2, 0x8020000, 0, 0, 0, 0x0200, 0x0200},
        {0x0200, 2, 0x8020000, 0, 0x80000, 0, 0, 0},
        {0x0180, 0, 0x6000, 0, 0, 0, 0x0080, 0x0080},
        {0x0100, 0, 0x2000, 0, 0, 0, 0x0100, 0x0100},
        {0x0040, 0, 0, 0, 0, 0xa0000, 0x0040, 0x0040},
        {0x0040, 0, 0, 0, 0, 0x20000, 0, 0},
        {0x0060, 0, 0, 0, 0, 0x20000, 0x0020, 0x0020},
        {0x0020, 0, 0, 0, 0, 0xa0000, 0, 0},
        {0x0010, 0, 0, 0, 0, 0, 0x0010, 0},
        {0x0010, 2, 0xa0000, 0, 0, 0, 0x0010, 0x0010},
        {0x0008, 0, 0x8000400, 0, 0, 0, 0x0008, 0},
        {0x0008, 0, 0x400, 0, 0, 0, 0, 0x0008},
        {0x0004, 0, 0x8000, 0, 0, 0, 0x0004, 0x0004},
        {0x0002, 0, 0, 0x40000000, 0, 0, 0x0002, 0x0002},
        {0x0002, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " " << c.f494);
        flags(c.f490, c.f494, c.f498, c.f49c);
        partner(0, 3, c.partner494 ? kPartnerTask : 0);
        mem.put32(kPartner + actor::kActionFlags494, c.partner494);
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = c.word;
        const sh4::Ctx before = regs();
        EXPECT_EQ(test(fn_8c0b66cc, c.word), c.set0);
        expect_kept(before, {0, 1, 2, 3, 4});
        EXPECT_EQ(test(fn_8c0b6960, c.word), c.set1);
    }
}

TEST_F(ConditionSets, ProjectilePartnerFlagsOfTheActorsSide) {
    struct Case {
        u32 side;
        std::vector<std::pair<u32, u32>> partners;  // word k, its actor's action_flags_494
        u32 flags;
    };
    const Case cases[] = {
        {0, {}, 0},
        {0, {{0, 0xa0000}}, 2},
        {0, {{7, 0x20000}}, 1},
        {0, {{0, 0xa0000}, {7, 0x20000}}, 3},
        {0, {{2, 0x80000}}, 0},
        {1, {{4, 0x20000}}, 1},
    };
    for (const Case& c : cases) {
        for (u32 s = 0; s < 2; ++s)
            for (u32 k = 0; k < 8; ++k) partner(s, k, 0);
        // The other side's partner is never looked at.
        partner(1 - c.side, 5, kPartnerTask + 0x1000);
        mem.put32(kPartnerTask + 0x1000 + task::kData, kPartner + 0x1000);
        mem.put32(kPartner + 0x1000 + actor::kActionFlags494, 0xa0000);
        u32 n = 0;
        for (auto [k, f] : c.partners) {
            const u32 t = kPartnerTask + 0x40 * ++n;
            partner(c.side, k, t);
            mem.put32(t + task::kData, kPartner + 0x2000 * n);
            mem.put32(kPartner + 0x2000 * n + actor::kActionFlags494, f);
        }
        mem.put32(kActor + actor::kDescriptor, 0x100 | (c.side << 2) | (2 << 4));
        ctx.r[4] = kActor;
        EXPECT_TRUE(run(fn_8c0b6c04));
        EXPECT_EQ(ctx.r[0], c.flags);
    }
}

}  // namespace
}  // namespace orvex::gen::test

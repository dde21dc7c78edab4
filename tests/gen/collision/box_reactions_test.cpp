// Box reactions: the box pair step over reaction tables laid out at the image addresses (which
// table entries it calls with what, when it stops, the contact it asks for) and the handlers of
// the tables as case tables over their arguments and the globals they read.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_pair_dispatch.h"
#include "gen/tavun_part_10/box_reactions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kFirstActor = 0x8c400000;
constexpr u32 kSecondActor = 0x8c410000;
constexpr u32 kFirstBoxes = kFirstActor + actor::kCollisionBoxes;
constexpr u32 kSecondBoxes = kSecondActor + actor::kCollisionBoxes;
constexpr u32 kSection = 0x8c430000;
constexpr u32 kSectionRead = 0x8c0bc7f0;

// Reaction table entries: kind k of the first table is kFirstHandlers + 0x10 k, of the second
// kSecondHandlers + 0x10 k.
constexpr u32 kFirstHandlers = 0x8c500000;
constexpr u32 kSecondHandlers = 0x8c510000;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class BoxReactions : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kFirstParty + party::kBoxes, kFirstBoxes);
        mem.put32(kSecondParty + party::kBoxes, kSecondBoxes);
        for (u32 t = 0; t < 256; ++t) mem.put8(kBoxKindTable + t, u8((t * 7) % 103));
        for (u32 k = 0; k < 103; ++k) {
            mem.put32(kBoxReactionsFirst + 4 * k, kFirstHandlers + 0x10 * k);
            mem.put32(kBoxReactionsSecond + 4 * k, kSecondHandlers + 0x10 * k);
        }
    }
    static u32 kind(u32 type) { return (type * 7) % 103; }
    static u32 sx8(u32 v) { return u32(s32(s8(v))); }
};

TEST_F(BoxReactions, PairStepAsksBothTablesThenForContact) {
    struct Case {
        const char* what;
        u8 first_type, second_type, hit_param;
        u32 first_answer, second_answer;
        int calls;  // 1: first table only, 2: both, 3: both and the contact
    };
    const Case cases[] = {
        {"first table refuses", 0x10, 0x20, 3, 0xffffffff, 0, 1},
        {"only the low 16 bits of the first answer count", 0x10, 0x20, 3, 0x1234ffff, 0, 1},
        {"a first answer of 0x10000 lets it go on", 0x10, 0x20, 3, 0x00010000, 0, 3},
        {"second table refuses", 0x11, 0x21, 4, 0, 0xffffffff, 2},
        {"second answer cut to 16 bits", 0x11, 0x21, 4, 0, 0x0001ffff, 2},
        {"both react: contact", 0x12, 0x22, 5, 0, 0, 3},
        {"types of 128 and more index as unsigned", 0x90, 0xfe, 0x85, 7, 1, 3},
    };
    stubs.allow(0x8c0b299c);
    stubs.allow(0x8c0b2af8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 first_box = kFirstBoxes + 10 * 2;
        const u32 second_box = kSecondBoxes + 10 * 3;
        mem.put8(first_box + box::kType, c.first_type);
        mem.put8(first_box + box::kHitParam, c.hit_param);
        mem.put8(second_box + box::kType, c.second_type);
        const u32 first_handler = kFirstHandlers + 0x10 * kind(c.first_type);
        const u32 second_handler = kSecondHandlers + 0x10 * kind(c.second_type);
        stubs.stub(first_handler, answer(c.first_answer));
        stubs.stub(second_handler, answer(c.second_answer));
        stubs.stub(kBoxPairContact, answer(0x5555));
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 2;
        ctx.r[5] = 3;
        ASSERT_TRUE(run(fn_8c0b28dc));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        ASSERT_EQ(stubs.calls.size(), size_t(c.calls));
        const StubCall& first = stubs.calls[0];
        EXPECT_EQ(first.target, first_handler);
        EXPECT_EQ(first.pr, 0x8c0b29d4u);
        EXPECT_EQ(first.r[0], kind(c.first_type));
        EXPECT_EQ(first.r[1], sx8(c.first_type));
        EXPECT_EQ(first.r[2], sx8(c.hit_param));
        if (c.calls >= 2) {
            const StubCall& second = stubs.calls[1];
            EXPECT_EQ(second.target, second_handler);
            EXPECT_EQ(second.pr, 0x8c0b2b34u);
            EXPECT_EQ(second.r[0], kind(c.first_type));
            EXPECT_EQ(second.r[1], sx8(c.first_type));
            EXPECT_EQ(second.r[2], sx8(c.second_type));
        }
        if (c.calls == 3) {
            const StubCall& contact = stubs.calls[2];
            EXPECT_EQ(contact.target, kBoxPairContact);
            EXPECT_EQ(contact.pr, 0x8c0b2984u);
            EXPECT_EQ(contact.r[0], first_box);
            EXPECT_EQ(contact.r[1], second_box);
        }
        // The step's frame under its pr: 20 bytes from kStackTop - 24.
        const u32 frame = kStackTop - 24;
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(mem.get8(frame + 1), c.second_type);
        EXPECT_EQ(mem.get8(frame + 2), kind(c.first_type));
        EXPECT_EQ(mem.get8(frame + 3), c.first_type);
        EXPECT_EQ(mem.get32(frame + 4), second_box);
        EXPECT_EQ(mem.get32(frame + 8), first_box);
        const u32 last = c.calls == 1 ? c.first_answer : c.second_answer;
        EXPECT_EQ(mem.get16(frame + 14), u16(last));
        EXPECT_EQ(mem.get16(frame + 16), 3);
        EXPECT_EQ(mem.get16(frame + 18), 2);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(BoxReactions, DispatchesKeepTheirFrames) {
    stubs.stub(kFirstHandlers + 0x10 * 5, answer(0xabcd1234));
    ctx.r[4] = 0xffffff05;
    ctx.r[5] = 0x90;
    ctx.r[6] = 0x1ff;
    ASSERT_TRUE(run(fn_8c0b299c));
    EXPECT_EQ(ctx.r[0], 0xabcd1234u);  // returned as the handler left it
    const u32 frame = kStackTop - 12;
    EXPECT_EQ(mem.get8(frame + 7), 0x05);
    EXPECT_EQ(mem.get8(frame + 6), 0x90);
    EXPECT_EQ(mem.get8(frame + 5), 0xff);
    EXPECT_EQ(mem.get16(frame + 2), 0x1234);
    EXPECT_EQ(stubs.calls[0].r[1], 0xffffff90u);
    EXPECT_EQ(stubs.calls[0].r[2], 0xffffffffu);

    stubs.stub(kSecondHandlers + 0x10 * kind(0xc8), answer(0xabcd8001));
    ctx.r[4] = 5;
    ctx.r[5] = 6;
    ctx.r[6] = 0xc8;
    ASSERT_TRUE(run(fn_8c0b2af8));
    EXPECT_EQ(ctx.r[0], 0xffff8001u);  // cut to 16 bits, sign-extended
    EXPECT_EQ(mem.get16(frame + 2), kind(0xc8));
    EXPECT_EQ(mem.get16(frame + 0), 0x8001);
}

TEST_F(BoxReactions, TheCommonMemberRefusesEveryPair) {
    const sh4::GuestFn members[] = {
    fn_8c0b29e8, fn_8c0b2b50, fn_8c0b2eee, fn_8c0b2f10, fn_8c0b2f32, fn_8c0b2f54,
    fn_8c0b2f76, fn_8c0b2f98, fn_8c0b2fba, fn_8c0b2fdc, fn_8c0b2ffe, fn_8c0b3020,
    fn_8c0b3042, fn_8c0b3064, fn_8c0b3086, fn_8c0b30ca, fn_8c0b30ec, fn_8c0b310e,
    fn_8c0b3130, fn_8c0b3152, fn_8c0b3174, fn_8c0b3196, fn_8c0b31b8, fn_8c0b31da,
    fn_8c0b31fc, fn_8c0b321e, fn_8c0b3240, fn_8c0b3262, fn_8c0b3284, fn_8c0b32a6,
    fn_8c0b32c8, fn_8c0b32ea, fn_8c0b330c, fn_8c0b332e, fn_8c0b3350, fn_8c0b3394,
    fn_8c0b33b6, fn_8c0b33d8, fn_8c0b33fa, fn_8c0b341c, fn_8c0b343e, fn_8c0b3460,
    fn_8c0b3482, fn_8c0b34a4, fn_8c0b34c6, fn_8c0b34e8, fn_8c0b350a, fn_8c0b352c,
    fn_8c0b354e, fn_8c0b3570, fn_8c0b3592, fn_8c0b35b4, fn_8c0b35d6, fn_8c0b35f8,
    fn_8c0b361a, fn_8c0b365e, fn_8c0b3680, fn_8c0b36a2, fn_8c0b36c4, fn_8c0b36e6,
    fn_8c0b3708, fn_8c0b372a,
    };
    ASSERT_EQ(std::size(members), 62u);
    for (sh4::GuestFn fn : members) {
        fill_registers();
        ctx.r[4] = 0x101;
        ctx.r[5] = 0x202;
        ctx.r[6] = 0x303;
        mem.clear_logs();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        ASSERT_EQ(mem.stores.size(), 3u);
        EXPECT_EQ(mem.get8(kStackTop - 1), 0x01);
        EXPECT_EQ(mem.get8(kStackTop - 2), 0x02);
        EXPECT_EQ(mem.get8(kStackTop - 3), 0x03);
        expect_kept(before, {0});
    }
}

TEST_F(BoxReactions, LeafHandlersAnswerByTypeImmunityAndDescriptor) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u8 first_type;
        u8 immunity;
        u32 second_descriptor;
        u32 r0;
    };
    const u32 no = 0xffffffff;
    const Case cases[] = {
        {"second-table yes", fn_8c0b2a48, 0x00, 0xff, 0, 0},
        {"bit 4 gate: in band", fn_8c0b2b72, 15, 0x00, 0, no},
        {"bit 4 gate: type 27 in band", fn_8c0b2b72, 27, 0x00, 0, no},
        {"bit 4 gate: type 14, other bits set", fn_8c0b2b72, 14, 0xef, 0, 0},
        {"bit 4 gate: type 28, bit set", fn_8c0b2b72, 28, 0x10, 0, no},
        {"bit 4 gate: type 0xff outside", fn_8c0b2b72, 0xff, 0x00, 0, 0},
        {"bit 3 gate", fn_8c0b2bc8, 0x40, 0x08, 0, no},
        {"bit 3 gate clear", fn_8c0b2bc8, 0x40, 0xf7, 0, 0},
        {"bit 2 gate", fn_8c0b2c1c, 0x40, 0x04, 0, no},
        {"bit 2 gate clear", fn_8c0b2c1c, 0x40, 0xfb, 0, 0},
        {"bit 1 gate", fn_8c0b2c70, 0x40, 0x02, 0, no},
        {"bit 1 gate clear", fn_8c0b2c70, 0x40, 0xfd, 0, 0},
        {"bit 0 gate", fn_8c0b2cc4, 0x40, 0x01, 0, no},
        {"bit 0 gate clear", fn_8c0b2cc4, 0x40, 0xfe, 0, 0},
        {"type 111", fn_8c0b2d18, 0x6f, 0, 0, 0},
        {"type 110", fn_8c0b2d18, 0x6e, 0, 0, no},
        {"type 239 is not 111", fn_8c0b2d18, 0xef, 0, 0, no},
        {"no in the band", fn_8c0b2d4e, 20, 0, 0, no},
        {"yes outside", fn_8c0b2d4e, 14, 0, 0, 0},
        {"in band against a projectile", fn_8c0b2e1c, 15, 0, 0x400, 0},
        {"in band against an effect", fn_8c0b2e1c, 27, 0, 0x200000, 0},
        {"in band against a fighter", fn_8c0b2e1c, 15, 0, 0x8300, no},
        {"outside against a projectile", fn_8c0b2e1c, 28, 0, 0x400, no},
        {"yes in the band", fn_8c0b2e6e, 15, 0, 0, 0},
        {"no outside", fn_8c0b2e6e, 0xff, 0, 0, no},
        {"the twin: yes in the band", fn_8c0b2eae, 27, 0, 0, 0},
        {"the twin: no outside", fn_8c0b2eae, 14, 0, 0, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kFirstActor + actor::kContactImmunity3a0, c.immunity);
        mem.put32(kSecondParty + party::kDescriptor, c.second_descriptor);
        mem.put8(kStackTop - 4, 0xaa);
        fill_registers();
        ctx.r[4] = 0x33;
        ctx.r[5] = sx8(c.first_type);
        ctx.r[6] = 0x44;
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(mem.get8(kStackTop - 1), 0x33);
        EXPECT_EQ(mem.get8(kStackTop - 2), c.first_type);
        EXPECT_EQ(mem.get8(kStackTop - 3), 0x44);
        // +0: the first type minus 15 for the band testers, the type itself for the type test,
        // untouched by the yes handler.
        const u8 scratch = c.fn == fn_8c0b2d18   ? c.first_type
                           : c.fn == fn_8c0b2a48 ? 0xaa
                                                 : u8(c.first_type + 0xf1);
        EXPECT_EQ(mem.get8(kStackTop - 4), scratch);
    }
}

TEST_F(BoxReactions, HitParameterHandlerRecordsFieldZero) {
    StubResult read = answer(0x1234);
    stubs.stub(kFirstHitParamRead, read);
    mem.put8(kFirstHitParam, 0);
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = 0x85;
    ASSERT_TRUE(run(fn_8c0b2a0a));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kFirstHitParam), 0x34);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0xffffff85u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0b2a2cu);
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    EXPECT_EQ(mem.get8(kStackTop - 5), 0x01);
    EXPECT_EQ(mem.get8(kStackTop - 6), 0x02);
    EXPECT_EQ(mem.get8(kStackTop - 7), 0x85);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

TEST_F(BoxReactions, RedirectsAnswerThroughASubstituteType) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u8 r5, r6;           // the substituted one is r5 (first) or r6 (second)
        u8 substitution;     // the section byte at the offset
        u32 answer, r0;
    };
    const Case cases[] = {
        {"first type 0x12", fn_8c0b2a6a, 0x12, 0x07, 0x05, 0, 0},
        {"first type 0x70: offset 0, byte 0x80 gives type 0", fn_8c0b2a6a, 0x70, 0x07, 0x80,
         0x0001ffff, 0xffffffff},
        {"second type 0x12", fn_8c0b2d8e, 0x21, 0x12, 0x7f, 0xffff8000, 0xffff8000},
        {"second type 0x70", fn_8c0b2d8e, 0x21, 0x70, 0x80, 0x00017fff, 0x7fff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool second = c.fn == fn_8c0b2d8e;
        const u8 substituted = second ? c.r6 : c.r5;
        const u8 offset = u8(substituted + 0x90);
        const u8 substitute = u8(c.substitution + 0x80);
        mem.put8(kSection + offset, c.substitution);
        mem.put16(kFirstParty + party::kCharId, 0xfff3);
        mem.put16(kSecondParty + party::kCharId, 0x0021);
        const u32 handler = (second ? kSecondHandlers : kFirstHandlers) + 0x10 * kind(substitute);
        stubs.stub(kSectionRead, answer(kSection));
        stubs.stub(handler, answer(c.answer));
        stubs.calls.clear();
        ctx.r[4] = 0x3e;
        ctx.r[5] = sx8(c.r5);
        ctx.r[6] = sx8(c.r6);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kSectionRead);
        EXPECT_EQ(stubs.calls[0].r[0], second ? 0x21u : 0xfffffff3u);
        EXPECT_EQ(stubs.calls[0].r[1], 2u);
        EXPECT_EQ(stubs.calls[1].target, handler);
        EXPECT_EQ(stubs.calls[1].r[0], second ? 0x3eu : kind(substitute));
        EXPECT_EQ(stubs.calls[1].r[1], sx8(c.r5));
        EXPECT_EQ(stubs.calls[1].r[2], sx8(c.r6));
        const u32 frame = kStackTop - 20;
        EXPECT_EQ(mem.get8(frame + 15), 0x3e);
        EXPECT_EQ(mem.get8(frame + 14), c.r5);
        EXPECT_EQ(mem.get8(frame + 13), c.r6);
        EXPECT_EQ(mem.get8(frame + 12), offset);
        EXPECT_EQ(mem.get8(frame + 11), substitute);
        EXPECT_EQ(mem.get16(frame + 8), kind(substitute));
        EXPECT_EQ(mem.get16(frame + 6), u16(c.answer));
        EXPECT_EQ(mem.get32(frame), kSection);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

}  // namespace
}  // namespace orvex::gen::test

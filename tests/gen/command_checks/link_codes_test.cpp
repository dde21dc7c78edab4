// Action link code lookups: the entry check stores the link code of the command's action and
// passes on a non-zero one; the availability check gives the code back sign-extended unless
// the refusal test refuses it. The classification lookup is stubbed to give the code.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/link_codes.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntry = 0x8c310000;
constexpr u32 kLinkLookup = 0x8c0b6440;
constexpr u32 kRefusal = 0x8c07da5a;
constexpr u32 kClassify = 0x8c0b6388;

class LinkCodes : public GuestTest {
protected:
    void start(u32 lookup_result) {
        stubs.stub(kLinkLookup, returns(lookup_result));
        fill_registers();
        ctx.r[4] = kActor;
        mem.clear_logs();
        stubs.calls.clear();
    }
    // The lookup was made once, for the actor, the action sign-extended and evaluator 0.
    void expect_lookup(u32 action, u32 pr) {
        const auto calls = stubs.calls_to(kLinkLookup);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kActor);
        EXPECT_EQ(calls[0].r[1], action);
        EXPECT_EQ(calls[0].r[2], 0u);
        EXPECT_EQ(calls[0].pr, pr);
    }
};

TEST_F(LinkCodes, EntryCheckStoresTheCode) {
    const struct {
        const char* name;
        u16 action;
        u32 lookup, stored, result;
    } cases[] = {
        {"no link", 0x0123, 0x00000000, 0x0000, 0},
        {"link 0x1000", 0x0123, 0x00001000, 0x1000, 1},
        {"high half ignored", 0x0040, 0xabcd0000, 0x0000, 0},
        {"negative action, code 0x8000", 0xfffe, 0xffff8000, 0x8000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kEntry + command::kAction, c.action);
        mem.put16(kEntry + command::kLinkCode, 0x5555);
        start(c.lookup);
        ctx.r[5] = kEntry;
        const auto before = regs();
        ASSERT_TRUE(run(fn_8c07e8fc));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get16(kEntry + command::kLinkCode), c.stored);
        expect_lookup(static_cast<u32>(static_cast<s32>(static_cast<s16>(c.action))), 0x8c07e91a);
        expect_kept(before, {0, 1, 5, 6});
        // Pushed pr, actor, entry; then the link code store, at the function's own pc.
        ASSERT_EQ(mem.stores.size(), 4u);
        EXPECT_EQ(mem.stores[3].address, kEntry + command::kLinkCode);
        EXPECT_EQ(mem.stores[3].size, 2u);
        EXPECT_EQ(mem.stores[3].pc, 0x8c07e8fcu);
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, kEntry, kActor}));
        EXPECT_EQ(run_cycles(fn_8c07e8fc), 13u);
    }
}

TEST_F(LinkCodes, AvailabilityWithTheRefusalStubbed) {
    const struct {
        const char* name;
        u32 action, lookup, refuse;
        u32 result;
        bool checked;
        u64 cycles;
    } cases[] = {
        {"no link: no refusal test", 0x0042, 0x12340000, 0, 0, false, 10},
        {"refused", 0x0042, 0x00001000, 1, 0, true, 15},
        {"code 0x8000 comes back negative", 0x7fff0042, 0x00008000, 0, 0xffff8000, true, 16},
        {"action sign-extended, code 0x0801", 0x1234ffc0, 0x00000801, 0, 0x0801, true, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kRefusal, returns(c.refuse));
        start(c.lookup);
        ctx.r[5] = c.action;
        const auto before = regs();
        ASSERT_TRUE(run(fn_8c07f6c0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        const u32 action = static_cast<u32>(static_cast<s32>(static_cast<s16>(c.action)));
        expect_lookup(action, 0x8c07f6dc);
        const auto refusals = stubs.calls_to(kRefusal);
        ASSERT_EQ(refusals.size(), c.checked ? 1u : 0u);
        if (c.checked) {
            EXPECT_EQ(refusals[0].r[0], kActor);
            EXPECT_EQ(refusals[0].r[1], action);
            EXPECT_EQ(refusals[0].r[2], c.lookup & 0xffff);
            EXPECT_EQ(refusals[0].r[3], 0u);
            EXPECT_EQ(refusals[0].pr, 0x8c07f6fcu);
            expect_kept(before, {0, 4, 5, 6, 7});
        } else {
            expect_kept(before, {0, 5, 6});
        }
        for (const auto& s : mem.stores) {  // pr, actor, action, link code: its frame only
            EXPECT_GE(s.address, kStackTop - 12);
            EXPECT_LT(s.address, kStackTop);
        }
        EXPECT_EQ(run_cycles(fn_8c07f6c0), c.cycles);
    }
}

// With the real refusal test (the classification stubbed for the class): a code of 0x8000 is
// refused only by the flag word, a code with bits 0x7800 also by the class mask.
TEST_F(LinkCodes, AvailabilityWithTheRefusalTest) {
    const struct {
        const char* name;
        u32 code, flags49c;
        u8 class_mask;
        u32 result;
    } cases[] = {
        {"0x8000, class free", 0x8000, 0, 0x00, 0xffff8000},
        {"0x8000, flag word forbids class 0x20", 0x8000, 0x04, 0xff, 0},
        {"0x1000, class not in the mask", 0x1000, 0, 0xfb, 0},
        {"0x1000, class in the mask", 0x1000, 0, 0x04, 0x1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.allow(kRefusal);
        stubs.stub(kClassify, returns(0x25));
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put8(kActor + actor::kClassMask282, c.class_mask);
        mem.put8(kActor + actor::kFlags281, 0);
        start(c.code);
        ctx.r[5] = 0x0042;
        ASSERT_TRUE(run(fn_8c07f6c0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(stubs.calls_to(kClassify).size(), 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

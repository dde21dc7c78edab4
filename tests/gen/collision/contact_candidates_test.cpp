// Contact candidates: the clear of the whole table and the admission rules of a registration,
// with the store order, the frame words and the look-up call of the fighter.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kFighter = 0x8c410000;
constexpr u32 kFighterLookup = 0x8c0a3806;

StubResult result(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class ContactCandidates : public GuestTest {
protected:
    // The stores outside the stack, in order: {address, size}.
    std::vector<std::pair<u32, u32>> table_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop)
                out.emplace_back(s.address, s.size);
        return out;
    }
};

TEST_F(ContactCandidates, ClearEmptiesEveryEntryThenTheCount) {
    for (u32 a = kCandidates; a < kCandidateCount; a += 4) mem.put32(a, 0xdead0000 | a);
    mem.put16(kCandidateCount, 40);
    mem.clear_logs();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0b17b0));
    std::vector<std::pair<u32, u32>> order;
    for (u32 i = 0; i < 64; ++i) {
        order.emplace_back(kCandidates + 8 * i, 4);
        order.emplace_back(kCandidates + 8 * i + 4, 4);
    }
    order.emplace_back(kCandidateCount, 2);
    EXPECT_EQ(table_stores(), order);
    for (u32 a = kCandidates; a < kCandidateCount; a += 4) {
        EXPECT_EQ(mem.get32(a), 0u) << std::hex << a;
    }
    EXPECT_EQ(mem.get16(kCandidateCount), 0);
    // The index is the u16 at +2 of a 4-byte frame; bytes +0..+1 are not written.
    EXPECT_EQ(mem.get16(kStackTop - 2), 64);
    for (const StoreRecord& s : mem.stores) {
        if (s.address >= kStackTop - 64 && s.address < kStackTop) {
            EXPECT_EQ(s.address, kStackTop - 2);
        }
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
    expect_kept(before, {0, 1, 2, 3});
}

TEST_F(ContactCandidates, ClearPollsAtItsLoopHeadOnEveryPass) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run(fn_8c0b17b0));
    std::vector<u32> polls{0x8c0b17b0};
    polls.insert(polls.end(), 64, 0x8c0b17ec);
    EXPECT_EQ(hooks.poll_pcs(), polls);
}

TEST_F(ContactCandidates, RegistrationAdmitsOrRefuses) {
    struct Case {
        const char* what;
        u8 fighter_status;
        u16 contact_flags;
        u16 count;
        u32 r0;
    };
    const Case cases[] = {
        {"reset flags admit", 0x00, 0x0020, 0, 0},
        {"appended behind the others", 0x7f, 0xff7f, 5, 0},
        {"the 64th entry", 0x00, 0x0000, 63, 0},
        {"a full table refuses", 0x00, 0x0000, 64, 0xffffffff},
        {"a count past the capacity refuses", 0x00, 0x0000, 0x8000, 0xffffffff},
        {"bit 7 of the contact flags refuses", 0x00, 0x0080, 0, 0xffffffff},
        {"a fighter out of the fight refuses", 0x80, 0x0020, 0, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a = kCandidates; a < kCandidateCount; a += 4) mem.put32(a, 0x5a5a5a5a);
        mem.put16(kCandidateCount, c.count);
        mem.put32(kActor + actor::kDescriptor, 0x00600c14);
        mem.put16(kActor + actor::kContactFlags3a4, c.contact_flags);
        mem.put8(kActor + actor::kStatus4f0, 0x80);  // the actor's own byte is not read
        mem.put8(kFighter + actor::kStatus4f0, c.fighter_status);
        for (u32 a = kStackTop - 16; a < kStackTop; a += 4) mem.put32(a, 0);
        stubs.calls.clear();
        stubs.stub(kFighterLookup, result(kFighter));
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0b1804));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].pc, 0x8c0b1810u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0b1814u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x00600c14u);
        // Frame: pr, then +8 the actor, +4 the box block (after the fighter test), +0 the fighter.
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(mem.get32(kStackTop - 8), kActor);
        EXPECT_EQ(mem.get32(kStackTop - 16), kFighter);
        const bool box_written = (c.fighter_status & 0x80) == 0;
        EXPECT_EQ(mem.get32(kStackTop - 12) == kActor + actor::kCollisionBoxes, box_written);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        if (c.r0 == 0) {
            EXPECT_EQ(table_stores(), (std::vector<std::pair<u32, u32>>{
                                          {kCandidates + 8 * c.count, 4},
                                          {kCandidates + 8 * c.count + 4, 4},
                                          {kCandidateCount, 2}}));
            EXPECT_EQ(mem.get32(kCandidates + 8 * c.count), kActor);
            EXPECT_EQ(mem.get32(kCandidates + 8 * c.count + 4), 0x00600c14u);
            EXPECT_EQ(mem.get16(kCandidateCount), c.count + 1);
        } else {
            EXPECT_TRUE(table_stores().empty());
            EXPECT_EQ(mem.get16(kCandidateCount), c.count);
        }
        expect_kept(before, {0, 1, 2, 3, 4});
    }
}

TEST_F(ContactCandidates, AnActorRegisteringTwiceTakesTwoEntries) {
    mem.put16(kCandidateCount, 0);
    mem.put32(kActor + actor::kDescriptor, 0x8304);
    mem.put16(kActor + actor::kContactFlags3a4, 0x20);
    mem.put8(kActor + actor::kStatus4f0, 0);
    stubs.stub(kFighterLookup, result(kActor));  // a fighter is its own fighter
    for (int n = 0; n < 2; ++n) {
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0b1804));
        EXPECT_EQ(ctx.r[0], 0u);
    }
    EXPECT_EQ(mem.get16(kCandidateCount), 2);
    EXPECT_EQ(mem.get32(kCandidates + 8), kActor);
    EXPECT_EQ(mem.get32(kCandidates + 12), 0x8304u);
}

TEST_F(ContactCandidates, RegistrationCyclesByRule) {
    mem.put16(kCandidateCount, 0);
    mem.put16(kActor + actor::kContactFlags3a4, 0x20);
    stubs.stub(kFighterLookup, result(kFighter));
    ctx.r[4] = kActor;
    // Entry 1; pr push, actor saved, descriptor read 3; the call 2; 13 loads and stores after
    // it; pr pop 1; return 2.
    EXPECT_EQ(run_cycles(fn_8c0b1804), 1u + 3 + 2 + 13 + 1 + 2);
}

}  // namespace
}  // namespace orvex::gen::test

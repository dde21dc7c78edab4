// The state input candidates with the matcher stubbed: the grid cell or list table chosen from
// the state flags, the motion and the input word, the entry application and the follow-up
// after a match, the per-call flag of 0x8c08026c and the early returns.
#include <gtest/gtest.h>

#include "gen/tavun_part_07/state_candidates.h"
#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMatcher = 0x8c07f724, kApply = 0x8c0a5a80, kFollowUp = 0x8c077f92,
              kExtended48 = 0x8c080e40;

class StateCandidates : public MatcherTest {
protected:
    void SetUp() override {
        MatcherTest::SetUp();
        for (u32 fn : {0x8c07f67eu, 0x8c07a47eu, 0x8c07feda, 0x8c07fe74u}) stubs.allow(fn);
        stubs.stub(kApply);
        stubs.stub(kFollowUp);
        stubs.stub(kExtended48, returns(0xffffffff));
        // Grids: table address 0x8c360000 + cell offset, count 0x100 + cell offset.
        for (u32 cell = 0; cell < 60; cell += 4) {
            mem.put32(0x8c12a4e8 + cell, 0x8c360000 + cell);
            mem.put32(0x8c12a524 + cell, 0x100 + cell);
        }
        for (u32 cell = 0; cell < 12; cell += 4) {
            mem.put32(0x8c12a470 + cell, 0x8c370000 + cell);
            mem.put32(0x8c12a4ac + cell, 0x200 + cell);
            mem.put32(0x8c12a494 + cell, 0x8c380000 + cell);
            mem.put32(0x8c12a4d0 + cell, 0x300 + cell);
        }
        mem.put16(kActor + actor::kCharId, 0x8007);
    }
    // The live record's input word: new buttons `pressed`, directions `held`.
    void input(u16 pressed, u16 held) {
        mem.put16(record() + input::kState, u16(pressed | held));
        mem.put16(record() + input::kPressEdges, pressed);
    }
    u32 candidate(sh4::GuestFn fn, u32 matcher) {
        stubs.stub(kMatcher, returns(matcher));
        fill_registers();
        ctx.r[4] = kActor;
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    // The table and count the matcher got, or {0, 0} without a call.
    std::pair<u32, u32> matched_table() const {
        const auto calls = stubs.calls_to(kMatcher);
        if (calls.empty()) return {0, 0};
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kActor);
        EXPECT_EQ(calls[0].r[3], 0u);
        return {calls[0].r[1], calls[0].r[2]};
    }
    void expect_apply(bool applied, u32 column, u32 row) {
        const auto calls = stubs.calls_to(kApply);
        ASSERT_EQ(calls.size(), applied ? 1u : 0u);
        if (!applied) return;
        EXPECT_EQ(calls[0].r[0], 0xffff8007u);  // the character word, sign-extended
        EXPECT_EQ(calls[0].r[1], column);
        EXPECT_EQ(calls[0].r[2], row);
        EXPECT_EQ(calls[0].r[3], kActor);
    }
};

TEST_F(StateCandidates, RowAndColumnGrid) {
    const struct {
        const char* name;
        u32 flags48c, motion1c, motion24, motion18;
        u16 pressed, held;
        u32 matcher;
        u32 row, column;
        bool applied;
    } cases[] = {
        {"bits 7 and 8: row 0", 0x180, 0, 0, 0, 0, 0x8, 0x31, 0, 1, true},
        {"bit 8: row 1, column 2 from the input", 0x100, 0, 0, 0, 0x100, 0x4, 0x31, 1, 2, true},
        {"bit 11: row 4", 0x800, 0, 0, 0, 0, 0, 0x31, 4, 0, true},
        {"no row bit: row 0", 0x1000, 0, 0, 0, 0, 0xc, 0x31, 0, 1, true},
        {"moving: the column from the motion, no application", 0x200, 5, 0, 0xffffffff, 0, 0x8, 0x31, 2, 2, false},
        {"at rest but motion_24: no application", 0x400, 0, 1, 0, 0, 0x4, 0x31, 3, 2, false},
        {"no match", 0x400, 0, 0, 0, 0, 0x4, 0xffff, 3, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kMotion1c, c.motion1c);
        mem.put32(kActor + actor::kMotion24, c.motion24);
        mem.put32(kActor + actor::kMotion18, c.motion18);
        input(c.pressed, c.held);
        EXPECT_EQ(candidate(fn_8c080120, c.matcher), u32(s32(s16(u16(c.matcher)))));
        const u32 cell = 12 * c.row + 4 * c.column;
        EXPECT_EQ(matched_table(), std::make_pair(0x8c360000 + cell, 0x100 + cell));
        expect_apply(c.applied, c.column, c.row);
    }
}

TEST_F(StateCandidates, InputRowGrid) {
    const struct {
        const char* name;
        u32 flags498, flags48c;
        bool extended48;
        u16 held;
        u32 motion18;
        u32 matcher;
        u32 row, column;
    } cases[] = {
        {"no vertical input: row 1", 0, 0, false, 0x0, 1, 0x31, 1, 1},
        {"vertical input: row 0", 0, 0, false, 0x2, 1, 0x31, 0, 1},
        {"extended command 48: row 2", 0, 0, true, 0x2, 0, 0x31, 2, 0},
        {"extended command 48 and bit 0: row 3", 0, 0, true, 0x1, 0xffffffff, 0xffff, 3, 2},
        {"state bits 19-21 act as the flag", 0, 0x100000, false, 0x0, 0, 0x31, 2, 0},
        {"flag set before the call", 0x2, 0, false, 0x1, 0, 0x31, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kActionFlags498, c.flags498);
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kMotion18, c.motion18);
        StubResult check = returns(0xffffffff);
        if (c.extended48)
            check.action = [](sh4::Ctx&, Memory& m) {
                m.write32(kActor + actor::kActionFlags498, m.read32(kActor + actor::kActionFlags498) | 2);
            };
        stubs.stub(kExtended48, check);
        input(0, c.held);
        EXPECT_EQ(candidate(fn_8c08026c, c.matcher), u32(s32(s16(u16(c.matcher)))));
        const u32 cell = 12 * c.row + 4 * c.column;
        EXPECT_EQ(matched_table(), std::make_pair(0x8c360000 + cell, 0x100 + cell));
        const bool matched = c.matcher != 0xffff;
        expect_apply(matched, c.column, c.row);
        EXPECT_EQ(stubs.calls_to(kFollowUp).size(), matched ? 1u : 0u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags498 & ~2u);  // flag cleared
    }
    // Bit 5: 0x0000ffff at once, nothing read, the flag left.
    mem.put32(kActor + actor::kActionFlags498, 0x22);
    EXPECT_EQ(candidate(fn_8c08026c, 0x31), 0xffffu);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x22u);
}

TEST_F(StateCandidates, DirectionLists) {
    const struct {
        const char* name;
        sh4::GuestFn fn;
        u32 flags48c;
        u16 pressed, held;
        u32 table, count;
    } cases[] = {
        {"bit 0: list row 0 by column", fn_8c0803d8, 0, 0x100, 0x5, 0x8c370008, 0x208},
        {"bits 0 and 1: still the list", fn_8c080488, 0, 0, 0x3, 0x8c370000, 0x200},
        {"bit 1: vertical table", fn_8c080534, 0, 0, 0x2, 0x8c129888, 5},
        {"neither: plain table", fn_8c080764, 0, 0, 0xc, 0x8c129798, 10},
        {"second list row", fn_8c0805e0, 0, 0, 0x9, 0x8c380004, 0x304},
        {"0688: bits 0 and 3", fn_8c080688, 0x200000, 0, 0x9, 0x8c370004, 0x204},
        {"0688: bit 0 alone, then bit 1", fn_8c080688, 0x100000, 0, 0x3, 0x8c129888, 5},
        {"0688: bit 0 alone", fn_8c080688, 0, 0, 0x5, 0x8c129798, 10},
        {"0688: bit 19 returns at once", fn_8c080688, 0x80000, 0, 0x9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        input(c.pressed, c.held);
        EXPECT_EQ(candidate(c.fn, 0x00018001), c.table ? 0xffff8001u : 0xffffffffu);
        EXPECT_EQ(matched_table(), std::make_pair(c.table, c.count));
        if (!c.table) {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

// The identical list candidates differ only in the return addresses of their calls and their
// store pcs.
TEST_F(StateCandidates, IdenticalListCandidates) {
    input(0, 0x1);
    std::vector<std::vector<StoreRecord>> frames;
    const std::pair<sh4::GuestFn, u32> twins[] = {{fn_8c0803d8, 0x8c0803d8}, {fn_8c080488, 0x8c080488},
                                                  {fn_8c080534, 0x8c080534}, {fn_8c080764, 0x8c080764}};
    for (auto [fn, self] : twins) {
        EXPECT_EQ(candidate(fn, 0x00010042), 0x42u);
        EXPECT_EQ(stubs.calls_to(kMatcher)[0].pr, self + 0x70);
        std::vector<StoreRecord> own;  // the candidate's own stores, their pcs taken out
        for (auto s : mem.stores)
            if (s.pc >= self && s.pc < self + 0xac) own.push_back({s.address, s.size, s.value, 0});
        frames.push_back(own);
    }
    for (const auto& stores : frames) EXPECT_EQ(stores, frames[0]);
}

// The two initial stores of 0x8c080764 carry the pcs a probe watches, with the actor at sp+8.
TEST_F(StateCandidates, ProbedInitialStores) {
    input(0, 0);
    candidate(fn_8c080764, 0xffff);
    std::vector<StoreRecord> probed;
    for (const auto& s : mem.stores)
        if (s.pc == 0x8c080786 || s.pc == 0x8c08078e) probed.push_back(s);
    ASSERT_EQ(probed.size(), 2u);
    const u32 sp = kStackTop - 4 - 12;
    EXPECT_EQ(probed[0], (StoreRecord{sp + 4, 2, 0xffff, 0x8c080786}));
    EXPECT_EQ(probed[1], (StoreRecord{sp + 3, 1, 0, 0x8c08078e}));
    EXPECT_EQ(mem.get32(sp + 8), kActor);
    // Its twins store at their own address.
    candidate(fn_8c0803d8, 0xffff);
    for (const auto& s : mem.stores)
        if (s.address >= sp && s.address < sp + 12) {
            EXPECT_EQ(s.pc, 0x8c0803d8u);
        }
}

}  // namespace
}  // namespace orvex::gen::test

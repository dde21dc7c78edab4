// The classification-gated candidates as one family table: which state bits and timers block
// which member, that a refusal skips the classification, and how its answer is read.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/gated_candidates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kClassification = 0x8c0b6440;

struct Member {
    const char* name;
    sh4::GuestFn fn;
    u32 action, classified;
};
const Member kMembers[] = {
    {"action 0", fn_8c0789ec, 0, 0x8c078a40},   {"action 4 (a74)", fn_8c078a74, 4, 0x8c078ab0},
    {"action 4 (ad8)", fn_8c078ad8, 4, 0x8c078b40}, {"action 4 (b6e)", fn_8c078b6e, 4, 0x8c078bc0},
    {"action 1", fn_8c078bea, 1, 0x8c078c30},   {"action 2", fn_8c078c56, 2, 0x8c078cb0},
    {"action 8", fn_8c078ce4, 8, 0x8c078d60},   {"action 9", fn_8c078d92, 9, 0x8c078e00},
    {"action 10", fn_8c078e30, 10, 0x8c078ea0},
};

class GatedCandidates : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        stubs.stub(kClassification, returns(1));
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
};

TEST_F(GatedCandidates, WhichStateBlocksWhichMember) {
    struct Case {
        const char* name;
        u32 offset, value;
        // Blocked members, in the order of kMembers.
        std::array<bool, 9> blocked;
    };
    const Case cases[] = {
        {"nothing set", 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"+0x4fe = -1", kCountdown4fe, 0xffff, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"+0x500 = 1", kCountdown500, 1, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"+0x48c 0x1000", kStateFlags48c, 0x1000, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"+0x48c 0x20", kStateFlags48c, 0x20, {1, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"+0x48c 0x1", kStateFlags48c, 0x1, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"+0x48c 0x80000", kStateFlags48c, 0x80000, {1, 0, 1, 0, 1, 1, 1, 0, 0}},
        {"+0x48c 0x4000000", kStateFlags48c, 0x4000000, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"+0x494 0x200", actor::kActionFlags494, 0x200, {0, 0, 1, 1, 0, 1, 0, 0, 0}},
        {"+0x490 0x2000", actor::kStateFlags490, 0x2000, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (std::size_t m = 0; m < std::size(kMembers); ++m) {
            const Member& member = kMembers[m];
            SCOPED_TRACE(std::string(c.name) + ", " + member.name);
            SetUp();
            if (c.offset == kCountdown4fe || c.offset == kCountdown500)
                mem.put16(kActor + c.offset, u16(c.value));
            else if (c.offset)
                mem.put32(kActor + c.offset, c.value);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(member.fn));
            EXPECT_EQ(ctx.r[0], c.blocked[m] ? 0xffffffffu : member.action);
            ASSERT_EQ(stubs.calls.size(), c.blocked[m] ? 0u : 1u);
            if (!c.blocked[m]) {
                EXPECT_EQ((std::vector<u32>{stubs.calls[0].r[0], stubs.calls[0].r[1], stubs.calls[0].r[2]}),
                          (std::vector<u32>{kActor, member.action, 0}));
                EXPECT_EQ(stubs.calls[0].pr, member.classified);
            }
            EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.pr, kActor}));
            EXPECT_EQ(ctx.r[15], before.r[15]);
            EXPECT_EQ(ctx.pr, before.pr);
        }
    }
}

TEST_F(GatedCandidates, ClassificationLowHalfDecides) {
    struct Case {
        u32 answer;
        bool allowed;
    };
    for (const Case& c : {Case{0x10000, false}, Case{0x8000, true}, Case{0, false}}) {
        for (const Member& member : kMembers) {
            SCOPED_TRACE(std::string(member.name) + " " + std::to_string(c.answer));
            SetUp();
            stubs.stub(kClassification, returns(c.answer));
            ASSERT_TRUE(run(member.fn));
            EXPECT_EQ(ctx.r[0], c.allowed ? member.action : 0xffffffffu);
        }
    }
}

TEST_F(GatedCandidates, TheEmptyMemberNeverProposes) {
    mem.clear_logs();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c078eca));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls.empty());
    expect_kept(before, {0});
}

}  // namespace
}  // namespace orvex::gen::test

// Collision phase 2: the pair loop over synthetic candidates (with the real party completions,
// the box loop and the reversal stubbed) and the box loop of one pair (record check and box
// pair step stubbed).
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/phase2.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kBoxLoop = 0x8c0b27f4;
constexpr u32 kReversal = 0x8c0b5f1c;
constexpr u32 kRecordCheck = 0x8c0b5218;
constexpr u32 kPairStep = 0x8c0b28dc;
constexpr u32 kNo = 0xffffffff;

constexpr u32 actor_at(u32 n) { return 0x8c400000 + 0x1000 * n; }

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class Phase2 : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0b523c);
        stubs.allow(0x8c0b530e);
        stubs.stub(kReversal, answer(0x77));
    }
    // Candidates: descriptor per actor; every actor has box 0 active.
    void candidates(const std::vector<u32>& descriptors) {
        for (u32 n = 0; n < descriptors.size(); ++n) {
            mem.put32(kCandidates + 8 * n, actor_at(n));
            mem.put32(kCandidateDescriptors + 8 * n, descriptors[n]);
            mem.put8(actor_at(n) + actor::kActiveBoxMask, 1);
            mem.put8(actor_at(n) + actor::kBoxRefresh39f, 1);
        }
        mem.put16(kCandidateCount, u16(descriptors.size()));
    }
    // The actors of the first and second parties at each box-loop call.
    std::vector<std::pair<u32, u32>> pairs_tried;
    void record_pairs(const std::vector<u32>& results) {
        std::vector<StubResult> script;
        for (u32 r0 : results) {
            StubResult s = answer(r0);
            s.action = [this](sh4::Ctx&, Memory& m) {
                pairs_tried.emplace_back(m.read32(kFirstParty + party::kActor),
                                         m.read32(kSecondParty + party::kActor));
            };
            script.push_back(s);
        }
        stubs.script(kBoxLoop, script);
    }
};

TEST_F(Phase2, PairLoop) {
    struct Case {
        const char* what;
        std::vector<u32> descriptors;
        std::vector<u32> box_loop_results;
        std::vector<std::pair<u32, u32>> pairs;
    };
    const Case cases[] = {
        {"one candidate", {0x100}, {}, {}},
        {"same side", {0x104, 0x8104}, {}, {}},
        {"opposite sides: both orders", {0x100, 0x104}, {kNo, 0},
         {{actor_at(0), actor_at(1)}, {actor_at(1), actor_at(0)}}},
        {"settled first party meets no later second party", {0x100, 0x104, 0x8104}, {kNo, 0, 0},
         {{actor_at(0), actor_at(1)}, {actor_at(1), actor_at(0)}, {actor_at(2), actor_at(0)}}},
        {"no class bit: not a party", {0x100, 0x4}, {}, {}},
        {"bit 20 first only", {0x100000, 0x104}, {0},
         {{actor_at(0), actor_at(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pairs_tried.clear();
        candidates(c.descriptors);
        record_pairs(c.box_loop_results.empty() ? std::vector<u32>{0} : c.box_loop_results);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0b26e6));
        EXPECT_EQ(pairs_tried, c.pairs);
        EXPECT_EQ(mem.get16(kCandidateCount), 0);
        EXPECT_EQ(stubs.calls_to(kReversal).size(), 1u);
        EXPECT_EQ(stubs.calls.back().target, kReversal);
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Phase2, AnEmptyTableOnlyReverses) {
    mem.put16(kCandidateCount, 0);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b26e6));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kReversal);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0b27e4u);
    for (const StoreRecord& s : mem.stores) EXPECT_NE(s.address, kCandidateCount);
}

class BoxLoop : public GuestTest {
protected:
    static constexpr u32 kFirst = 0x8c400000;
    static constexpr u32 kSecond = 0x8c410000;
    void lay_out(u8 first_mask, u8 first_refresh, u8 second_mask, u16 flags) {
        mem.put32(kFirstParty + party::kBoxes, kFirst + actor::kCollisionBoxes);
        mem.put32(kSecondParty + party::kBoxes, kSecond + actor::kCollisionBoxes);
        mem.put8(kFirst + actor::kActiveBoxMask, first_mask);
        mem.put8(kFirst + actor::kBoxRefresh39f, first_refresh);
        mem.put8(kSecond + actor::kActiveBoxMask, second_mask);
        mem.put8(kSecond + actor::kBoxRefresh39f, 0xff);
        mem.put16(kFirst + actor::kContactFlags3a4, flags);
    }
    std::vector<std::pair<u32, u32>> steps() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kPairStep)) out.emplace_back(c.r[0], c.r[1]);
        return out;
    }
};

TEST_F(BoxLoop, PairsActiveBoxesZeroToThree) {
    struct Case {
        const char* what;
        u8 first_mask, first_refresh, second_mask;
        u16 flags;
        u32 record_check;
        u32 r0;
        std::vector<std::pair<u32, u32>> steps;
    };
    const Case cases[] = {
        {"boxes 1 and 3 against 0 and 2", 0x0a, 0xff, 0x05, 0, 0, 0,
         {{1, 0}, {1, 2}, {3, 0}, {3, 2}}},
        {"mask and refresh both needed", 0x03, 0x06, 0x01, 0, 0, 0, {{1, 0}}},
        {"boxes 4-6 never take part", 0x70, 0x70, 0x7f, 0, 0, 0, {}},
        {"settled by bit 0", 0x01, 0x01, 0x01, 0x0001, 0, kNo, {}},
        {"settled by bit 1", 0x08, 0x08, 0x01, 0x0002, 0, kNo, {}},
        {"bit 2 does not settle", 0x01, 0x01, 0x01, 0x0004, 0, 0, {{0, 0}}},
        {"received record refuses every second box", 0x03, 0x03, 0x0f, 0, kNo, 0, {}},
        {"a 16-bit -1 refuses", 0x01, 0x01, 0x01, 0, 0x1ffff, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out(c.first_mask, c.first_refresh, c.second_mask, c.flags);
        stubs.stub(kRecordCheck, answer(c.record_check));
        stubs.stub(kPairStep, answer(kNo));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0b27f4));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(steps(), c.steps);
        const u32 frame = kStackTop - 16;
        EXPECT_EQ(mem.get8(frame + 3), c.first_mask & c.first_refresh);
        EXPECT_EQ(mem.get8(frame + 2), c.second_mask);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BoxLoop, AContactSettledByABoxStopsTheNextActiveBox) {
    lay_out(0x05, 0x05, 0x03, 0);
    stubs.stub(kRecordCheck, answer(0));
    StubResult settle = answer(kNo);
    settle.action = [](sh4::Ctx&, Memory& m) {
        m.write16(kFirst + actor::kContactFlags3a4, 1);
    };
    stubs.stub(kPairStep, settle);
    ASSERT_TRUE(run(fn_8c0b27f4));
    EXPECT_EQ(ctx.r[0], kNo);
    // Box 0 still tries both second boxes; box 2 is stopped.
    EXPECT_EQ(steps(), (std::vector<std::pair<u32, u32>>{{0, 0}, {0, 1}}));
}

}  // namespace
}  // namespace orvex::gen::test

// Box pair contact: the path through overlap, contact rule, recording and settling for band
// and other box types, against stubbed callees and a synthetic contact reaction table.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_pair_contact.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kFirst = 0x8c400000;
constexpr u32 kSecond = 0x8c410000;
constexpr u32 kP = kFirst + actor::kCollisionBoxes + 10;
constexpr u32 kQ = kSecond + actor::kCollisionBoxes;
constexpr u32 kReceived = kSecond + actor::kContactReceived36c;
constexpr u32 kOverlap = 0x8c0b4dc0;
constexpr u32 kRecord = 0x8c0b4c86;
constexpr u32 kCentre = 0x8c0b5096;
constexpr u32 kReceivedParam = 0x8c0b51b8;
constexpr u32 kRules = 0x8c520000;  // entry n of the reaction table is kRules + 0x10 n

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class BoxPairContact : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 13; ++n) mem.put32(kContactReactionTable + 4 * n, kRules + 0x10 * n);
        mem.put32(kFirstParty + party::kBoxes, kFirst + actor::kCollisionBoxes);
        mem.put32(kSecondParty + party::kBoxes, kSecond + actor::kCollisionBoxes);
        for (u32 t : {kRecord, kCentre, kReceivedParam}) stubs.stub(t);
    }
};

TEST_F(BoxPairContact, PathsThroughTheContact) {
    struct Case {
        const char* what;
        u8 t1, t2;
        u32 first_descriptor, second_descriptor;
        u16 lock;
        u8 received_type;
        u16 flags;
        u32 overlap, rule;
        std::vector<u32> calls;  // after the overlap test
        u16 flags_after;
        bool received_cleared;
    };
    const u32 no = 0xffffffff;
    const Case cases[] = {
        {"no overlap", 15, 27, 0x100, 0x100, 0, 5, 0x0004, 0x0001ffff, 0, {}, 0x0004, false},
        {"band: entry 12, settles", 15, 27, 0x100, 0x100, 0, 5, 0x0004, 0, 0,
         {kRules + 0x10 * 12, kRecord}, 0x0006, false},
        {"band: entry 0 by the second type", 27, 15, 0x100, 0x100, 0, 5, 0x0000, 0, 0,
         {kRules, kRecord}, 0x0000, false},
        {"band: rule refuses", 15, 20, 0x100, 0x100, 0, 5, 0x0004, 0, 0x8000,
         {kRules + 0x10 * 5}, 0x0004, false},
        {"band: projectile first, types 15-23: no settling", 23, 20, 0x400, 0x100, 0, 5, 0x0004,
         0, 0, {kRules + 0x10 * 5, kRecord}, 0x0004, true},
        {"band: projectile first, type 24 settles", 24, 20, 0x400, 0x100, 0, 31, 0x0004, 0, 0x7fff,
         {kRules + 0x10 * 5, kRecord}, 0x0006, true},
        {"band: both projectiles keep the received record", 24, 20, 0x400, 0x200000, 0, 5, 0x0004,
         0, 0, {kRules + 0x10 * 5, kRecord}, 0x0006, false},
        {"band: received type 32 kept", 16, 20, 0x800, 0x100, 0, 32, 0x0004, 0, 0,
         {kRules + 0x10 * 5, kRecord}, 0x0004, false},
        {"other: second type 28", 15, 28, 0x100, 0x8000, 0, 5, 0x0004, 0, 0, {kRecord}, 0x0006,
         false},
        {"other: team fighter second gets the centre", 40, 15, 0x100, 0x100, 0, 5, 0x0004, 0, 0,
         {kRecord, kCentre, kReceivedParam}, 0x0006, false},
        {"other: no bit 2, no settling", 14, 14, 0x100, 0x200, 0, 5, 0x0001, 0, 0,
         {kRecord, kCentre, kReceivedParam}, 0x0001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kP + box::kType, c.t1);
        mem.put8(kQ + box::kType, c.t2);
        mem.put32(kFirstParty + party::kDescriptor, c.first_descriptor);
        mem.put32(kSecondParty + party::kDescriptor, c.second_descriptor);
        mem.put16(kSecond + actor::kContactLock39a, c.lock);
        for (u32 i = 0; i < 16; ++i) mem.put8(kReceived + i, 0x60 + i);
        mem.put8(kReceived + 1, c.received_type);
        mem.put16(kFirst + actor::kContactFlags3a4, c.flags);
        stubs.stub(kOverlap, answer(c.overlap));
        for (u32 n = 0; n < 13; ++n) stubs.stub(kRules + 0x10 * n, answer(c.rule));
        stubs.calls.clear();
        ctx.r[4] = kP;
        ctx.r[5] = kQ;
        ASSERT_TRUE(run(fn_8c0b4768));
        EXPECT_EQ(ctx.r[0], no);
        ASSERT_GE(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kOverlap);
        EXPECT_EQ(stubs.calls[0].r[0], kP);
        EXPECT_EQ(stubs.calls[0].r[1], kQ);
        EXPECT_EQ(stubs.calls[0].r[2], u32(s32(s16(c.lock))));
        std::vector<u32> calls;
        for (size_t i = 1; i < stubs.calls.size(); ++i) {
            calls.push_back(stubs.calls[i].target);
            if (stubs.calls[i].target == kReceivedParam) {
                EXPECT_EQ(stubs.calls[i].r[0], kReceived);
            } else if (stubs.calls[i].target != kCentre) {
                EXPECT_EQ(stubs.calls[i].r[0], kP);
                EXPECT_EQ(stubs.calls[i].r[1], kQ);
            }
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(mem.get16(kFirst + actor::kContactFlags3a4), c.flags_after);
        EXPECT_EQ(mem.get8(kReceived + 0), c.received_cleared ? 0 : 0x60);
        EXPECT_EQ(mem.get8(kReceived + 1), c.received_cleared ? 0 : c.received_type);
        EXPECT_EQ(mem.get8(kReceived + 2), 0x62);
        EXPECT_EQ(mem.get8(kReceived + 3), c.received_cleared ? 0 : 0x63);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(BoxPairContact, FrameAndCallSites) {
    mem.put8(kP + box::kType, 16);
    mem.put8(kQ + box::kType, 0x90);
    mem.put32(kFirstParty + party::kDescriptor, 0x100);
    mem.put32(kSecondParty + party::kDescriptor, 0x100);
    mem.put16(kFirst + actor::kContactFlags3a4, 0);
    mem.put16(kStackTop - 24, 0x4444);
    stubs.stub(kOverlap, answer(0x00010000));
    mem.clear_logs();
    ctx.r[4] = kP;
    ctx.r[5] = kQ;
    ASSERT_TRUE(run(fn_8c0b4768));
    const u32 frame = kStackTop - 28;
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    EXPECT_EQ(mem.get32(frame + 0), kReceived);
    EXPECT_EQ(mem.get16(frame + 4), 0x4444);  // not written
    EXPECT_EQ(mem.get16(frame + 6), 0x90 - 15);
    EXPECT_EQ(mem.get16(frame + 8), 1);
    EXPECT_EQ(mem.get8(frame + 10), 0x90);
    EXPECT_EQ(mem.get8(frame + 11), 16);
    EXPECT_EQ(mem.get16(frame + 14), 0);
    EXPECT_EQ(mem.get32(frame + 16), kQ);
    EXPECT_EQ(mem.get32(frame + 20), kP);
    // The r4 store is the probe's.
    ASSERT_GE(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[1].address, frame + 20);
    EXPECT_EQ(mem.stores[1].pc, 0x8c0b476cu);
    std::vector<std::pair<u32, u32>> sites;
    for (const StubCall& call : stubs.calls) sites.emplace_back(call.target, call.pr);
    EXPECT_EQ(sites, (std::vector<std::pair<u32, u32>>{
                         {kOverlap, 0x8c0b47a4}, {kRecord, 0x8c0b48e4}, {kCentre, 0x8c0b4914},
                         {kReceivedParam, 0x8c0b4934}}));
}

}  // namespace
}  // namespace orvex::gen::test

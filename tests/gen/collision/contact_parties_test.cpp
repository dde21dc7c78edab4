// Contact parties: completing each party from its actor (the descriptor classes, the fields it
// copies, the active-box answer), the received-contact check, the hit-parameter look-ups and the
// pair matrix clear.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/contact_parties.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kOldActor = 0x8c480000;
constexpr u32 kHitParamRead = 0x8c0bcfee;

class ContactParties : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put8(kActor + actor::kFacing, 0x03);
        mem.put32(kActor + actor::kScaleX, 0x3fc00000);
        mem.put32(kActor + actor::kScaleY, 0x7fc00001);  // a NaN pattern copies as it is
        mem.put16(kActor + actor::kCharId, 0xff12);
    }
    void lay_out(u32 party_base, u32 descriptor, u8 mask, u8 refresh) {
        for (u32 off = 0; off < party::kSize; off += 4) mem.put32(party_base + off, 0xeeeeeeee);
        mem.put32(kPairActors, kOldActor);
        mem.put32(kPairActors + 4, kOldActor);
        mem.put32(party_base + party::kActor, kActor);
        mem.put32(party_base + party::kDescriptor, descriptor);
        mem.put8(kActor + actor::kActiveBoxMask, mask);
        mem.put8(kActor + actor::kBoxRefresh39f, refresh);
    }
};

TEST_F(ContactParties, CompletingAPartyFromItsActor) {
    struct Case {
        const char* what;
        bool second;
        u32 descriptor;
        u8 mask, refresh;
        u32 r0;
        bool filled;
    };
    const u32 no = 0xffffffff;
    const Case cases[] = {
        {"fighter, box 0 active", false, 0x100, 0x01, 0x01, 0, true},
        {"second fighter, box 3 active", true, 0x8000, 0x08, 0xff, 0, true},
        {"bit 20 makes a first party", false, 0x100000, 0x0f, 0x0f, 0, true},
        {"bit 20 alone is no second party", true, 0x100000, 0x0f, 0x0f, no, false},
        {"no class bit", false, 0xff8070ff, 0x0f, 0x0f, no, false},
        {"only boxes 4-6 active", false, 0x400, 0x70, 0x70, no, true},
        {"mask and refresh disagree", true, 0x200000, 0x05, 0x0a, no, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 base = c.second ? kSecondParty : kFirstParty;
        lay_out(base, c.descriptor, c.mask, c.refresh);
        ASSERT_TRUE(run(c.second ? fn_8c0b530e : fn_8c0b523c));
        EXPECT_EQ(ctx.r[0], c.r0);
        const u32 pair_word = kPairActors + (c.second ? 4 : 0);
        if (!c.filled) {
            EXPECT_EQ(mem.get32(pair_word), kOldActor);
            EXPECT_EQ(mem.get32(base + party::kBoxes), 0xeeeeeeeeu);
            continue;
        }
        EXPECT_EQ(mem.get32(pair_word), kActor);
        EXPECT_EQ(mem.get32(kPairActors + (c.second ? 0 : 4)), kOldActor);
        EXPECT_EQ(mem.get32(base + party::kBoxes), kActor + actor::kCollisionBoxes);
        EXPECT_EQ(mem.get32(base + party::kOrigin), kActor);
        EXPECT_EQ(mem.get8(base + party::kFlip), 0x03);
        EXPECT_EQ(mem.get8(base + 8), 0xee);  // not written
        EXPECT_EQ(mem.get16(base + party::kCharId), 0xff12);
        EXPECT_EQ(mem.get32(base + party::kScaleX), 0x3fc00000u);
        EXPECT_EQ(mem.get32(base + party::kScaleY), 0x7fc00001u);
        EXPECT_EQ(mem.get32(base + party::kX), 0xeeeeeeeeu);
    }
}

TEST_F(ContactParties, ReceivedContactCheck) {
    mem.put32(kSecondParty + party::kBoxes, kActor + actor::kCollisionBoxes);
    for (u8 type : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
        SCOPED_TRACE(int(type));
        mem.put8(kActor + actor::kContactReceived36c + 1, type);
        mem.put8(kActor + actor::kContactReceived36c, 0xff);
        ASSERT_TRUE(run(fn_8c0b5218));
        EXPECT_EQ(ctx.r[0], type ? 0xffffffffu : 0u);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(ContactParties, HitParameterLookUps) {
    struct Case {
        const char* what;
        bool record;  // through a ContactRecord (and kept) or by number
        u32 r4_or_byte;
        u32 result;
    };
    const Case cases[] = {
        {"record byte 0x83 zero-extended", true, 0x83, 0x1234},
        {"no table: 0 kept", true, 0x05, 0},
        {"number takes the low byte", false, 0xffffff90, 0x55},
    };
    constexpr u32 kRecord = 0x8c420000;
    mem.put16(kFirstParty + party::kCharId, 0x8005);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kContactHitParam, 0xaa);
        mem.put8(kRecord + 3, u8(c.r4_or_byte));
        StubResult result;
        result.r0 = c.result;
        stubs.stub(kHitParamRead, result);
        stubs.calls.clear();
        ctx.r[4] = c.record ? kRecord : c.r4_or_byte;
        ASSERT_TRUE(run(c.record ? fn_8c0b51b8 : fn_8c0b51de));
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0xffff8005u);
        EXPECT_EQ(stubs.calls[0].r[1], c.r4_or_byte & 0xff);
        EXPECT_EQ(stubs.calls[0].r[2], 0u);
        EXPECT_EQ(stubs.calls[0].pr, c.record ? 0x8c0b51d4u : 0x8c0b5204u);
        EXPECT_EQ(mem.get8(kContactHitParam), c.record ? u8(c.result) : 0xaa);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ContactParties, MatrixClearWritesExactlyTheMatrix) {
    for (u32 a = kPairMatrix - 8; a < kPairMatrix + 288 + 8; ++a) mem.put8(a, 0x5a);
    mem.clear_logs();
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run(fn_8c0b53dc));
    std::vector<u32> order;
    for (u32 i = 0; i < 12; ++i)
        for (u32 j = 0; j < 12; ++j) order.push_back(kPairMatrix + 24 * i + 2 * j);
    std::vector<u32> seen;
    for (const StoreRecord& s : mem.stores) {
        if (s.address < kStackTop - 64 || s.address >= kStackTop) {
            EXPECT_EQ(s.size, 2u);
            seen.push_back(s.address);
        }
    }
    EXPECT_EQ(seen, order);
    for (u32 a = kPairMatrix; a < kPairMatrix + 288; ++a) EXPECT_EQ(mem.get8(a), 0) << a;
    EXPECT_EQ(mem.get32(kPairMatrix - 4), 0x5a5a5a5au);
    EXPECT_EQ(mem.get32(kPairMatrix + 288), 0x5a5a5a5au);
    std::vector<u32> polls{0x8c0b53dc};
    for (int i = 0; i < 12; ++i) {
        polls.insert(polls.end(), 12, 0x8c0b5400);
        polls.push_back(0x8c0b5410);
    }
    EXPECT_EQ(hooks.poll_pcs(), polls);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test

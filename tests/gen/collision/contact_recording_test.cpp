// Contact recording: both ContactRecords, the mirrored bits, the order of the stores with the
// probe's store pc, the cycles and the flags word returned.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/contact_recording.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kFirst = 0x8c400000;
constexpr u32 kSecond = 0x8c410000;
constexpr u32 kThird = 0x8c420000;
constexpr u32 kP = kFirst + actor::kCollisionBoxes + 10;    // box 1 of the first actor
constexpr u32 kQ = kSecond + actor::kCollisionBoxes + 20;   // box 2 of the second

class ContactRecording : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kFirst, kSecond, kThird})
            for (u32 off = 0x35c; off < 0x37c; ++off) mem.put8(a + off, 0xcc);
        put_box(kP, 0x11, 0x85, 0x21);
        put_box(kQ, 0x12, 0x7f, 0x22);
        set_party(kFirstParty, kFirst, 0x8304);
        set_party(kSecondParty, kSecond, 0x400c08);
        mem.put8(kFirst + actor::kContactMade35c, 0);
        mem.put16(kFirst + actor::kContactFlags3a4, 0x8020);
    }
    void put_box(u32 b, u8 type, u8 flags, u8 param) {
        mem.put8(b + box::kType, type);
        mem.put8(b + box::kFlags, flags);
        mem.put8(b + box::kHitParam, param);
    }
    void set_party(u32 base, u32 actor_address, u32 descriptor) {
        mem.put32(base + party::kActor, actor_address);
        mem.put32(base + party::kDescriptor, descriptor);
        mem.put32(base + party::kBoxes, actor_address + actor::kCollisionBoxes);
    }
    struct Record {
        u8 valid, other_type, other_flags, other_param;
        u32 descriptor, actor;
        u8 own_type, own_flags;
    };
    void expect_record(u32 at, const Record& r) {
        EXPECT_EQ(mem.get8(at + 0), r.valid);
        EXPECT_EQ(mem.get8(at + 1), r.other_type);
        EXPECT_EQ(mem.get8(at + 2), r.other_flags);
        EXPECT_EQ(mem.get8(at + 3), r.other_param);
        EXPECT_EQ(mem.get32(at + 4), r.descriptor);
        EXPECT_EQ(mem.get32(at + 8), r.actor);
        EXPECT_EQ(mem.get8(at + 12), r.own_type);
        EXPECT_EQ(mem.get8(at + 13), r.own_flags);
        EXPECT_EQ(mem.get16(at + 14), 0xcccc);
    }
};

TEST_F(ContactRecording, RecordsBothSidesWithMirroredFlags) {
    struct Case {
        const char* what;
        u8 first_facing, second_facing;
        u8 made_valid;
        u8 p_flags, q_flags;  // after
        bool made_written;
        u64 cycles;
    };
    const Case cases[] = {
        {"both facing, made free", 0x02, 0xff, 0x00, 0xc5, 0x7f, true, 94 + 32 + 2},
        {"neither facing, made taken", 0x01, 0xfd, 0x01, 0x85, 0x3f, false, 94},
        {"valid 2 counts as free", 0x00, 0x02, 0x02, 0x85, 0x7f, true, 94 + 32 + 1},
        {"valid 3 is taken", 0x02, 0x00, 0x03, 0xc5, 0x3f, false, 94 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a : {kFirst, kSecond})
            for (u32 off = 0x35c; off < 0x37c; ++off) mem.put8(a + off, 0xcc);
        mem.put8(kP + box::kFlags, 0x85);
        mem.put8(kQ + box::kFlags, 0x7f);
        mem.put8(kFirst + actor::kFacing, c.first_facing);
        mem.put8(kSecond + actor::kFacing, c.second_facing);
        mem.put8(kFirst + actor::kContactMade35c, c.made_valid);
        mem.put16(kFirst + actor::kContactFlags3a4, 0x8020);
        ctx.r[4] = kP;
        ctx.r[5] = kQ;
        EXPECT_EQ(run_cycles(fn_8c0b4c86), c.cycles);
        EXPECT_EQ(mem.get8(kP + box::kFlags), c.p_flags);
        EXPECT_EQ(mem.get8(kQ + box::kFlags), c.q_flags);
        expect_record(kSecond + actor::kContactReceived36c,
                      {1, 0x11, c.p_flags, 0x21, 0x8304, kFirst, 0x12, c.q_flags});
        if (c.made_written) {
            expect_record(kFirst + actor::kContactMade35c,
                          {1, 0x12, c.q_flags, 0x22, 0x400c08, kSecond, 0x11, c.p_flags});
        } else {
            EXPECT_EQ(mem.get8(kFirst + actor::kContactMade35c), c.made_valid);
            EXPECT_EQ(mem.get8(kFirst + actor::kContactMade35c + 1), 0xcc);
        }
        EXPECT_EQ(mem.get16(kFirst + actor::kContactFlags3a4), 0x8021);
        EXPECT_EQ(ctx.r[0], 0xffff8021u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ContactRecording, StoreOrderAndTheProbeStore) {
    mem.clear_logs();
    ctx.r[4] = kP;
    ctx.r[5] = kQ;
    ASSERT_TRUE(run(fn_8c0b4c86));
    const u32 received = kSecond + actor::kContactReceived36c;
    const u32 made = kFirst + actor::kContactMade35c;
    const std::vector<u32> order = {
        kP + 5, kQ + 5,
        received, received + 1, received + 2, received + 3, received + 4, received + 8,
        received + 12, received + 13,
        made, made + 1, made + 2, made + 3, made + 4, made + 8, made + 12, made + 13,
        kFirst + actor::kContactFlags3a4};
    ASSERT_EQ(mem.stores.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(mem.stores[i].address, order[i]) << i;
        EXPECT_EQ(mem.stores[i].pc, order[i] == received + 13 ? 0x8c0b4d10u : 0x8c0b4c86u) << i;
    }
}

TEST_F(ContactRecording, RepeatedContacts) {
    // The first actor hits two actors: its made record keeps the first; both received records
    // are written. Then a third contact on the second actor replaces its received record.
    set_party(kFirstParty, kFirst, 0x8304);
    ctx.r[4] = kP;
    ctx.r[5] = kQ;
    ASSERT_TRUE(run(fn_8c0b4c86));
    const u32 q3 = kThird + actor::kCollisionBoxes;
    put_box(q3, 0x13, 0x00, 0x23);
    set_party(kSecondParty, kThird, 0x800);
    ctx.r[4] = kP;
    ctx.r[5] = q3;
    ASSERT_TRUE(run(fn_8c0b4c86));
    EXPECT_EQ(mem.get32(kFirst + actor::kContactMade35c + contact::kOtherActor), kSecond);
    EXPECT_EQ(mem.get32(kThird + actor::kContactReceived36c + contact::kOtherActor), kFirst);
    EXPECT_EQ(mem.get32(kSecond + actor::kContactReceived36c + contact::kOtherActor), kFirst);

    set_party(kFirstParty, kThird, 0x800);
    set_party(kSecondParty, kSecond, 0x400c08);
    ctx.r[4] = q3;
    ctx.r[5] = kQ;
    ASSERT_TRUE(run(fn_8c0b4c86));
    EXPECT_EQ(mem.get32(kSecond + actor::kContactReceived36c + contact::kOtherActor), kThird);
    EXPECT_EQ(mem.get8(kSecond + actor::kContactReceived36c + contact::kOtherType), 0x13);
}

}  // namespace
}  // namespace orvex::gen::test

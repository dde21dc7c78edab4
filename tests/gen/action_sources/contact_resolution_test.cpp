// Contact resolution: taken contacts become reactions, given contacts against team fighters
// follow-ups, with the call and store logs the step makes; the one-shot character event; and a
// resolved contact that adds its entry to the hit record table through the real table add.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/contact_resolution.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kOther = 0x8c301000;
constexpr u32 kFighterTask = 0x8c2f0000;

constexpr u32 kSubstateClear = 0x8c079130;
constexpr u32 kInterruptionReset = 0x8c0aaf3c;
constexpr u32 kReactionLookup = 0x8c0ac5e8;
constexpr u32 kNoted = 0x8c0ac834;
constexpr u32 kCharacterEvent = 0x8c0ad548;
constexpr u32 kLatchUpdate = 0x8c0ad356;
constexpr u32 kContactsIdle = 0x8c0ac8a4;
constexpr u32 kRecordAdd = 0x8c0abf18;
constexpr u32 kStatistics = 0x8c095918;
constexpr u32 kChainStep = 0x8c08d528;
constexpr u32 kSideByte = 0x8c075974;
constexpr u32 kBookkeepingReset = 0x8c0ac774;
constexpr u32 kFollowUpLookup = 0x8c0ac53c;
constexpr u32 kFollowUpFlags = 0x8c0ac7ec;
constexpr u32 kCommandRetarget = 0x8c07f47e;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kEventDispatch = 0x8c0c6338;

// A lookup stub that writes `attributes` through r7 and returns `action`.
StubResult lookup(u32 action, u16 attributes) {
    StubResult s;
    s.r0 = action;
    s.action = [attributes](sh4::Ctx& c, Memory& m) { m.write16(c.r[7], attributes); };
    return s;
}

class ContactResolution : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        reset();
    }
    // Fresh actors and stubs for the next case; the callees in real_ run as themselves.
    void reset() {
        for (u32 a : {kActor, kOther})
            for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(a + off, 0);
        mem.put32(kActor + actor::kDescriptor, 0x0104);
        mem.put32(kOther + actor::kDescriptor, 0x0100);
        for (u32 t : {kSubstateClear, kInterruptionReset, kNoted, kCharacterEvent, kLatchUpdate,
                      kRecordAdd, kStatistics, kChainStep, kSideByte, kBookkeepingReset,
                      kFollowUpFlags, kCommandRetarget}) {
            if (std::find(real_.begin(), real_.end(), t) == real_.end()) stubs.stub(t, {});
            else stubs.allow(t);
        }
        stubs.allow(kContactsIdle);
        stubs.stub(kReactionLookup, lookup(0x0123, 0x0041));
        stubs.stub(kFollowUpLookup, lookup(0x0456, 0x0041));
    }
    void taken(u8 index = 0, u8 flags = 0) {
        mem.put8(kActor + 0x36c, 2);
        mem.put8(kActor + 0x36d, index);
        mem.put8(kActor + 0x36e, flags);
        mem.put32(kActor + 0x374, kOther);
    }
    void given(u8 index = 3) {
        mem.put8(kActor + 0x35c, 2);
        mem.put32(kActor + 0x364, kOther);
        mem.put8(kActor + 0x368, index);
    }
    void go() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ad5a8));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
    std::vector<u32> real_;
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(ContactResolution, NoLiveContactWritesNothing) {
    mem.put8(kActor + 0x36c, 1);
    mem.put8(kActor + 0x35c, 3);
    go();
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_TRUE(stubs.calls.empty());
    for (const StoreRecord& s : mem.stores)
        EXPECT_FALSE(s.address >= kActor && s.address < kActor + actor::kRecordSize) << std::hex << s.address;
}

TEST_F(ContactResolution, TakenContactCallsInOrderWithItsArguments) {
    taken(1, 0);
    given();  // dropped unresolved
    mem.put8(kActor + actor::kScriptByteF7, 0x5a);
    mem.put32(kActor + actor::kActionFlags498, 0xffffffff);
    mem.put32(kActor + actor::kStateFlags270, 0xffffffff);
    mem.put16(kActor + actor::kContactFlags3a4, 0x0200);
    mem.put8(kActor + actor::kLatchMode57e, 7);
    mem.put8(kActor + actor::kReactionCountdown57d, 7);
    mem.put8(kActor + actor::kByte28a, 7);
    go();
    EXPECT_EQ(ctx.r[0], 0x0123u);
    const std::vector<u32> order = {kSubstateClear, kInterruptionReset, kReactionLookup, kNoted,
                                    kCharacterEvent, kLatchUpdate, kRecordAdd, kStatistics, kChainStep};
    EXPECT_EQ(targets(), order);
    const auto& c = stubs.calls;
    EXPECT_EQ(c[0].r[0], kActor);
    EXPECT_EQ(c[1].r[0], kActor);
    EXPECT_EQ(c[2].r[0], kOther);  // the attacker, from word_51c
    EXPECT_EQ(c[2].r[1], 1u);
    EXPECT_EQ(c[2].r[2], 1u);
    EXPECT_EQ(c[2].r[3], ctx.r[15] - 24);  // the attribute word below the five pushed words
    EXPECT_EQ(c[4].r[1], 0x5au);           // the saved signal
    EXPECT_EQ(c[5].r[1], 0u);              // byte 57d as read back
    EXPECT_EQ(c[5].r[2], 0u);
    EXPECT_EQ(c[6].r[1], 0x0001u);         // bits_534, attribute bit 6 cleared
    EXPECT_EQ(c[7].r[0], kOther);
    EXPECT_EQ(c[7].r[1], 1u);
    EXPECT_EQ(c[8].r[0], 0x0104u);
    EXPECT_EQ(c[8].r[1], 1u);
    // Each call from its own site.
    const u32 returns[] = {0x8c0ad5f0, 0x8c0ad600, 0x8c0ad650, 0x8c0ad6b0, 0x8c0ad6bc,
                           0x8c0ad6d8, 0x8c0ad6f4, 0x8c0ad700, 0x8c0ad70c};
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(c[i].pr, returns[i]) << i;
    // The effects on the actor.
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0xfffff3ffu);
    EXPECT_EQ(mem.get16(kActor + actor::kSignalF2), 0xffff);
    EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), 0xffedb7ffu);
    EXPECT_EQ(mem.get32(kActor + actor::kWord518), kOther);
    EXPECT_EQ(mem.get32(kActor + actor::kWord51c), kOther);
    EXPECT_EQ(mem.get16(kActor + actor::kContactFlags3a4), 0x0300);
    EXPECT_EQ(mem.get8(kActor + actor::kFacing), 2);
    EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags530), 0x00100001u);
    EXPECT_EQ(mem.get16(kActor + actor::kActionWord50c), 0x0123);
    EXPECT_EQ(mem.get8(kActor + actor::kLatchMode57e), 0);
    EXPECT_EQ(mem.get8(kActor + actor::kReactionCountdown57d), 0);
    EXPECT_EQ(mem.get16(kActor + actor::kBits534), 0x0001);
    EXPECT_EQ(mem.get8(kActor + actor::kByte28a), 0);
    EXPECT_EQ(mem.get8(kActor + 0x36c), 0);  // both records idle
    EXPECT_EQ(mem.get8(kActor + 0x35c), 0);
    EXPECT_TRUE(stubs.calls_to(kFollowUpLookup).empty());
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kActor && s.address < kActor + actor::kRecordSize && s.address != kActor + 0x36c &&
            s.address != kActor + 0x35c && s.address != kActor + 0x36d && s.address != kActor + 0x35d &&
            s.address != kActor + 0x35f && s.address != kActor + 0x36f)
            EXPECT_EQ(s.pc, 0x8c0ad5a8u) << std::hex << s.address;
}

TEST_F(ContactResolution, TakenContactFacingIndexAndLookupResult) {
    struct Case {
        const char* what;
        u8 index, flags;
        u32 action;
        u16 attributes;
        u8 facing_before, facing_after;
        u32 flags530_after;
        u32 r0;
        bool reacted;  // the noted and character-event calls ran
    };
    const Case cases[] = {
        {"bit 6 of the flags clears facing bit 1", 0, 0x40, 0x10, 0x0000, 0x43, 0x41, 0x01, 0x10, true},
        {"facing bit 1 set", 2, 0x00, 0x10, 0x0000, 0x41, 0x43, 0x01, 0x10, true},
        {"attribute bit 9 keeps facing", 1, 0x00, 0x10, 0x0200, 0x41, 0x41, 0x00100001, 0x10, true},
        {"no reaction", 0, 0x00, 0xffff, 0x0000, 0x41, 0x43, 0x01, u32(-1), false},
        {"upper word of the lookup ignored", 0, 0x00, 0x1ffff, 0x0000, 0x41, 0x43, 0x01, u32(-1), false},
        {"0x8000 is an action", 0, 0x40, 0x8000, 0x0000, 0x43, 0x41, 0x01, 0xffff8000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        stubs.stub(kReactionLookup, lookup(c.action, c.attributes));
        taken(c.index, c.flags);
        mem.put8(kActor + actor::kFacing, c.facing_before);
        mem.put32(kActor + actor::kObjectFlags530, 0x00100000);
        mem.put8(kActor + actor::kScriptByteF7, 9);
        go();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), c.facing_after);
        EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags530), c.flags530_after);
        EXPECT_EQ(mem.get16(kActor + actor::kActionWord50c), u16(c.action));
        EXPECT_EQ(stubs.calls_to(kNoted).size(), c.reacted ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kCharacterEvent).size(), c.reacted ? 1u : 0u);
        EXPECT_EQ(mem.get8(kActor + actor::kScriptByteF7), 9);  // the event is stubbed here
        EXPECT_EQ(stubs.calls_to(kStatistics).size(), 1u);
    }
}

TEST_F(ContactResolution, GivenContactFollowUp) {
    struct Case {
        const char* what;
        u32 struck_descriptor;
        u32 action;
        u32 r0;
        std::vector<u32> order;
    };
    const Case cases[] = {
        {"follow-up", 0x0200, 0x0456, 0x0456,
         {kSideByte, kBookkeepingReset, kChainStep, kFollowUpLookup, kFollowUpFlags, kCommandRetarget,
          kLatchUpdate}},
        {"no follow-up", 0x0100, 0xffff, u32(-1),
         {kSideByte, kBookkeepingReset, kChainStep, kFollowUpLookup, kLatchUpdate}},
        {"struck actor no team fighter", 0x00ff, 0x0456, u32(-1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        stubs.stub(kFollowUpLookup, lookup(c.action, 0xffff));
        given(5);
        mem.put32(kOther + actor::kDescriptor, c.struck_descriptor);
        mem.put32(kActor + actor::kWord518, 0x1111);
        mem.put32(kActor + actor::kWord51c, 0x2222);
        mem.put8(kActor + actor::kByte28a, 7);
        mem.put8(kActor + actor::kLatchMode57e, 7);
        go();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(targets(), c.order);
        EXPECT_EQ(mem.get8(kActor + 0x35c), 0);
        const bool resolved = !c.order.empty();
        EXPECT_EQ(mem.get32(kActor + actor::kWord518), resolved ? kOther : 0x1111u);
        EXPECT_EQ(mem.get32(kActor + actor::kWord51c), resolved ? kOther : 0x2222u);
        EXPECT_EQ(mem.get8(kActor + actor::kByte28a), resolved ? 0 : 7);
        EXPECT_EQ(mem.get8(kActor + actor::kLatchMode57e), resolved ? 0 : 7);
        EXPECT_EQ(mem.get16(kActor + actor::kActionWord50c), 0);  // the given path leaves it
        if (!resolved) continue;
        const auto lookups = stubs.calls_to(kFollowUpLookup);
        EXPECT_EQ(lookups[0].r[0], kActor);
        EXPECT_EQ(lookups[0].r[1], 1u);
        EXPECT_EQ(lookups[0].r[2], 5u);
        EXPECT_EQ(lookups[0].pr, 0x8c0ad790u);
        EXPECT_EQ(stubs.calls_to(kChainStep)[0].r[1], 0u);
        if (c.action != 0xffff) EXPECT_EQ(stubs.calls_to(kCommandRetarget)[0].r[1], c.action);
    }
}

// The event routine runs itself here: a stub at its address would take its resumed runs.
class CharacterEvent : public ContactResolution {
protected:
    void SetUp() override {
        real_ = {kCharacterEvent};
        ContactResolution::SetUp();
    }
};

TEST_F(CharacterEvent, OnlyForCharacter38WithByte1) {
    struct Case {
        u16 character;
        u32 byte;
        bool event;
    };
    const Case cases[] = {{38, 1, true}, {38, 0x301, true}, {37, 1, false}, {38, 2, false}, {0x126, 1, false}};
    stubs.stub(kFighterContext, returns(kFighterTask));
    stubs.stub(kEventDispatch, returns(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.character << " " << c.byte);
        mem.put16(kActor + actor::kCharId, c.character);
        mem.put8(kActor + actor::kScriptByteF7, 0x33);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = c.byte;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ad548));
        EXPECT_EQ(mem.get8(kActor + actor::kScriptByteF7), 0);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        const auto events = stubs.calls_to(kEventDispatch);
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (!c.event) continue;
        EXPECT_EQ(stubs.calls_to(kFighterContext)[0].r[0], 0x0104u);
        EXPECT_EQ(events[0].r[0], 224u);
        EXPECT_EQ(events[0].pr, 0x8c0ad584u);
        // Target lowest, then 0 and 120.
        EXPECT_EQ(events[0].stack[0], kFighterTask);
        EXPECT_EQ(events[0].stack[1], 0u);
        EXPECT_EQ(events[0].stack[2], 120u);
    }
}

// A contact taken from a registered attacker, resolved through the real latch update, contact
// clear and table add: the table gains the actor's entry naming the attacker.
class ContactToHitRecord : public ContactResolution {
protected:
    void SetUp() override {
        real_ = {kLatchUpdate, kRecordAdd};
        ContactResolution::SetUp();
        stubs.allow(0x8c0abdd4);
    }
};

TEST_F(ContactToHitRecord, ResolvedContactAddsAHitRecord) {
    for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
    mem.put32(player::record(0) + player::kFighterContext, kFighterTask);  // attacker: side 0
    mem.put32(kFighterTask + task::kData, kOther);
    mem.put8(hit_record::kCount, 0);
    stubs.stub(kReactionLookup, lookup(0x0123, 0x2045));
    taken(0, 0);
    go();
    EXPECT_EQ(ctx.r[0], 0x0123u);
    EXPECT_EQ(mem.get8(hit_record::kCount), 1);
    const u32 rec = hit_record::record(0);
    EXPECT_EQ(mem.get32(rec + hit_record::kActor518), kOther);
    EXPECT_EQ(mem.get32(rec + hit_record::kActor), kActor);
    EXPECT_EQ(mem.get32(rec + hit_record::kActor51c), kOther);
    EXPECT_EQ(mem.get32(rec + hit_record::kDescriptor518), 0x0100u);
    EXPECT_EQ(mem.get16(rec + hit_record::kBits), 0x2005);
    EXPECT_EQ(mem.get32(kActor + actor::kWord518), kOther);  // a registered partner stays
    EXPECT_EQ(mem.get8(kActor + 0x36c), 0);
}

}  // namespace
}  // namespace orvex::gen::test

// Control tasks of linked actors: the contact response and the free, attached and countdown
// states, frame by frame.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/linked_actors.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/linked_control.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLookUp = 0x8c0d0c60, kScript = 0x8c09df02, kInstall = 0x8c079b32;
constexpr u32 kTurn = 0x8c0a4a78, kSide = 0x8c0a374a, kOutcode = 0x8c096722, kFighterOf = 0x8c0a3806;
constexpr u32 kResponse = 0x8c0d0c98, kSwitchFighter = 0x8c06e3a8, kSwitchLinked = 0x8c06e788;
constexpr u32 kSwitchProjectile = 0x8c06eae4, kHitReset = 0x8c0ac774, kHitCount = 0x8c0ac80c;
constexpr u32 kHitKind = 0x8c0ac848, kClear = 0x8c0ac8a4, kMatch = 0x8c0ac994, kReaction = 0x8c0ac53c;

constexpr u32 kControlTask = 0x8c300000, kControl = 0x8c301000, kOwnTask = 0x8c300040;
constexpr u32 kLinked = 0x8c302000, kFighter = 0x8c303000, kFighterTask = 0x8c300080;
constexpr u32 kQ = 0x8c304000, kOther = 0x8c305000;
constexpr u32 kDescriptor = 0x8000 | 0x04 | 0x10;  // side 1, slot 1

class LinkedControl : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kControlTask + task::kData, kControl);
        mem.put32(kControl + actor::kDescriptor, kDescriptor);
        mem.put8(kControl + actor::kSel5f1, 3);
        mem.put32(kOwnTask + task::kData, kLinked);
        mem.put32(kLinked + actor::kDescriptor, kDescriptor);
        mem.put32(kFighterTask + task::kData, kFighter);
        mem.put32(player::record(1) + player::kFighterContext + 4, kFighterTask);
        mem.put16(kLinked + actor::kSignalF2, 0xffff);
        stubs.stub(kLookUp, returns(kOwnTask));
        stubs.stub(kSide, returns(kQ));
        stubs.stub(kFighterOf, returns(kFighter));
        for (u32 a : {kInstall, kTurn, kSwitchFighter, kSwitchLinked, kSwitchProjectile, kHitReset,
                      kHitCount, kHitKind, kClear})
            stubs.stub(a);
        stubs.stub(kMatch, returns(1));
        stubs.stub(kScript, returns(0xffff));
    }
    void handler(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kControlTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    void respond() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kLinked;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d0c98));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    u32 installed() const {
        const auto i = stubs.calls_to(kInstall);
        return i.empty() ? 0 : i[0].r[0];
    }
    bool held() const { return (mem.get32(kLinked + actor::kStateFlags270) & 4) != 0; }
    bool box_held() const { return (mem.get16(kLinked + actor::kBoxFlags3a4) & 0x80) != 0; }
};

TEST_F(LinkedControl, ContactResponsePaths) {
    struct Case {
        const char* name;
        u8 flag1, flag2, reaction;
        u16 item;
        u32 matched;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no contact", 0, 0, 0, 0, 1, {}},
        {"flag values other than 1", 2, 3, 0, 0, 1, {}},
        {"both: record 2 only", 1, 1, 120, 0, 1, {kHitReset, kHitKind, kClear}},
        {"record 1 without reaction", 1, 0, 111, 0, 1, {kHitReset, kHitCount, kMatch, kClear}},
        {"unmatched", 1, 0, 0, 0, 0, {kHitReset, kHitCount, kMatch, kClear}},
        {"reaction to the fighter", 1, 0, 112, 0x0000, 1,
         {kHitReset, kReaction, kSwitchFighter, kHitCount, kMatch, kClear}},
        {"reaction as projectile", 1, 0, 113, 0x4000, 1,
         {kHitReset, kReaction, kSwitchProjectile, kHitCount, kMatch, kClear}},
        {"reaction as projectile 2", 1, 0, 200, 0x8080, 1,
         {kHitReset, kReaction, kSwitchProjectile, kHitCount, kMatch, kClear}},
        {"reaction as linked", 1, 0, 255, 0xc000, 1,
         {kHitReset, kReaction, kSwitchLinked, kHitCount, kMatch, kClear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put8(kLinked + 0x35c, c.flag1);
        mem.put8(kLinked + 0x35d, 0x42);
        mem.put32(kLinked + 0x364, kOther);
        mem.put8(kLinked + 0x368, c.reaction);
        mem.put8(kLinked + 0x36c, c.flag2);
        mem.put32(kLinked + 0x374, kOther + 4);
        mem.put16(kLinked + actor::kBits534, 0x5555);
        mem.put32(kLinked + actor::kActionFlags494, 0);
        mem.put32(kLinked + actor::kObjectFlags530, 0);
        mem.put16(kLinked + actor::kRequestedActionF0, 0x1111);
        mem.put16(kFighter + actor::kRequestedActionF0, 0x1111);
        StubResult reaction;
        reaction.r0 = 0x10077;
        reaction.action = [item = c.item](sh4::Ctx& cx, Memory& m) { m.write16(cx.r[7], item); };
        stubs.stub(kReaction, reaction);
        stubs.stub(kMatch, returns(c.matched));
        respond();
        EXPECT_EQ(targets(), c.calls);
        const u32 flags = mem.get32(kLinked + actor::kActionFlags494);
        if (c.flag2 == 1) {
            EXPECT_EQ(mem.get32(kLinked + actor::kWord518), kOther + 4);
            EXPECT_EQ(flags, 1u);
            EXPECT_EQ(mem.get32(kLinked + actor::kObjectFlags530), 1u);
            EXPECT_EQ(mem.get16(kLinked + actor::kBits534), 0);
        } else if (c.flag1 == 1) {
            EXPECT_EQ(mem.get32(kLinked + actor::kWord518), kOther);
            EXPECT_EQ(flags, c.matched ? 0u : 0x80000u);
            const auto m = stubs.calls_to(kMatch);
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(m[0].r[0], kOther);
            EXPECT_EQ(m[0].r[1], kLinked);
            EXPECT_EQ(m[0].r[2], 0x42u);
            if (c.reaction >= 112) {
                const auto r = stubs.calls_to(kReaction);
                EXPECT_EQ(r[0].r[1], 0u);
                EXPECT_EQ(r[0].r[2], u32(c.reaction - 112));
                EXPECT_EQ(mem.get32(kLinked + actor::kWord51c), kOther);
                const bool fighter = (c.item >> 14) == 0;
                EXPECT_EQ(mem.get16((fighter ? kFighter : kLinked) + actor::kRequestedActionF0), 0x77);
                EXPECT_EQ(mem.get16((fighter ? kLinked : kFighter) + actor::kRequestedActionF0), 0x1111);
                EXPECT_EQ(stubs.calls[2].r[0], fighter ? kFighter : kLinked);
            }
        }
    }
}

TEST_F(LinkedControl, FreeStateTransitions) {
    struct Case {
        const char* name;
        s8 countdown;
        u8 mode;
        u32 outcode;
        u32 installs;
        bool held;
        u16 action;  // requested by the script step, 0x1111 when none
    };
    const Case cases[] = {
        {"countdown wins", 0, 5, 1, 0x8c0d1194, true, 0x1111},
        {"countdown 7", 7, 4, 0, 0x8c0d1194, true, 0x1111},
        {"other mode releases", -1, 4, 1, 0, false, 0x1111},
        {"mode 5 on screen", -1, 5, 0, 0, true, 0x1111},
        {"mode 5 off screen attaches", -1, 5, 2, 0x8c0d1064, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put8(kLinked + actor::kByte57c, u8(c.countdown));
        mem.put8(kQ + 4 + 1, c.mode);
        mem.put32(kLinked + actor::kStateFlags270, 4);
        mem.put16(kLinked + actor::kBoxFlags3a4, 0x80);
        mem.put16(kLinked + actor::kRequestedActionF0, 0x1111);
        stubs.stub(kOutcode, returns(c.outcode));
        stubs.allow(kResponse);
        handler(fn_8c0d0ed0);
        const auto look = stubs.calls_to(kLookUp);
        ASSERT_EQ(look.size(), 1u);
        EXPECT_EQ(look[0].r[0], kDescriptor);
        EXPECT_EQ(look[0].r[1], 3u);
        EXPECT_EQ(stubs.calls_to(kSide)[0].r[0], 1u);
        EXPECT_EQ(installed(), c.installs);
        if (c.installs) EXPECT_EQ(stubs.calls_to(kInstall)[0].r[1], kControlTask);
        EXPECT_EQ(held(), c.held);
        EXPECT_EQ(box_held(), c.held);
        EXPECT_EQ(mem.get16(kLinked + actor::kRequestedActionF0), c.action);
        EXPECT_EQ(stubs.calls_to(kScript).size(), 1u);
    }
}

TEST_F(LinkedControl, ScriptActionWinsOverTheSignal) {
    stubs.stub(kScript, returns(0x20033));
    mem.put16(kLinked + actor::kSignalF2, 9);
    mem.put8(kLinked + actor::kByte57c, 0xff);
    mem.put8(kQ + 5, 0);
    stubs.allow(kResponse);
    handler(fn_8c0d0ed0);
    EXPECT_EQ(mem.get16(kLinked + actor::kRequestedActionF0), 0x33);
    EXPECT_EQ(stubs.calls_to(kSwitchLinked).size(), 1u);
}

TEST_F(LinkedControl, AttachedFollowsTheFighter) {
    struct Case {
        const char* name;
        u32 script;
        u32 bit15;
        u32 installs;
        bool held;
    };
    const Case cases[] = {
        {"script action: stays", 5, 0, 0, true},
        {"fighter holds", 0xffff, 0x8000, 0, true},
        {"fighter lets go", 0xffff, 0, 0x8c0d0ed0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.stub(kScript, returns(c.script));
        mem.put16(kFighter + actor::kX, 0xfff0);
        mem.put16(kFighter + actor::kY, 77);
        mem.put8(kFighter + actor::kFacing, 0x23);
        mem.put32(kFighter + actor::kStateFlags48c, c.bit15);
        mem.put32(kLinked + actor::kFractionX, 99);
        mem.put32(kLinked + actor::kStateFlags270, 4);
        mem.put16(kLinked + actor::kBoxFlags3a4, 0x80);
        handler(fn_8c0d1064);
        EXPECT_EQ(stubs.calls_to(kFighterOf)[0].r[0], kDescriptor);
        EXPECT_EQ(mem.get16(kLinked + actor::kX), 0xfff0);
        EXPECT_EQ(mem.get16(kLinked + actor::kY), 0);
        EXPECT_EQ(mem.get8(kLinked + actor::kFacing), 0x23);
        EXPECT_EQ(mem.get32(kLinked + actor::kFractionX), 0u);
        EXPECT_EQ(installed(), c.installs);
        EXPECT_EQ(held(), c.held);
        EXPECT_TRUE(stubs.calls_to(kResponse).empty());
    }
}

TEST_F(LinkedControl, CountdownFrames) {
    // Countdown 3 with a script that gives nothing: 2 (bit 1 set: released), 1, 0, then the
    // signal 11 once.
    mem.put8(kLinked + actor::kByte57c, 3);
    stubs.allow(kResponse);
    struct Frame {
        u8 countdown;
        bool held;
        u16 signal;
    };
    const Frame frames[] = {{2, false, 0xffff}, {1, true, 0xffff}, {0, true, 0xffff},
                            {0, true, 11}, {0, true, 0xffff}};
    for (std::size_t n = 0; n < std::size(frames); ++n) {
        SCOPED_TRACE(n);
        if (n == 4) mem.put16(kLinked + actor::kSignalF2, 0xffff);  // consumed: not requested again
        handler(fn_8c0d1194);
        EXPECT_EQ(mem.get8(kLinked + actor::kByte57c), frames[n].countdown);
        EXPECT_EQ(held(), frames[n].held);
        EXPECT_TRUE(box_held());
        EXPECT_EQ(mem.get16(kLinked + actor::kSignalF2), frames[n].signal);
        EXPECT_EQ(stubs.calls_to(kSwitchLinked).size(), frames[n].signal == 11 ? 1u : 0u);
        if (n >= 3) EXPECT_EQ(mem.get32(kLinked + actor::kActionFlags494) & 0x10000, 0x10000u);
        EXPECT_TRUE(installed() == 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test

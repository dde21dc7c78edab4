// The follow-on scan, its wait, the action runner and the next-step code, over a synthetic
// script: class k holds the bytes 10k to 10k + 9 (class 19 the bytes from 190), classes 0-4 are
// actions, 5-9 and 12 conditions, 10-11 waits, the rest filler.
#include "gen/tavun_part_13/cpu_script_scan.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kClassOf = 0x8c0e4df4;
constexpr u32 kOffsetInClass = 0x8c0e4e4a;
constexpr u32 kWaitLength = 0x8c0e5d70;
constexpr u32 kBounds = 0x8c113468;
constexpr u32 kConditionA = 0x8c3c0000;  // routine of classes 5-9
constexpr u32 kConditionEnd = 0x8c3c0010;  // routine of class 12
constexpr u32 kActionRoutine = 0x8c3c0020;
constexpr u32 kBytes = 0x8c3a5000;
constexpr u32 kScanLoop = 0x8c0e701e;
constexpr u32 kNone = 0xffffffff;

u32 class_of(u32 byte) { return std::min<u32>((byte & 0xff) / 10, 19); }
u32 offset_of(u32 byte, u32 k) { return k == 0 ? (byte & 0xff) : (byte & 0xff) - (10 * k - 1) - 1; }

class ScriptScan : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        for (u32 k = 0; k < 20; ++k) mem.put32(kBounds + 4 * k, 10 * k + 9);
        for (u32 k = 0; k < 19; ++k) {
            const s16 d = k < 5 ? 48 : k < 10 || k == 12 ? 70 : k < 12 ? 132 : 214;
            mem.put16(kScanHandlers + 2 * k, u16(d));
        }
        for (u32 k = 0; k < 20; ++k) {
            mem.put32(kConditionRoutineTable + 4 * k, k == 12 ? kConditionEnd : kConditionA);
            mem.put32(kActionRoutineTable + 4 * k, kActionRoutine);
        }
        StubResult classify;
        classify.action = [](sh4::Ctx& c, Memory&) { c.r[0] = class_of(c.r[4]); };
        stubs.stub(kClassOf, classify);
        StubResult offset;
        offset.action = [](sh4::Ctx& c, Memory&) { c.r[0] = offset_of(c.r[4], c.r[5]); };
        stubs.stub(kOffsetInClass, offset);
        stubs.stub(kConditionA, returns(1));
        stubs.stub(kConditionEnd, returns(0));
        stubs.allow(kWaitLength);
        stubs.allow(0x8c0e6ef0);
        stubs.allow(0x8c0e604c);
    }
    // A script whose current byte is 0 and whose following bytes are `next`.
    void script(const std::vector<u8>& next) {
        std::vector<u8> bytes{0};
        bytes.insert(bytes.end(), next.begin(), next.end());
        mem.put_bytes(kBytes, bytes);
        mem.put32(kFighter + kScript, kBytes);
        mem.put32(kFighter + kFlags, 0);
    }
    u32 scan() {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0e6fd0));
        return ctx.r[0];
    }
    u32 cursor() const { return mem.get32(kFighter + kScan); }
    u8 steps() const { return mem.get8(kFighter + kScanSteps); }
    void clock(s16 v) { mem.put16(kFighter + kClock, u16(v)); }
};

TEST_F(ScriptScan, StopsAtTheFirstActionByte) {
    struct Case {
        const char* what;
        std::vector<u8> next;
        u32 result, cursor_at;
        u8 steps;
    };
    const Case cases[] = {
        {"action at once", {23}, 2, 1, 0},
        {"filler first", {0xfe, 0xfe, 41}, 4, 3, 2},
        {"condition that holds", {55, 0xfe, 12}, 1, 3, 2},
        {"class-19 byte other than filler", {195, 23}, kNone, 1, 0},
        {"filler byte of a filler class", {130, 23}, kNone, 1, 0},
        {"end byte after an advance", {0xfe, 0xff, 23}, kNone, 2, 1},
        {"condition that fails stays", {125, 23}, kNone, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(c.next);
        EXPECT_EQ(scan(), c.result);
        EXPECT_EQ(cursor(), kBytes + c.cursor_at);
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(mem.get32(kFighter + kFlags) & kFlagScanStarted, kFlagScanStarted);
        if (c.result != kNone) EXPECT_EQ(mem.get32(kFighter + kScanHit), kBytes + c.cursor_at);
        EXPECT_EQ(words_below_stack(4)[1], kFighter);
    }
}

TEST_F(ScriptScan, ConditionCallsAndTheScriptEndClass) {
    script({57, 120, 23});
    stubs.stub(kConditionA, returns(7));
    EXPECT_EQ(scan(), kNone);
    const std::vector<StubCall> asked = stubs.calls_to(kConditionA);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].r[0], 7u);  // the offset of 57 in class 5
    EXPECT_EQ(asked[0].r[1], kFighter);
    ASSERT_EQ(count(kConditionEnd), 1u);
    EXPECT_EQ(stubs.calls_to(kConditionEnd)[0].r[0], 0u);
    // The failing class-12 condition ended the script but not the running scan.
    EXPECT_EQ(mem.get32(kFighter + kScript), 0u);
    EXPECT_EQ(cursor(), kBytes + 2);
    EXPECT_EQ(effects().back(), store(kFighter + kScript, 4, 0, 0x8c0e6fd0));
    stubs.stub(kConditionEnd, returns(1));
    EXPECT_EQ(scan(), 2u);
    EXPECT_EQ(steps(), 2);
}

TEST_F(ScriptScan, ElevenBytesAtMostPerScan) {
    std::vector<u8> next(11, 0xfe);
    next.push_back(23);
    script(next);
    hooks.poll_every_check = true;
    reset_run();
    ctx.r[4] = kFighter;
    ctx.deadline = 0;
    EXPECT_TRUE(run(fn_8c0e6fd0));
    EXPECT_EQ(ctx.r[0], kNone);
    EXPECT_EQ(steps(), 11);
    EXPECT_EQ(cursor(), kBytes + 12);
    u32 loop_polls = 0;
    for (const PollRecord& p : hooks.polls) loop_polls += p.pc == kScanLoop;
    EXPECT_EQ(loop_polls, 11u);
    EXPECT_EQ(scan(), kNone);  // the action byte stays out of reach until the scan restarts
    EXPECT_EQ(count(kClassOf), 0u);
    mem.put32(kFighter + kFlags, 0);
    mem.put32(kFighter + kScript, kBytes + 11);
    EXPECT_EQ(scan(), 2u);
}

TEST_F(ScriptScan, WaitsAddUpWithinAScan) {
    script({104, 102, 23});  // waits of 5 and 3
    struct Frame {
        s16 clock;
        u32 result;
        u32 cursor_at;
    };
    const Frame frames[] = {{0, kNone, 1}, {4, kNone, 1}, {5, kNone, 2}, {7, kNone, 2}, {8, 2, 3}};
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.clock);
        clock(fr.clock);
        EXPECT_EQ(scan(), fr.result);
        EXPECT_EQ(cursor(), kBytes + fr.cursor_at);
        EXPECT_EQ(mem.get32(kFighter + kFlags) & kFlagWaitMet, kFlagWaitMet);
    }
    EXPECT_EQ(mem.get16(kFighter + kWaitUntil), 8);
    EXPECT_EQ(mem.get32(kFighter + kFlags) & kFlagWaiting, 0u);
}

TEST_F(ScriptScan, WaitComparesSignedSixteenBits) {
    struct Case {
        const char* what;
        u32 flags;
        u16 until;
        s16 clock;
        u32 result;
        u16 until_after;
    };
    const Case cases[] = {
        {"a new wait adds its length", 0, 10, 14, 1, 15},
        {"a wait in progress adds nothing", kFlagWaiting, 10, 9, 1, 10},
        {"over when the clock reaches it", kFlagWaiting, 10, 10, 0, 10},
        {"the sum wraps past 32767", 0, 32765, 0, 0, 0x8002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + kFlags, c.flags);
        mem.put16(kFighter + kWaitUntil, c.until);
        clock(c.clock);
        reset_run();
        ctx.r[4] = 4;
        ctx.r[5] = kFighter;
        ctx.r[8] = 0x1234;
        EXPECT_TRUE(run(fn_8c0e6ef0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[8], 0x1234u);
        EXPECT_EQ(mem.get16(kFighter + kWaitUntil), c.until_after);
        EXPECT_EQ(mem.get32(kFighter + kFlags), c.result ? kFlagWaiting : 0u);
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{0x1234, kCallerPr, 4, kFighter}));
    }
}

TEST_F(ScriptScan, StartWithTheLastAddressStopsAtOnce) {
    script({23});
    mem.put32(kFighter + kScript, 0xffffffff);
    mem.put16(kFighter + kWaitUntil, 9);
    mem.put8(kFighter + kScanSteps, 4);
    EXPECT_EQ(scan(), kNone);
    EXPECT_EQ(cursor(), 0u);
    EXPECT_EQ(mem.get16(kFighter + kWaitUntil), 9);
    EXPECT_EQ(steps(), 4);
    EXPECT_TRUE(targets().empty());
}

class ActionRunner : public ScriptScan {
protected:
    void SetUp() override {
        ScriptScan::SetUp();
        stubs.allow(0x8c0e6fd0);
        mem.put32(kFighter + kWord214, 0x77);
        mem.put16(kFighter + kCountdown, 0xfff0);
        mem.put16(kFighter + kClock, 12);
        mem.put16(kFighter + kClockSaved, 0x8001);
        // The action routine changes everything the runner protects.
        StubResult act;
        act.action = [](sh4::Ctx&, Memory& m) {
            m.write32(kFighter + kWord214, 5);
            m.write16(kFighter + kCountdown, 6);
            m.write16(kFighter + kClock, 7);
            m.write16(kFighter + kClockSaved, 8);
            m.write32(kFighter + kFlags, 0x4200);
        };
        stubs.stub(kActionRoutine, act);
    }
    void run_action() {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0e71b0));
    }
};

TEST_F(ActionRunner, ActionRunKeepsTheBlockButBit200) {
    script({0xfe, 34});
    mem.put16(kFighter + kActionCount, 0xffff);
    run_action();
    const std::vector<StubCall> acted = stubs.calls_to(kActionRoutine);
    ASSERT_EQ(acted.size(), 1u);
    EXPECT_EQ(acted[0].r[0], 4u);
    EXPECT_EQ(acted[0].r[1], kFighter);
    EXPECT_EQ(mem.get32(kFighter + kWord214), 0x77u);
    EXPECT_EQ(mem.get16(kFighter + kCountdown), 0xfff0);
    EXPECT_EQ(mem.get16(kFighter + kClock), 12);
    EXPECT_EQ(mem.get16(kFighter + kClockSaved), 0x8001);
    EXPECT_EQ(mem.get32(kFighter + kFlags), kFlagScanStarted | kFlagKeptByAction | kFlagActionRan);
    EXPECT_EQ(mem.get16(kFighter + kActionCount), 0);  // wraps
    EXPECT_EQ(ctx.r[0], 0x226u);
    EXPECT_EQ(words_below_stack(10), (std::vector<u32>{kCallerPr, kFighter, kBytes + 2, 3, 4, 0x77,
                                                       0xfffffff0, kFlagScanStarted, 0xffff8001, 12}));
}

TEST_F(ActionRunner, NoActionRestoresTheWordAndTheCountdownOnly) {
    script({104, 23});  // a wait that lasts
    clock(0);
    run_action();
    EXPECT_EQ(count(kActionRoutine), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord214), 0x77u);
    EXPECT_EQ(mem.get16(kFighter + kActionCount), 0);
    EXPECT_EQ(mem.get16(kFighter + kClock), 0);
    EXPECT_EQ(mem.get32(kFighter + kFlags), kFlagScanStarted | kFlagWaitMet | kFlagWaiting);
    EXPECT_EQ(ctx.r[0], 0x20cu);
    std::vector<StoreRecord> stores = effects();
    ASSERT_GE(stores.size(), 3u);
    EXPECT_EQ(stores[stores.size() - 3], store(kFighter + kWord214, 4, 1, 0x8c0e71b0));
    EXPECT_EQ(stores[stores.size() - 2], store(kFighter + kWord214, 4, 0x77, 0x8c0e71b0));
    EXPECT_EQ(stores.back(), store(kFighter + kCountdown, 2, 0xfff0, 0x8c0e71b0));
}

TEST_F(ScriptScan, NextStepCode) {
    struct Case {
        u8 next;
        u32 code;
    };
    const Case cases[] = {{79, 0}, {90, 0}, {80, 6}, {81, 1}, {85, 5}, {86, 0}, {89, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.next));
        script({c.next});
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0e72ce));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kStackTop - 16 + 8), kFighter);
        EXPECT_EQ(mem.get32(kStackTop - 16 + 4), kBytes + 1);
        EXPECT_EQ(count(kOffsetInClass), class_of(c.next) == 8 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

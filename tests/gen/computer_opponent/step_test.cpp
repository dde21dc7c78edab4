// The per-frame step and the debug program load: the upkeep at the start of a step, the checks
// that take the frame over, the start phases, the command loop's limits, the input issued, and
// a computer fighter played over a few hundred frames on a synthetic program.
#include "gen/tavun_part_13/cpu_step.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kSkillIndex = 0x8c0e4e98;
constexpr u32 kOutcode = 0x8c096722;
constexpr u32 kReactionCheck = 0x8c0e2b00;
constexpr u32 kThreatCheck = 0x8c0e2cc8;
constexpr u32 kStartDelayRead = 0x8c0e6f74;
constexpr u32 kChooseProgram = 0x8c0e44ae;
constexpr u32 kEventCollect = 0x8c0e6290;
constexpr u32 kPrepare = 0x8c0e4660;
constexpr u32 kRun = 0x8c0e46c4;
constexpr u32 kIssueInput = 0x8c0e483c;
constexpr u32 kSituation = 0x8c0e5e5a;
constexpr u32 kBankLookUp = 0x8c0bcd48;
constexpr u32 kBlockReset = 0x8c0e23bc;
constexpr u32 kCommandEnd = 0x8c0e2a4a;
constexpr u32 kProgram = 0x8c3a5000;
constexpr u32 kBank = 0x8c3a4000;

class CpuStep : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.stub(kSkillIndex, returns(0x10c));
        stubs.stub(kOutcode, returns(0));
        stubs.stub(kReactionCheck, returns(0));
        stubs.stub(kThreatCheck, returns(0));
        stubs.stub(kStartDelayRead, returns(0));
        stubs.stub(kEventCollect);
        stubs.stub(kPrepare);
        stubs.stub(kRun, returns(0));
        stubs.stub(kIssueInput);
        stubs.stub(kSituation, returns(0x1234));
        stubs.stub(kRefreshRange);
        stubs.allow(kBlockReset);
        stubs.allow(kCommandEnd);
        // A program choice that loads kProgram.
        StubResult choose;
        choose.action = [](sh4::Ctx&, Memory& m) { m.write32(kFighter + kScript, kProgram); };
        stubs.stub(kChooseProgram, choose);
        run_program({1, 2, 3, 255});
    }
    void run_program(const std::vector<u8>& bytes, u32 at = kProgram) {
        mem.put_bytes(at, bytes);
        mem.put32(kFighter + kScript, at);
    }
    u32 step() {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0e24e4));
        EXPECT_EQ(ctx.r[0], 0u);
        return ctx.r[0];
    }
    // The command bytes handed to the prepare routine.
    std::vector<u32> prepared() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kPrepare)) {
            out.push_back(c.r[0]);
            EXPECT_EQ(c.r[1], kFighter);
        }
        return out;
    }
    s16 frames() const { return s16(mem.get16(kFighter + kCommandFrames)); }
};

TEST_F(CpuStep, NoFighterOrNoOpponentChangesNothing) {
    reset_run();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0e24e4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(targets().empty());
    no_opponent();
    mem.put16(kFighter + kCommandFrames, 7);
    step();
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(frames(), 7);
}

TEST_F(CpuStep, UpkeepAtTheStartOfAStep) {
    struct Case {
        const char* what;
        u32 f498, f494, f48c, flags23c, outcode;
        u8 variant, cpu_variant;
        bool reset, dropped;
        u32 flags_after, held_flag;
    };
    const Case cases[] = {
        {"plain frame", 0, 0, 0, 0x50000, 0, 3, 3, false, false, 0x0, 0},
        {"variant changed", 0x40, 0, 0, 0x10000, 0, 4, 3, true, false, 0, 0},
        {"variant bit with the same variant", 0x40, 0, 0, 0, 0, 3, 3, false, false, 0, 0},
        {"first held frame drops the program", 0, 1, 0, 0, 0, 3, 3, false, true, 0x40000, kFlagHeld},
        {"later held frames do not", 0, 1, 0, 0x40000, 0, 3, 3, false, false, 0x40000, kFlagHeld},
        {"free state inside the view", 0, 0, 0x2000, 0, 0, 3, 3, false, false, 0, kFlagHeld},
        {"free state outside the view", 0, 0, 0x2000, 0, 0xfff0000, 3, 3, false, false, 0, kFlagHeld},
        {"free state, outcode 4", 0, 0, 0x2000, 0, 4, 3, 3, false, true, 0, kFlagHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + actor::kActionFlags498, c.f498);
        mem.put32(kFighter + actor::kActionFlags494, c.f494);
        mem.put32(kFighter + actor::kStateFlags48c, c.f48c);
        mem.put8(kFighter + actor::kScriptByteF7, c.variant);
        mem.put8(kFighter + kVariant, c.cpu_variant);
        mem.put16(kFighter + kCommandFrames, 5);
        mem.put32(kFighter + kFlags, 0);
        set_flags23c(c.flags23c);
        stubs.stub(kOutcode, returns(c.outcode));
        run_program({1, 2, 255});
        step();
        EXPECT_EQ(mem.get8(kLevel), 0x0cu);
        EXPECT_EQ(mem.get8(kFighter + kVariant), c.variant);
        EXPECT_EQ(count(kOutcode), (c.f48c & 0x2000) ? 1u : 0u);
        if (c.reset || c.dropped) {
            // No program: the start phases run at once (no delay), a program is chosen and the
            // command-end reset clears the frame count and the event flags.
            EXPECT_EQ(count(kChooseProgram), 1u);
            EXPECT_EQ(mem.get16(kFighter + kPreviousFrames), c.reset ? 1u : 6u);
            EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
        } else {
            EXPECT_EQ(count(kChooseProgram), 0u);
            EXPECT_EQ(frames(), 6);
            EXPECT_EQ(mem.get32(kFighter + kFlags) & kFlagHeld, c.held_flag);
        }
        if (!c.reset) EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(prepared(), std::vector<u32>{1});
    }
}

TEST_F(CpuStep, ChecksThatTakeTheFrameOver) {
    struct Case {
        const char* what;
        u32 reaction, threat, flags;
        std::vector<u32> checks;
        bool taken;
    };
    const Case cases[] = {
        {"reaction check", 1, 0, 0, {kReactionCheck}, true},
        {"threat check", 0, 1, 0, {kReactionCheck, kThreatCheck}, true},
        {"threat check skipped while acting", 0, 1, kFlagActing, {kReactionCheck}, false},
        {"neither", 0, 0, 0, {kReactionCheck, kThreatCheck}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kReactionCheck, returns(c.reaction));
        stubs.stub(kThreatCheck, returns(c.threat));
        mem.put32(kFighter + kFlags, c.flags);
        mem.put16(kFighter + kWord248, 0x300);
        mem.put16(kFighter + kWord24a, 9);
        run_program({1, 255});
        step();
        std::vector<u32> checks;
        for (u32 t : targets())
            if (t == kReactionCheck || t == kThreatCheck) checks.push_back(t);
        EXPECT_EQ(checks, c.checks);
        for (const StubCall& s : stubs.calls)
            if (s.target == kReactionCheck || s.target == kThreatCheck) EXPECT_EQ(s.r[0], kFighter);
        EXPECT_EQ(count(kIssueInput), c.taken ? 0u : 1u);
        EXPECT_EQ(count(kPrepare), c.taken ? 0u : 1u);
        EXPECT_EQ(mem.get16(kFighter + kWord248), c.taken ? 0u : 0x300u);
        EXPECT_EQ(mem.get16(kFighter + kWord24a), c.taken ? 0u : 9u);
    }
}

TEST_F(CpuStep, RestartTestAndStartPhases) {
    struct Case {
        const char* what;
        s16 frames;
        std::vector<u8> program;
        bool no_program;
        u8 phase, delay;
        u32 table_delay, f490, f48c, f494;
        bool chosen, issued;
        u8 phase_after, delay_after;
    };
    const Case cases[] = {
        {"2400 frames go on", 2399, {1, 255}, false, 0, 0, 0, 0, 0, 0, false, true, 0, 0},
        {"2401 frames restart", 2400, {1, 255}, false, 0, 0, 0, 0, 0, 0, true, true, 0, 0},
        {"end byte, no delay: all phases at once", 3, {255}, false, 0, 0, 0, 0, 0, 0, true, true, 0, 0},
        {"no program", 3, {255}, true, 0, 0, 0, 0, 0, 0, true, true, 0, 0},
        {"phase 0 starts the count", 3, {255}, false, 0, 9, 3, 0, 0, 0, false, false, 1, 2},
        {"phase 1 counts", 3, {255}, false, 1, 1, 3, 0, 0, 0, false, false, 1, 0},
        {"phase 1 ends", 3, {255}, false, 1, 0, 3, 0, 0, 0, true, true, 0, 0},
        {"phase 2 waits while busy", 3, {255}, false, 2, 0, 3, 2, 0, 0, false, false, 2, 0},
        {"busy but free", 3, {255}, false, 2, 0, 3, 2, 0x2000, 0, true, true, 0, 0},
        {"busy but held", 3, {255}, false, 2, 0, 3, 2, 0, 0x1, true, true, 0, 0},
        {"busy but guarding", 3, {255}, false, 2, 0, 3, 2, 0, 0x200, true, true, 0, 0},
        {"another phase value", 3, {255}, false, 7, 4, 3, 0, 0, 0, false, true, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run_program({7, 255}, kProgram);  // what the choice loads
        run_program(c.program, 0x8c3a5800);
        if (c.no_program) mem.put32(kFighter + kScript, 0);
        mem.put16(kFighter + kCommandFrames, u16(c.frames));
        mem.put8(kFighter + kStartPhase, c.phase);
        mem.put8(kFighter + kStartDelay, c.delay);
        mem.put32(kFighter + actor::kStateFlags490, c.f490);
        mem.put32(kFighter + actor::kStateFlags48c, c.f48c);
        mem.put32(kFighter + actor::kActionFlags494, c.f494);
        mem.put32(kFighter + kFlags23c, 0x40000);
        stubs.stub(kStartDelayRead, returns(c.table_delay));
        step();
        EXPECT_EQ(count(kChooseProgram), c.chosen ? 1u : 0u);
        EXPECT_EQ(count(kIssueInput), c.issued ? 1u : 0u);
        EXPECT_EQ(count(kEventCollect), c.issued ? 1u : 0u);
        EXPECT_EQ(mem.get8(kFighter + kStartPhase), c.phase_after);
        if (!c.chosen) EXPECT_EQ(mem.get8(kFighter + kStartDelay), c.delay_after);
        if (c.chosen) {
            EXPECT_EQ(prepared(), std::vector<u32>{7}) << "the new program's first command";
            EXPECT_EQ(mem.get16(kFighter + kPreviousFrames), u16(c.frames + 1));
            EXPECT_EQ(frames(), 0);
        }
    }
}

TEST_F(CpuStep, CommandLoopFinishesAtMostElevenCommandsAFrame) {
    std::vector<u8> bytes;
    for (u8 b = 1; b <= 15; ++b) bytes.push_back(b);
    bytes.push_back(255);
    run_program(bytes);
    stubs.stub(kRun, returns(2));
    step();
    std::vector<u32> first;
    for (u32 b = 1; b <= 11; ++b) first.push_back(b);
    EXPECT_EQ(prepared(), first);
    EXPECT_EQ(count(kRun), 11u);
    for (const StubCall& r : stubs.calls_to(kRun)) EXPECT_EQ(r.r[1], kFighter);
    EXPECT_EQ(mem.get32(kFighter + kScript), kProgram + 11);
    EXPECT_EQ(mem.get8(kFighter + kScriptByte), 11u);
    EXPECT_EQ(count(kIssueInput), 1u);
    EXPECT_EQ(targets().back(), kIssueInput);

    stubs.script(kRun, {returns(2), returns(1)});
    step();
    EXPECT_EQ(prepared(), (std::vector<u32>{12, 13}));
    EXPECT_EQ(mem.get32(kFighter + kScript), kProgram + 13);

    // Without a program a finished command ends the loop; the timers still restart.
    mem.put32(kFighter + kScript, 0);
    mem.put8(kFighter + kStartPhase, 7);  // no start phase runs
    mem.put16(kFighter + kCommandFrames, 30);
    mem.put16(kFighter + kActionCount, 4);
    stubs.stub(kRun, returns(2));
    step();
    EXPECT_EQ(prepared(), std::vector<u32>{255});
    EXPECT_EQ(mem.get32(kFighter + kScript), 0u);
    EXPECT_EQ(mem.get16(kFighter + kPreviousFrames), 31u);
    EXPECT_EQ(frames(), 0);
    EXPECT_EQ(mem.get16(kFighter + kActionCount), 0u);
}

// Program [2, 255], a start delay of 2, and a command that finishes once it has run for two
// frames: each program takes five frames (three that issue input, two counting the delay).
TEST_F(CpuStep, AComputerFighterOverThreeHundredFrames) {
    mem.put_bytes(kProgram, {2, 255});
    mem.put32(kFighter + kScript, 0);
    stubs.stub(kStartDelayRead, returns(2));
    StubResult prepare;
    prepare.action = [](sh4::Ctx& c, Memory& m) { m.write16(kFighter + kWord24a, c.r[4]); };
    stubs.stub(kPrepare, prepare);
    StubResult run_routine;
    run_routine.action = [](sh4::Ctx& c, Memory& m) {
        c.r[0] = s16(m.read16(kFighter + kCommandFrames)) >= 2 ? 1 : 0;
    };
    stubs.stub(kRun, run_routine);
    u32 loads = 0, issues = 0, idle = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        step();
        loads += count(kChooseProgram);
        issues += count(kIssueInput);
        idle += count(kIssueInput) == 0;
        if (count(kIssueInput)) EXPECT_EQ(mem.get16(kFighter + kWord24a), 2u);
    }
    EXPECT_EQ(loads, 60u);
    EXPECT_EQ(issues, 180u);
    EXPECT_EQ(idle, 120u);
}

TEST_F(CpuStep, DebugProgramLoad) {
    struct Case {
        const char* what;
        u32 mode;
        bool opponent;
        u32 f494, f490, f48c;
        bool running, bank;
        u32 result;
        u32 script, pick;  // after; 0x99 keeps
        bool reset;
    };
    const u32 kRunning = 0x8c3a5800;
    const Case cases[] = {
        {"no opponent", 0, false, 0, 0, 0, false, true, 1, 0, 0x99, false},
        {"held drops the program", 0, true, 1, 0, 0, true, true, 0, 0, 0x99, false},
        {"still running", 0, true, 0, 0, 0, true, true, 0, kRunning, 0x99, false},
        {"busy", 0, true, 0, 2, 0, false, true, 1, 0, 0x99, false},
        {"busy but free", 0, true, 0, 2, 0x2000, false, true, 0, kBank + 0x40, 5, true},
        {"busy, free and blocked", 0, true, 0, 2, 0x6000, false, true, 1, 0, 0x99, false},
        {"mode 0 from the bank", 0, true, 0, 0, 0, false, true, 0, kBank + 0x40, 5, true},
        {"mode 0 without a bank", 0, true, 0, 0, 0, false, false, 0, 0, 0x99, true},
        {"mode 1 the debug buffer", 1, true, 0, 0, 0, false, true, 0, kDebugProgramBuffer, 0, true},
        {"mode 2 only resets", 2, true, 0, 0, 0, false, true, 0, 0, 0x99, true},
    };
    mem.put16(kDebugProgram, 5);
    mem.put16(kBank + 2 + 2 * 5, 0x40);
    mem.put16(kFighter + actor::kCharId, 0x8012);
    mem.put8(kFighter + actor::kScriptByteF7, 0x83);
    mem.put8(kRunning, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kFindOpponent, returns(c.opponent ? kOpponent : 0));
        stubs.stub(kBankLookUp, returns(c.bank ? kBank : 0));
        mem.put32(kFighter + actor::kActionFlags494, c.f494);
        mem.put32(kFighter + actor::kStateFlags490, c.f490);
        mem.put32(kFighter + actor::kStateFlags48c, c.f48c);
        mem.put32(kFighter + kScript, c.running ? kRunning : 0);
        mem.put16(kFighter + kScriptPick, 0x99);
        mem.put8(kFighter + kReactCategory, 0x77);
        mem.put16(kFighter + kCommandFrames, 12);
        reset_run();
        ctx.r[4] = c.mode;
        ctx.r[5] = kFighter;
        ASSERT_TRUE(run(fn_8c0e2890));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kFighter + kScript), c.script);
        EXPECT_EQ(mem.get16(kFighter + kScriptPick), c.pick);
        EXPECT_EQ(frames(), c.reset ? 0 : 12);
        const bool looked = c.opponent && !(c.f494 & 1);
        EXPECT_EQ(mem.get8(kFighter + kReactCategory), looked ? 0x34u : 0x77u);
        EXPECT_EQ(count(kRefreshRange), looked ? 1u : 0u);
        if (count(kBankLookUp)) {
            const StubCall b = stubs.calls_to(kBankLookUp)[0];
            EXPECT_EQ(b.r[0], 0x200u);
            EXPECT_EQ(b.r[1], 0x8012u);
            EXPECT_EQ(b.r[2], 0x83u);
            EXPECT_EQ(b.r[3], 5u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test

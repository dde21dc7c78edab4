// Actor command scan: the candidate's refusals and mode order, the check runner, the hand-over
// of record 1, the scan's registration, execution and count-down paths, with the untranslated
// record routines stubbed.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/command_scan.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kBlockEntry = 0x8c0bce94, kRecordState = 0x8c07d750, kRegister = 0x8c07f0c4,
              kResetRecord = 0x8c07f26a, kApplyCancel = 0x8c07efaa, kChargeCosts = 0x8c07d548,
              kContextActor = 0x8c0a36ea;
constexpr u32 kLists = 0x8c400000;  // list of mode m at kLists + 0x100 * m
constexpr u32 kTable = 0x8c410000;
constexpr u32 kCheck = 0x8c500000;
constexpr u32 kChannel = 1;

u32 input_slot(u32 i) { return kActor + actor::kCommandInputs + command::kInputRecordSize * i; }

class CommandScan : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kActor + actor::kDescriptor, kChannel);
        mem.put16(kActor + actor::kCharId, 0x0005);
        stubs.stub(kBlockEntry, {.action = [](sh4::Ctx& c, Memory&) {
                                     c.r[0] = (c.r[5] & 0xff) == 4 ? kTable : kLists + 0x100 * (c.r[5] & 0xff);
                                 }});
        // Table of three entries: entry i has command 5 + i and action 0x40 + i.
        mem.put16(kTable, 3);
        for (u32 i = 0; i < 3; ++i) {
            mem.put16(kTable + 2 + 22 * i, u16(0x40 + i));
            mem.put16(kTable + 2 + 22 * i + 2, u16(5 + i));
        }
        mem.put32(command::kCheckCount, 1);
        mem.put32(command::kCheckRoutines, kCheck);
        // The check passes command 6 only.
        stubs.stub(kCheck, {.action = [](sh4::Ctx& c, Memory& m) {
                                c.r[0] = m.read16(c.r[5] + command::kCommand) == 6 ? 1 : 0;
                            }});
        for (u32 t : {kRegister, kResetRecord, kApplyCancel, kChargeCosts}) stubs.stub(t);
        stubs.stub(kContextActor, returns(0));
        for (u32 t : {0x8c07a3e2u, 0x8c07a1d0u, 0x8c07a920u, 0x8c07a210u, 0x8c07a40cu, 0x8c07d494u,
                      0x8c07d114u, 0x8c07dd38u, 0x8c07dd12u, 0x8c07d51au, 0x8c07cb70u, 0x8c07cd44u})
            stubs.allow(t);
    }
    void list(u32 mode, std::vector<u16> words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(kLists + 0x100 * mode + 2 * i, words[i]);
    }
    u32 call(sh4::GuestFn fn, u32 r5 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u32> resets() const {
        std::vector<u32> out;
        for (const auto& c : stubs.calls_to(kResetRecord)) out.push_back(c.r[1]);
        return out;
    }
    std::vector<u32> modes_scanned() const {
        std::vector<u32> out;
        for (const auto& c : stubs.calls_to(kBlockEntry))
            if ((c.r[1] & 0xff) != 4) out.push_back(c.r[1] & 0xff);
        return out;
    }
};

TEST_F(CommandScan, CandidateRefusals) {
    const struct {
        u32 offset, bits;
    } cases[] = {{actor::kActionFlags49c, 0x100}, {actor::kActionFlags49c, 0x08000000}, {actor::kActionFlags494, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        mem.put32(kActor + actor::kActionFlags49c, 0);
        mem.put32(kActor + actor::kActionFlags494, 0);
        mem.put32(kActor + c.offset, c.bits);
        mem.put16(kActor + actor::kSecondAction288, 0x1234);
        EXPECT_EQ(call(fn_8c07cc98), 0xffffffffu);
        EXPECT_EQ(mem.get16(kActor + actor::kSecondAction288), 0x1234u);
        EXPECT_TRUE(stubs.calls_to(kRecordState).empty());
    }
}

TEST_F(CommandScan, CandidateScansModeTwoHigherFirst) {
    const struct {
        const char* name;
        u32 state490;
        u8 flags281;
        std::vector<u32> states;  // record state answers
        std::vector<u32> modes;
    } cases[] = {
        {"mode 0 only", 0, 0, {0, 0}, {0}},
        {"mode 1 only", 0x2000, 0, {0, 0}, {1}},
        {"modes 2 then 0", 0, 0x10, {0, 0, 0, 0}, {2, 0}},
        {"modes 3 then 1", 0x2000, 0x10, {0, 0, 0, 0}, {3, 1}},
    };
    mem.put16(input::live_record(kChannel) + input::kFrameFill, 1);
    for (u32 m = 0; m < 4; ++m) list(m, {0xffff});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kStateFlags490, c.state490);
        mem.put8(kActor + actor::kFlags281, c.flags281);
        std::vector<StubResult> answers;
        for (u32 s : c.states) answers.push_back(returns(s));
        stubs.script(kRecordState, answers);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07cc98), 0xffffffffu);
        EXPECT_EQ(modes_scanned(), c.modes);
        EXPECT_EQ(mem.get16(kActor + actor::kSecondAction288), 0xffffu);
    }
}

TEST_F(CommandScan, CheckRunner) {
    const struct {
        const char* name;
        s32 count;
        std::vector<u32> answers;
        u32 result;
        size_t calls;
    } cases[] = {
        {"empty table", 0, {}, 1, 0},        {"negative count", -3, {}, 1, 0},
        {"all pass", 3, {1, 2, 1}, 1, 3},    {"second refuses", 3, {1, 0, 1}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(command::kCheckCount, u32(c.count));
        for (u32 i = 0; i < 3; ++i) mem.put32(command::kCheckRoutines + 4 * i, kCheck + 0x10 * i);
        for (u32 i = 0; i < 3; ++i)
            stubs.stub(kCheck + 0x10 * i, returns(i < c.answers.size() ? c.answers[i] : 1));
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07dd38, 0x8c7e0000), c.result);
        size_t calls = 0;
        for (u32 i = 0; i < 3; ++i) {
            for (const auto& k : stubs.calls_to(kCheck + 0x10 * i)) {
                EXPECT_EQ(k.r[0], kActor);
                EXPECT_EQ(k.r[1], 0x8c7e0000u);
                EXPECT_EQ(k.pr, 0x8c07dd6cu);
                ++calls;
            }
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(CommandScan, SmallRoutines) {
    mem.put32(kActor + actor::kActionFlags494, 0x08000000);
    EXPECT_EQ(call(fn_8c07dd12), 1u);
    mem.put32(kActor + actor::kActionFlags494, 0xf7ffffff);
    EXPECT_EQ(call(fn_8c07dd12), 0u);
    EXPECT_EQ(call(fn_8c07cb70), 0u);
    mem.put16(input_slot(1) + command::kInputSecondAction, 0x0321);
    call(fn_8c07d51a);
    EXPECT_EQ(mem.get16(kActor + actor::kSecondAction288), 0x0321u);
    EXPECT_EQ(resets(), (std::vector<u32>{1}));
}

TEST_F(CommandScan, ExecutesAFreeRecordZero) {
    mem.put8(input_slot(0) + command::kInputMode, 0);
    mem.put16(input_slot(0) + command::kInputAction, 0xffff);
    mem.put8(input_slot(0) + command::kInputGroupBit, 0x20);
    mem.put8(input_slot(0) + command::kInputOptions, 1);
    mem.put16(input::live_record(kChannel) + input::kFrameFill, 5);
    mem.put16(input::live_record(kChannel) + input::kChangeHead, 3);
    stubs.stub(kRecordState, returns(2));
    EXPECT_EQ(call(fn_8c07cd44, 0x100), 0xffffu);  // zero-extended, not -1
    EXPECT_EQ(stubs.calls_to(kApplyCancel).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kChargeCosts).size(), 1u);
    EXPECT_EQ(mem.get8(kActor + actor::kFlags3e8), 0x20u);
    EXPECT_EQ(mem.get16(input::live_record(kChannel) + input::kFrameFill), 0u);
    EXPECT_EQ(mem.get16(input::live_record(kChannel) + input::kChangeHead), 1u);  // restarted
    EXPECT_EQ(resets(), (std::vector<u32>{0, 1}));
    // Registered in another mode: -1 at once, nothing else.
    mem.put8(input_slot(0) + command::kInputMode, 1);
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c07cd44, 0), 0xffffffffu);
    EXPECT_TRUE(resets().empty());
    EXPECT_TRUE(stubs.calls_to(kApplyCancel).empty());
}

TEST_F(CommandScan, RegistersPassingEntriesAndCountsDown) {
    mem.put16(input::live_record(kChannel) + input::kFrameFill, 2);
    mem.put8(kActor + actor::kScriptByteF7, 1);
    // Entry 1 (command 6) excluded for variant 1, then entry 0, entry 1 and entry 2 allowed.
    list(0, {0x0140, 0x0000, 0x0100, 0x0200, 0xffff});
    mem.put16(kActor + actor::kActionId, 0x33);
    mem.put8(input_slot(0) + command::kInputMode, 0);
    mem.put8(input_slot(0) + command::kInputTimer, 1);
    mem.put16(input_slot(0) + command::kInputOriginAction, 0x33);
    mem.put8(input_slot(1) + command::kInputMode, 1);
    mem.put8(input_slot(1) + command::kInputTimer, 5);
    mem.put16(input_slot(1) + command::kInputOriginAction, 0x34);
    // Before the scan nothing; after the registration R0 active and blocked: -2.
    stubs.script(kRecordState, {returns(0), returns(1)});
    EXPECT_EQ(call(fn_8c07cd44, 0), 0xfffffffeu);
    const auto registered = stubs.calls_to(kRegister);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].r[2], 0u);  // the mode
    const u32 entry = registered[0].r[1];
    EXPECT_EQ(mem.get16(entry + command::kCommand), 6u);
    EXPECT_EQ(mem.get8(entry + command::kScanIndex), 0u);
    // Count-down: record 0 expires, record 1 left its action.
    EXPECT_EQ(mem.get8(input_slot(0) + command::kInputTimer), 0u);
    EXPECT_EQ(mem.get8(input_slot(1) + command::kInputTimer), 4u);
    EXPECT_EQ(resets(), (std::vector<u32>{0, 1}));
}

TEST_F(CommandScan, HeldRecordsDoNotCountDown) {
    mem.put32(kActor + actor::kActionFlags494, 0x08000000);
    mem.put16(input::live_record(kChannel) + input::kFrameFill, 0);
    mem.put8(input_slot(0) + command::kInputTimer, 1);
    mem.put16(input_slot(0) + command::kInputOriginAction, 0x99);
    stubs.stub(kRecordState, returns(0));
    EXPECT_EQ(call(fn_8c07cd44, 0), 0xffffffffu);
    EXPECT_EQ(mem.get8(input_slot(0) + command::kInputTimer), 1u);
    EXPECT_TRUE(resets().empty());
    EXPECT_TRUE(modes_scanned().empty());  // a fill of 0 reads no list
}

TEST_F(CommandScan, OtherGroupRecordsAreDropped) {
    mem.put8(input_slot(0) + command::kInputMode, 2);
    mem.put8(input_slot(1) + command::kInputMode, 3);
    mem.put32(kActor + actor::kActionFlags494, 0x08000000);
    stubs.stub(kRecordState, returns(0));
    call(fn_8c07cd44, 1);
    EXPECT_EQ(resets(), (std::vector<u32>{0, 1}));
    stubs.calls.clear();
    mem.put8(kActor + actor::kFlags281, 0x20);
    call(fn_8c07cd44, 1);
    EXPECT_TRUE(resets().empty());
}

}  // namespace
}  // namespace orvex::gen::test

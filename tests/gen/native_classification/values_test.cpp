// The value-level classification, cancel kinds, gauge check and resource words on the guest RAM
// view: classes and cycle counts as the translated classification leaves them, the cancel kinds
// of every class pair, the gauge check's costs and surcharge; and the logged entries' message,
// printed on their first call only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "gen/tavun_part_10/action_classes.h"
#include "port/native/classification/classification.h"
#include "port/native/classification/candidates.h"
#include "port/native/classification/contracts.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/native_classification/class_state.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c3c0000, kCommand = 0x8c3d0000, kTeamResources = 0x8c27cbdc;

class ClassificationValues : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        class_state(mem, true);
        tavun::view::enter(mem);
        for (u32 callee : {0x8c0fc658u, 0x8c0bca26u}) stubs.allow(callee);
    }
};

TEST_F(ClassificationValues, ClassesAndCyclesAreThoseOfTheTranslatedClassification) {
    for (bool table : {true, false}) {
        class_state(mem, table);
        for (u32 sub : {0u, 1u, 2u, 0x301u}) {
            for (u32 action : {0u, 3u, 6u, 7u, 0x10005u}) {
                SCOPED_TRACE(testing::Message() << table << " " << sub << " " << action);
                ctx.r[4] = kPosition;
                ctx.r[5] = sub;
                ctx.r[6] = action;
                const u64 cycles = run_cycles(fn_8c0b6388);
                EXPECT_EQ(uni_action_classification(kPosition, sub, action), ctx.r[0]);
                EXPECT_EQ(uni_action_classification_cycles(kPosition, sub), cycles);
                ctx.r[15] = kStackTop;
            }
        }
    }
    EXPECT_EQ(uni_action_classification_cycles(kPosition, 0), 145u);  // no class table
    class_state(mem, true);
    EXPECT_EQ(uni_action_classification(kPosition, 2, 0), 0xffffff90u);  // entry 7, sign-extended
    EXPECT_EQ(uni_action_classification_cycles(kPosition, 1), 181u);
    EXPECT_EQ(uni_action_classification_cycles(kPosition, 2), 178u);
}

// Sub-table 0 classes by action: 0 0x20, 1 0x40, 2 0x50, 3 0x60, 4 0x45, 5 0x5f, 6 0x90, 7 0x10.
TEST_F(ClassificationValues, CancelKindsOfEveryClassPair) {
    struct Case {
        u32 first, second, flags, kind;
    };
    const Case cases[] = {
        {2, 2, 0, 1}, {2, 3, 0, 2}, {3, 5, 0, 1}, {3, 3, 0, 2}, {2, 1, 0, 0}, {1, 2, 0, 1},
        {1, 3, 0, 1}, {1, 4, 0x10, 4}, {1, 1, 0x800000, 4}, {1, 1, 0x7f7fffef, 0}, {0, 2, 0, 0},
        {6, 2, 0, 0}, {7, 7, 0x800010, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        EXPECT_EQ(uni_action_cancel_classification(kPosition, 0, c.first, c.second, c.flags), c.kind);
    }
    // Without a class table both actions have class map entry 0 (0x10): never a cancel.
    class_state(mem, false);
    EXPECT_EQ(uni_action_cancel_classification(kPosition, 0, 1, 1, 0x800010), 0u);
}

TEST_F(ClassificationValues, GaugeCheckCostsAndCancelSurcharge) {
    struct Case {
        const char* name;
        u32 gauge0, gauge1;
        u8 cost0, cost1, mode;
        u16 action, command_action;
        u32 flags, available;
    };
    const Case cases[] = {
        {"costs and gauges of 0", 0, 0, 0, 0, 0, 7, 7, 0, 1},
        {"28 per unit, both covered", 56, 0x1c, 0x02, 0x01, 2, 1, 2, 0, 1},
        {"gauge 1 short by one", 56, 0x1b, 0x02, 0x01, 2, 1, 2, 0, 0},
        {"only 5 bits of a cost", 0x364, 0, 0xff, 0xe0, 2, 1, 2, 0, 1},
        {"surcharge of a kind 1 cancel", 0, 140, 0, 1, 1, 2, 2, 0, 1},
        {"surcharge not covered", 0, 139, 0, 1, 0, 2, 5, 0, 0},
        {"kind 2 surcharge", 0, 111, 0, 0, 1, 2, 3, 0, 0},
        {"surcharge raises gauge 1 only", 0, 112, 0, 0, 1, 3, 2, 0, 1},
        {"no surcharge from mode 2", 0, 0, 0, 0, 2, 2, 2, 0, 1},
        {"kind 4 costs nothing more", 0, 0, 0, 0, 0, 1, 1, 0x10, 1},
        {"low half negative", 0xffff8000, 0x10000, 0, 0, 2, 0, 0, 0, 0},
    };
    for (u32 side : {0u, 3u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " side " + std::to_string(side));
            mem.put32(kActor + 0xdc, side << 2);
            mem.put16(kActor + 0xea, kPosition);
            mem.put8(kActor + 0xf7, 0);
            mem.put16(kActor + 0xec, c.action);
            mem.put32(kActor + 0xf8, c.flags);
            mem.put16(kCommand, c.command_action);
            mem.put8(kCommand + 0x22, c.cost0);
            mem.put8(kCommand + 0x23, c.cost1);
            mem.put8(kCommand + 0x2a, c.mode);
            mem.put32(kTeamResources + 0x1f8 * side, c.gauge0);
            mem.put32(kTeamResources + 0x1f8 * side + 4, c.gauge1);
            EXPECT_EQ(uni_command_resources_available(kActor, kCommand), c.available);
        }
    }
}

TEST_F(ClassificationValues, ResourceWordsAndDescriptorWord) {
    mem.put32(kTeamResources + 0x1f8 * 2 + 4, 0x12345678);
    EXPECT_EQ(uni_team_resource_raw(2, 1), 0x12345678u);
    mem.put16(0x8c27cba4 + 0x1f8 * 1 + 0x12, 0x8001);
    EXPECT_EQ(uni_8c0a42c8(0x4), 0xffff8001u);
    EXPECT_EQ(uni_8c0a42c8(0xfffffff7), 0xffff8001u);  // side bits 2-3 only
}

TEST_F(ClassificationValues, LoggedEntriesAnnounceTheirFirstCallOnly) {
    struct Entry {
        sh4::GuestFn fn;
        const char* message;
        u32 r4, r5, r6, r7;
    };
    const Entry entries[] = {
        {tavun::call_team_resource_raw_logged, "tavun C override entered: 0x8c0a5a50 uni_team_resource_raw\n", 1, 0,
         0, 0},
        {tavun::call_action_classification_logged, "tavun C override entered: 0x8c0b6388 uni_action_classification\n",
         kPosition, 0, 2, 0},
        {tavun::call_cancel_classification_logged,
         "tavun C override entered: 0x8c07ee94 uni_action_cancel_classification\n", kPosition, 0, 2, 3},
        {tavun::call_command_resources_logged,
         "tavun C override entered: 0x8c07e94c uni_command_resources_available\n", kActor, kCommand, 0, 0},
    };
    plain_only("counts announcements of whole entry runs; a forced switch at an entry poll resumes the translated twin");
    for (u32 callee : {0x8c0a5a50u, 0x8c07ee94u, 0x8c0b6388u}) stubs.allow(callee);
    mem.put32(kActor + 0xdc, 0);
    mem.put8(kCommand + 0x2a, 0);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.message);
        std::string printed;
        for (int call = 0; call < 2; ++call) {
            ctx.r[4] = e.r4;
            ctx.r[5] = e.r5;
            ctx.r[6] = e.r6;
            ctx.r[7] = e.r7;
            testing::internal::CaptureStderr();
            run(e.fn);
            printed += testing::internal::GetCapturedStderr();
            ctx.r[15] = kStackTop;
        }
        EXPECT_EQ(printed, e.message);
    }
}

TEST_F(ClassificationValues, PendingActionsAreTakenOnceUnlessHeld) {
    struct Case {
        u8 held_byte;
        u16 pending;
        u32 result;
        u16 left;
    };
    const Case cases[] = {{0x00, 0x0012, 0x12, 0xffff}, {0x00, 0x8001, 0xffff8001, 0xffff},
                          {0x00, 0xffff, 0xffffffff, 0xffff}, {0x08, 0x0012, 0xffffffff, 0x0012},
                          {0xf7, 0x0000, 0, 0xffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        for (u32 field : {0xf2u, 0xf4u}) {
            mem.put8(kActor + 0x497, c.held_byte);
            mem.put16(kActor + field, c.pending);
            EXPECT_EQ(field == 0xf2 ? uni_action_candidate_consume_pending_f2(kActor)
                                    : uni_action_candidate_consume_pending_f4(kActor),
                      c.result);
            EXPECT_EQ(mem.get16(kActor + field), c.left);
        }
    }
}

// The second form of the selector: every routine asked with the actor alone, in list order.
struct ScriptedRoutines {
    std::vector<u32> answers;
    std::vector<u32> asked;
    FixtureMemory* mem = nullptr;
    std::vector<u32> index_bytes;
    static u32 invoke(void* user, u32 target, u32, u32 actor, u32, u32) {
        auto* self = static_cast<ScriptedRoutines*>(user);
        EXPECT_EQ(actor, kActor);
        self->index_bytes.push_back(self->mem->get8(0x8c3599c0));
        self->asked.push_back(target);
        return self->asked.size() <= self->answers.size() ? self->answers[self->asked.size() - 1] : 0xffff;
    }
};

TEST_F(ClassificationValues, SecondSelectorFormWalksTheActorsList) {
    for (auto [list, length] : {std::pair{0x8c12b450u, 6u}, std::pair{0x8c12b430u, 8u}, std::pair{0x8c12b3dcu, 21u}})
        for (u32 i = 0; i < length; ++i) mem.put32(list + 4 * i, list + i);
    struct Case {
        u32 f494, f48c;
        std::vector<u32> answers;
        u32 list, asked, result;
    };
    const Case cases[] = {
        {0x1, 0x20000, {0xffff, 0x10005}, 0x8c12b450, 2, 5},
        {0x0, 0x20000, {0x0}, 0x8c12b430, 1, 0},
        {0x0, 0xfffdffff, {0xffff, 0xffff, 0xfffe}, 0x8c12b3dc, 3, 0xfffffffe},
        {0xfffffffe, 0, {}, 0x8c12b3dc, 21, 0xffffffff},
        {0x1, 0, {}, 0x8c12b450, 6, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        mem.put32(kActor + 0x494, c.f494);
        mem.put32(kActor + 0x48c, c.f48c);
        ScriptedRoutines routines{c.answers, {}, &mem, {}};
        UniSec4Calls calls{};
        calls.invoke = ScriptedRoutines::invoke;
        calls.user = &routines;
        EXPECT_EQ(uni_8c0a4410(kActor, &calls), c.result);
        ASSERT_EQ(routines.asked.size(), c.asked);
        for (u32 i = 0; i < c.asked; ++i) {
            EXPECT_EQ(routines.asked[i], c.list + i);
            EXPECT_EQ(routines.index_bytes[i], i);
        }
    }
    EXPECT_THROW(uni_8c0a4410(kActor, nullptr), std::logic_error);
}

// The candidate entries' own cycle counts: the selector 23 per declining routine plus 42, 49 or
// 48 by list and 8 more when none proposed; the pending candidates 13, 20 or 26; a blocked
// wrapper 14 with T and r3 untouched, 24 declined, 25 proposing, 33 for the team-state request.
TEST_F(ClassificationValues, CandidateEntriesChargeTheirStatedCycles) {
    mem.put16(0x8c0a442c, 0x494);
    mem.put16(0x8c0a449a, 0x48c);
    mem.put32(0x8c0a449c, 0x20000);
    mem.put32(0x8c0a4430, 0x8c12b450);
    mem.put32(0x8c0a44a0, 0x8c12b430);
    mem.put32(0x8c0a44a4, 0x8c12b3dc);
    mem.put32(0x8c0a44a8, 0x8c3599c0);
    for (u32 i = 0; i < 21 + 8 + 6; ++i) mem.put32(0x8c12b3dc + 4 * i, 0x8c0e1000);  // the three lists
    struct Selector {
        u32 f494, f48c;
        std::vector<u32> answers;
        u64 cycles;
    };
    const Selector selectors[] = {
        {0x0, 0x20000, {0x5}, 49},
        {0x1, 0x0, {0xffff, 0xffff, 0x0}, 2 * 23 + 42},
        {0x0, 0x0, std::vector<u32>(21, 0xffff), 20 * 23 + 48 + 8},
    };
    for (const Selector& c : selectors) {
        std::vector<StubResult> results;
        for (u32 answer : c.answers) results.push_back(returns(answer));
        stubs.script(0x8c0e1000, results);
        mem.put32(kActor + 0x494, c.f494);
        mem.put32(kActor + 0x48c, c.f48c);
        ctx.r[4] = kActor;
        EXPECT_EQ(run_cycles(tavun::call_select_input_action), c.cycles);
    }
    for (auto [f494, pending, cycles] : {std::tuple{0x08000000u, 5u, 13u}, std::tuple{0u, 0xffffu, 20u},
                                         std::tuple{0u, 0u, 26u}}) {
        mem.put32(kActor + 0x494, f494);
        mem.put16(kActor + 0xf2, u16(pending));
        ctx.r[4] = kActor;
        EXPECT_EQ(run_cycles(tavun::call_action_candidate_pending_f2), cycles);
    }
    mem.put32(kActor + 0x494, 0);
    mem.put32(kActor + 0x49c, 0x100);
    ctx.r[3] = 0x33;
    ctx.t = 1;
    ctx.r[4] = kActor;
    EXPECT_EQ(run_cycles(tavun::call_action_candidate_input_842), 14u);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(ctx.r[3], 0x33u);
    EXPECT_EQ(ctx.t, 1u);
    mem.put32(kActor + 0x49c, 0);
    for (auto [answer, cycles] : {std::pair{0xffffu, 24u}, std::pair{0x7u, 33u}}) {
        stubs.stub(0x8c080842, returns(answer));
        ctx.r[4] = kActor;
        EXPECT_EQ(run_cycles(tavun::call_action_candidate_input_842), cycles);
    }
    stubs.stub(0x8c080d84, returns(0x7));
    ctx.r[4] = kActor;
    EXPECT_EQ(run_cycles(tavun::call_action_candidate_input), 25u);
}

TEST_F(ClassificationValues, CallInTestTracesEveryCallWhileItsFileIsNamed) {
    plain_only("counts the trace lines of whole entry runs; a forced switch at an entry poll resumes the translated twin");
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("call_in_trace_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    ::setenv("TAVUN_ACTION_CANDIDATE_CALL_TRACE", path.c_str(), 1);
    stubs.stub(0x8c0a36ea, returns(0x8c3d0000));
    mem.put16(kActor + 0xec, 78);
    for (u32 r0 : {7u, 9u}) {
        ctx.r[0] = r0;
        ctx.r[1] = 1;
        ctx.r[2] = 2;
        ctx.r[3] = 3;
        ctx.r[4] = kActor;
        testing::internal::CaptureStderr();
        run(tavun::call_action_candidate_input_state_flags);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tavun C override entered: 0x8c077b92 uni_action_candidate_input_state_flags\n");
        EXPECT_EQ(ctx.r[0], 0u);
    }
    ::unsetenv("TAVUN_ACTION_CANDIDATE_CALL_TRACE");
    run(tavun::call_action_candidate_input_state_flags);  // no file named: no line
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 2u);
    const std::string fields = ",\"return_pc\":" + std::to_string(kCallerPr) + ",\"call_pc\":" +
                               std::to_string(kCallerPr - 4) + ",\"actor\":" + std::to_string(kActor) +
                               ",\"sp\":" + std::to_string(kStackTop) + ",\"cycles\":";
    EXPECT_EQ(lines[0].rfind("{\"target\":" + std::to_string(0x8c077b92) + fields, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(",\"r0\":7,\"r1\":1,\"r2\":2,\"r3\":3}"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(",\"r0\":9,"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace orvex::gen::test

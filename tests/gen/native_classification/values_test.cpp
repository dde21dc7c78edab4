// The value-level classification, cancel kinds, gauge check and resource words on the guest RAM
// view: classes and cycle counts as the translated classification leaves them, the cancel kinds
// of every class pair, the gauge check's costs and surcharge; and the logged entries' message,
// printed on their first call only.

#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_10/action_classes.h"
#include "port/native/classification/classification.h"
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

}  // namespace
}  // namespace orvex::gen::test

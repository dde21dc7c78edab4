// The checks that hand the machine to the board program.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/operator_entry.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ec = bm::entry_checks;
constexpr u32 kService = 0x2000, kTest = 0x4000;

class OperatorEntry : public MenuTest {
protected:
    u32 frame(u32 sys_held, u32 sys_released) {
        inputs(0, 0, sys_released, sys_held);
        EXPECT_TRUE(run(fn_8c0f62a8));
        return ctx.r[0];
    }
};

TEST_F(OperatorEntry, TestButtonRequest) {
    struct Frame {
        u32 held, released, result;
        u8 seen;
    };
    struct Case {
        const char* name;
        u8 inhibit;
        std::vector<Frame> frames;
    };
    const u32 req = u32(-1);
    const Case cases[] = {
        {"lone test press, then the latch frame",
         0,
         {{kTest, 0, 0, 0}, {0, kTest, req, 0}, {0, kTest, 0, 0}, {0, kTest, req, 0}}},
        {"service held when test goes up",
         0,
         {{kService | kTest, 0, 0, 1}, {kService, kTest, 0, 1}, {0, kTest, 0, 0}, {0, kTest, req, 0}}},
        {"service and test released together",
         0,
         {{kService | kTest, 0, 0, 1}, {0, kService | kTest, 0, 0}, {0, 0, 0, 0}}},
        {"service released while test is down",
         0,
         {{kTest, kService, 0, 1}, {0, kTest, 0, 0}}},
        {"service released alone clears",
         0,
         {{kService, 0, 0, 1}, {0, kService, 0, 0}, {0, kTest, req, 0}}},
        {"inhibited", 1, {{0, kTest, 0, 0}, {0, kTest, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(ec::kServiceSeen, 0);
        mem.put8(ec::kRequestLatch, 0);
        mem.put8(ec::kRequestInhibit, c.inhibit);
        u32 n = 0;
        for (const Frame& fr : c.frames) {
            SCOPED_TRACE(n++);
            EXPECT_EQ(frame(fr.held, fr.released), fr.result);
            EXPECT_EQ(mem.get8(ec::kServiceSeen), fr.seen);
            EXPECT_EQ(mem.get8(ec::kRequestLatch), fr.result == req ? 1 : 0);
        }
    }
}

TEST_F(OperatorEntry, PowerOnCheck) {
    constexpr u32 kRecord = 0x8c134c6c + 52 * 6;
    struct Case {
        u32 held, r0;
    };
    stubs.stub(0x8c021434);
    stubs.stub(0x8c0115b6);
    stubs.stub(0x8c021582, returns(kRecord));
    for (const Case& c : {Case{0x100, 0}, Case{0xff, 1}, Case{0, 1}, Case{0xffff, 0}}) {
        SCOPED_TRACE(c.held);
        stubs.calls.clear();
        mem.put32(kRecord + 8, c.held);
        ASSERT_TRUE(run(fn_8c0f6380));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, 0x8c021434u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0f6388u);
        EXPECT_EQ(stubs.calls[1].target, 0x8c0115b6u);
        EXPECT_EQ(stubs.calls[1].pr, 0x8c0f6390u);
        EXPECT_EQ(stubs.calls[2].target, 0x8c021582u);
        EXPECT_EQ(stubs.calls[2].r[0], 6u);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test

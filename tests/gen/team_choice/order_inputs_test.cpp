// Order input task: human choices by column button, leader mark, automatic order and time-out,
// the team of one that reads its word from the frame, and the computer's random order.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/order_inputs.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace oc = order_choice;
constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kFrame = 0x8c7f0000 - 8 - 68;
constexpr u8 kPatterns[18] = {0, 1, 2, 0, 2, 1, 1, 0, 2, 1, 2, 0, 2, 0, 1, 2, 1, 0};

class OrderInputs : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemBytes);
        stubs.allow(kSmod);
        stubs.stub(kEvent);
        task_with_work(kRecord, kWork);
        mem.put_bytes(0x8c11087c, {0x00, 0x01, 0x00, 0x03, 0x00, 0x07});  // masks 0x100, 0x300, 0x700
        mem.put_bytes(0x8c110882, {0, 9, 9, 1, 0, 9, 1, 2, 0});           // key slots
        mem.put_bytes(0x8c11088b, std::vector<u8>(kPatterns, kPatterns + 18));
        mem.put_float(0x8c06da0c, 0.0001f);
        mem.put_float(0x8c06ddb0, 0.0001f);
        rand_results({30000});  // row 3: columns 1, 2, 0
    }
    // Player 1 with a fresh record.
    void setup(u8 human, u8 size) {
        mem.put_bytes(kWork, {1, 0, 0, 0, 0});
        const u32 rec = player::record(1);
        mem.put8(rec + player::kHuman, human);
        mem.put8(rec + player::kSize, size);
        for (u32 s = 0; s < 3; ++s) {
            mem.put8(rec + player::kOrder + s, 0xee);
            mem.put8(player::team_slot(1, s) + player::kSlotFlags, 0xee);
        }
    }
    void frame(u16 pressed, u16 time_over = 0) {
        mem.put16(sel::kTimeOver, time_over);
        stubs.stub(kInput, returns(pressed));
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c06d89c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[8], 0x5a000888u);
    }
    std::array<u8, 3> order() const {
        const u32 rec = player::record(1) + player::kOrder;
        return {mem.get8(rec), mem.get8(rec + 1), mem.get8(rec + 2)};
    }
    std::array<u8, 3> flags() const {
        return {mem.get8(player::team_slot(1, 0) + 0x10), mem.get8(player::team_slot(1, 1) + 0x10),
                mem.get8(player::team_slot(1, 2) + 0x10)};
    }
    u8 work(u32 offset) const { return mem.get8(kWork + offset); }
};

TEST_F(OrderInputs, HumanChoosesByColumn) {
    struct Frame {
        u16 pressed, time_over;
        bool placed;
    };
    struct Case {
        const char* name;
        u8 size;
        std::vector<Frame> frames;
        std::array<u8, 3> order, flags;
        u8 taken, auto_order;
    };
    const Case cases[] = {
        {"columns 2, 0, 1", 3, {{0x400, 0, true}, {0x100, 0, true}, {0x200, 0, true}}, {0, 1, 2}, {0, 1, 2}, 7, 0},
        {"two buttons: the lower column first", 3, {{0x300, 0, true}, {0x300, 0, true}, {0x0, 0, false}},
         {1, 2, 0xee}, {0xee, 0, 1}, 3, 0},
        {"leader held", 3, {{0x1100, 0, true}, {0x1200, 0, true}}, {1, 2, 0xee}, {0xee, 0x80, 0x81}, 3, 0},
        {"a taken column or one not allowed waits", 2, {{0x100, 0, true}, {0x500, 0, false}, {0x200, 0, true}},
         {1, 0, 0xee}, {1, 0, 0xee}, 3, 0},
        {"automatic order from the end of the row", 3,
         {{0x2200, 0, true}, {0, 0, true}, {0, 0, true}}, {1, 0, 2}, {1, 0, 2}, 7, 0x83},
        {"time over, team of two", 2, {{0, 1, true}, {0, 1, true}}, {1, 0, 0xee}, {1, 0, 0xee}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(1, c.size);
        u32 placed = 0;
        for (const Frame& fr : c.frames) {
            frame(fr.pressed, fr.time_over);
            std::vector<Call> calls = {{kInput, 1u, 1u}};
            if (fr.pressed & 0x2000) calls.push_back({kRand});
            if (fr.placed) calls.push_back({kEvent, 0x138u, 0u});
            expect_calls(calls);
            placed += fr.placed;
            EXPECT_EQ(work(oc::kCount), placed);
        }
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(work(oc::kTaken), c.taken);
        EXPECT_EQ(work(oc::kDone), placed >= c.size ? 1 : 0);
        EXPECT_EQ(work(oc::kAutoOrder), c.auto_order);
    }
}

TEST_F(OrderInputs, SettledHumanOnlyMarksDone) {
    setup(1, 2);
    mem.put8(kWork + oc::kCount, 2);
    frame(0x100);
    expect_calls({});
    EXPECT_EQ(work(oc::kDone), 1);
    EXPECT_EQ(work(oc::kCount), 2);
}

TEST_F(OrderInputs, TeamOfOneTakesItsWordFromTheFrame) {
    for (u16 word : {u16(0x0100), u16(0x0200)}) {
        SCOPED_TRACE(word);
        setup(1, 1);
        mem.put16(kFrame + 46, word);
        frame(0x0100, 1);
        const bool placed = word == 0x0100;
        expect_calls(placed ? std::vector<Call>{{kEvent, 0x138u, 0u}} : std::vector<Call>{});
        EXPECT_EQ(order()[0], placed ? 0 : 0xee);
        EXPECT_EQ(flags()[0], placed ? 0 : 0xee);
        EXPECT_EQ(work(oc::kDone), placed ? 1 : 0);
    }
}

TEST_F(OrderInputs, ComputerOrderIsARandomRow) {
    struct Case {
        const char* name;
        u8 size, count;
        std::vector<u32> calls;
        std::array<u8, 3> order, flags;
    };
    const Case cases[] = {
        {"team of two: three positions", 2, 0, {kRand, kEvent}, {1, 2, 0}, {2, 0, 1}},
        {"team of one: row 0", 1, 0, {kEvent}, {0, 1, 2}, {0, 1, 2}},
        {"already complete", 3, 3, {}, {0xee, 0xee, 0xee}, {0xee, 0xee, 0xee}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(2, c.size);
        mem.put8(kWork + oc::kCount, c.count);
        frame(0);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(work(oc::kDone), 1);
        EXPECT_EQ(work(oc::kCount), 3);
    }
}

}  // namespace
}  // namespace orvex::gen::test

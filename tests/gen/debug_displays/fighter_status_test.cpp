// Fighter status display: the starter's flag tests and its failed create, the body's self
// delete, label columns and fighter columns by order (empty and cleared positions), the line
// printer's cells and colours, and the column routine's 36 values with their widths.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/fighter_status.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCreate = 0x8c079918;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kPrinter = 0x8c0b9538;
constexpr u32 kColumn = 0x8c0b95a4;
constexpr u32 kSetColour = 0x8c01386e;
constexpr u32 kText = 0x8c01401c;
constexpr u32 kContextWork = 0x8c0a374a;
constexpr u32 kLines = 0x8c12c5dc;

class FighterStatus : public GuestTest {};

TEST_F(FighterStatus, StarterCreatesOneTaskWhileTheFlagIsSet) {
    struct Case {
        u32 word0, flags, created;
        bool creates;
        u32 flags_after;
    };
    const Case cases[] = {
        {0, 0, 0x8c190000, false, 0},
        {debug_flags::kFighterStatus, 1, 0x8c190000, false, 1},
        {debug_flags::kFighterStatus, 0x10, 0x8c190000, true, 0x11},
        {debug_flags::kFighterStatus, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        mem.put32(debug_flags::kWord0, c.word0);
        mem.put32(debug_flags::kDisplayFlags, c.flags);
        stubs.stub(kCreate, returns(c.created));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0b94dc));
        const std::vector<StubCall> creates = stubs.calls_to(kCreate);
        ASSERT_EQ(creates.size(), c.creates ? 1u : 0u);
        if (c.creates) {
            EXPECT_EQ(creates[0].r[0], 0x8c0b9af0u);
            EXPECT_EQ(creates[0].r[1], 0x8c111880u);
            EXPECT_EQ(creates[0].r[2], 62u);
            EXPECT_EQ(creates[0].r[3], 0u);
            EXPECT_EQ(creates[0].stack[0], 0u);
        }
        EXPECT_EQ(mem.get32(debug_flags::kDisplayFlags), c.flags_after);
    }
}

TEST_F(FighterStatus, BodyDeletesItselfOnceTheFlagIsClear) {
    mem.put32(debug_flags::kWord0, 0);
    mem.put32(debug_flags::kDisplayFlags, 0x7);
    stubs.stub(kDelete);
    ctx.r[4] = 0x8c190000;
    ASSERT_TRUE(run(fn_8c0b9af0));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kDelete);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c190000u);
    EXPECT_EQ(mem.get32(debug_flags::kDisplayFlags), 0x6u);
}

TEST_F(FighterStatus, BodyDrawsColumnsInFightingOrder) {
    mem.put32(debug_flags::kWord0, debug_flags::kFighterStatus);
    stubs.stub(kPrinter);
    stubs.stub(kColumn);
    struct Case {
        u8 order[3];
        std::vector<u32> columns;  // player 1's then player 2's
    };
    const Case cases[] = {
        {{0, 1, 2}, {12, 63}},
        {{2, 1, 0}, {24, 51}},
        {{255, 0, 255}, {18, 57}},
    };
    for (const Case& c : cases) {
        for (u32 p = 0; p < 2; ++p) {
            for (u32 k = 0; k < 3; ++k) {
                mem.put8(player::record(p) + player::kOrder + k, c.order[k]);
                mem.put32(player::record(p) + player::kFighterContext + 4 * k, 0);
            }
            const u32 t = 0x8c190100 + 0x100 * p;
            mem.put32(player::record(p) + player::kFighterContext, t);  // slot 0 only
            mem.put32(t + task::kData, 0x8c200000 + 0x1000 * p);
        }
        stubs.calls.clear();
        ctx.r[4] = 0x8c190000;
        ASSERT_TRUE(run(fn_8c0b9af0));
        std::vector<u32> order, columns;
        for (const StubCall& call : stubs.calls) {
            order.push_back(call.target);
            if (call.target == kColumn) {
                columns.push_back(call.r[1]);
                EXPECT_EQ(call.r[2], 14u);
            }
            if (call.target == kPrinter) {
                EXPECT_EQ(call.r[1], 14u);
                EXPECT_EQ(call.r[2], kLines);
                EXPECT_EQ(call.r[3], 36u);
            }
        }
        EXPECT_EQ(order, (std::vector<u32>{kPrinter, kColumn, kPrinter, kColumn}));
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(stubs.calls[0].r[0], 0u);
        EXPECT_EQ(stubs.calls[2].r[0], 69u);
        EXPECT_EQ(stubs.calls_to(kColumn)[1].r[0], 0x8c201000u);
    }
}

TEST_F(FighterStatus, LinePrinterCellsAndColours) {
    stubs.stub(kSetColour);
    stubs.stub(kText);
    const u32 first = 0x8c300000;
    for (u32 i = 0; i < 3; ++i) mem.put32(first + 28 * i, 0xff000000 + i);
    for (s32 count : {3, 0, -1}) {
        stubs.calls.clear();
        ctx.r[4] = 69;
        ctx.r[5] = 14;
        ctx.r[6] = first;
        ctx.r[7] = u32(count);
        ASSERT_TRUE(run(fn_8c0b9538));
        EXPECT_EQ(ctx.r[15], kStackTop);
        const std::size_t lines = count > 0 ? count : 0;
        ASSERT_EQ(stubs.calls.size(), 2 * lines);
        for (u32 i = 0; i < lines; ++i) {
            EXPECT_EQ(stubs.calls[2 * i].r[0], 0xff000000 + i);
            const StubCall& text = stubs.calls[2 * i + 1];
            EXPECT_EQ(text.r[0], (69u << 16) | (14 + i));
            EXPECT_EQ(text.stack[0], 0x8c111884u);
            EXPECT_EQ(text.stack[1], first + 28 * i + 4);
        }
    }
}

TEST_F(FighterStatus, ColumnValuesAndPrints) {
    const u32 actor = 0x8c200000;
    const u32 work = 0x8c210000;
    mem.put32(actor + actor::kDescriptor, 0x24);  // side 1, slot 2
    const u32 slot = player::record(1) + player::kTeam + 64;
    mem.put16(actor + 0xea, 0x8001);
    mem.put16(actor + 0x4ae, 0xffff);
    mem.put16(slot + 0x08, 0xffff);
    mem.put32(actor + 0x48c, 0x00010002);
    mem.put32(actor + 0x490, 0xffff0000);
    mem.put8(actor + 0x8c, 0x83);
    mem.put32(actor + 0xf8, 0x89abcdef);
    mem.put16(actor + 0x39c, 0x8000);
    mem.put8(work + 6, 0x77);
    for (u32 n = 0; n < 36; ++n) {
        mem.put32(kLines + 28 * n, 0xff000000 + n);
        mem.put8(kLines + 28 * n + 20, u8(n % 4 == 3 ? 0 : 2 << (n % 3)));
    }
    stubs.stub(kSetColour);
    stubs.stub(kText);
    for (u32 w : {work, 0u}) {
        stubs.stub(kContextWork, returns(w));
        stubs.calls.clear();
        ctx.r[4] = actor;
        ctx.r[5] = 57;
        ctx.r[6] = 14;
        ASSERT_TRUE(run(fn_8c0b95a4));
        EXPECT_EQ(stubs.calls[0].r[0], 1u);  // the side
        auto value = [&](u32 n) { return mem.get32(kLines + 28 * n + 24); };
        EXPECT_EQ(value(0), w ? 0x77u : 85u);
        EXPECT_EQ(value(1), 0x8001u);
        EXPECT_EQ(value(6), 0x89abcdefu);
        EXPECT_EQ(value(8), 65535u);
        EXPECT_EQ(value(9), 0xffffffffu);
        EXPECT_EQ(value(17), 0x83u);
        EXPECT_EQ(value(18), 1u);
        EXPECT_EQ(value(19), 2u);
        EXPECT_EQ(value(20), 65535u);
        EXPECT_EQ(value(21), 0u);
        EXPECT_EQ(value(35), 0xffff8000u);
        u32 line = 0;
        for (std::size_t i = 1; i < stubs.calls.size(); ++i) {
            const StubCall& call = stubs.calls[i];
            if (call.target == kSetColour) {
                line = call.r[0] - 0xff000000;
                continue;
            }
            ASSERT_NE(line % 4, 3u);
            const u32 kind = 2u << (line % 3);
            EXPECT_EQ(call.r[0], (57u << 16) | (14 + line));
            EXPECT_EQ(call.stack[0], kind == 2 ? 0x8c111888u : kind == 4 ? 0x8c111890u : 0x8c111898u);
            EXPECT_EQ(call.stack[1], value(line));
        }
        EXPECT_EQ(stubs.calls_to(kSetColour).size(), 36u);
        EXPECT_EQ(stubs.calls_to(kText).size(), 27u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

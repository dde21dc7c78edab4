// The matcher's helpers: the far normal attack check (column, unsigned distance, a missing
// range table, the probe's frame at its distance store, its cycle total), the input word and
// the two direction codes.
#include <gtest/gtest.h>

#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRanges = 0x8c350000;
constexpr u32 kSection = 0x8c0bcf20, kDistance = 0x8c0a422e;

class MatcherHelpers : public MatcherTest {};

TEST_F(MatcherHelpers, FarCheck) {
    mem.put_words(kRanges, {0x00200010, 0x00400030});  // ranges 0x10, 0x20, 0x30, 0x40
    const struct {
        const char* name;
        u32 buttons, table, distance, descriptor;
        u32 far, column;
        u64 cycles;  // with the look-ups charging 30 and 59
    } cases[] = {
        {"0x100 near", 0x0100, kRanges, 0x1f, 0x0, 0, 0, 96 + 10 + 97 + 1},
        {"0x100 at twice the range is far", 0x0f00, kRanges, 0x20, 0x4, 1, 0, 96 + 10 + 99},
        {"0x200", 0x0a00, kRanges, 0x3f, 0x8, 0, 1, 96 + 16 + 100 + 1},
        {"0x400", 0x0400, kRanges, 0x60, 0xc, 1, 2, 96 + 22 + 100},
        {"0x800", 0x0800, kRanges, 0x7f, 0x0, 0, 3, 96 + 28 + 97 + 1},
        {"no attack button uses column 0", 0x3000, kRanges, 0x20, 0x0, 1, 0, 96 + 27 + 97},
        {"distance taken unsigned 16-bit", 0x0100, kRanges, 0x1ffff, 0x0, 1, 0, 96 + 10 + 97},
        // Without a table the range is read at guest 2 x column, outside RAM here (0).
        {"no table", 0x0200, 0, 0x0, 0x0, 1, 1, 96 + 16 + 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubResult section = returns(c.table);
        section.cycles = 30;
        StubResult distance = returns(c.distance);
        distance.cycles = 59;
        stubs.stub(kSection, section);
        stubs.stub(kDistance, distance);
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        mem.put16(kActor + actor::kCharId, 0xff07);
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = c.buttons | 0xffff0000;
        stubs.calls.clear();
        mem.clear_logs();
        const u64 before = ctx.cycles;
        ASSERT_TRUE(run(fn_8c07ff10));
        EXPECT_EQ(ctx.cycles - before, c.cycles);
        EXPECT_EQ(ctx.r[0], c.far);
        EXPECT_EQ(ctx.r[15], kStackTop);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], 0xff07u);  // the character word, unsigned
        EXPECT_EQ(stubs.calls[0].r[1], 5u);
        EXPECT_EQ(stubs.calls[1].r[0], c.descriptor);
        // The distance store and the frame the probe reads there.
        const u32 sp = kStackTop - 4 - 16;
        ASSERT_EQ(mem.stores.size(), 6u);  // pr, actor, buttons, table, column, distance
        EXPECT_EQ(mem.stores[5].pc, 0x8c07ff98u);
        EXPECT_EQ(mem.stores[5].address, sp + 8);
        EXPECT_EQ(mem.stores[5].value, c.distance & 0xffff);
        EXPECT_EQ(mem.get8(sp + 3), c.column);
        EXPECT_EQ(mem.get32(sp + 4), c.table);
        EXPECT_EQ(mem.get16(sp + 0x0a), c.buttons);
        EXPECT_EQ(mem.get32(sp + 0x0c), kActor);
        if (c.table == 0) {
            EXPECT_EQ(mem.unmapped, (std::vector<u32>{2 * c.column}));
        }
    }
}

TEST_F(MatcherHelpers, InputWord) {
    const struct {
        u16 previous, state;
        u32 word;
    } cases[] = {
        {0x0000, 0x0105, 0x0105}, {0x0100, 0x0305, 0x0205}, {0x3f0f, 0x3f0f, 0x000f}, {0x0000, 0xc0ff, 0x00ff},
    };
    stubs.allow(0x8c07a47e);
    for (const auto& c : cases) {
        mem.put16(record() + input::kPrevious, c.previous);
        mem.put16(record() + input::kState, c.state);
        mem.put16(record() + input::kPressEdges, u16((c.previous ^ c.state) & c.state));
        fill_registers();
        ctx.r[4] = kChannel;
        ASSERT_TRUE(run(fn_8c07f67e));
        EXPECT_EQ(ctx.r[0], c.word);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(MatcherHelpers, DirectionCodes) {
    const struct {
        u32 flags48c, motion;
        u32 code;
    } motion_cases[] = {
        {0x20000000, 0xffffffff, 1}, {0x40000000, 1, 2}, {0x60000000, 0, 1},
        {0, 0x80000000, 2}, {0, 1, 1}, {0, 0, 0}, {0x1fffffff, 0, 0},
    };
    for (const auto& c : motion_cases) {
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kMotion18, c.motion);
        fill_registers();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c07fe74));
        EXPECT_EQ(ctx.r[0], c.code) << std::hex << c.flags48c << " " << c.motion;
    }
    const struct {
        u32 word, code;
    } input_cases[] = {{0x8, 1}, {0x4, 2}, {0xc, 1}, {0x3, 0}, {0xfff3, 0}, {0x10004, 2}};
    for (const auto& c : input_cases) {
        fill_registers();
        ctx.r[4] = c.word;
        ASSERT_TRUE(run(fn_8c07feda));
        EXPECT_EQ(ctx.r[0], c.code) << std::hex << c.word;
    }
}

}  // namespace
}  // namespace orvex::gen::test

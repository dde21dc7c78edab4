// Creation counters: the rows from the fighting order, the values handed out (frame, store pcs,
// registers, fused and separate rounding), row moves, raise and restore.
#include <cmath>
#include <cstring>

#include "gen/records/objects.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 descriptor(u32 side, u32 slot, u32 cls = 0x400) { return cls | side << 2 | slot << 4; }
u32 bits_of(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class CreationCounters : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        for (u32 row = 0; row < 6; ++row)
            for (u32 k = 0; k < 11; ++k) mem.put_float(objects::kOffsets + 44 * row + 4 * k, 100.0f * row + k);
        mem.put_float(objects::kCounterStep, 0.5f);
        mem.put_float(objects::kClassCheckedStep, 0.1f);
        mem.put_float(objects::kPlainBase, -0.3f);
        mem.put_float(objects::kPlainStep, 0.1f);
    }
    void order(u32 side, u32 slot, u8 b) {
        mem.put8(objects::kTeamSlotOrder + objects::kPlayerStride * side + objects::kTeamSlotStride * slot, b);
    }
    std::vector<u8> rows() const { return mem.get_bytes(objects::kCreationRow, 12); }
    void set_rows(const std::vector<u8>& r) { mem.put_bytes(objects::kCreationRow, r); }
    u8 counter(u32 row, u32 k, u32 d) const { return mem.get8(objects::kCounters + 22 * row + 2 * k + d); }
    void fill_counters(u8 v) {
        for (u32 i = 0; i < 132; ++i) mem.put8(objects::kCounters + i, v);
    }
    float counter_value(u32 desc, u32 selector) {
        EXPECT_TRUE(call(fn_8c08d170, desc, selector));
        return ctx.fr[0];
    }
};

TEST_F(CreationCounters, StartAssignsRowsFromTheFightingOrder) {
    for (u32 side : {0u, 1u}) {
        order(side, 0, 0x80);  // the leader flag doubles away
        order(side, 1, 1);
        order(side, 2, 2);
    }
    fill_counters(7);
    mem.put8(objects::kReorderFlag, 1);
    mem.put8(objects::kPlainCount, 9);
    for (sh4::GuestFn fn : {fn_8c08cf0c, fn_8c08d0f4}) {
        ASSERT_TRUE(run(fn));
        for (u32 i = 0; i < 132; ++i) EXPECT_EQ(mem.get8(objects::kCounters + i), 0) << i;
        EXPECT_EQ(mem.get8(objects::kReorderFlag), 0);
        EXPECT_EQ(mem.get8(objects::kPlainCount), 0);
        EXPECT_EQ(rows(), (std::vector<u8>{0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11}));
        EXPECT_EQ(mem.get_bytes(objects::kCreationRowSaved, 12), rows());
        // The clear keeps the rows.
        fill_counters(7);
        set_rows({0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11});
    }
}

TEST_F(CreationCounters, CounterFrameStorePcsAndRegisters) {
    struct Case {
        u32 desc, selector, row;
        std::vector<u32> pcs;  // store pcs of one request
        float first, second;
    };
    set_rows({0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11});
    const std::vector<u32> head = {0x8c08d172, 0x8c08d178, 0x8c08d182, 0x8c08d18e};
    auto pcs = [&](u32 row_pc, bool add) {
        std::vector<u32> v = head;
        v.insert(v.end(), {row_pc, 0x8c08d1ec, 0x8c08d1f2, add ? 0x8c08d20au : 0x8c08d23au,
                           add ? 0x8c08d224u : 0x8c08d254u});
        return v;
    };
    const Case cases[] = {
        {descriptor(1, 2), 3, 5, pcs(0x8c08d1ca, true), 503.0f, 503.5f},
        {descriptor(0, 1), 0x84, 2, pcs(0x8c08d1ca, false), 204.0f, 203.5f},
        {descriptor(1, 2), 0x89, 0, pcs(0x8c08d1aa, false), 9.0f, 8.5f},  // selector 9: row 0
        {descriptor(1, 1), 10, 0, pcs(0x8c08d19a, true), 10.0f, 10.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        mem.clear_logs();
        const sh4::Ctx before = regs();
        const u32 k = c.selector & 0x7f, d = c.selector >> 7;
        EXPECT_EQ(counter_value(c.desc, c.selector), c.first);
        EXPECT_EQ(store_pcs(), c.pcs);
        const u32 f = before.r[15] - 16;
        EXPECT_EQ(mem.get32(f + 12), c.desc);
        EXPECT_EQ(mem.get8(f + 9), k);
        EXPECT_EQ(mem.get8(f + 7), d);
        EXPECT_EQ(mem.get8(f + 10), c.row);
        EXPECT_EQ(ctx.r[0], 4 * k);
        EXPECT_EQ(ctx.r[1], objects::kOffsets + 44 * c.row);
        EXPECT_EQ(ctx.r[2], 44u);
        EXPECT_EQ(ctx.r[3], 22u);
        EXPECT_EQ(ctx.macl, 44 * c.row);
        EXPECT_EQ(ctx.t, d ? 0u : 1u);
        EXPECT_EQ(ctx.fpul, 0u);
        EXPECT_EQ(ctx.fr[1], c.first);
        EXPECT_EQ(ctx.fr[2], 0.5f);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(counter(c.row, k, d), 1);
        EXPECT_EQ(counter_value(c.desc, c.selector), c.second);
        EXPECT_EQ(ctx.fpul, 1u);
        EXPECT_EQ(counter(c.row, k, d), 2);
    }
}

TEST_F(CreationCounters, CountersWrapAfter256Requests) {
    set_rows({0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11});
    for (int i = 0; i < 255; ++i) counter_value(descriptor(0, 0), 2);
    EXPECT_EQ(counter(0, 2, 0), 255);
    EXPECT_EQ(counter_value(descriptor(0, 0), 2), 2.0f + 255 * 0.5f);
    EXPECT_EQ(counter(0, 2, 0), 0);
    EXPECT_EQ(counter_value(descriptor(0, 0), 2), 2.0f);
}

TEST_F(CreationCounters, ClassCheckedVariantRoundsAsTheGuest) {
    set_rows({0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11});
    const float step = 0.1f, base = -0.3f;
    mem.put_float(objects::kOffsets + 4 * 1, base);  // row 0, selector 1
    mem.put8(objects::kCounters + 2 * 1, 3);
    mem.put8(objects::kCounters + 2 * 1 + 1, 3);
    const float fused = std::fmaf(3.0f, step, base);
    volatile float product = 3.0f * step;
    const float separate_sub = base - product;
    ASSERT_NE(fused, float(product) + base);  // the values tell the roundings apart
    struct Case {
        u32 selector;
        float expected;
    };
    for (const Case& c : {Case{1, fused}, Case{0x81, separate_sub}}) {
        SCOPED_TRACE(c.selector);
        ctx.fr[4] = 42.0f;
        ASSERT_TRUE(call(fn_8c08d276, descriptor(0, 0, 0x100), c.selector));
        EXPECT_EQ(bits_of(ctx.fr[0]), bits_of(c.expected));
        EXPECT_EQ(counter(0, 1, c.selector >> 7), 4);
    }
}

TEST_F(CreationCounters, ClassCheckedVariantKeepsClass4000AndStopsOnABadClass) {
    fill_counters(5);
    ctx.fr[4] = std::nanf("");
    const u32 kept = bits_of(ctx.fr[4]);
    ASSERT_TRUE(call(fn_8c08d276, descriptor(1, 0, 0x4000), 3));
    EXPECT_EQ(bits_of(ctx.fr[0]), kept);
    for (u32 i = 0; i < 132; ++i) ASSERT_EQ(mem.get8(objects::kCounters + i), 5);
    EXPECT_TRUE(stubs.calls_to(kStopLoop).empty());
    ASSERT_TRUE(call(fn_8c08d276, 0x300, 3));
    EXPECT_EQ(stubs.calls_to(kStopLoop).size(), 1u);
}

TEST_F(CreationCounters, PlainDepthIsOneFusedStep) {
    mem.put8(objects::kPlainCount, 3);
    ASSERT_TRUE(run(fn_8c08d452));
    EXPECT_EQ(bits_of(ctx.fr[0]), bits_of(std::fmaf(3.0f, 0.1f, -0.3f)));
    EXPECT_EQ(mem.get8(objects::kPlainCount), 4);
    mem.put8(objects::kPlainCount, 255);
    ASSERT_TRUE(run(fn_8c08d452));
    EXPECT_EQ(mem.get8(objects::kPlainCount), 0);
}

TEST_F(CreationCounters, MoveRowShiftsTheMembersBetween) {
    struct Case {
        std::vector<u8> before;
        u32 desc, target;
        std::vector<u8> after;
    };
    const std::vector<u8> start = {0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {start, descriptor(0, 2), 0, {1, 3, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{1, 3, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11}, descriptor(0, 2), 4, start},
        {start, descriptor(1, 1), 3, start},               // own row: no row changes
        {start, descriptor(0, 1), u32(-5), {1, 0, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11}},  // clamped to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        set_rows(c.before);
        fill_counters(9);
        mem.put8(objects::kReorderFlag, 0);
        ASSERT_TRUE(call(fn_8c08d528, c.desc, c.target));
        EXPECT_EQ(rows(), c.after);
        EXPECT_EQ(mem.get8(objects::kReorderFlag), 1);
        for (u32 row = 0; row < 6; ++row)
            for (u32 k = 0; k < 11; ++k)
                for (u32 d = 0; d < 2; ++d) EXPECT_EQ(counter(row, k, d), k < 9 ? 0 : 9);
        EXPECT_EQ(mem.get_bytes(objects::kCreationRowSaved, 12), std::vector<u8>(12, 0));
    }
}

TEST_F(CreationCounters, RaiseAndRestore) {
    const std::vector<u8> start = {0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11};
    set_rows(start);
    ASSERT_TRUE(call(fn_8c08d490, descriptor(1, 0), 1));  // row 1 goes to row 0
    EXPECT_EQ(rows(), (std::vector<u8>{1, 2, 4, 0, 3, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(mem.get8(objects::kCreationRowSaved + 3), 1);
    ASSERT_TRUE(call(fn_8c08d490, descriptor(1, 0), 0));
    EXPECT_EQ(rows(), start);
    ASSERT_TRUE(call(fn_8c08d490, descriptor(0, 2), 1));  // row 4 goes to row 2
    EXPECT_EQ(rows(), (std::vector<u8>{0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11}));
    mem.put8(objects::kReorderFlag, 1);
    ASSERT_TRUE(run(fn_8c08d71c));
    EXPECT_EQ(mem.get8(objects::kReorderFlag), 0);
}

}  // namespace
}  // namespace orvex::gen::test

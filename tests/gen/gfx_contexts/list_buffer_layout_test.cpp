// The TA-list buffer layout: shared and per-pass layouts, the averaged weights, direct list
// mode with the TA input address, the rounded area start, and the rows each layout writes.
#include <gtest/gtest.h>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/list_buffer_layout.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ps = gfx_pass_state;
constexpr u32 S = ps::kBase;
constexpr u32 kConfig = 0x8c300000, kBufferRecord = 0x8c301000;
constexpr float K = 1000.0f;

u32 list_word(u32 b, u32 k, u32 t) { return S + ps::kBufferLists + 160 * b + 20 * k + 4 * t; }

class ListBufferLayout : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_02" || unit.name == "tavun_part_03" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put_float(0x8c04618c, K);
        for (u32 off = 176; off < 2004; off += 4) mem.put32(S + off, 0x5a5a5a5a);
    }
    void config(u32 flags, u32 buffers, u32 base, u32 size, std::vector<std::vector<float>> weights,
                std::vector<u32> direct = {}) {
        mem.record(kConfig).word(4, flags).word(36, kBufferRecord).word(40, buffers).word(44, base).word(48, size)
            .word(52, u32(weights.size()));
        for (u32 k = 0; k < weights.size(); ++k) {
            const u32 p = kConfig + 56 + 56 * k;
            mem.record(p).word(4, 0x8c400000 + 0x10000 * k).word(8, 0x8000).word(12, k < direct.size() ? direct[k] : 9);
            for (u32 t = 0; t < 5; ++t) mem.put_float(p + 16 + 4 * t, weights[k][t]);
        }
    }
    void layout() {
        fill_registers();
        ctx.r[4] = kConfig;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c045fe0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
    }
    std::vector<u32> row(u32 b, u32 k) const {
        std::vector<u32> out;
        for (u32 t = 0; t < 5; ++t) out.push_back(mem.get32(list_word(b, k, t)));
        return out;
    }
    std::vector<u32> words(u32 at, u32 n = 5) const {
        std::vector<u32> out;
        for (u32 i = 0; i < n; ++i) out.push_back(mem.get32(at + 4 * i));
        return out;
    }
};

TEST_F(ListBufferLayout, SharedLayout) {
    config(0, 2, 0x8c300000, 0x20000, {{K / 2, 0, K / 4, 0, K / 4}});
    layout();
    EXPECT_EQ(mem.get32(S + ps::kBufferCount), 2u);
    EXPECT_EQ(mem.get32(kBufferRecord + 20), 2u);
    EXPECT_EQ(mem.get32(S + ps::kLayoutMode), 0u);
    EXPECT_EQ(words(S + ps::kPassListSizes), (std::vector<u32>{0x8000, 0, 0x4000, 0, 0x4000}));
    EXPECT_EQ(row(0, 0), (std::vector<u32>{0xe0300000, 0xe0308000, 0xe0308000, 0xe030c000, 0xe030c000}));
    EXPECT_EQ(row(1, 0), (std::vector<u32>{0xe0310000, 0xe0318000, 0xe0318000, 0xe031c000, 0xe031c000}));
    EXPECT_EQ(words(S + ps::kBufferListBases + 20), row(1, 0));
    EXPECT_EQ(words(S + ps::kCurrentLists), row(0, 0));
    EXPECT_EQ(words(S + ps::kCurrentLists + 20), std::vector<u32>(5, 0x5a5a5a5a)) << "rows 1-7 left";
    EXPECT_EQ(words(S + ps::kBufferRows, 2), (std::vector<u32>{S + 368, S + 528}));
}

TEST_F(ListBufferLayout, SharedLayoutAveragesAndRoundsTheStart) {
    config(0, 1, 0x8c300010, 0x10000, {{K, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    layout();
    EXPECT_EQ(mem.get32(S + ps::kPassListSizes), 0x8000u) << "the average K / 2";
    EXPECT_EQ(row(0, 0)[0], 0xe0300020u);
    EXPECT_EQ(row(0, 1), std::vector<u32>(5, 0)) << "pass 1's row cleared, not laid out";
}

TEST_F(ListBufferLayout, SharedDirectList) {
    config(0x10, 4, 0x8c300000, 0x10000, {{K / 2, K / 2, 0, 0, 0}, {K / 2, K / 2, 0, 0, 0}}, {0, 0});
    layout();
    EXPECT_EQ(mem.get32(S + ps::kBufferCount), 1u) << "a single buffer";
    EXPECT_EQ(mem.get32(kBufferRecord + 20), 1u);
    EXPECT_EQ(row(0, 0)[0], 0xe1000000u);
    EXPECT_EQ(row(0, 1)[0], 0xe0300000u);
    EXPECT_EQ(words(S + ps::kPassListSizes), (std::vector<u32>{0, 0x8000, 0, 0, 0}));
    EXPECT_EQ(row(0, 0)[1], 0xe0300000u);

    config(0x10, 4, 0x8c300000, 0x10000, {{K / 2, K / 2, 0, 0, 0}}, {0});
    layout();
    EXPECT_EQ(mem.get32(S + ps::kPassListSizes), 0u) << "the direct list's weight left out of the sum";
}

TEST_F(ListBufferLayout, PerPassLayout) {
    config(0x40, 2, 0, 0, {{K / 2, K / 2, 0, 0, 0}, {0, 0, K, 0, 0}});
    layout();
    EXPECT_EQ(mem.get32(S + ps::kLayoutMode), 1u);
    // Pass k's area 0x8c400000 + 0x10000 k of 0x8000 bytes, 0x4000 per buffer.
    EXPECT_EQ(words(S + ps::kPassListSizes), (std::vector<u32>{0x2000, 0x2000, 0, 0, 0}));
    EXPECT_EQ(words(S + ps::kPassListSizes + 20), (std::vector<u32>{0, 0, 0x4000, 0, 0}));
    EXPECT_EQ(row(0, 0), (std::vector<u32>{0xe0400000, 0xe0402000, 0xe0404000, 0xe0404000, 0xe0404000}));
    EXPECT_EQ(row(1, 0), (std::vector<u32>{0xe0404000, 0xe0406000, 0xe0408000, 0xe0408000, 0xe0408000}));
    EXPECT_EQ(row(1, 1), (std::vector<u32>{0xe0414000, 0xe0414000, 0xe0414000, 0xe0418000, 0xe0418000}));
    EXPECT_EQ(words(S + ps::kCurrentLists + 20), row(0, 1));
    EXPECT_EQ(words(S + ps::kBufferListBases), std::vector<u32>(5, 0x5a5a5a5a)) << "not written";
}

TEST_F(ListBufferLayout, PerPassDirectList) {
    config(0x50, 3, 0, 0, {{K / 2, K / 2, 0, 0, 0}}, {1});
    layout();
    EXPECT_EQ(words(S + ps::kPassListSizes), (std::vector<u32>{0x4000, 0, 0, 0, 0}));
    EXPECT_EQ(row(0, 0), (std::vector<u32>{0xe0400000, 0xe1000000, 0xe0404000, 0xe0404000, 0xe0404000}));
    EXPECT_EQ(mem.get32(S + ps::kPassDirectList), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

// The near-plane strip writer over projected records, with the triangle clipper stubbed.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/near_plane_strips.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecords = 0x8c300000, kList = 0x8c310000;
constexpr u32 kNear = 0x8c13d640, kClipper = 0x8c0159f4;
constexpr u32 kE = 0xe0000000, kF = 0xf0000000;

u32 rec_at(u32 i) { return kRecords + 28 * i; }

class NearPlane : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_float(kNear, 0.5f);  // valid: 0 < q < 2
        // The clipper stands in by writing one marker block.
        StubResult clip;
        clip.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[7], 0xc1c1c1c1);
            c.r[0] = c.r[7] + 32;
        };
        stubs.stub(kClipper, clip);
    }
    void records(const std::vector<float>& qs) {
        for (u32 i = 0; i < qs.size(); ++i) {
            for (u32 w = 0; w < 7; ++w) mem.put32(rec_at(i) + 4 * w, 0x100 * i + w);
            mem.put_float(rec_at(i) + 16, qs[i]);
        }
    }
    // The blocks written: for each, its control word and the record it copies (or -1 for a
    // clipper block).
    std::vector<std::pair<u32, int>> blocks(u32 end) const {
        std::vector<std::pair<u32, int>> out;
        for (u32 p = kList; p < end; p += 32) {
            const u32 w0 = mem.get32(p);
            out.emplace_back(w0, w0 == 0xc1c1c1c1 ? -1 : int(mem.get32(p + 28) >> 8));
        }
        return out;
    }
    void write(u32 count) {
        fill_registers();
        ctx.fr[15] = 15.5f;
        ctx.r[4] = kRecords;
        ctx.r[5] = count;
        ctx.r[6] = kList;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c015844));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fr[15], 15.5f);
    }
};

TEST_F(NearPlane, Strips) {
    struct Case {
        const char* name;
        std::vector<float> qs;
        std::vector<std::pair<u32, int>> blocks;
        std::vector<std::vector<u32>> clipped;  // record indices of each clipper call
    };
    const Case cases[] = {
        {"three valid", {1, 1, 1}, {{kE, 0}, {kE, 1}, {kF, 2}}, {}},
        {"five valid", {1, 1, 1, 1, 1}, {{kE, 0}, {kE, 1}, {kE, 2}, {kE, 3}, {kF, 4}}, {}},
        {"middle invalid", {1, 1, -1, 1, 1}, {{0xc1c1c1c1, -1}, {0xc1c1c1c1, -1}, {0xc1c1c1c1, -1}},
         {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}}},
        {"last invalid", {1, 1, 1, 3}, {{kE, 0}, {kE, 1}, {kF, 2}, {0xc1c1c1c1, -1}}, {{1, 2, 3}}},
        {"all in front", {3, 0, -1, 1, 1}, {{0xc1c1c1c1, -1}, {0xc1c1c1c1, -1}}, {{1, 2, 3}, {2, 3, 4}}},
        {"q exactly 2 is invalid", {1, 1, 2}, {{0xc1c1c1c1, -1}}, {{0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 64; ++i) mem.put32(kList + 4 * i, 0);
        stubs.calls.clear();
        records(c.qs);
        write(u32(c.qs.size()));
        EXPECT_EQ(ctx.r[0], kList + 32 * c.blocks.size());
        EXPECT_EQ(blocks(ctx.r[0]), c.blocks);
        ASSERT_EQ(stubs.calls.size(), c.clipped.size());
        for (u32 k = 0; k < c.clipped.size(); ++k) {
            const StubCall& call = stubs.calls[k];
            EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2]}),
                      (std::vector<u32>{rec_at(c.clipped[k][0]), rec_at(c.clipped[k][1]),
                                        rec_at(c.clipped[k][2])}));
        }
    }
}

TEST_F(NearPlane, BlockLayoutAndStoreOrder) {
    records({1, 1, 1});
    mem.clear_logs();
    write(3);
    for (u32 w = 1; w < 8; ++w) EXPECT_EQ(mem.get32(kList + 4 * w), mem.get32(rec_at(0) + 28 - 4 * w)) << w;
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kList && s.address < kList + 32) order.push_back(s.address - kList);
    EXPECT_EQ(order, (std::vector<u32>{28, 24, 20, 16, 12, 8, 4, 0}));
}

TEST_F(NearPlane, ShortCountsWriteNothing) {
    records({1, 1});
    for (u32 count : {2u, 1u, 0u, 0xffffffffu}) {
        mem.clear_logs();
        write(count);
        EXPECT_EQ(ctx.r[0], kList);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

}  // namespace
}  // namespace orvex::gen::test

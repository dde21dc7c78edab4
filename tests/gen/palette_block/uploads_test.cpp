// The palette upload list: clear, registration by pair, upload per entry with the format set
// before each.
#include <gtest/gtest.h>

#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kFormat = 0x8c012530, kWrite = 0x8c0125a2;

class UploadList : public GuestTest {
protected:
    u32 add(u32 first, u32 count, u32 source) {
        fill_registers();
        ctx.r[4] = first;
        ctx.r[5] = count;
        ctx.r[6] = source;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0cfe40));
        expect_kept(before, {0, 1, 2, 3});
        return ctx.r[0];
    }
    std::vector<u32> entry(u32 i) const {
        return {mem.get32(pb::upload(i)), mem.get32(pb::upload(i) + 4), mem.get32(pb::upload(i) + 8)};
    }
    u16 count() const { return mem.get16(pb::kUploadCount); }
};

TEST_F(UploadList, ClearZeroesEveryWordInOrder) {
    for (u32 a = pb::kUploadCount; a < pb::upload(64) + 8; a += 2) mem.put16(a, 0xbeef);
    ASSERT_TRUE(run(fn_8c0cfde6));
    EXPECT_EQ(count(), 0);
    for (u32 i = 0; i < 64 * 3; ++i) EXPECT_EQ(mem.get32(pb::kUploadList + 4 * i), 0u) << i;
    EXPECT_EQ(mem.get16(pb::upload(64)), 0xbeef);
    ASSERT_EQ(mem.stores.size(), 1u + 192);
    EXPECT_EQ(mem.stores[0].size, 2u);
    for (u32 i = 0; i < 192; ++i) EXPECT_EQ(mem.stores[1 + i].address, pb::kUploadList + 4 * i);
}

TEST_F(UploadList, RegistrationByPair) {
    struct Step {
        u32 first, count, source, result;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::vector<u32>> entries;
    };
    const Case cases[] = {
        {"same triple twice", {{16, 16, 0x100, 0}, {16, 16, 0x100, u32(-1)}}, {{16, 16, 0x100}}},
        {"new source replaces", {{16, 16, 0x100, 0}, {32, 16, 0x300, 0}, {16, 16, 0x200, u32(-1)}},
         {{16, 16, 0x200}, {32, 16, 0x300}}},
        {"count differs", {{16, 16, 0x100, 0}, {16, 32, 0x100, 0}}, {{16, 16, 0x100}, {16, 32, 0x100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(fn_8c0cfde6));
        for (const Step& s : c.steps) EXPECT_EQ(add(s.first, s.count, s.source), s.result);
        EXPECT_EQ(count(), c.entries.size());
        for (u32 i = 0; i < c.entries.size(); ++i) EXPECT_EQ(entry(i), c.entries[i]) << i;
    }
}

TEST_F(UploadList, FullListRefusesEverything) {
    ASSERT_TRUE(run(fn_8c0cfde6));
    for (u32 i = 0; i < 64; ++i) ASSERT_EQ(add(16 * i, 16, 0x1000 + i), 0u);
    EXPECT_EQ(count(), 64);
    mem.clear_logs();
    EXPECT_EQ(add(0x3f0, 1, 0x5000), u32(-1));
    EXPECT_EQ(add(0, 16, 0x5000), u32(-1));  // a registered pair, a new source: not stored
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(entry(0), (std::vector<u32>{0, 16, 0x1000}));
}

TEST_F(UploadList, UploadSetsTheFormatBeforeEachEntry) {
    for (u32 a : {kFormat, kWrite}) stubs.stub(a);
    ASSERT_TRUE(run(fn_8c0cfde6));
    add(16, 16, 0x8c3654bc);
    add(0x300, 0, 0x8c3684bc);
    add(32, 256, 0x8c3688bc);
    stubs.calls.clear();
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cff44));
    ASSERT_EQ(stubs.calls.size(), 6u);
    const u32 want[3][3] = {{16, 16, 0x8c3654bc}, {0x300, 0, 0x8c3684bc}, {32, 256, 0x8c3688bc}};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(stubs.calls[2 * i].target, kFormat);
        EXPECT_EQ(stubs.calls[2 * i].r[0], 0u);
        EXPECT_EQ(stubs.calls[2 * i + 1].target, kWrite);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(stubs.calls[2 * i + 1].r[k], want[i][k]);
    }
    EXPECT_EQ(count(), 3);
    for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

TEST_F(UploadList, UploadReadsTheCountOnce) {
    // A callee that registers more during the upload does not lengthen it.
    stubs.stub(kWrite);
    StubResult grow;
    grow.action = [](sh4::Ctx&, Memory& m) { m.write16(pb::kUploadCount, 5); };
    stubs.stub(kFormat, grow);
    ASSERT_TRUE(run(fn_8c0cfde6));
    add(16, 16, 0x100);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0cff44));
    EXPECT_EQ(stubs.calls_to(kWrite).size(), 1u);
}

TEST_F(UploadList, EmptyListUploadsNothing) {
    ASSERT_TRUE(run(fn_8c0cfde6));
    ASSERT_TRUE(run(fn_8c0cff44));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test

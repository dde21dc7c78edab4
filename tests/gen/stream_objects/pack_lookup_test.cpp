// Stream pack entry lookup: the slot and entry check, dense records and sparse records
// chained in front of them.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/stream_pack_lookup.h"
#include "tests/gen/stream_objects/stream_fixture.h"

namespace orvex::gen::test {
namespace {

namespace sp = sound::stream_pack;

constexpr u32 kDense = 0x8c3a0000, kSparse = 0x8c3a1000, kEmptySparse = 0x8c3a2000;
constexpr u32 kNameOut = 0x8c3c0000, kOpenWord = 0x8c3c0040, kFirstWord = 0x8c3c0044,
              kSizeWord = 0x8c3c0048;

class StreamPackLookup : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        // Dense base: first sector 10, sizes 4, 6, 3, 0xffff.
        for (u32 a : {kDense, kSparse, kEmptySparse})
            for (u32 n = 0; n < 80; n += 4) mem.put32(a + n, 0);
        mem.record(kDense)
            .word(sp::kEntryCount, 4)
            .half(sp::kKeptCount, 4)
            .text(sp::kName, "BASE.PAK")
            .word(sp::kOpenArg, 0x11)
            .half(sp::kFirstSector, 10)
            .half(sp::kSizes, 4)
            .half(sp::kSizes + 2, 6)
            .half(sp::kSizes + 4, 3)
            .half(sp::kSizes + 6, 0xffff);
        // Sparse in front: entry 2 at sector 500, 7 sectors.
        mem.record(kSparse)
            .word(sp::kNext, kDense)
            .word(sp::kEntryCount, 4)
            .half(sp::kKeptCount, 1)
            .byte(sp::kSparse, 1)
            .text(sp::kName, "PATCH.PAK")
            .word(sp::kOpenArg, 0x22)
            .half(sp::kEntries, 2)
            .half(sp::kEntries + 2, 7)
            .word(sp::kEntries + 4, 500);
        mem.record(kEmptySparse).word(sp::kNext, kDense).word(sp::kEntryCount, 4).byte(sp::kSparse, 1);
    }
    struct Answer {
        u32 r0, open_arg, first, size;
        std::string name;
        bool operator==(const Answer&) const = default;
    };
    // Runs both lookups on (slot, entry); they must agree.
    Answer look_up(u32 slot, u32 entry) {
        Answer both[2];
        for (int k = 0; k < 2; ++k) {
            for (u32 a : {kOpenWord, kFirstWord, kSizeWord}) mem.put32(a, 0xdead);
            for (u32 n = 0; n < 40; n += 4) mem.put32(kNameOut + n, 0);
            start_case();
            ctx.r[7] = k == 0 ? kFirstWord : kOpenWord;
            ctx.r[15] -= 8;
            mem.put32(ctx.r[15], k == 0 ? kSizeWord : kFirstWord);
            mem.put32(ctx.r[15] + 4, kSizeWord);
            ctx.r[4] = slot;
            ctx.r[5] = entry;
            ctx.r[6] = kNameOut;
            const sh4::Ctx before = regs();
            EXPECT_TRUE(run(k == 0 ? fn_8c01fca4 : fn_8c01fd6c));
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
            ctx.r[15] += 8;
            std::string name;
            for (u32 i = 0; i < 40 && mem.get8(kNameOut + i) != 0; ++i) name.push_back(char(mem.get8(kNameOut + i)));
            both[k] = {ctx.r[0], mem.get32(kOpenWord), mem.get32(kFirstWord), mem.get32(kSizeWord), name};
        }
        EXPECT_EQ(both[0].open_arg, 0xdeadu);  // the first lookup has no open-argument word
        EXPECT_EQ(std::tie(both[0].r0, both[0].first, both[0].size, both[0].name),
                  std::tie(both[1].r0, both[1].first, both[1].size, both[1].name));
        return both[1];
    }
};

TEST_F(StreamPackLookup, Check) {
    mem.put32(st::kPackTable + 4 * 5, kDense);
    struct Case {
        u32 slot, entry;
        u32 r0, message;
    };
    const Case cases[] = {
        {5, 0, 0, 0},           {5, 3, 0, 0},
        {5, 4, 0xfffffffd, 0x8c109cdc}, {5, 0xffffffff, 0xfffffffd, 0x8c109cdc},
        {6, 0, 0xfffffffd, 0x8c109cb8}, {256, 0, 0xfffffffd, 0x8c109cb8},
        {0xffffffff, 0, 0xfffffffd, 0x8c109cb8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot * 100 + c.entry);
        start_case();
        call(fn_8c01fc3c, c.slot, c.entry);
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.message != 0) {
            EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, c.message}}));
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
    // A failed lookup writes impossible values.
    EXPECT_EQ(look_up(5, 4), (Answer{0xfffffffd, 0, 0xffffffff, 0xffffffff, ""}));
}

TEST_F(StreamPackLookup, DenseAndSparseRecords) {
    struct Case {
        const char* what;
        u32 head;
        u32 entry;
        Answer answer;
    };
    const Case cases[] = {
        {"dense entry 0", kDense, 0, {0, 0x11, 10, 4, "BASE.PAK"}},
        {"dense entry 2", kDense, 2, {0, 0x11, 20, 3, "BASE.PAK"}},
        {"unsigned size", kDense, 3, {0, 0x11, 23, 65535, "BASE.PAK"}},
        {"sparse names entry 2", kSparse, 2, {0, 0x22, 500, 7, "PATCH.PAK"}},
        {"sparse passes entry 1 on", kSparse, 1, {0, 0x11, 14, 6, "BASE.PAK"}},
        {"empty sparse record", kEmptySparse, 2, {0, 0x11, 20, 3, "BASE.PAK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(st::kPackTable + 4 * 9, c.head);
        EXPECT_EQ(look_up(9, c.entry), c.answer);
    }
}

}  // namespace
}  // namespace orvex::gen::test

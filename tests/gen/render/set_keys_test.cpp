// Set record keys: the source id and palette key read from a key word by its flags, and the
// linking of a palette variant to an existing or a new texture header.
#include <gtest/gtest.h>

#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/set_keys.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kFindByPalette = 0x8c024668, kFindFree = 0x8c024600, kCompose = 0x8c0243b6;
constexpr u32 kSet = 0x8c300000, kTable = 0x8c300100;
constexpr u32 kHeaders = 0x8c310000, kSource = 0x8c320000;
constexpr u32 kIdWord = 0x8c330000, kKeyWord = 0x8c330004;
constexpr u32 kPrevious = kHeaders + 2 * tx::kHeaderSize;  // entry 0's header

class SetKeys : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 2);
        mem.put32(tx::kHeaderPoolBase, kHeaders);
        mem.record(kSource).word(tx::kRecordKey, 0x2a).word(tx::kRecordRefs, 5);
        mem.record(kPrevious)
            .word(tx::kHeaderRecord, kSource)
            .word(tx::kHeaderRefs, 1)
            .word(tx::kHeaderUserWord, 0x77);
        entry(0, ts::kResident, kPrevious);
    }
    void entry(u32 index, u32 flags, u32 link) {
        mem.record(kTable + ts::kRecordSize * index).word(ts::kRecordTcw, flags).word(ts::kRecordLink, link);
    }
    u32 read_key(u32 index) {
        fill_registers();
        ctx.r[4] = kSet, ctx.r[5] = index, ctx.r[6] = kIdWord, ctx.r[7] = kKeyWord;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0119c0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
};

TEST_F(SetKeys, PlainKeysByFlag) {
    struct Case {
        const char* name;
        u32 index, flags, key;
        u32 id, palette;
    };
    const Case cases[] = {
        {"source id and palette", 1, ts::kKeyHasBoth, 0x8400002a, 0x2a, 0x21},
        {"source id only", 1, ts::kKeyIsSourceId, 0x0000002a, 0x2a, u32(-1)},
        {"source id only takes the whole word", 1, ts::kKeyIsSourceId | ts::kKeyHasBoth, 0x8400002a,
         0x8400002a, u32(-1)},
        {"palette only", 1, 0, 0x0c000000, u32(-1), 3},
        {"variant flag on entry 0 is ignored", 0, ts::kPaletteVariant | ts::kKeyHasBoth, 0x8400002b, 0x2b,
         0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry(c.index, c.flags, c.key);
        mem.clear_logs();
        EXPECT_EQ(read_key(c.index), 0u);
        EXPECT_EQ(mem.get32(kIdWord), c.id);
        EXPECT_EQ(mem.get32(kKeyWord), c.palette);
        EXPECT_TRUE(stubs.calls.empty());
        // Only the two result words and the pushes are written.
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64) EXPECT_TRUE(s.address == kIdWord || s.address == kKeyWord);
        EXPECT_EQ(mem.get32(kTable + ts::kRecordSize * c.index + ts::kRecordLink), c.key);
    }
}

TEST_F(SetKeys, VariantWithAnExistingHeaderGainsAReference) {
    const u32 existing = kHeaders + 5 * tx::kHeaderSize;
    mem.record(existing).word(tx::kHeaderRecord, kSource).word(tx::kHeaderRefs, 2);
    stubs.stub(kFindByPalette, returns(5));
    entry(1, ts::kPaletteVariant, 0x9c000000);
    EXPECT_EQ(read_key(1), 1u);
    EXPECT_EQ(mem.get32(kKeyWord), 0x27u);
    EXPECT_EQ(mem.get32(kIdWord), 0x2au);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x2au);
    EXPECT_EQ(stubs.calls[0].r[1], 0x27u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c011a18u);
    EXPECT_EQ(mem.get32(kTable + ts::kRecordSize + ts::kRecordLink), existing);
    EXPECT_EQ(mem.get32(existing + tx::kHeaderRefs), 3u);
    EXPECT_EQ(mem.get32(kSource + tx::kRecordRefs), 6u);
}

TEST_F(SetKeys, VariantWithANewPaletteMakesAHeader) {
    const u32 fresh = kHeaders + 9 * tx::kHeaderSize;
    stubs.stub(kFindByPalette, returns(u32(-1)));
    StubResult found;
    found.r0 = 9;
    found.action = [fresh](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], fresh); };
    stubs.stub(kFindFree, found);
    stubs.stub(kCompose);
    entry(1, ts::kPaletteVariant, 0x0c000000);
    mem.clear_logs();
    EXPECT_EQ(read_key(1), 1u);
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[1].target, kFindFree);
    EXPECT_EQ(stubs.calls[1].r[1], 0u);
    EXPECT_EQ(stubs.calls[1].r[0], kStackTop - 20);
    EXPECT_EQ(stubs.calls[2].target, kCompose);
    EXPECT_EQ(stubs.calls[2].r[0], fresh);
    std::vector<std::pair<u32, u32>> writes;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kHeaders || s.address == kTable + ts::kRecordSize + ts::kRecordLink)
            writes.push_back({s.address, u32(s.value)});
    const std::vector<std::pair<u32, u32>> expected = {
        {kTable + ts::kRecordSize + ts::kRecordLink, fresh},
        {fresh + tx::kHeaderPalette, 3},
        {fresh + tx::kHeaderRecord, kSource},
        {fresh + tx::kHeaderRefs, 1},
        {kSource + tx::kRecordRefs, 6},
        {fresh + tx::kHeaderUserWord, 0x77},
    };
    EXPECT_EQ(std::vector(writes.end() - 6, writes.end()), expected);
}

TEST_F(SetKeys, VariantWithAFullPoolChangesNothing) {
    stubs.stub(kFindByPalette, returns(u32(-1)));
    stubs.stub(kFindFree, returns(u32(-1)));
    entry(1, ts::kPaletteVariant, 0x0c000000);
    EXPECT_EQ(read_key(1), u32(-1));
    EXPECT_EQ(mem.get32(kTable + ts::kRecordSize + ts::kRecordLink), 0x0c000000u);
    EXPECT_EQ(mem.get32(kSource + tx::kRecordRefs), 5u);
    EXPECT_EQ(mem.get32(kPrevious + tx::kHeaderRefs), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

// The data-file cache: a synthetic character data file through the streamed load, the first
// build, texture registration and the final build; the section walk's table dispatch; whole-
// file loads over a stubbed file API; held blocks and releases; the slot loader; the actor-
// relative offsets.
#include <map>

#include "gen/records/char_data.h"
#include "gen/tavun_part_11/char_data.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

constexpr u32 kFirstTable = 0x8c0be33c;
constexpr u32 kFinalTable = 0x8c0bee98;
constexpr u16 kFirstOffsets[23] = {52,  80,  108, 136, 164, 214, 242, 270, 298, 326, 378, 406,
                                   446, 642, 730, 758, 786, 846, 874, 902, 930, 958, 1010};
constexpr u16 kFinalOffsets[23] = {50,  78,  106, 134, 162, 212, 240, 268, 296, 324, 376, 404,
                                   444, 640, 722, 750, 778, 836, 864, 892, 920, 948, 1000};
// The program image's choice here: section type t runs action kActionOfType[t].
constexpr int kActionOfType[23] = {12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22};
// The section word of each plain action (see the record's layout).
const std::map<int, u32> kFieldOfAction = {
    {0, kClass},      {1, kSection20},  {2, kSection40},  {3, kParam},      {4, kSection28},
    {5, kSection2c},  {6, kSection30},  {7, kSection34},  {8, kSection38},  {9, kSection3c},
    {10, kSection18}, {11, kSection1c}, {14, kSection50}, {15, kSection48}, {16, kSection54},
    {17, kSection4c}, {18, kSection58}, {19, kSection5c}, {20, kSec4},      {21, kSection64}};

constexpr u32 kImage = 0x8c430000;
constexpr u32 kResized = 0x8c440000;

class CharData : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        for (u32 t = 0; t < 23; ++t) {
            mem.put16(kFirstTable + 2 * t, kFirstOffsets[kActionOfType[t]]);
            mem.put16(kFinalTable + 2 * t, kFinalOffsets[kActionOfType[t]]);
        }
        for (u32 s = 0; s < 128; ++s) {
            mem.put8(kDataRowIndex + s, 0xff);
            mem.put8(kLoadRowIndex + s, 0xff);
        }
        stubs.stub(0x8c0a9cb8);
    }
    // A file image at `at`: entries (type, value) and a header section at +0x100.
    void file(u32 at, const std::vector<std::pair<u32, u32>>& entries) {
        mem.put32(at, u32(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i)
            mem.put32(at + 4 + 4 * u32(i), entries[i].first << 24 | entries[i].second);
        mem.put_words(at + 0x100, {0x00400002, 0x00300030, 0x00050007, 0x00000009});  // header
    }
    u32 rec(u32 n) const { return record_at(n); }
};

TEST_F(CharData, FirstBuildWalksTheSectionTable) {
    file(kImage, {{0, 0x100}, {1, 0x800}, {2, 0x40}, {5, 0x44}, {5, 0x48}, {21, 0x4c}, {22, 0x600},
                  {23, 0x50}, {0xff, 0x54}});
    mem.put32(rec(3) + kLoadBuffer, kImage);
    mem.put32(rec(3) + kSection30, 0x1234);
    ASSERT_TRUE(call(fn_8c0be286, 0x10007, 0x103));
    const u32 r = rec(3);
    EXPECT_EQ(mem.get32(r + kWord08), 0x500u);
    EXPECT_EQ(mem.get32(r + kFileBlock), kImage);
    EXPECT_EQ(mem.get32(r + kLoadBuffer), 0u);
    EXPECT_EQ(mem.get32(r + kClass), kImage + 0x40);
    EXPECT_EQ(mem.get32(r + kParam), kImage + 0x48);  // the later entry of a type wins
    EXPECT_EQ(mem.get32(r + kSection64), kImage + 0x4c);
    EXPECT_EQ(mem.get32(r + kSection30), 0x1234u);        // untouched
    EXPECT_EQ(mem.get16(r + kBankCount), 2u);
    EXPECT_EQ(mem.get16(r + kBankSize), 0x40u);
    EXPECT_EQ(mem.get16(r + kTextureTotal), 0x30u);
    EXPECT_EQ(mem.get16(r + kTextureStride), 0x30u);
    EXPECT_EQ(mem.get32(r + kWord0c), 7u);
    EXPECT_EQ(mem.get32(r + kWord10), 5u);
    EXPECT_EQ(mem.get16(r + kValue74), 9u);
    EXPECT_EQ(mem.get32(r + kTextureData), kImage + 0x800);
    EXPECT_EQ(mem.get32(r + kWord04), 0x40u);
    // An empty table changes no section word.
    file(kImage + 0x2000, {});
    mem.put32(rec(4) + kLoadBuffer, kImage + 0x2000);
    ASSERT_TRUE(call(fn_8c0be286, 1, 4));
    for (u32 k = kSection18; k <= kSection64; k += 4) EXPECT_EQ(mem.get32(rec(4) + k), 0u);
}

TEST_F(CharData, EveryPlainActionStoresItsSection) {
    std::vector<std::pair<u32, u32>> entries;
    for (u32 t = 2; t < 22; ++t) entries.push_back({t, 0x200 + 4 * t});
    file(kImage, entries);
    mem.put32(rec(0) + kLoadBuffer, kImage);
    ASSERT_TRUE(call(fn_8c0be286, 0, 0));
    for (u32 t = 2; t < 22; ++t)
        EXPECT_EQ(mem.get32(rec(0) + kFieldOfAction.at(kActionOfType[t])), kImage + 0x200 + 4 * t) << t;
}

TEST_F(CharData, UnknownActionOffsetGoesThroughTheRuntime) {
    file(kImage, {{3, 0x40}, {4, 0x44}});
    mem.put16(kFirstTable + 2 * 3, 2);  // no action starts there
    mem.put32(rec(0) + kLoadBuffer, kImage);
    stubs.stub(kFirstTable + 2);
    ASSERT_TRUE(call(fn_8c0be286, 0, 0));
    EXPECT_EQ(stubs.calls_to(kFirstTable + 2).size(), 1u);
    EXPECT_EQ(mem.get32(rec(0) + kSection20), 0u);  // the walk did not go on here
}

TEST_F(CharData, StreamedLoadBuildRegisterAndFinalBuild) {
    // The file: header at +0x100, the class section at +0x40, the resident length 0x200 and the
    // texture data behind it at +0x800.
    file(kImage, {{0, 0x100}, {2, 0x40}, {22, 0x200}, {1, 0x800}});
    mem.put8(kDataRowCount, 2);
    stubs.stub(0x8c0e9498, returns(kImage));
    stubs.script(0x8c0e9478, {returns(0), returns(0x101)});
    constexpr u32 kSel = 9;
    std::vector<u32> answers;
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(call(fn_8c0bdc70, kSel));
        answers.push_back(ctx.r[0]);
    }
    EXPECT_EQ(answers, (std::vector<u32>{0, 0, 0, 1}));
    const auto starts = stubs.calls_to(0x8c0e9498);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].r[1], 254u);
    EXPECT_EQ(starts[0].r[2], 0x3390u);
    EXPECT_EQ(mem.get8(kDataRowIndex + kSel), 2u);
    EXPECT_EQ(mem.get8(kLoadRowIndex + kSel), 2u);
    EXPECT_EQ(mem.get8(kDataRowCount), 3u);
    const u32 r = rec(2);
    EXPECT_EQ(mem.get32(r + kFileBlock), kImage);
    EXPECT_EQ(mem.get32(r + kTextureData), kImage + 0x800);
    EXPECT_EQ(mem.get8(r + kLoadState), 2u);
    // Polling again changes nothing.
    const auto before = mem.snapshot();
    ASSERT_TRUE(call(fn_8c0bdc70, kSel));
    EXPECT_EQ(ctx.r[0], 1u);
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 128);

    // Registration: 2 banks of 0x40 units (4 textures each), 0x30 >> 4 = 3 textures, stride 0x30 * 16.
    stubs.stub(0x8c0129b4);
    stubs.stub(0x8c0129c0);
    constexpr u32 kSet = 0x8c12f154, kEntries = 0x8c35c13c, kDescriptors = 0x8c35e53c;
    ASSERT_TRUE(call(fn_8c0be740, kSel, kSet, kEntries, kDescriptors, 0x4000));
    const auto descriptors = stubs.calls_to(0x8c0129b4);
    const auto entries = stubs.calls_to(0x8c0129c0);
    ASSERT_EQ(descriptors.size(), 3u);
    ASSERT_EQ(entries.size(), 3u);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(descriptors[k].r[0], kDescriptors + 36 * k);
        EXPECT_EQ(descriptors[k].r[1], kImage + 0x800 + 0x300 * k);
        EXPECT_EQ(descriptors[k].r[2], 0x500u);
        EXPECT_EQ(descriptors[k].r[3], 7u);
        EXPECT_EQ(descriptors[k].stack[0], 5u * 16);
        EXPECT_EQ(entries[k].r[0], kEntries + 12 * k);
        EXPECT_EQ(entries[k].r[1], kDescriptors + 36 * k);
        EXPECT_EQ(entries[k].r[2], 0x4000 + k);
        EXPECT_EQ(entries[k].r[3], 0x40800000u);
    }
    EXPECT_EQ(mem.get32(kSet + 4), 3u);
    EXPECT_EQ(mem.get16(r + kBankSize), 4u);
    EXPECT_EQ(mem.get16(r + kTextureStride), 0x300u);

    // Final build: cut to the resident length, walked again, geometry back to the header's.
    stubs.stub(0x8c021ab6, returns(kResized));
    for (u32 k = 0; k < 0x200; k += 4) mem.put32(kResized + k, mem.get32(kImage + k));
    ASSERT_TRUE(call(fn_8c0bed72, kSel));
    EXPECT_EQ(ctx.r[0], 1u);
    const auto resize = stubs.calls_to(0x8c021ab6);
    ASSERT_EQ(resize.size(), 1u);
    EXPECT_EQ(resize[0].r[0], kImage);
    EXPECT_EQ(resize[0].r[1], 0x200u);
    EXPECT_EQ(mem.get32(r + kFileBlock), kResized);
    EXPECT_EQ(mem.get32(r + kClass), kResized + 0x40);
    EXPECT_EQ(mem.get32(r + kTextureData), 0u);
    EXPECT_EQ(mem.get16(r + kBankSize), 0x40u);
    EXPECT_EQ(mem.get16(r + kTextureStride), 0x30u);
    EXPECT_EQ(mem.get32(r + kWord10), 5u);
}

TEST_F(CharData, FinalBuildOfAnUnpublishedSelectorDoesNothing) {
    mem.put8(kLoadRowIndex + 5, 0);
    const auto before = mem.snapshot();
    ASSERT_TRUE(call(fn_8c0bed72, 5));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 128);
}

TEST_F(CharData, WholeFileLoads) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 look_up, handle, size, block, largest;
        u32 r0;
        u32 alloc_bytes, read_sectors;  // 0: no call
    };
    constexpr u32 kBlock = 0x8c450000, kBuffer = 0x8c460000;
    const Case cases[] = {
        {"1 byte", fn_8c0bd75e, 0, 7, 1, kBlock, 0, kBlock, 2048, 1},
        {"2048 bytes", fn_8c0bd75e, 0, 7, 2048, kBlock, 0, kBlock, 2048, 1},
        {"2049 bytes", fn_8c0bd75e, 0, 7, 2049, kBlock, 0, kBlock, 4096, 2},
        {"no heap", fn_8c0bd75e, 0, 7, 2049, 0, 0, 0, 4096, 0},
        {"missing", fn_8c0bd75e, 1, 7, 10, kBlock, 0, 0, 0, 0},
        {"no handle", fn_8c0bd75e, 0, 0, 10, kBlock, 0, 0, 0, 0},
        {"into a buffer", fn_8c0bd81c, 0, 7, 5000, 0, 0, kBuffer, 0, 3},
        {"missing into a buffer", fn_8c0bd81c, 1, 7, 5000, 0, 0, kBuffer, 0, 0},
        {"fits", fn_8c0becd0, 0, 7, 2049, 0, 4096, 1, 0, 0},
        {"does not fit", fn_8c0becd0, 0, 7, 2049, 0, 4095, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(0x8c0204a8, returns(0x55));
        stubs.stub(0x8c02059e, returns(c.look_up));
        stubs.stub(0x8c020168, returns(c.handle));
        StubResult size;
        size.action = [&c](sh4::Ctx& x, Memory& m) { m.write32(x.r[5], c.size); };
        stubs.stub(0x8c0204fe, size);
        stubs.stub(0x8c02193a, returns(c.block));
        StubResult stats;
        stats.action = [&c](sh4::Ctx& x, Memory& m) { m.write32(x.r[5], c.largest); };
        stubs.stub(0x8c0218ca, stats);
        for (u32 a : {0x8c0208b8u, 0x8c02071au, 0x8c020450u}) stubs.stub(a);
        ASSERT_TRUE(call(c.fn, 0x8c300000, kBuffer));
        EXPECT_EQ(ctx.r[0], c.r0);
        const auto allocs = stubs.calls_to(0x8c02193a);
        EXPECT_EQ(allocs.size(), c.alloc_bytes ? 1u : 0u);
        if (!allocs.empty()) {
            EXPECT_EQ(allocs[0].r[0], c.alloc_bytes);
        }
        const auto reads = stubs.calls_to(0x8c02071a);
        EXPECT_EQ(reads.size(), c.read_sectors ? 1u : 0u);
        if (!reads.empty()) {
            EXPECT_EQ(reads[0].r[0], 7u);
            EXPECT_EQ(reads[0].r[1], c.read_sectors);
            EXPECT_EQ(reads[0].r[2], c.fn == fn_8c0bd81c ? kBuffer : kBlock);
        }
        const bool opened = c.look_up == 0 && c.handle != 0;
        EXPECT_EQ(stubs.calls_to(0x8c020450).size(), opened ? 1u : 0u);
    }
}

TEST_F(CharData, HeldBlocksAndReleases) {
    stubs.stub(0x8c021a08);
    stubs.stub(0x8c0a9c54);
    // A holder released twice frees its block once.
    mem.put32(0x8c300000, 0x8c470000);
    ASSERT_TRUE(call(fn_8c0beb70, 0x8c300000));
    ASSERT_TRUE(call(fn_8c0beb70, 0x8c300000));
    ASSERT_EQ(stubs.calls_to(0x8c021a08).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c021a08)[0].r[0], 0x8c470000u);
    // Group release by mode.
    struct Case {
        u32 mode;
        u32 group;  // 3: none
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{7, 3}}) {
        stubs.calls.clear();
        for (u32 k = 0; k < 12; ++k) mem.put32(kGroupBlocks + 4 * k, 0x8c480000 + 0x100 * k);
        ASSERT_TRUE(call(fn_8c0bea54, 0x10000 | c.mode));
        std::vector<u32> freed;
        for (const StubCall& s : stubs.calls_to(0x8c021a08)) freed.push_back(s.r[0]);
        std::vector<u32> want;
        if (c.group < 3)
            for (u32 k = 0; k < 4; ++k) want.push_back(0x8c480000 + 0x100 * (4 * c.group + k));
        EXPECT_EQ(freed, want) << c.mode;
        EXPECT_EQ(stubs.calls_to(0x8c0a9c54).size(), 1u);
    }
    // Table release order.
    stubs.calls.clear();
    const u32 holders[] = {0x8c35bd54, 0x8c12c06c, 0x8c12c074, 0x8c12c070, 0x8c35bd58, 0x8c35bd5c};
    for (u32 k = 0; k < 6; ++k) mem.put32(holders[k], 0x8c490000 + k);
    ASSERT_TRUE(call(fn_8c0beb26));
    std::vector<u32> freed;
    for (const StubCall& s : stubs.calls_to(0x8c021a08)) freed.push_back(s.r[0]);
    EXPECT_EQ(freed, (std::vector<u32>{0x8c490000, 0x8c490001, 0x8c490002, 0x8c490003, 0x8c490004, 0x8c490005}));
    for (u32 h : holders) EXPECT_EQ(mem.get32(h), 0u);
    // All 32 held blocks: forgotten, or released in order.
    for (u32 k = 0; k < 32; ++k) mem.put32(kHeldBlocks + 4 * k, k % 3 ? 0x8c4a0000 + k : 0);
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c0bec9c));
    EXPECT_EQ(stubs.calls_to(0x8c021a08).size(), 21u);
    for (u32 k = 0; k < 32; ++k) mem.put32(kHeldBlocks + 4 * k, 0x77);
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c0beb96));
    EXPECT_TRUE(stubs.calls_to(0x8c021a08).empty());
    for (u32 k = 0; k < 32; ++k) EXPECT_EQ(mem.get32(kHeldBlocks + 4 * k), 0u);
}

TEST_F(CharData, UnloadAndTextureRelease) {
    stubs.stub(0x8c021a08);
    stubs.stub(0x8c0bbe64);
    mem.put8(kDataRowCount, 5);
    mem.put8(kLoadRowIndex + 7, 4);
    mem.put8(kDataRowIndex + 7, 4);
    mem.record(rec(4)).word(kFileBlock, 0x8c4b0000).word(kLoadBuffer, 0).word(kTextureData, 0x8c4c0000);
    ASSERT_TRUE(call(fn_8c0be982, 7));
    ASSERT_TRUE(call(fn_8c0be9c4, 7));
    std::vector<u32> freed;
    for (const StubCall& s : stubs.calls_to(0x8c021a08)) freed.push_back(s.r[0]);
    EXPECT_EQ(freed, (std::vector<u32>{0x8c4c0000, 0x8c4b0000}));
    EXPECT_EQ(stubs.calls_to(0x8c0bbe64)[0].r[0], rec(4));
    EXPECT_EQ(mem.get8(kDataRowIndex + 7), 0xffu);
    EXPECT_EQ(mem.get8(kLoadRowIndex + 7), 0xffu);
    EXPECT_EQ(mem.get8(kDataRowCount), 5u);
    // A selector never claimed: nothing, even with a data row.
    stubs.calls.clear();
    mem.put8(kDataRowIndex + 8, 1);
    ASSERT_TRUE(call(fn_8c0be9c4, 8));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get8(kDataRowIndex + 8), 1u);
}

TEST_F(CharData, DataSetLoader) {
    constexpr u32 kNames = 0x8c300100;
    mem.put_words(kNames, {0x8c300200, 0x8c300300});
    stubs.stub(0x8c0aa340);
    stubs.stub(0x8c0a9c54);
    stubs.script(0x8c0a9d9c, {returns(0xffffffff), returns(0xfffffffe), returns(0xfffffffe),
                              returns(0xfffffffe), returns(0xfffffffe), returns(0xfffffffa)});
    std::vector<u32> answers;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(call(fn_8c0bebca, kNames, 2));
        answers.push_back(ctx.r[0]);
    }
    EXPECT_EQ(answers, (std::vector<u32>{0, 0, 1}));
    const auto loads = stubs.calls_to(0x8c0aa340);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].r[0], 0x8c300300u);
    EXPECT_EQ(loads[1].r[1], kLoadSlotStatus + 4);
    EXPECT_EQ(loads[1].r[2], kHeldBlocks + 4);
    for (const StubCall& s : stubs.calls_to(0x8c0a9d9c)) {
        EXPECT_EQ(s.r[0], 0u);
        EXPECT_EQ(s.r[1], 1u);
    }
    EXPECT_EQ(stubs.calls_to(0x8c0a9c54).size(), 1u);
}

TEST_F(CharData, SlotLoaderBuildsAndPublishes) {
    file(kImage, {{0, 0x100}});
    mem.put8(kDataRowCount, 0);
    stubs.stub(0x8c0cc090, returns(kImage));
    stubs.stub(0x8c0aa3fc);
    // State 0: slot 0 free, then pending; then done. State 1: slots 0-4 free, then all free.
    stubs.script(0x8c0a9d9c, {returns(0xffffffff), returns(0xfffffffe), returns(0xfffffffe),
                              returns(0xfffffffa), returns(0xffffffff), returns(0xffffffff)});
    std::vector<u32> answers;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(call(fn_8c0bd900, 3));
        answers.push_back(ctx.r[0]);
    }
    EXPECT_EQ(answers, (std::vector<u32>{0, 0, 1}));
    EXPECT_EQ(mem.get8(kDataRowIndex + 3), 0u);
    EXPECT_EQ(mem.get32(rec(0) + kFileBlock), kImage);
    for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get32(kLoadSlotStatus + 4 * k), 0xffffffffu);
    // A failed first file answers 1 without publishing.
    mem.put8(kDataRowCount, 1);
    stubs.script(0x8c0a9d9c, {returns(0xfffffffe), returns(0xfffffffc)});
    ASSERT_TRUE(call(fn_8c0bd900, 4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(kDataRowIndex + 4), 0xffu);
}

// Selector 48's split form: the header file, then the two data files into section_18 and
// section_1c, then once both are in and slots 2 to m are free, the banks into one block.
TEST_F(CharData, SplitFormOfSelector48) {
    constexpr u32 kHeader = 0x8c4d0000, kBanksBlock = 0x8c4e0000;
    mem.put_words(kHeader, {0x00400003, 0x00300030, 0x00050007, 0x00000009});
    mem.put8(kDataRowCount, 6);
    StubResult header;
    header.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], kHeader); };
    stubs.stub(0x8c0aa340, header);
    stubs.stub(0x8c0aa3fc);
    stubs.stub(0x8c021a08);
    stubs.stub(0x8c02193a, returns(kBanksBlock));
    // State 0: slot 0 free, then slots done. State 1: slots 0-4 free (build); data files done,
    // slots 2..m free (banks); all done (publish).
    stubs.script(0x8c0a9d9c, {returns(0xffffffff), returns(0xfffffffa), returns(0xffffffff),
                              returns(0xfffffffa), returns(0xffffffff), returns(0xfffffffa)});
    ASSERT_TRUE(call(fn_8c0bd900, 48));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_TRUE(call(fn_8c0bd900, 48));
    EXPECT_EQ(ctx.r[0], 1u);
    const u32 r = rec(6);
    EXPECT_EQ(mem.get8(kDataRowIndex + 48), 6u);
    EXPECT_EQ(mem.get16(r + kBankCount), 3u);
    EXPECT_EQ(mem.get32(r + kWord08), 0x500u);
    EXPECT_EQ(mem.get32(r + kLoadBuffer), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c021a08)[0].r[0], kHeader);  // the header block released
    const auto loads = stubs.calls_to(0x8c0aa340);
    ASSERT_EQ(loads.size(), 3u);  // header, then the two data files
    EXPECT_EQ(loads[1].r[2], r + kSection18);
    EXPECT_EQ(loads[2].r[1], kLoadSlotStatus + 4);
    EXPECT_EQ(loads[2].r[2], r + kSection1c);
    // Banks: 3 x 0x40 units of 32 bytes in one block, bank k read through slot k.
    EXPECT_EQ(stubs.calls_to(0x8c02193a)[0].r[0], 3u * 0x40 * 32);
    EXPECT_EQ(mem.get32(r + kTextureData), kBanksBlock);
    EXPECT_EQ(mem.get32(r + kWord04), 3u);
    const auto banks = stubs.calls_to(0x8c0aa3fc);
    ASSERT_EQ(banks.size(), 3u);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(mem.get32(r + kBanks + 4 * k), kBanksBlock + k * 0x40 * 32);
        EXPECT_EQ(banks[k].r[1], kLoadSlotStatus + 4 * k);
        EXPECT_EQ(banks[k].r[2], r + kBanks + 4 * k);
    }
    for (u32 k = kSection20; k <= kSection58; k += 4) EXPECT_EQ(mem.get32(r + k), 0u);
}

TEST_F(CharData, ActorRelativeOffsets) {
    constexpr u32 kActor = 0x8c400000, kDx = 0x8c300000, kDy = 0x8c300002;
    struct Case {
        u8 facing;
        s16 x, y, dx, dy;
        s16 rx, ry;
    };
    const Case cases[] = {{0x02, 100, 50, 10, 5, 110, 45}, {0x03, 100, 50, 10, 5, 110, 55},
                          {0x00, 100, 50, 10, 5, 90, 45},  {0x02, 32760, 0, 10, 0, -32766, 0}};
    for (const Case& c : cases) {
        mem.record(kActor).half(0, u16(c.x)).half(2, u16(c.y)).byte(0x8c, c.facing);
        mem.put16(kDx, u16(c.dx));
        mem.put16(kDy, u16(c.dy));
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(fn_8c0bf2b8, kActor, kDx, kDy));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(s16(mem.get16(kDx)), c.rx);
        EXPECT_EQ(s16(mem.get16(kDy)), c.ry);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(mem.get32(kStackTop - 4), kActor);  // the 12-byte frame: r4 at +8
        EXPECT_EQ(mem.get32(kStackTop - 8), kDx);
        EXPECT_EQ(mem.get32(kStackTop - 12), kDy);
    }
    mem.put16(kDx, 7);
    ASSERT_TRUE(call(fn_8c0bf2b8, 0, kDx, kDy));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(kDx), 7u);
}

}  // namespace
}  // namespace orvex::gen::test

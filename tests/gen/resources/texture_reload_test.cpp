// Texture data reload: in-memory and file sources, the container skip, the size skip, and the
// lookup by global index, against stubbed texture loader and render framework calls.
#include <gtest/gtest.h>

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_14/texture_reload.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kNameWithExtension = 0x8c02449c, kWholeFile = 0x8c0fcfbc, kParse = 0x8c024964,
              kCurrentSet = 0x8c013074, kFindResident = 0x8c012d12, kTextureBytes = 0x8c011ea0,
              kWriteEntry = 0x8c024264, kWriteGlobal = 0x8c024198;
constexpr u32 kLoaderBuffer = 0x8c480000;
constexpr u32 kSource = 0x8c490000;
constexpr u32 kSetRecord = 0x8c4a0000, kEntries = 0x8c4a0100;
constexpr u32 kHeaderPool = 0x8c4b0000, kSourceRecord = 0x8c4c0000;
constexpr u32 kEntryIndex = 3, kHeaderIndex = 5, kGlobal = 0x1234;
constexpr u32 kType = 0x0d;

class TextureReload : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0f2ea4);
        mem.put32(loader::kBuffer, kLoaderBuffer);
        mem.put32(loader::kBufferSize, 2048);
        mem.put32(kSetRecord + loader::kSetEntries, kEntries);
        mem.put32(kEntries + 12 * kEntryIndex + 8, kHeaderPool + 24 * kHeaderIndex);
        mem.put32(texture::kHeaderPoolBase, kHeaderPool);
        mem.put32(kHeaderPool + 24 * kHeaderIndex + texture::kHeaderRecord, kSourceRecord);
        mem.put32(kSourceRecord + 4, kType << 16 | 0x77);
        stubs.stub(kNameWithExtension);
        stubs.stub(kCurrentSet, returns(kSetRecord));
        stubs.stub(kTextureBytes, returns(0x200));
        stubs.stub(kWriteEntry, returns(1));
        stubs.stub(kWriteGlobal, returns(1));
    }
};

struct ReloadCase {
    const char* what;
    bool by_global;
    bool in_memory;
    u32 load_result, parse_result;
    bool found;
    u32 size_argument;
    bool size_bit;
    u32 result;
    std::vector<u32> calls;  // stub targets in order (the loader buffer report runs translated)
    u32 data;                // r5 of the write
};
const ReloadCase kCases[] = {
    {"entry, in memory", false, true, 1, 0, true, 0, true, 1, {kWriteEntry}, kSource},
    {"entry, PVR file", false, false, 1, kLoaderBuffer + 0x20, true, 0, true, 1,
     {kNameWithExtension, kWholeFile, kParse, kCurrentSet, kWriteEntry}, kLoaderBuffer + 0x20},
    {"entry, raw file", false, false, 1, 0, true, 0, false, 1,
     {kNameWithExtension, kWholeFile, kParse, kCurrentSet, kWriteEntry}, kLoaderBuffer},
    {"entry, file not loaded", false, false, u32(-1), 0, true, 0, false, u32(-1),
     {kNameWithExtension, kWholeFile}, 0},
    {"entry, size skip", false, false, 1, kLoaderBuffer + 0x20, true, 16, true, 1,
     {kNameWithExtension, kWholeFile, kParse, kCurrentSet, kTextureBytes, kWriteEntry},
     kLoaderBuffer + 0x220},
    {"entry, size argument without the bit", false, false, 1, 0, true, 16, false, 1,
     {kNameWithExtension, kWholeFile, kParse, kCurrentSet, kWriteEntry}, kLoaderBuffer},
    {"entry, size argument in memory: no skip", false, true, 1, 0, true, 16, true, 1, {kWriteEntry}, kSource},
    {"global, in memory: no lookup", true, true, 1, 0, false, 0, true, 1, {kWriteGlobal}, kSource},
    {"global, resident file", true, false, 1, 0, true, 8, true, 1,
     {kNameWithExtension, kWholeFile, kParse, kFindResident, kTextureBytes, kWriteGlobal},
     kLoaderBuffer + 0x200},
    {"global, not resident", true, false, 1, 0, false, 0, false, u32(-1),
     {kNameWithExtension, kWholeFile, kParse, kFindResident}, 0},
};

TEST_F(TextureReload, WritesFromTheSourceAfterTheSkips) {
    for (const ReloadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kWholeFile, returns(c.load_result));
        stubs.stub(kParse, returns(c.parse_result));
        StubResult find = returns(c.found ? 1 : 0);
        find.action = [](sh4::Ctx& x, Memory& m) { m.write32(x.r[7], kHeaderIndex); };
        stubs.stub(kFindResident, find);
        mem.put32(kSourceRecord + 28, c.size_bit ? 0x80000000u : 0x7fffffffu);
        fill_registers();
        ctx.r[4] = c.by_global ? kGlobal : kEntryIndex;
        ctx.r[5] = kSource;
        ctx.r[6] = c.in_memory ? 0xc0000000u : 0xbfffffffu;  // only bit 30 counts
        ctx.r[7] = c.size_argument;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.by_global ? fn_8c0f3d5e : fn_8c0f3cac));
        EXPECT_EQ(ctx.r[0], c.result);
        std::vector<u32> targets;
        for (const StubCall& call : stubs.calls) targets.push_back(call.target);
        EXPECT_EQ(targets, c.calls);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kNameWithExtension) {
                EXPECT_EQ(call.r[1], kSource);
                EXPECT_EQ(call.r[2], 0x8c1137ccu);
            } else if (call.target == kWholeFile) {
                EXPECT_EQ(call.r[1], kLoaderBuffer);
                EXPECT_EQ(call.r[2], 2048u);
            } else if (call.target == kParse) {
                EXPECT_EQ(call.r[1], 0u);
                EXPECT_EQ(call.r[2], kLoaderBuffer);
            } else if (call.target == kFindResident) {
                EXPECT_EQ(call.r[0], kGlobal);
                EXPECT_EQ(call.r[1], 0u);
                EXPECT_EQ(call.r[2], 0u);
            } else if (call.target == kTextureBytes) {
                EXPECT_EQ(call.r[0], c.size_argument / 2);
                EXPECT_EQ(call.r[1], c.size_argument / 2);
                EXPECT_EQ(call.r[2], kType);
            } else if (call.target == kWriteEntry || call.target == kWriteGlobal) {
                EXPECT_EQ(call.r[0], c.by_global ? kGlobal : kEntryIndex);
                EXPECT_EQ(call.r[1], c.data);
                EXPECT_EQ(call.r[2], c.size_argument);
            }
        }
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

}  // namespace
}  // namespace orvex::gen::test

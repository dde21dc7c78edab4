// One-shot sound extraction over synthetic bank images: the data size an entry gets from the
// offsets of the others, the one-entry image handed to the library, and every way out freeing
// what it took.
#include <gtest/gtest.h>

#include "gen/tavun_part_09/one_shot_extraction.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAllocate = 0x8c02193a, kFree = 0x8c021a08, kHandleAllocate = 0x8c01b868,
              kHandleData = 0x8c01bb58, kHandleFree = 0x8c01b92c, kPieceSize = 0x8c01c4dc,
              kBankLoad = 0x8c01c110;
constexpr u32 kImage = 0x8c400000, kNewImage = 0x8c500000, kHandle = 0x8c330000;
constexpr u32 kSosb = 0x42534f53;

class OneShotExtraction : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c09f0acu, 0x8c0fc9b4u, 0x8c022b34u}) stubs.allow(a);
        mem.put_string(0x8c111390, "TAGS-and-more");
        mem.put_string(0x8c111398, "ENDMarker");
        stubs.stub(kAllocate, returns(kNewImage));
        StubResult handle = returns(0);
        handle.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], kHandle); };
        stubs.stub(kHandleAllocate, handle);
        for (u32 a : {kFree, kHandleData, kHandleFree, kPieceSize, kBankLoad}) stubs.stub(a, returns(0));
    }
    // An image whose entries have these data offsets; headers lie after the data.
    void image(const std::vector<u32>& offsets, u32 total) {
        mem.put_bytes(kImage, {'T', 'A', 'G', 'S'});
        mem.put32(kImage + 4, 2);
        mem.put32(kImage + 8, total);
        mem.put32(kImage + 12, u32(offsets.size()));
        for (u32 i = 0; i < offsets.size(); ++i) {
            const u32 header = 0x10000 + 64 * i;
            mem.put32(kImage + 16 + 4 * i, header);
            for (u32 b = 0; b < 64; ++b) mem.put8(kImage + header + b, u8(0x40 + i + b));
            mem.put8(kImage + header + 4, u8(offsets[i] >> 16));
            mem.put16(kImage + header + 6, u16(offsets[i]));
        }
        for (u32 b = 64; b < total; ++b) mem.put8(kImage + b, u8(b * 7));  // data after the offset table
    }
    u32 extract(u32 index, u32 bank = 5, u32 source = kImage) {
        fill_registers();
        ctx.r[4] = source;
        ctx.r[5] = index;
        ctx.r[6] = bank;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c09f0ac));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
};

TEST_F(OneShotExtraction, EntrySizeComesFromTheOtherOffsets) {
    struct Case {
        const char* what;
        std::vector<u32> offsets;
        u32 total, index, size;
    };
    const Case cases[] = {
        {"first of a shared offset", {100, 100, 300, 300, 500}, 900, 0, 200},
        {"second of a shared offset", {100, 100, 300, 300, 500}, 900, 1, 200},
        {"third", {100, 100, 300, 300, 500}, 900, 2, 200},
        {"fourth", {100, 100, 300, 300, 500}, 900, 3, 200},
        {"last runs to the end marker", {100, 100, 300, 300, 500}, 900, 4, 396},
        {"one entry", {40}, 300, 0, 256},
        {"no later entry greater", {100, 300, 300, 200}, 700, 2, 396},
        {"index's low byte", {100, 100, 300, 300, 500}, 900, 0x302, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        image(c.offsets, c.total);
        EXPECT_EQ(extract(c.index), 1u);
        const u32 index = c.index & 0xff;
        const u32 start = c.offsets[index];
        const u32 rounded = (c.size + 88 + 2047) & ~2047u;
        EXPECT_EQ(stubs.calls_to(kAllocate)[0].r[0], rounded);
        const StubCall data = stubs.calls_to(kHandleData)[0];
        EXPECT_EQ((std::vector<u32>(data.r, data.r + 4)), (std::vector<u32>{kHandle, kNewImage, rounded, 0xffffffff}));
        EXPECT_EQ(data.stack[0], 0u);
        // The one-entry image.
        EXPECT_EQ(mem.get_bytes(kNewImage, 4), (std::vector<u8>{'T', 'A', 'G', 'S'}));
        EXPECT_EQ(mem.get32(kNewImage + 4), 2u);
        EXPECT_EQ(mem.get32(kNewImage + 8), c.size + 88);
        EXPECT_EQ(mem.get32(kNewImage + 12), 1u);
        EXPECT_EQ(mem.get32(kNewImage + 16), 20u);
        const u32 header = kImage + 0x10000 + 64 * index;
        for (u32 b : {0u, 3u, 5u, 8u, 63u}) EXPECT_EQ(mem.get8(kNewImage + 20 + b), mem.get8(header + b)) << b;
        EXPECT_EQ(mem.get8(kNewImage + 24), 0);
        EXPECT_EQ(mem.get16(kNewImage + 26), 84u);
        EXPECT_EQ(mem.get_bytes(kNewImage + 84, c.size), mem.get_bytes(kImage + start, c.size));
        EXPECT_EQ(mem.get_bytes(kNewImage + 84 + c.size, 4), (std::vector<u8>{'E', 'N', 'D', 'M'}));
        // Loaded as one piece, then the handle and the image freed.
        EXPECT_EQ(stubs.calls_to(kPieceSize)[0].r[0], 0x200000u);
        const StubCall load = stubs.calls_to(kBankLoad)[0];
        EXPECT_EQ((std::vector<u32>(load.r, load.r + 3)), (std::vector<u32>{kHandle, kSosb, 5}));
        EXPECT_EQ(stubs.calls_to(kHandleFree)[0].r[0], kHandle);
        EXPECT_EQ(stubs.calls_to(kFree)[0].r[0], kNewImage);
    }
}

TEST_F(OneShotExtraction, ImageSizeRoundsToSectors) {
    image({0, 1000}, 2000);
    mem.put8(kImage + 0x10000 + 5, 0x9c);
    EXPECT_EQ(extract(0, 0x1ff), 1u);
    EXPECT_EQ(mem.get32(kNewImage + 8), 1088u);
    EXPECT_EQ(stubs.calls_to(kHandleData)[0].r[2], 2048u);
    EXPECT_EQ(mem.get8(kNewImage + 25), 0x9c);  // byte +5 of the header kept
    EXPECT_EQ(stubs.calls_to(kBankLoad)[0].r[2], 0xffffffffu);  // the bank as a signed byte
}

TEST_F(OneShotExtraction, FailuresLeaveNothingAllocated) {
    struct Case {
        const char* what;
        u32 source, index;
        bool tag_ok;
        u32 image, handle, data_result, load_result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no image", 0, 0, true, kNewImage, kHandle, 0, 0, {}},
        {"wrong tag", kImage, 0, false, kNewImage, kHandle, 0, 0, {}},
        {"index at the entry count", kImage, 5, true, kNewImage, kHandle, 0, 0, {}},
        {"no memory", kImage, 1, true, 0, kHandle, 0, 0, {kAllocate}},
        {"no handle", kImage, 1, true, kNewImage, 0, 0, 0, {kAllocate, kHandleAllocate, kFree}},
        {"data refused", kImage, 1, true, kNewImage, kHandle, 0x06000001, 0,
         {kAllocate, kHandleAllocate, kHandleData, kHandleFree, kFree}},
        {"bank load failed", kImage, 1, true, kNewImage, kHandle, 0, 0x09000001,
         {kAllocate, kHandleAllocate, kHandleData, kPieceSize, kBankLoad, kHandleFree, kFree}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        image({100, 100, 300, 300, 500}, 900);
        if (!c.tag_ok) mem.put8(kImage + 3, 'X');
        stubs.stub(kAllocate, returns(c.image));
        StubResult handle = returns(0);
        handle.action = [h = c.handle](sh4::Ctx& ctx, Memory& m) { m.write32(ctx.r[4], h); };
        stubs.stub(kHandleAllocate, handle);
        stubs.stub(kHandleData, returns(c.data_result));
        stubs.stub(kBankLoad, returns(c.load_result));
        EXPECT_EQ(extract(c.index, 5, c.source), 0u);
        std::vector<u32> calls;
        for (const StubCall& k : stubs.calls) calls.push_back(k.target);
        EXPECT_EQ(calls, c.calls);
        for (const StubCall& k : stubs.calls_to(kFree)) EXPECT_EQ(k.r[0], kNewImage);
    }
}

}  // namespace
}  // namespace orvex::gen::test

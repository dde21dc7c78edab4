// Texture range, sub-rectangle and codebook updates, the read-back and its block copy.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_update.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;
namespace desc = gfx_texture_desc;

constexpr u32 kHeader = 0x8c300000, kRecord = 0x8c301000, kSource = 0x8c310000;
constexpr u32 kDesc = kRecord + kRecordDescriptor;
constexpr u32 kTransfer = 0x8c040ec0, kSizeCode = 0x8c011dbe;

// Texture memory behind its 64-bit access area (0xa4000000), read only.
class TextureMemory : public DeviceModel {
public:
    std::vector<u8> bytes = std::vector<u8>(0x10000);
    std::vector<std::pair<u32, u32>> reads;  // address, size
    u64 read(u32 address, u32 size) override {
        reads.emplace_back(address, size);
        u64 v = 0;
        for (u32 i = 0; i < size; ++i) v |= u64(bytes.at((address & 0xffff) + i)) << (8 * i);
        return v;
    }
    void write(u32, u32, u64) override {}
};

class TextureUpdate : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c02486e);
        stubs.allow(0x8c024728);
        stubs.allow(0x8c024c38);
        StubResult transfer;
        transfer.r0 = 0;
        transfer.action = [this](sh4::Ctx& c, Memory&) { transfers.push_back({c.r[4], c.r[5], c.r[6]}); };
        stubs.stub(kTransfer, transfer);
        stubs.stub(kSizeCode, returns(6));
        for (u32 k = 0; k <= 10; ++k) {
            mem.put32(0x8c116cd8 + 4 * k, 512);  // codebook bytes
            mem.put32(0x8c116d10 + 4 * k, 1024);  // index bytes
        }
        mem.put32(kHeader + kHeaderRecord, kRecord);
        mem.add_device_model(0x04000000, 0x04800000, vram);
    }
    void descriptor(u32 format, u32 size) {
        mem.record(kDesc).word(desc::kFormat, format).word(desc::kSize, size).word(desc::kWidth, 64)
            .word(desc::kHeight, 64).word(desc::kModeBits, 0).word(desc::kVramOffset, 0x1000);
    }
    struct Transfer {
        u32 offset, source, count;
        bool operator==(const Transfer&) const = default;
    };
    std::vector<Transfer> transfers;
    TextureMemory vram;
};

TEST_F(TextureUpdate, RangeUpdates) {
    struct Case {
        const char* name;
        u32 format, size;
        u32 offset, count;
        u32 r0;
        std::vector<Transfer> expected;
    };
    const Case cases[] = {
        {"count 3", 0x01010002, 64, 0, 3, 1, {}},
        {"offset 5, count 10", 0x01010002, 64, 5, 10, 1, {{0x1004, kSource, 8}}},
        {"offset 62, count 8", 0x01010002, 64, 62, 8, 1, {{0x103c, kSource, 4}}},
        {"data format 2", 0x02010002, 64, 0, 8, 1, {{0x1004, kSource, 8}}},
        {"past the end", 0x01010002, 64, 64, 8, 0xffffffff, {}},
        {"kind 3 across the codebook", 0x10000003, 0, 500, 100, 1,
         {{0x1000 + 500, kSource, 12}, {0x1800, kSource + 12, 88}}},
        {"kind 3 in the index data", 0x10000003, 0, 600, 100, 1, {{0x1000 + 2136, kSource, 100}}},
        {"kind 3 at the end", 0x10000003, 0, 1500, 100, 1, {{0x1000 + 3036, kSource, 36}}},
        {"kind 3 past the end", 0x10000003, 0, 512 + 1024, 100, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        descriptor(c.format, c.size);
        transfers.clear();
        mem.put32(kStatusError, 0);
        ctx.r[4] = kHeader;
        ctx.r[5] = kSource;
        ctx.r[6] = c.offset;
        ctx.r[7] = c.count;
        ASSERT_TRUE(run(fn_8c024a1e));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(transfers, c.expected);
        EXPECT_EQ(mem.get32(kStatusError), c.r0 == 1 ? 0u : kErrTransfer);
    }
}

TEST_F(TextureUpdate, SubRectangle) {
    constexpr u32 kParams = 0x8c320000, kUpload = 0x8c046920;
    struct Case {
        const char* name;
        u32 width, height;
        u32 answer;
        u32 r0, error;
        bool asked;
    };
    const Case cases[] = {
        {"accepted", 16, 8, 0, 1, 0, true},
        {"refused", 16, 8, 1, 0xffffffff, kErrTransfer, true},
        {"width 1025", 1025, 8, 0, 0xffffffff, kErrNoHeader, false},
        {"height 0", 16, 0, 0, 0xffffffff, kErrNoHeader, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        descriptor(0x01010002, 64);
        mem.put_words(kParams, {c.width, c.height, 1, 2, 3, 4, 5});
        mem.put32(kStatusError, 0);
        stubs.calls.clear();
        stubs.stub(kUpload, returns(c.answer));
        ctx.r[4] = kHeader;
        ctx.r[5] = kSource;
        ctx.r[6] = kParams;
        const u32 r15 = ctx.r[15];
        ASSERT_TRUE(run(fn_8c024a48));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kStatusError), c.error);
        EXPECT_EQ(ctx.r[15], r15);
        ASSERT_EQ(stubs.calls.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const StubCall& k = stubs.calls[0];
            EXPECT_EQ((std::vector<u32>{k.r[0], k.r[1], k.r[2], k.r[3]}),
                      (std::vector<u32>{kDesc, kSource, c.width, c.height}));
            EXPECT_EQ((std::vector<u32>{k.stack[0], k.stack[1], k.stack[2], k.stack[3]}),
                      (std::vector<u32>{1, 2, 3, 4}));
            EXPECT_EQ(mem.get32(r15 - 4 - 20 + 16), 5u);  // the ninth argument
        }
    }
}

TEST_F(TextureUpdate, Codebook) {
    for (u32 answer : {0u, 2u}) {
        stubs.stub(0x8c046a00, returns(answer));
        mem.put32(kStatusError, 0);
        ctx.r[4] = kHeader;
        ctx.r[5] = kSource;
        ASSERT_TRUE(run(fn_8c024ad2));
        EXPECT_EQ(ctx.r[0], answer ? 0xffffffffu : 1u);
        EXPECT_EQ(stubs.calls.back().r[0], kDesc);
        EXPECT_EQ(mem.get32(kStatusError), answer ? kErrTransfer : 0u);
    }
}

TEST_F(TextureUpdate, ReadBackThroughThe64BitArea) {
    constexpr u32 kBuffer = 0x8c330000;
    descriptor(0x01010002, 256);
    for (u32 i = 0; i < 256; ++i) vram.bytes[0x1000 + i] = u8(i * 7 + 1);
    ctx.r[4] = kHeader;
    ctx.r[5] = kBuffer;
    ctx.r[6] = 64;
    ctx.r[7] = 64;
    ASSERT_TRUE(run(fn_8c024afc));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get_bytes(kBuffer, 64), std::vector<u8>(vram.bytes.begin() + 0x1040, vram.bytes.begin() + 0x1080));
    ASSERT_FALSE(vram.reads.empty());
    EXPECT_EQ(vram.reads[0].first & 0x1fffffff, 0x04001040u);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c024afc));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
}

TEST_F(TextureUpdate, BlockCopyUnits) {
    constexpr u32 kFrom = 0x8c340000, kTo = 0x8c350000;
    struct Case {
        const char* name;
        u32 dst, src, count;
        std::vector<std::pair<u32, u32>> stores;  // offsets from the destination and sizes
    };
    const Case cases[] = {
        {"two 32-byte blocks", kTo, kFrom, 64,
         {{0, 4}, {24, 4}, {28, 4}, {16, 4}, {20, 4}, {8, 4}, {12, 4}, {0, 4}, {4, 4},
          {32, 4}, {56, 4}, {60, 4}, {48, 4}, {52, 4}, {40, 4}, {44, 4}, {32, 4}, {36, 4}}},
        {"16 bytes", kTo + 16, kFrom, 16, {{8, 4}, {12, 4}, {0, 4}, {4, 4}}},
        {"6 bytes, even", kTo + 2, kFrom + 2, 6, {{0, 2}, {2, 2}, {4, 2}}},
        {"3 bytes", kTo + 1, kFrom, 3, {{0, 1}, {1, 1}, {2, 1}}},
        {"nothing", kTo, kFrom, 0, {}},
    };
    for (u32 i = 0; i < 128; ++i) mem.put8(kFrom + i, u8(0x80 + i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 128; ++i) mem.put8(kTo + i, 0);
        mem.clear_logs();
        const u32 fpscr = ctx.fpscr;
        ctx.r[4] = c.dst;
        ctx.r[5] = c.src;
        ctx.r[6] = c.count;
        ASSERT_TRUE(run(fn_8c024c38));
        std::vector<std::pair<u32, u32>> stores;
        for (const StoreRecord& s : mem.stores) stores.emplace_back(s.address - c.dst, s.size);
        EXPECT_EQ(stores, c.stores);
        EXPECT_EQ(mem.get_bytes(c.dst, c.count), mem.get_bytes(c.src, c.count));
        EXPECT_EQ(ctx.fpscr, fpscr);
    }
}

}  // namespace
}  // namespace orvex::gen::test

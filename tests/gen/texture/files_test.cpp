// PVR texture files walked, set up and uploaded; texture file names.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_files.h"
#include "gen/tavun_part_01/texture_upload.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;
namespace desc = gfx_texture_desc;

constexpr u32 kFile = 0x8c300000, kPvrtBuf = 0x8c310001, kIndexWord = 0x8c310010;
constexpr u32 kHeaders = 0x8c320000, kRecords = 0x8c321000, kContext = 0x8c322000;
constexpr u32 kSet = 0x8c323000, kSetTable = 0x8c324000;
constexpr u32 kStatusReset = 0x8c013144, kSetUp = 0x8c03fc10, kMipmapUpload = 0x8c046aa0,
              kTransferState = 0x8c026d50, kTransfer = 0x8c040ec0, kSizeCode = 0x8c011dbe;
constexpr u32 kGbix = 0x58494247, kPvrt = 0x54525650;

class TextureFiles : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c022b34u, 0x8c0fc9a4u, 0x8c0fc990u, 0x8c0fc97cu, 0x8c1076dcu, 0x8c1055dcu,
                      0x8c10562cu, 0x8c024474u, 0x8c0245c8u, 0x8c024208u, 0x8c0248e2u, 0x8c0247e2u})
            stubs.allow(a);
        for (u32 c = 'a'; c <= 'z'; ++c) mem.put8(0x8c115dd0 + c, 2);
        // The status reset as the render framework does it.
        StubResult reset;
        reset.action = [](sh4::Ctx&, Memory& m) {
            m.write32(kStatusIndex, 0xffffffff);
            m.write32(kStatusKey, 0xffffffff);
            m.write32(kStatusError, 0);
        };
        stubs.stub(kStatusReset, reset);
        // Size code of the smaller dimension.
        StubResult code;
        code.action = [](sh4::Ctx& c, Memory&) {
            const u32 d = std::min(c.r[4], c.r[5]);
            c.r[0] = (d & (d - 1)) == 0 && d >= 1 && d <= 1024 ? u32(__builtin_ctz(d)) : 0xffffffff;
        };
        stubs.stub(kSizeCode, code);
        // Texture memory: the transfers, recorded.
        StubResult transfer;
        transfer.r0 = 0;
        transfer.action = [this](sh4::Ctx& c, Memory& m) {
            transfers.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
            for (u32 i = 0; i < c.r[6] && i < 4096; ++i) vram[(c.r[4] + i) % vram.size()] = m.read8(c.r[5] + i);
        };
        stubs.stub(kTransfer, transfer);
        stubs.script(kTransferState, {returns(1), returns(1), returns(0)});
        vram.assign(0x10000, 0);
        mem.put32(kHeaderPoolBase, kHeaders);
        mem.put32(kHeaderPoolCount, 4);
        for (u32 i = 0; i < 4; ++i) {
            mem.record(kHeaders + kHeaderSize * i).word(kHeaderRecord, 0);
            mem.record(kRecords + kRecordSize * i).word(kRecordKey, 0xffffffff);
        }
        mem.put32(kCurrentRenderContext, kContext);
        mem.put32(kContext + 40, kSet);
        mem.put32(kSet, kSetTable);
    }
    // Header i in use with record i of `key` and a descriptor.
    void texture(u32 i, u32 key, u32 format, u32 width, u32 height, u32 size, u32 mode, u32 vram_at) {
        const u32 h = kHeaders + kHeaderSize * i, rec = kRecords + kRecordSize * i;
        mem.record(h).word(kHeaderRecord, rec);
        mem.record(rec).word(kRecordKey, key);
        mem.record(rec + kRecordDescriptor)
            .word(desc::kFormat, format)
            .word(desc::kWidth, width)
            .word(desc::kHeight, height)
            .word(desc::kSize, size)
            .word(desc::kModeBits, mode)
            .word(desc::kVramOffset, vram_at);
        mem.put32(kSetTable + 12 * i + 8, h);
    }
    struct Transfer {
        u32 offset, source, count, callback;
        bool operator==(const Transfer&) const = default;
    };
    std::vector<Transfer> transfers;
    std::vector<u8> vram;
};

TEST_F(TextureFiles, ChunkWalk) {
    struct Case {
        const char* name;
        std::vector<u32> words;
        bool index_word;
        u32 r0;  // offset from the file, or 0 for none
        u32 index;
        u32 error;
    };
    const Case cases[] = {
        {"PVRT first", {kPvrt, 0, 0x00000201, 0x00400040}, true, 16, 0xffffffff, 0},
        {"GBIX length 8", {kGbix, 8, 77, 0, kPvrt, 0, 0x00000201, 0x00400040}, true, 32, 77, 0},
        {"GBIX length 6", {kGbix, 6, 78, kPvrt, 0, 0x00000201, 0x00400040}, true, 28, 78, 0},
        {"two GBIX", {kGbix, 4, 1, kGbix, 4, 2, kPvrt, 0, 0x00000201, 0x00400040}, true, 40, 2, 0},
        {"no index word", {kGbix, 4, 1, kPvrt, 0, 0x00000201, 0x00400040}, false, 28, 0x5555, 0},
        {"unknown chunk", {kGbix, 4, 5, 0x12345678, 0}, true, 0, 5, kErrBadChunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_words(kFile, c.words);
        mem.put32(kIndexWord, 0x5555);
        mem.put32(kStatusError, 0);
        for (u32 i = 0; i < 8; ++i) mem.put8(kPvrtBuf + i, 0xee);
        ctx.r[4] = kPvrtBuf;
        ctx.r[5] = c.index_word ? kIndexWord : 0;
        ctx.r[6] = kFile;
        ASSERT_TRUE(run(fn_8c024964));
        EXPECT_EQ(ctx.r[0], c.r0 ? kFile + c.r0 : 0u);
        EXPECT_EQ(mem.get32(kIndexWord), c.index);
        EXPECT_EQ(mem.get32(kStatusError), c.error);
        if (c.r0 != 0) {
            EXPECT_EQ(mem.get_bytes(kPvrtBuf, 8), mem.get_bytes(kFile + c.r0 - 8, 8));
        }
    }
}

TEST_F(TextureFiles, FileNames) {
    constexpr u32 kDest = 0x8c330000, kName = 0x8c331000, kExt = 0x8c332000;
    struct Case {
        std::string name, ext, out;
    };
    const Case cases[] = {
        {"tex1", ".ABC", "tex1.ABC"}, {"tex1.abc", ".ABC", "tex1.abc"},
        {"ab", ".ABC", "ab.ABC"},     {"tex1.abc", ".abc", "tex1.abc.abc"},
        {"x.ABD", ".ABC", "x.ABD.ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kName - 2, '.');  // what lies before a short name is not read
        mem.put8(kName - 1, 'A');
        mem.put_string(kName, c.name);
        mem.put_string(kExt, c.ext);
        ctx.r[4] = kDest;
        ctx.r[5] = kName;
        ctx.r[6] = kExt;
        const u32 r15 = ctx.r[15];
        ASSERT_TRUE(run(fn_8c02449c));
        EXPECT_EQ(mem.get_string(kDest), c.out);
        EXPECT_EQ(mem.get_string(kName), c.name);
        EXPECT_EQ(ctx.r[15], r15);
    }
}

TEST_F(TextureFiles, UpperCase) {
    constexpr u32 kText = 0x8c330000;
    mem.put_string(kText, "ab.Cd9z");
    mem.clear_logs();
    ctx.r[4] = kText;
    ASSERT_TRUE(run(fn_8c024474));
    EXPECT_EQ(mem.get_string(kText), "AB.CD9Z");
    EXPECT_EQ(ctx.r[0], kText + 7);
    EXPECT_EQ(mem.stores.size(), 7u);  // every character written once
}

TEST_F(TextureFiles, SetUp) {
    const u32 h = kHeaders;
    mem.put32(h + kHeaderRecord, kRecords);
    mem.put_words(kPvrtBuf - 1, {0x00000201, 0x00200040});
    for (u32 answer : {0u, 5u}) {
        stubs.stub(kSetUp, returns(answer));
        mem.put32(kStatusError, 0);
        ctx.r[4] = h;
        ctx.r[5] = kPvrtBuf - 1;
        ASSERT_TRUE(run(fn_8c0249e0));
        EXPECT_EQ(ctx.r[0], answer ? 0xffffffffu : 1u);
        EXPECT_EQ(mem.get32(kStatusError), answer ? kErrSetUp : 0u);
        const StubCall& call = stubs.calls.back();
        EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2], call.r[3]}),
                  (std::vector<u32>{kRecords + 4, 0x40, 0x20, 0x00000201}));
    }
}

TEST_F(TextureFiles, AWalkedFileUploadsByKey) {
    // GBIX 42, PVRT of a 8 x 8 RGB565 twiddled texture with 128 bytes of texels.
    std::vector<u32> file = {kGbix, 8, 42, 0, kPvrt, 8 + 128, 0x00000101, 0x00080008};
    for (u32 i = 0; i < 32; ++i) file.push_back(0x01010101 * (i + 1));
    mem.put_words(kFile, file);
    ctx.r[4] = kPvrtBuf;
    ctx.r[5] = kIndexWord;
    ctx.r[6] = kFile;
    ASSERT_TRUE(run(fn_8c024964));
    const u32 texels = ctx.r[0];
    ASSERT_EQ(texels, kFile + 32);
    texture(1, mem.get32(kIndexWord), 0x01010002, 8, 8, 128, 0, 0x1000);
    ctx.r[4] = 42;
    ctx.r[5] = texels;
    ctx.r[6] = 0;
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c024198));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(transfers, (std::vector<Transfer>{{0x1000, texels, 128, 0}}));
    EXPECT_EQ(std::vector<u8>(vram.begin() + 0x1000, vram.begin() + 0x1080), mem.get_bytes(texels, 128));
    EXPECT_EQ(stubs.calls_to(kTransferState).size(), 3u);  // waited until idle
    u32 waits = 0;
    for (u32 pc : hooks.poll_pcs()) waits += pc == 0x8c024236;
    EXPECT_EQ(waits, 2u);
    EXPECT_EQ(mem.get32(kStatusKey), 0xffffffffu);
    EXPECT_EQ(mem.get32(kStatusError), 0u);
}

TEST_F(TextureFiles, UploadLayouts) {
    constexpr u32 kTexels = 0x8c340000;
    for (u32 k = 0; k <= 10; ++k) {
        mem.put32(0x8c116cd8 + 4 * k, 512);
        mem.put32(0x8c116cf4 + 4 * k, 600);
        mem.put32(0x8c116d10 + 4 * k, 1000);
        mem.put32(0x8c116d2c + 4 * k, 1200);
        mem.put32(0x8c116d48 + 4 * k, 0x100 * k);
    }
    struct Case {
        const char* name;
        u32 format, mode, mip_arg;
        std::vector<Transfer> expected;
        bool mipmap_upload;
    };
    const Case cases[] = {
        {"data format 2, 64 x 64", 0x02010002, 0x80000000, 0, {{0x2004, kTexels, 0x604, 0}}, false},
        {"kind 3", 0x10000003, 0, 0, {{0x2000, kTexels, 512, 0}, {0x2800, kTexels + 512, 1000, 0}}, false},
        {"kind 3 mipmapped", 0x11000003, 0x80000000, 0,
         {{0x2000, kTexels, 600, 0}, {0x2800, kTexels + 600, 1210, 0}}, false},
        {"plain", 0x01010002, 0, 0, {{0x2000, kTexels, 0x2000, 0}}, false},
        {"mipmapped with an argument", 0x01010002, 0x80000000, 64, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texture(2, 7, c.format, 64, 64, 0x2000, c.mode, 0x2000);
        transfers.clear();
        stubs.calls.clear();
        stubs.stub(kMipmapUpload, returns(0));
        stubs.script(kTransferState, {returns(0)});
        mem.put32(kSetTable + 12 * 5 + 8, kHeaders + kHeaderSize * 2);
        ctx.r[4] = 5;
        ctx.r[5] = kTexels;
        ctx.r[6] = c.mip_arg;
        ASSERT_TRUE(run(fn_8c024264));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(transfers, c.expected);
        EXPECT_EQ(stubs.calls_to(kMipmapUpload).size(), c.mipmap_upload ? 1u : 0u);
    }
}

TEST_F(TextureFiles, UploadFailures) {
    texture(0, 9, 0x01010002, 8, 8, 128, 0x80000000, 0);
    // A key no header holds.
    ctx.r[4] = 1234;
    ASSERT_TRUE(run(fn_8c024198));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kStatusKey), 1234u);
    EXPECT_EQ(mem.get32(kStatusIndex), 0xffffffffu);
    EXPECT_EQ(mem.get32(kStatusError), kErrNoHeader);
    // A refused mipmap upload through the texture-set entry: no wait.
    stubs.stub(kMipmapUpload, returns(3));
    stubs.calls.clear();
    ctx.r[4] = 0;
    ctx.r[5] = 0x8c340000;
    ctx.r[6] = 8;
    ASSERT_TRUE(run(fn_8c024264));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kStatusIndex), 0u);
    EXPECT_EQ(mem.get32(kStatusKey), 0xffffffffu);
    EXPECT_EQ(mem.get32(kStatusError), kErrTransfer);
    EXPECT_TRUE(stubs.calls_to(kTransferState).empty());
}

}  // namespace
}  // namespace orvex::gen::test

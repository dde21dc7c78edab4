// Palettes: the format words and register code, entry upload and read-back in both widths, the
// palette file and its record, and the palette selectors of material, header, entry and id.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/palette.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/palettes.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pl = palette;
namespace rc = render_context;
namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kRegister = 0x8c026b00;
constexpr u32 kSource = 0x8c340000, kBuffer = 0x8c350000, kFile = 0x8c360000, kRecord = 0x8c370000;
constexpr u32 kHeaders = 0x8c310000, kSources = 0x8c320000, kSet = 0x8c300000, kTable = 0x8c300100;

// Palette RAM: 1024 words.
struct PaletteRam : DeviceModel {
    std::array<u32, pl::kEntries> words{};
    u64 read(u32 a, u32) override { return words[(a & 0xfff) / 4]; }
    void write(u32 a, u32 size, u64 v) override {
        if (size == 4) words[(a & 0xfff) / 4] = u32(v);
    }
};

class Palettes : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(pl::kRam, pl::kRam + 4 * pl::kEntries, ram);
        for (u32 a : {0x8c022b14u, 0x8c022b34u, 0x8c013144u, 0x8c0245c8u, 0x8c012460u, 0x8c01247au})
            stubs.allow(a);
        stubs.stub(kRegister, returns(0));
        mem.put32(rc::kCurrent, rc::record(3));
        mem.put32(tx::kHeaderPoolBase, kHeaders);
        mem.put32(tx::kHeaderPoolCount, 2);
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    // Header 1 on a source record of data format `df` with source id 0x2a.
    void paletted_header(u32 df, u32 tcw) {
        mem.record(kHeaders + tx::kHeaderSize).word(tx::kHeaderTcw, tcw).word(tx::kHeaderPalette, 0x11).word(tx::kHeaderRecord, kSources);
        mem.record(kSources).word(tx::kRecordKey, 0x2a).word(tx::kRecordDescriptor, (df << 24) | 0x00050002);
    }
    PaletteRam ram;
};

TEST_F(Palettes, FormatWordsAndRegisterCode) {
    struct Case {
        u32 format, width, code;
    };
    const Case cases[] = {{0, 16, 0}, {1, 16, 1}, {2, 16, 2}, {6, 32, 3}, {3, 16, 0}, {4, 16, 0}, {5, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        stubs.calls.clear();
        call(fn_8c012530, c.format);
        EXPECT_EQ(mem.get32(pl::kFormat), c.format);
        EXPECT_EQ(mem.get32(pl::kEntryWidth), c.width);
        const auto writes = stubs.calls_to(kRegister);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].r[0], c.code);
        EXPECT_EQ(writes[0].pr, kCallerPr);  // a tail transfer
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(Palettes, UploadAndReadBack) {
    struct Case {
        const char* name;
        u32 width, first;
        s32 count;
    };
    const Case cases[] = {
        {"16-bit entries", 16, 5, 3}, {"32-bit entries", 32, 1020, 4}, {"16-bit, none", 16, 5, 0},
        {"32-bit, none", 32, 5, 0},   {"32-bit, negative", 32, 5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ram.words.fill(0xdeadbeef);
        mem.put32(pl::kEntryWidth, c.width);
        const u32 source[] = {0x7fff8000, 0x12345678, 0x9abcdef0, 0x0f0f0f0f};
        for (u32 i = 0; i < 4; ++i) mem.put32(kSource + 4 * i, source[i]);
        call(fn_8c0125a2, c.first, u32(c.count), kSource);
        for (u32 i = 0; i < pl::kEntries; ++i) {
            u32 want = 0xdeadbeef;
            if (i >= c.first && s32(i - c.first) < c.count)
                want = c.width == 16 ? mem.get16(kSource + 2 * (i - c.first)) : source[i - c.first];
            ASSERT_EQ(ram.words[i], want) << i;
        }
        // The read-back gives what was uploaded, in the same width.
        for (u32 i = 0; i < 16; ++i) mem.put8(kBuffer + i, 0xcc);
        call(fn_8c012602, c.first, u32(c.count), kBuffer);
        const u32 bytes = c.count > 0 ? u32(c.count) * (c.width / 8) : 0;
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get8(kBuffer + i), i < bytes ? mem.get8(kSource + i) : 0xcc) << i;
    }
    // No sign extension of 16-bit entries.
    EXPECT_EQ(mem.get16(kSource), 0x8000u);
}

TEST_F(Palettes, SixteenBitLoopPollsPerEntry) {
    mem.put32(pl::kEntryWidth, 16);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    call(fn_8c0125a2, 0, 4, kSource);
    u32 polls = 0;
    for (u32 pc : hooks.poll_pcs()) polls += pc == 0x8c0125da;
    EXPECT_EQ(polls, 3u);
}

TEST_F(Palettes, PaletteFile) {
    struct Case {
        const char* name;
        u32 id, length;
        u32 result, copied;
    };
    const Case cases[] = {
        {"forty bytes of chunk", pl::kFileChunkId, 40, 1, 32},
        {"no entry bytes", pl::kFileChunkId, 8, 1, 0},
        {"not a palette file", 0x54525650, 40, u32(-1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kFile).word(0, c.id).word(pl::kFileLength, c.length).byte(pl::kFileFormat, 0x86)
            .half(pl::kFileSelector, 0x7f).half(pl::kFileWord12, 0xbeef).half(pl::kFileCount, 0x1234);
        for (u32 i = 0; i < 64; ++i) mem.put8(kFile + pl::kFileEntries + i, u8(i + 1));
        for (u32 i = 0; i < 64; ++i) mem.put8(kBuffer + i, 0);
        mem.record(kRecord).word(pl::kRecordBuffer, kBuffer).word(4, 0x55555555).word(8, 0x66666666);
        mem.put32(rc::record(3) + rc::kTcw, 0);
        mem.record(tx::kLoadStatus).word(0, 0x11).word(8, 0x33);
        call(fn_8c012662, kFile, kRecord);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(tx::kStatusIndex), u32(-1));  // the status was reset
        for (u32 i = 0; i < 64; ++i) EXPECT_EQ(mem.get8(kBuffer + i), i < c.copied ? i + 1 : 0) << i;
        const bool read = c.result == 1;
        EXPECT_EQ(mem.get16(kRecord + pl::kRecordFormat), read ? 0x86u : 0x5555u);
        EXPECT_EQ(mem.get16(kRecord + pl::kRecordSelector), read ? 0x7fu : 0x5555u);
        EXPECT_EQ(mem.get16(kRecord + pl::kRecordWord12), read ? 0xbeefu : 0x6666u);
        EXPECT_EQ(mem.get16(kRecord + pl::kRecordCount), read ? 0x1234u : 0x6666u);
        EXPECT_EQ(mem.get32(rc::record(3) + rc::kTcw), read ? 0x3fu << 21 : 0u);
    }
    // The selector taken from the file: its low six bits.
    mem.put32(rc::record(3) + rc::kTcw, 0);
    mem.record(kFile).word(0, pl::kFileChunkId).half(pl::kFileSelector, 0x45);
    call(fn_8c012662, kFile, kRecord);
    EXPECT_EQ(mem.get32(rc::record(3) + rc::kTcw), 0x05u << 21);
}

TEST_F(Palettes, MaterialSelectorKeepsOtherBits) {
    mem.put32(rc::record(3) + rc::kTcw, 0x12345678);
    call(fn_8c012460, 0x7f);
    EXPECT_EQ(mem.get32(rc::record(3) + rc::kTcw), (0x12345678u & 0xf81fffff) | (0x3fu << 21));
}

TEST_F(Palettes, HeaderSelectors) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, df;
        bool changes;
        u32 selector;
    };
    const u32 header1 = kHeaders + tx::kHeaderSize;
    const Case cases[] = {
        {"8-bit palette keeps bits 5-4", fn_8c01247a, header1, 7, true, 0x30},
        {"4-bit palette takes all six bits", fn_8c01247a, header1, 5, true, 0x35},
        {"data format 0x13 is left alone", fn_8c01247a, header1, 0x13, false, 0},
        {"plain texture is left alone", fn_8c01247a, header1, 1, false, 0},
        {"by set entry", fn_8c0124c2, 2, 6, true, 0x35},
        {"by source id", fn_8c0124e0, 0x2a, 8, true, 0x30},
    };
    mem.put32(rc::record(3) + rc::kResource, kSet);
    mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 3);
    mem.record(kTable + 2 * ts::kRecordSize).word(ts::kRecordTcw, ts::kResident).word(ts::kRecordLink, header1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paletted_header(c.df, 0xffffffff);
        call(c.fn, c.r4, 0x35);
        EXPECT_EQ(mem.get32(header1 + tx::kHeaderTcw), c.changes ? 0xf81fffffu | (c.selector << 21) : 0xffffffffu);
        EXPECT_EQ(mem.get32(header1 + tx::kHeaderPalette), c.changes ? 0x35u : 0x11u);
    }
    // An id that no header holds.
    mem.record(tx::kLoadStatus).word(0, 0x11).word(4, 0x22).word(8, 0x33);
    call(fn_8c0124e0, 0x2b, 0x35);
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_EQ(mem.get32(tx::kStatusIndex), u32(-1));
    EXPECT_EQ(mem.get32(tx::kStatusKey), 0x2bu);
    EXPECT_EQ(mem.get32(tx::kStatusError), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

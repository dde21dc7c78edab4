// Opens of the sound-file formats: the data offset, the format fields the set-up step or
// parser stores, the step block the open fills, and what a failed open leaves.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_04/sound_file_open.h"
#include "tests/gen/sound_files/sound_file_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kVariantKept = 0xffffffff;  // reader_variant as it was

struct Opened {
    u32 rate, channels, bits, frames, frame_bytes, variant;
    u32 sample_format = 1;
};

enum class After {
    by_result,  // opened, or untouched but +2 when the result is 0
    opened,     // the record filled, whatever the result
    partly,     // a failed parse: +2 set, no format kind
};

struct Case {
    const char* name;
    std::vector<u8> file;
    u32 count;
    u32 r0;
    Opened fields;
    After after = After::by_result;
};

const std::vector<u8> kRate44100 = {0x40, 0x0e, 0xac, 0x44};

FileBytes aiff(u32 channels, u32 frames, u32 bits, std::vector<u8> rate = kRate44100,
               u32 comm_body = 18) {
    FileBytes b;
    b.text("FORM").be32(0x10000).text("AIFF");
    b.text("COMM").be32(comm_body).be16(channels).be32(frames).be16(bits).raw(rate).zeros(6);
    return b;
}
std::vector<u8> with_ssnd(FileBytes b, u32 offset = 0) {
    return b.text("SSND").be32(8).be32(offset).be32(0).bytes;
}
// A wave file: the format chunk at 12, the data chunk after it.
FileBytes wave_format(u32 tag, u32 channels, u32 rate, u32 align, u32 bits) {
    FileBytes b;
    b.text("fmt ").raw({16, 0, 0, 0, u8(tag), u8(tag >> 8), u8(channels), u8(channels >> 8)});
    b.raw({u8(rate), u8(rate >> 8), u8(rate >> 16), u8(rate >> 24), 0, 0, 0, 0});
    return b.raw({u8(align), u8(align >> 8), u8(bits), u8(bits >> 8)});
}
FileBytes wave_data(u32 size) {
    return FileBytes().text("data").raw({u8(size), u8(size >> 8), u8(size >> 16), u8(size >> 24)});
}
std::vector<u8> wave(u32 tag, u32 channels, u32 rate, u32 align, u32 bits, u32 size) {
    FileBytes b;
    b.text("RIFF").raw({0, 0, 1, 0}).text("WAVE");
    b.raw(wave_format(tag, channels, rate, align, bits).bytes).raw(wave_data(size).bytes);
    return b.bytes;
}
std::vector<u8> unit_header(u32 units, u32 encoding, u32 channel_bits, u32 data_bytes, u32 rate) {
    FileBytes b;
    b.text("UHDR").raw({0, 0, 0, u8(units), u8(encoding), u8(channel_bits), 0, 0});
    b.raw({u8(data_bytes), u8(data_bytes >> 8), u8(data_bytes >> 16), u8(data_bytes >> 24)});
    return b.zeros(26).raw({u8(rate), u8(rate >> 8)}).bytes;
}
std::vector<u8> sun(u32 header, u32 data, u32 encoding, u32 rate, u32 channels,
                    const char* magic = ".snd") {
    return FileBytes().raw({u8(magic[0]), u8(magic[1]), u8(magic[2]), u8(magic[3])})
        .be32(header).be32(data).be32(encoding).be32(rate).be32(channels).bytes;
}

class SoundFileOpens : public SoundFileTest {
protected:
    void SetUp() override {
        SoundFileTest::SetUp();
        for (u32 a : {0x8c056a32u, 0x8c05671cu, 0x8c05705eu, 0x8c056e08u, 0x8c05756cu,
                      0x8c057834u, kMemset, kUdiv, kSdiv})
            stubs.allow(a);
    }
    static u8 filler(u32 offset) { return u8(0xa0 + offset); }
    static u32 filler_word(u32 offset) {
        return filler(offset) | filler(offset + 1) << 8 | filler(offset + 2) << 16 |
               u32(filler(offset + 3)) << 24;
    }
    void fresh_record() {
        for (u32 i = 0; i < fp::kRecordSize; ++i) mem.put8(kRecord + i, filler(i));
        mem.record(kRecord)
            .word(fp::kOutBufferArg, 0x8c380000)
            .word(fp::kOutLengthArg, 4096)
            .word(fp::kOutOffsetArg, 8192)
            .half(fp::kDecoderState, 0x1111)
            .half(fp::kDecoderState + 2, 0x2222);
    }
    void open(sh4::GuestFn fn, const Case& c) {
        put_file(c.file);
        fresh_record();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kRecord;
        ctx.r[5] = kFile;
        ctx.r[6] = c.count;
        const sh4::Ctx before = regs();
        const std::vector<u8> ram = mem.snapshot();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        if (c.after == After::partly) {
            EXPECT_EQ(mem.get16(kRecord + fp::kOpened), 1u);
            EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), filler_word(fp::kFormatKind) & 0xffff);
            return;
        }
        if (c.after == After::by_result && c.r0 == 0) {
            // Only the halfword +2 changed (the stack aside).
            std::vector<ByteChange> changed;
            for (const ByteChange& d : mem.diff(ram))
                if (d.address >= kRecord && d.address < kRecord + fp::kRecordSize) {
                    changed.push_back(d);
                }
            const std::vector<ByteChange> expected = {{kRecord + 2, 0xa2, 1},
                                                      {kRecord + 3, 0xa3, 0}};
            EXPECT_EQ(changed, expected);
            return;
        }
        const Opened& o = c.fields;
        EXPECT_EQ(mem.get16(kRecord + fp::kOpened), 1u);
        EXPECT_EQ(mem.get8(kRecord + fp::kFormatCode), 0xffu);
        EXPECT_EQ(mem.get32(kRecord + fp::kSampleRate), o.rate);
        EXPECT_EQ(mem.get8(kRecord + fp::kChannels), o.channels);
        EXPECT_EQ(mem.get8(kRecord + fp::kBitsPerSample), o.bits);
        EXPECT_EQ(mem.get32(kRecord + fp::kFrameCount), o.frames);
        EXPECT_EQ(mem.get8(kRecord + fp::kFrameBytes), o.frame_bytes);
        EXPECT_EQ(mem.get32(kRecord + fp::kSampleFormat), o.sample_format);
        EXPECT_EQ(mem.get16(kRecord + fp::kReaderVariant),
                  o.variant == kVariantKept ? filler_word(fp::kReaderVariant) & 0xffff : o.variant);
        EXPECT_EQ(mem.get32(kRecord + fp::kStepChannels), u32(s32(s8(o.channels))));
        EXPECT_EQ(mem.get32(kRecord + fp::kStepFrameBytes), u32(s32(s8(o.frame_bytes))));
        EXPECT_EQ(mem.get32(kRecord + fp::kStepSampleFormat), o.sample_format);
        EXPECT_EQ(mem.get32(kRecord + fp::kOutBase), 0x8c380000u);
        EXPECT_EQ(mem.get32(kRecord + fp::kOutLength), 4096u);
        EXPECT_EQ(mem.get32(kRecord + fp::kOutChannelOffset), 8192u);
        EXPECT_EQ(mem.get16(kRecord + fp::kStepDecoderState), 0u);  // copies of +72, cleared first
        EXPECT_EQ(mem.get16(kRecord + fp::kStepDecoderState + 2), 0u);
        EXPECT_EQ(mem.get32(kRecord + fp::kStepDecoderBytes), kRecord + fp::kDecoderBytes);
        EXPECT_EQ(mem.get32(kRecord + fp::kDecoderBytes), 0u);
        EXPECT_EQ(mem.get32(kRecord + fp::kFramesDone), 0u);
        EXPECT_EQ(mem.get32(kRecord + fp::kPlayPosition), 0u);
        for (u32 off : {28u, 36u, 38u, 72u, 74u}) EXPECT_EQ(mem.get16(kRecord + off), 0u) << off;
        for (u32 off : {32u, 40u, 44u, 48u, 52u}) EXPECT_EQ(mem.get32(kRecord + off), 0u) << off;
        // Untouched: the step state, the stream entry, the callbacks and the staging words.
        for (u32 off : {fp::kStepState, fp::kStreamEntry, fp::kPositionCallback,
                        fp::kCompletionCallback, fp::kStaging, fp::kStagingFrames})
            EXPECT_EQ(mem.get32(kRecord + off), filler_word(off)) << off;
    }
};

TEST_F(SoundFileOpens, Aiff) {
    FileBytes between = aiff(2, 1000, 16);
    between.text("MARK").be32(3).zeros(4);
    FileBytes empty_between = aiff(2, 1000, 16);
    empty_between.text("MARK").be32(0);
    FileBytes late = aiff(1, 1000, 16);
    late.text("APPL").be32(4000 - 46).zeros(4000 - 46);
    FileBytes comm_after_ssnd;
    comm_after_ssnd.text("FORM").be32(0x10000).text("AIFF");
    const Case cases[] = {
        {"16-bit stereo", with_ssnd(aiff(2, 1000, 16)), 4096, 54, {44100, 2, 16, 1000, 4, 0}},
        {"SSND offset 4", with_ssnd(aiff(2, 1000, 16), 4), 4096, 58, {44100, 2, 16, 1000, 4, 0}},
        {"8-bit mono", with_ssnd(aiff(1, 77, 8, {0x40, 0x0d, 0xac, 0x44})), 4096, 54,
         {22050, 1, 8, 77, 1, 1}},
        {"12-bit mono", with_ssnd(aiff(1, 5, 12, {0x40, 0x0b, 0xfa, 0x00})), 4096, 54,
         {8000, 1, 12, 5, 1, 0}},
        {"24-bit stereo", with_ssnd(aiff(2, 5, 24, {0x40, 0x0f, 0xbb, 0x80})), 8000, 54,
         {96000, 2, 24, 5, 6, 0}},
        {"odd chunk skipped with its pad", with_ssnd(between), 4096, 66,
         {44100, 2, 16, 1000, 4, 0}},
        {"empty chunk skipped", with_ssnd(empty_between), 4096, 62, {44100, 2, 16, 1000, 4, 0}},
        {"COMM of 20 moves on by 18", with_ssnd(aiff(2, 1000, 16, kRate44100, 20)), 4096, 54,
         {44100, 2, 16, 1000, 4, 0}},
        {"256 channels", with_ssnd(aiff(256, 0x12345678, 16)), 4096, 54,
         {44100, 0, 16, 0x12345678, 0, 0}},
        {"SSND at byte 4000", with_ssnd(late), 4096, 4016, {44100, 1, 16, 1000, 2, 0}},
        {"COMM of 17", with_ssnd(aiff(2, 1000, 16, kRate44100, 17)), 4096, 0, {}},
        {"4095 bytes", with_ssnd(aiff(2, 1000, 16)), 4095, 0, {}},
        {"no SSND", aiff(2, 1000, 16).bytes, 4096, 0, {}},
        {"no COMM", with_ssnd(comm_after_ssnd), 4096, 0, {}},
        {"data offset past 32767", with_ssnd(aiff(2, 1000, 16), 0x8000), 4096, 0, {}},
        {"AIFC", FileBytes().text("FORM").be32(0x10000).text("AIFC").bytes, 4096, 0, {}},
        {"container of 4", FileBytes().text("FORM").be32(4).text("AIFF").bytes, 4096, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(fn_8c056aca, c);
        if (c.r0 != 0) {
            EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), fp::kKindAiff);
        }
    }
}

TEST_F(SoundFileOpens, SunAudio) {
    const Case cases[] = {
        {"16-bit stereo", sun(24, 1000, 3, 22050, 2), 4096, 24, {22050, 2, 16, 250, 4, 0}},
        {"table samples", sun(24, 1000, 1, 8000, 1), 4096, 24, {8000, 1, 8, 1000, 1, 2}},
        {"linear bytes", sun(24, 1001, 2, 8000, 2), 4096, 24, {8000, 2, 8, 500, 2, 1}},
        {"16-bit mono odd size", sun(24, 1001, 3, 8000, 1), 4096, 24, {8000, 1, 16, 500, 2, 0}},
        {"largest data size", sun(24, 0xffffffff, 1, 8000, 1), 4096, 24,
         {8000, 1, 8, 0xffffffff, 1, 2}},
        {"annotation", sun(28, 1000, 1, 8000, 1), 4096, 28, {8000, 1, 8, 1000, 1, 2}},
        {".sd magic", sun(24, 1000, 3, 22050, 2, ".sd"), 4096, 24, {22050, 2, 16, 250, 4, 0}},
        {"300 channels", sun(24, 1000, 1, 8000, 300), 4096, 24, {8000, 44, 8, 3, 44, 2}},
        {"encoding 4", sun(24, 1000, 4, 8000, 1), 4096, 0, {}},
        {"encoding 0", sun(24, 1000, 0, 8000, 1), 4096, 0, {}},
        {"header past the bytes given", sun(5000, 1000, 1, 8000, 1), 4096, 0, {}},
        {"header size 0", sun(0, 1000, 1, 8000, 1), 4096, 0, {}},
        {"header size 0x8000", sun(0x8000, 1000, 1, 8000, 1), 0x9000, 0, {}},
        {"bad magic", sun(24, 1000, 1, 8000, 1, ".snD"), 4096, 0, {}},
        {"7 bytes", sun(24, 1000, 1, 8000, 1), 7, 0, {}},
        {"fewer than the fixed header", sun(16, 1000, 1, 8000, 1), 20, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(fn_8c057122, c);
        if (c.r0 != 0) {
            EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), fp::kKindSun);
        }
    }
}

TEST_F(SoundFileOpens, ChunkedWave) {
    FileBytes misaligned;
    misaligned.text("RIFF").be32(0).text("WAVE").text("JUNK").raw({4, 0, 0, 0}).text("afmt ");
    misaligned.zeros(3).raw(wave_format(1, 2, 44100, 4, 16).bytes).raw(wave_data(8).bytes);
    FileBytes data_first;
    data_first.text("RIFF").be32(0).text("WAVE").raw(wave_data(8).bytes).zeros(8);
    data_first.raw(wave_format(1, 1, 8000, 2, 16).bytes);
    FileBytes data_odd;
    data_odd.text("RIFF").be32(0).text("WAVE").raw(wave_format(1, 1, 8000, 2, 16).bytes);
    data_odd.text("J").raw(wave_data(8).bytes);
    const Case cases[] = {
        {"16-bit stereo", wave(1, 2, 44100, 4, 16, 1000), 4096, 44, {44100, 2, 16, 250, 4, 0}},
        {"format tag 0", wave(0, 2, 44100, 4, 16, 1000), 4096, 44, {44100, 2, 16, 250, 4, 0}},
        {"8-bit mono", wave(1, 1, 22050, 1, 8, 1000), 4096, 44, {22050, 1, 8, 1000, 1, 1}},
        {"4-bit mono", wave(1, 1, 22050, 1, 4, 1000), 4096, 44, {22050, 1, 16, 500, 2, 2, 4}},
        {"4-bit stereo", wave(1, 2, 22050, 1, 4, 1000), 4096, 44, {22050, 2, 16, 250, 4, 2, 4}},
        {"24-bit stereo", wave(1, 2, 48000, 6, 24, 600), 4096, 44,
         {48000, 2, 24, 100, 6, kVariantKept}},
        {"data chunk first", data_first.bytes, 4096, 20, {8000, 1, 16, 4, 2, 0}},
        {"data chunk at an odd offset", data_odd.bytes, 4096, 45, {8000, 1, 16, 4, 2, 0}},
        {"format chunk misaligned", misaligned.bytes, 4096, 0, {}, After::partly},
        {"format tag 2", wave(2, 2, 44100, 4, 16, 1000), 4096, 0, {}, After::partly},
        {"format tag 0xfffe", wave(0xfffe, 2, 44100, 4, 16, 1000), 4096, 0, {}, After::partly},
        {"block align 0", wave(1, 2, 44100, 0, 16, 1000), 4096, 0, {}, After::partly},
        {"three channels", wave(1, 3, 44100, 6, 16, 1000), 4096, 0, {}, After::partly},
        {"no channels", wave(1, 0, 44100, 4, 16, 1000), 4096, 0, {}, After::partly},
        {"rate 0", wave(1, 2, 0, 4, 16, 1000), 4096, 0, {}, After::partly},
        {"no bits", wave(1, 2, 44100, 4, 0, 1000), 4096, 0, {}, After::partly},
        {"data chunk beyond the count", wave(1, 2, 44100, 4, 16, 1000), 30, 0, {}, After::partly},
        {"no format chunk", wave_data(8).bytes, 4096, 0, {}, After::partly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(fn_8c0579ec, c);
        if (c.after != After::partly) {
            EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), fp::kKindWave);
        }
    }
    // A zero block align has reported the division by zero before the validation fails.
    mem.put32(libc::kErrno, 0);
    open(fn_8c0579ec,
         {"block align 0", wave(1, 2, 44100, 0, 16, 1000), 4096, 0, {}, After::partly});
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
    EXPECT_EQ(mem.get32(kRecord + fp::kFrameCount), 0u);
}

TEST_F(SoundFileOpens, UnitHeader) {
    const Case cases[] = {
        {"stereo", unit_header(2, 0, 1, 1000, 44100), 4096, 32, {44100, 2, 16, 500, 2, 0}},
        {"encoding 1", unit_header(3, 1, 0, 1000, 8000), 4096, 48, {8000, 1, 16, 500, 2, 1}},
        {"encoding 2", unit_header(3, 2, 0, 1000, 8000), 4096, 48, {8000, 1, 16, 500, 2, 2}},
        {"encoding 3", unit_header(3, 3, 0, 1000, 8000), 4096, 48, {8000, 1, 16, 500, 2, 2}},
        {"encoding 7", unit_header(3, 7, 0, 1000, 8000), 4096, 48,
         {8000, 1, 16, 500, 2, kVariantKept}},
        {"channel bits 7", unit_header(1, 0, 7, 1000, 8000), 4096, 16, {8000, 4, 16, 500, 2, 0}},
        {"negative data size", unit_header(1, 0, 0, u32(-3), 8000), 4096, 16,
         {8000, 1, 16, u32(-1), 2, 0}},
        {"255 units", unit_header(255, 0, 0, 8, 8000), 4096, 4080, {8000, 1, 16, 4, 2, 0}},
        {"no header units", unit_header(0, 0, 0, 8, 8000), 4096, 0, {8000, 1, 16, 4, 2, 0},
         After::opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(fn_8c057638, c);
        EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), fp::kKindUnitHeader);
    }
}

TEST_F(SoundFileOpens, SetUpStepZeroesTheDataOffsetBelowItsMinimum) {
    constexpr u32 kOffset = 0x8c341000;
    struct Case {
        sh4::GuestFn set_up;
        u32 count;
    };
    const Case cases[] = {{fn_8c056a32, 4095}, {fn_8c056a32, 0xffffffff}, {fn_8c05705e, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        mem.put16(kOffset, 0x5555);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kFile;
        ctx.r[5] = c.count;
        ctx.r[6] = kOffset;
        ctx.r[7] = kRecord + fp::kFormatCode;
        ASSERT_TRUE(run(c.set_up));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get16(kOffset), 0u);
        EXPECT_EQ(data_stores().size(), 1u);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(SoundFileOpens, OpenCallsItsSetUpWithTheRecordFields) {
    stubs.stub(0x8c05705e, returns(0xffffffff));
    put_file(sun(24, 1000, 3, 22050, 2));
    fresh_record();
    fill_registers();
    ctx.r[4] = kRecord;
    ctx.r[5] = kFile;
    ctx.r[6] = 4096;
    ASSERT_TRUE(run(fn_8c057122));
    EXPECT_EQ(ctx.r[0], 0u);
    const std::vector<StubCall> calls = stubs.calls_to(0x8c05705e);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pr, 0x8c057154u);
    EXPECT_EQ(calls[0].r[0], kFile);
    EXPECT_EQ(calls[0].r[1], 4096u);
    EXPECT_EQ(calls[0].r[3], kRecord + fp::kFormatCode);
    const u32 stacked[] = {kRecord + fp::kBitsPerSample, kRecord + fp::kFrameBytes,
                           kRecord + fp::kChannels, kRecord + fp::kSampleRate};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[0].stack[i], stacked[i]);
}

}  // namespace
}  // namespace orvex::gen::test

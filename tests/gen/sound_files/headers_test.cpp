// Probes of the sound-file formats and header parsers of the AIFF and Sun audio files: which
// bytes they compare, what the parsers store in which order, and that they read nothing past
// the bytes given.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_04/sound_file_headers.h"
#include "gen/tavun_part_04/sound_file_probes.h"
#include "tests/gen/sound_files/sound_file_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOut = 0x8c340000;  // rate, channels, sample size, frame count, variant

FileBytes aiff_header(u32 container_size = 46) {
    return FileBytes().text("FORM").be32(container_size).text("AIFF");
}
FileBytes& comm(FileBytes& b, u32 body, u32 channels, u32 frames, u32 bits,
                std::vector<u8> rate) {
    b.text("COMM").be32(body).be16(channels).be32(frames).be16(bits).raw(rate).zeros(6);
    return b;
}
FileBytes& ssnd(FileBytes& b, u32 offset) { return b.text("SSND").be32(8).be32(offset).be32(0); }

class SoundFileHeaders : public SoundFileTest {
protected:
    void clear_outputs() {
        for (u32 i = 0; i < 5; ++i) mem.put32(kOut + 4 * i, 0xdddddddd);
        mem.clear_logs();
    }
    bool run_aiff_parser() {
        clear_outputs();
        fill_registers();
        ctx.r[4] = kFile;
        ctx.r[5] = kOut;
        ctx.r[6] = kOut + 4;
        ctx.r[7] = kOut + 8;
        mem.put32(ctx.r[15], kOut + 12);
        before_ = regs();
        return run(fn_8c05671c);
    }
    bool run_sun_parser(u32 count) {
        clear_outputs();
        fill_registers();
        ctx.r[4] = kFile;
        ctx.r[5] = count;
        ctx.r[6] = kOut;
        ctx.r[7] = kOut + 4;
        mem.put32(ctx.r[15], kOut + 8);
        mem.put32(ctx.r[15] + 4, kOut + 12);
        mem.put32(ctx.r[15] + 8, kOut + 16);
        before_ = regs();
        return run(fn_8c056e08);
    }
    sh4::Ctx before_;
};

TEST_F(SoundFileHeaders, ProbesCompareTheImageIdentifiers) {
    struct Case {
        const char* name;
        sh4::GuestFn probe;
        std::vector<u8> first;
        u32 r0;
        std::vector<std::pair<u32, u32>> compares;  // (call pc, file offset)
    };
    const std::vector<std::pair<u32, u32>> aiff_both = {{0x8c056a0a, 0}, {0x8c056a18, 8}};
    const std::vector<std::pair<u32, u32>> sun_both = {{0x8c057038, 0}, {0x8c057046, 0}};
    const std::vector<std::pair<u32, u32>> wave_both = {{0x8c057e14, 0}, {0x8c057e22, 8}};
    const Case cases[] = {
        {"AIFF file", fn_8c0569fe, FileBytes().text("FORM....AIFF").bytes, 1, aiff_both},
        {"AIFF-C file", fn_8c0569fe, FileBytes().text("FORM....AIFC").bytes, 0, aiff_both},
        {"not a container", fn_8c0569fe, FileBytes().text("RIFF....AIFF").bytes, 0,
         {{0x8c056a0a, 0}}},
        {".snd", fn_8c05702c, FileBytes().text(".snd").bytes, 1, {{0x8c057038, 0}}},
        {".sd", fn_8c05702c, FileBytes().raw({'.', 's', 'd', 0}).bytes, 1, sun_both},
        {"neither magic", fn_8c05702c, FileBytes().text(".sne").bytes, 0, sun_both},
        {"unit header", fn_8c057812, FileBytes().text("UHDR").bytes, 1, {{0x8c05781a, 0}}},
        {"no unit header", fn_8c057812, FileBytes().text("UHDr").bytes, 0, {{0x8c05781a, 0}}},
        {"wave", fn_8c057e08, FileBytes().text("RIFF....WAVE").bytes, 1, wave_both},
        {"other RIFF form", fn_8c057e08, FileBytes().text("RIFF....AVI ").bytes, 0, wave_both},
        {"not RIFF", fn_8c057e08, FileBytes().text("RIFX....WAVE").bytes, 0, {{0x8c057e14, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_file(c.first, 16);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kFile;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.probe));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), c.compares.size());
        for (std::size_t i = 0; i < c.compares.size(); ++i) {
            EXPECT_EQ(stubs.calls[i].pc, c.compares[i].first);
            EXPECT_EQ(stubs.calls[i].r[0], kFile + c.compares[i].second);
            EXPECT_EQ(stubs.calls[i].r[2], 4u);
        }
        EXPECT_TRUE(data_stores().empty());
        expect_kept(before, {0, 4, 5, 6});
    }
}

TEST_F(SoundFileHeaders, AiffParserStoresChannelsFramesSizeThenRate) {
    FileBytes b = aiff_header();
    comm(b, 18, 2, 0x00012345, 16, {0x40, 0x0e, 0xac, 0x44});
    ssnd(b, 0);
    put_file(b.bytes);
    ASSERT_TRUE(run_aiff_parser());
    EXPECT_EQ(ctx.r[0], kFile + 54);
    const std::vector<StoreRecord> stores = data_stores();
    ASSERT_EQ(stores.size(), 4u);
    const u32 order[] = {kOut + 4, kOut + 12, kOut + 8, kOut};
    const u32 values[] = {2, 0x12345, 16, 44100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stores[i].address, order[i]);
        EXPECT_EQ(stores[i].value, values[i]);
        EXPECT_EQ(stores[i].pc, 0x8c05671cu);
    }
    expect_kept(before_, {0, 1, 2});
}

TEST_F(SoundFileHeaders, AiffRateFromTheExtendedFloat) {
    struct Case {
        std::vector<u8> rate;
        u32 hz;
    };
    const Case cases[] = {
        {{0x40, 0x0e, 0xac, 0x44}, 44100}, {{0x40, 0x0d, 0xac, 0x44}, 22050},
        {{0x40, 0x0b, 0xfa, 0x00}, 8000},  {{0x40, 0x0f, 0xbb, 0x80}, 96000},
        {{0x40, 0x2e, 0xac, 0x44}, 44100},  // shifted by 32: only its low five bits count
        {{0x3f, 0xee, 0xac, 0x44}, 0},      // shifted right by 32: nothing left
        {{0x3f, 0xff, 0xac, 0x44}, 1},      // shifted right by 15
        {{0xc0, 0x0e, 0xac, 0x44}, 44100},  // the sign bit shifts by 0x8000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        FileBytes b = aiff_header();
        comm(b, 18, 1, 10, 16, c.rate);
        ssnd(b, 0);
        put_file(b.bytes);
        ASSERT_TRUE(run_aiff_parser());
        EXPECT_EQ(mem.get32(kOut), c.hz);
    }
}

TEST_F(SoundFileHeaders, AiffParserReadsNothingPastTheBytesGiven) {
    struct Case {
        const char* name;
        u32 skip;  // body size of a chunk of another kind before SSND
        u32 r0;
    };
    const Case cases[] = {
        {"SSND offset field ends at byte 4096", 4084 - 46, kFile + 4084 + 16},
        {"SSND offset field past the end", 4086 - 46, 0},
        {"SSND header past the end", 4090 - 46, 0},
        {"skip far past the end", 0x10000, 0},
        {"skip back onto its own header", 0xfffffff8, 0},
        {"skip wrapping below the file", 0xfffff000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileBytes b = aiff_header(0x100000);
        comm(b, 18, 1, 10, 16, {0x40, 0x0e, 0xac, 0x44});
        b.text("APPL").be32(c.skip);
        if (c.skip < 4096) b.zeros(c.skip);
        hooks.poll_budget = 10000;  // a scan that went round would stop here and fail
        ssnd(b, 0);
        put_file(b.bytes);
        ASSERT_TRUE(run_aiff_parser());
        EXPECT_EQ(ctx.r[0], c.r0);
    }
    // A COMM chunk whose fields would end past the bytes given fails before storing anything.
    FileBytes b = aiff_header(0x100000);
    b.text("APPL").be32(4096 - 12 - 8 - 8 - 10).zeros(4096 - 12 - 8 - 8 - 10);
    comm(b, 18, 1, 10, 16, {0x40, 0x0e, 0xac, 0x44});
    put_file(b.bytes);
    ASSERT_TRUE(run_aiff_parser());
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(data_stores().empty());
}

TEST_F(SoundFileHeaders, SunParserStoresVariantSizeRateChannelsThenFrames) {
    put_file(FileBytes().text(".snd").be32(24).be32(1000).be32(3).be32(22050).be32(2).bytes);
    stubs.allow(kUdiv);
    ASSERT_TRUE(run_sun_parser(4096));
    EXPECT_EQ(ctx.r[0], kFile + 24);
    const std::vector<StoreRecord> stores = data_stores();
    ASSERT_EQ(stores.size(), 5u);
    const u32 order[] = {kOut + 16, kOut + 8, kOut, kOut + 4, kOut + 12};
    const u32 values[] = {0, 16, 22050, 2, 250};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stores[i].address, order[i]);
        EXPECT_EQ(stores[i].value, values[i]);
    }
    expect_kept(before_, {0, 1, 2});
}

TEST_F(SoundFileHeaders, SunParserWantsItsFixedHeaderWithinTheCount) {
    put_file(FileBytes().text(".snd").be32(16).be32(1000).be32(3).be32(22050).be32(2).bytes);
    for (u32 count : {0u, 8u, 16u, 23u}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(run_sun_parser(count));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(data_stores().empty());
        EXPECT_TRUE(stubs.calls.empty());
    }
    stubs.allow(kUdiv);
    ASSERT_TRUE(run_sun_parser(24));
    EXPECT_EQ(ctx.r[0], kFile + 16);
}

TEST_F(SoundFileHeaders, SunChannelCountZeroGivesNoFramesAndTheDivisionError) {
    put_file(FileBytes().text(".snd").be32(24).be32(1000).be32(1).be32(8000).be32(0).bytes);
    stubs.allow(kUdiv);
    mem.put32(libc::kErrno, 0);
    ASSERT_TRUE(run_sun_parser(4096));
    EXPECT_EQ(ctx.r[0], kFile + 24);
    EXPECT_EQ(mem.get32(kOut + 12), 0u);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
}

}  // namespace
}  // namespace orvex::gen::test

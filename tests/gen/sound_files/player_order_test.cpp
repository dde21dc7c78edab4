// Four sound files as the player meets them: the probes in the player's order (unit header,
// chunked wave, AIFF, Sun audio), the matching open, then one block through the family's step
// dispatch and reader into the output buffer.
#include <gtest/gtest.h>

#include "gen/records/stream_decode_table.h"
#include "gen/tavun_part_04/sound_file_open.h"
#include "gen/tavun_part_04/sound_file_probes.h"
#include "gen/tavun_part_04/sound_file_readers.h"
#include "tests/gen/sound_files/sound_file_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStreamEntry = sound::stream_table::kTable;
constexpr u32 kPositionCallback = 0x8c0a0000, kCompletionCallback = 0x8c0a0100;
constexpr u32 kOut = 0x8c380000;

struct Format {
    const char* name;
    std::vector<u8> file;
    u32 probe;  // index of the first probe that matches, in the player's order
    sh4::GuestFn open;
    sh4::GuestFn step;
    u32 kind;
    std::vector<u8> samples;  // two frames of the file's data
    std::vector<u16> out;     // what they become, first channel then second
};

std::vector<u8> le32(u32 v) { return {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)}; }

class PlayerOrder : public SoundFileTest {
protected:
    void SetUp() override {
        SoundFileTest::SetUp();
        for (u32 a : {0x8c057812u, 0x8c057e08u, 0x8c0569feu, 0x8c05702cu, 0x8c05756cu,
                      0x8c057834u, 0x8c05671cu, 0x8c056e08u, 0x8c056a32u, 0x8c05705eu, kMemset,
                      kUdiv, kSdiv, 0x8c057f26u, 0x8c056bc8u, 0x8c056ce6u, 0x8c057210u,
                      0x8c057330u, 0x8c057438u, 0x8c05771cu, 0x8c057ad4u, 0x8c057bccu,
                      0x8c057cd8u})
            stubs.allow(a);
        StubResult position;
        position.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], 0);
            m.write32(c.r[6], 100);
            m.write32(c.r[7], 0);
        };
        stubs.stub(kPositionCallback, position);
        stubs.stub(kCompletionCallback);
        mem.put32(kStreamEntry + sound::stream_table::kState, 0);
    }
};

TEST_F(PlayerOrder, ProbeOpenAndConvertEachFamily) {
    FileBytes unit;
    unit.text("UHDR").raw({0, 0, 0, 3, 0, 1, 0, 0}).raw(le32(8)).zeros(26).raw({0x44, 0xac});
    FileBytes wave;
    wave.text("RIFF").raw(le32(0)).text("WAVE").text("fmt ").raw(le32(16)).raw({1, 0, 2, 0});
    wave.raw(le32(22050)).raw(le32(0)).raw({4, 0, 16, 0}).text("data").raw(le32(8));
    FileBytes aiff;
    aiff.text("FORM").be32(0x10000).text("AIFF").text("COMM").be32(18).be16(2).be32(2).be16(8);
    aiff.raw({0x40, 0x0e, 0xac, 0x44}).zeros(6).text("SSND").be32(8).be32(0).be32(0);
    FileBytes sun;
    sun.text(".snd").be32(24).be32(4).be32(2).be32(8000).be32(2);
    const Format formats[] = {
        {"unit header", unit.bytes, 0, fn_8c057638, fn_8c05771c, fp::kKindUnitHeader,
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, {0x0201, 0x0605, 0x0403, 0x0807}},
        {"chunked wave", wave.bytes, 1, fn_8c0579ec, fn_8c057e3c, fp::kKindWave,
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, {0x0201, 0x0605, 0x0403, 0x0807}},
        {"AIFF", aiff.bytes, 2, fn_8c056aca, fn_8c056dee, fp::kKindAiff, {0x01, 0x02, 0x03, 0x04},
         {0x0100, 0x0300, 0x0200, 0x0400}},
        {"Sun audio", sun.bytes, 3, fn_8c057122, fn_8c05753c, fp::kKindSun,
         {0x01, 0x02, 0x03, 0x04}, {0x0100, 0x0300, 0x0200, 0x0400}},
    };
    const sh4::GuestFn probes[] = {fn_8c057812, fn_8c057e08, fn_8c0569fe, fn_8c05702c};
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        put_file(format.file);
        u32 matched = 4;
        for (u32 k = 0; k < 4 && matched == 4; ++k) {
            fill_registers();
            ctx.r[4] = kFile;
            ASSERT_TRUE(run(probes[k]));
            if (ctx.r[0] != 0) matched = k;
        }
        EXPECT_EQ(matched, format.probe);
        // The player's record as it allocates it, then the open.
        for (u32 i = 0; i < fp::kRecordSize; ++i) mem.put8(kRecord + i, 0);
        mem.record(kRecord)
            .word(fp::kStreamEntry, kStreamEntry)
            .word(fp::kOutBufferArg, kOut)
            .word(fp::kOutLengthArg, 100)
            .word(fp::kOutOffsetArg, 0x200)
            .word(fp::kPositionCallback, kPositionCallback)
            .word(fp::kCompletionCallback, kCompletionCallback);
        fill_registers();
        ctx.r[4] = kRecord;
        ctx.r[5] = kFile;
        ctx.r[6] = 4096;
        ASSERT_TRUE(run(format.open));
        EXPECT_NE(ctx.r[0], 0u);
        EXPECT_EQ(mem.get16(kRecord + fp::kFormatKind), format.kind);
        EXPECT_EQ(mem.get8(kRecord + fp::kChannels), 2u);
        // One block of two frames, requested and stepped.
        constexpr u32 kStaging = 0x8c390000;
        mem.put_bytes(kStaging, format.samples);
        mem.record(kRecord)
            .word(fp::kStaging, kStaging)
            .word(fp::kStagingFrames, 2)
            .word(fp::kStepState, 1);
        for (u32 i = 0; i < 0x400; i += 4) mem.put32(kOut + i, 0);
        fill_registers();
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(format.step));
        EXPECT_EQ(mem.get32(kRecord + fp::kStepState), 3u);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockFrames), 2u);
        const std::vector<u16> out = {mem.get16(kOut), mem.get16(kOut + 2),
                                      mem.get16(kOut + 0x400), mem.get16(kOut + 0x402)};
        EXPECT_EQ(out, format.out);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Sound-file players: the table initialisation, every accessor with sign extension, the output
// sample width by kind and sample format, and the default output factory.
#include <gtest/gtest.h>

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_players.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace sound::file_player;

constexpr u32 kDecodeChannels = 0x8c15b66c;

class SoundFilePlayers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc8a0);  // memset
        stubs.allow(0x8c057e74);  // decode channel table clear
    }
    u32 player(u32 k) const { return kTable + kRecordSize * k; }
};

TEST_F(SoundFilePlayers, TableInitialisationFreesEverything) {
    for (u32 a = kDecodeChannels; a < kDecodeChannels + 0x1a0; a += 4) mem.put32(a, 0x11111111);
    for (u32 a = kTable; a < kTable + kRecordCount * kRecordSize + 4; a += 4) mem.put32(a, 0x22222222);
    ASSERT_TRUE(run(fn_8c04decc));
    for (u32 a = kDecodeChannels; a < kDecodeChannels + 0x1a0; a += 4) ASSERT_EQ(mem.get32(a), 0u) << a;
    for (u32 a = kTable; a < kTable + kRecordCount * kRecordSize; a += 4) ASSERT_EQ(mem.get32(a), 0u) << a;
    EXPECT_EQ(mem.get32(kTable + kRecordCount * kRecordSize), 0x22222222u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(SoundFilePlayers, AccessorsReadTheirFields) {
    struct Case {
        GuestFn fn;
        u32 offset, width, value, r0;
    };
    const Case cases[] = {
        {fn_8c04e278, 4, 4, 3, 3},
        {fn_8c04e20e, 13, 1, 0xf0, 0xfffffff0},
        {fn_8c04e20a, 14, 1, 0xff, 0xffffffff},
        {fn_8c04e252, 15, 1, 0x24, 0x24},
        {fn_8c04e24e, 16, 4, 32, 32},
        {fn_8c04e206, 20, 4, 44100, 44100},
        {fn_8c04e256, 24, 4, 123456, 123456},
        {fn_8c04e25a, 28, 2, 0x8001, 0xffff8001},
        {fn_8c04e25e, 32, 4, 7, 7},
        {fn_8c04e262, 36, 2, 0xffff, 0xffffffff},
        {fn_8c04e268, 40, 4, 100, 100},
        {fn_8c04e26c, 44, 4, 200, 200},
        {fn_8c04e270, 48, 4, 300, 300},
        {fn_8c04e274, 52, 4, 400, 400},
        {fn_8c04e1fc, 60, 4, 0x8c400000, 0x8c400000},
        {fn_8c04e336, 160, 4, 512, 512},
        {fn_8c04e330, 164, 4, 288, 288},
        {fn_8c04e200, 168, 2, 0xfffe, 0xfffffffe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (u32 i = 0; i < kRecordSize; i += 4) mem.put32(player(2) + i, 0xa5a5a5a5);
        if (c.width == 1) mem.put8(player(2) + c.offset, u8(c.value));
        if (c.width == 2) mem.put16(player(2) + c.offset, u16(c.value));
        if (c.width == 4) mem.put32(player(2) + c.offset, c.value);
        fill_registers();
        ctx.r[4] = player(2);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0});
    }
}

TEST_F(SoundFilePlayers, OutputSampleWidth) {
    struct Case {
        u16 kind, format;
        u32 bits;
    };
    const Case cases[] = {{0, 0, 16}, {0, 2, 16}, {1, 2, 4}, {1, 1, 16}, {2, 2, 4}, {2, 1, 8},
                          {2, 0, 16}, {3, 1, 16}, {4, 2, 16}, {9, 2, 16}};
    for (const Case& c : cases) {
        mem.put16(player(0) + field::kKind, c.kind);
        mem.put16(player(0) + field::kSampleFormat, c.format);
        ctx.r[4] = player(0);
        ASSERT_TRUE(run(fn_8c04e212));
        EXPECT_EQ(ctx.r[0], c.bits) << c.kind << " " << c.format;
    }
    ASSERT_TRUE(run(fn_8c04deae));
    EXPECT_EQ(ctx.r[0], kDefaultOutputFactory);
}

}  // namespace
}  // namespace orvex::gen::test

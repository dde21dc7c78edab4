// Sound-RAM fill and word read over a stand-in of sound RAM behind the G2 copies.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_ram.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kFillWord = 0x8c118bb4;

class SoundRam : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        stub_sound_ram();
        mem.put32(kFillWord, 0xc0def00d);
    }
    u32 filled_words() const {
        u32 n = 0;
        for (u32 a = 0; a < kSoundRamSize; a += 4) n += aica_word(a) == 0xc0def00d;
        return n;
    }
};

TEST_F(SoundRam, FillWritesWholeWords) {
    struct Case {
        u32 offset, bytes;
        u32 words;
    };
    for (const Case& c : {Case{0, kSoundRamSize, kSoundRamSize / 4}, Case{0x100, 6, 1},
                          Case{0x100, 3, 0}, Case{0x1000, 64, 16}}) {
        SCOPED_TRACE(c.bytes);
        aica.assign(kSoundRamSize, 0);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.offset;
        ctx.r[5] = c.bytes;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0328fc));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(filled_words(), c.words);
        if (c.words != 0) {
            EXPECT_EQ(aica_word(c.offset), 0xc0def00du);
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2], call.r[3], call.stack[0], call.stack[1]}),
                  (std::vector<u32>{kFillWord, kSoundRam + c.offset, 4, c.words, 0, 1}));
        expect_kept(before, {0, 1, 4, 5, 6, 7});
    }
}

TEST_F(SoundRam, WordRead) {
    constexpr u32 kOut = 0x8c300000;
    struct Case {
        const char* name;
        u32 offset;
        u32 r0;
        u32 value;  // at kOut afterwards
        bool reads;
    };
    const Case cases[] = {
        {"first word", 0, 0, 0x11223344, true},
        {"last word", 0x1ffffc, 0, 0x55667788, true},
        {"past the end", 0x200000, 0, 0xdeadbeef, false},
        {"misaligned", 2, kErrMisaligned, 0xdeadbeef, false},
    };
    set_aica_word(0, 0x11223344);
    set_aica_word(0x1ffffc, 0x55667788);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kOut, 0xdeadbeef);
        stubs.calls.clear();
        ctx.r[4] = c.offset;
        ctx.r[5] = kOut;
        ASSERT_TRUE(run(fn_8c03293c));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kOut), c.value);
        ASSERT_EQ(stubs.calls.size(), c.reads ? 1u : 0u);
        if (c.reads) {
            const StubCall& call = stubs.calls[0];
            EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2], call.r[3], call.stack[0], call.stack[1]}),
                      (std::vector<u32>{kSoundRam + c.offset, kOut, 4, 1, 0, 0}));
        }
        EXPECT_EQ(mem.get32(kLastErrorCode), 0u);  // nothing reported
    }
}

}  // namespace
}  // namespace orvex::gen::test

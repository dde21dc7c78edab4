// Measures of a sound object's source, the zero fill and the stream header length.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/sound_object_sources.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

// Source methods beyond release and reset, all stubs.
constexpr u32 kAcquire = 0x8c3f1020, kGiveBack = 0x8c3f1030, kHandOver = 0x8c3f1040,
              kLevel = 0x8c3f1050;
constexpr u32 kSplit = 0x8c038bd4;
constexpr u32 kRegions = 0x8c390000;

class SoundObjectSources : public SoundObjectTest {
protected:
    struct Pair {
        u32 address;
        u32 length;
        bool operator==(const Pair&) const = default;
    };
    void SetUp() override {
        SoundObjectTest::SetUp();
        mem.put32(kMethods + 24, kAcquire);
        mem.put32(kMethods + 28, kGiveBack);
        mem.put32(kMethods + 32, kHandOver);
        mem.put32(kMethods + 36, kLevel);
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 1 ? data_bytes : 0; };
        noting(kLevel, level);
        // Acquire: the next free run, at most r6 bytes.
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 k = acquired++;
            const u32 run = k < free_runs.size() ? free_runs[k] : 0;
            const u32 length = s32(c.r[6]) < s32(run) ? c.r[6] : run;
            m.write32(c.r[7], kRegions + 0x1000 * k);
            m.write32(c.r[7] + 4, length);
        };
        noting(kAcquire, acquire);
        // Split: head = source limited to r5, rest = what remains (address 0 when nothing).
        StubResult split;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        noting(kSplit, split);
        for (u32 a : {kHandOver, kGiveBack}) {
            StubResult seen;
            seen.action = [this, a](sh4::Ctx& c, Memory& m) {
                (a == kHandOver ? handed : given).push_back({m.read32(c.r[6]), m.read32(c.r[6] + 4)});
            };
            noting(a, seen);
        }
        stubs.allow(0x8c033d82);  // the header parser, translated
        noting(0x8c0349f2, returns(2));
        noting(0x8c0349e6, returns(44100));
        o = place_object(0);
        mem.put32(o + so::kSource, source(4));
    }
    u32 data_bytes = 0;
    std::vector<u32> free_runs;
    u32 acquired = 0;
    std::vector<Pair> handed, given;
    u32 o = 0;
};

TEST_F(SoundObjectSources, BufferedSectorsAndPrebuffer) {
    struct Case {
        u32 data;
        u32 sectors, prebuffered;
    };
    const Case cases[] = {
        {4095, 1, 0}, {4096, 2, 0}, {47 * 2048 - 1, 46, 0}, {47 * 2048, 47, 1}, {0xffffffff, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        data_bytes = c.data;
        start_case();
        call(fn_8c01e28e, o);
        EXPECT_EQ(ctx.r[0], c.sectors);
        EXPECT_EQ(stubs.calls_to(kLevel).at(0).r[0], source(4));
        start_case();
        call(fn_8c01e32e, o);
        EXPECT_EQ(ctx.r[0], c.prebuffered);
    }
    mem.put32(o + so::kSource, 0);
    for (GuestFn fn : {fn_8c01e28e, fn_8c01e32e}) {
        start_case();
        call(fn, o);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(SoundObjectSources, BufferedSeconds) {
    data_bytes = 36000;  // 1000 stereo blocks, 32000 samples
    struct Case {
        u32 state;
        bool source;
        float seconds;
    };
    for (const Case& c : {Case{2, true, 32000.0f / 44100.0f}, Case{4, true, 32000.0f / 44100.0f},
                          Case{1, true, 0.0f}, Case{3, false, 0.0f}}) {
        SCOPED_TRACE(c.state);
        mem.put8(o + so::kState, u8(c.state));
        mem.put32(o + so::kSource, c.source ? source(4) : 0);
        start_case();
        call(fn_8c01e2c8, o, 0, 0, 2);
        EXPECT_EQ(ctx.fr[0], c.seconds);
        EXPECT_EQ(stubs.calls_to(kLevel).size(), c.seconds != 0.0f ? 1u : 0u);
    }
}

TEST_F(SoundObjectSources, ZeroFillServesFromTwoRegions) {
    struct Case {
        const char* what;
        u32 channels, samples;
        std::vector<u32> runs;
        u32 r0;
        std::vector<Pair> handed, given;
    };
    const Case cases[] = {
        // 100 samples of 2 channels: three blocks of 36 bytes asked, 96 samples written.
        {"room", 2, 100, {1000, 1000}, 96, {{kRegions, 108}, {kRegions + 0x1000, 0}}, {{0, 0}, {0, 0}}},
        {"no room", 2, 100, {0, 0}, 0, {{kRegions, 0}, {kRegions + 0x1000, 0}}, {{0, 0}, {0, 0}}},
        // The first run holds one block and 14 bytes; the rest comes from the second run.
        {"wrapping", 2, 100, {50, 200}, 96, {{kRegions, 36}, {kRegions + 0x1000, 72}},
         {{kRegions + 36, 14}, {0, 0}}},
        // Two short runs cannot serve all ten blocks: what they miss is not written.
        {"short", 1, 320, {40, 20}, 96, {{kRegions, 36}, {kRegions + 0x1000, 18}},
         {{kRegions + 36, 4}, {kRegions + 0x1000 + 18, 2}}},
        // No channels: the division answers 0, nothing is written.
        {"no channels", 0, 100, {1000, 1000}, 0, {{kRegions, 0}, {kRegions + 0x1000, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        free_runs = c.runs;
        acquired = 0;
        handed.clear();
        given.clear();
        for (u32 n = 0; n < 0x1100; n += 4) mem.put32(kRegions + n, 0xa5a5a5a5);
        start_case();
        call(fn_8c01e738, o, c.channels, c.samples);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(given, c.given);
        const std::vector<StubCall> asks = stubs.calls_to(kAcquire);
        ASSERT_EQ(asks.size(), 2u);
        EXPECT_EQ(asks[0].r[1], 0u);  // side 0
        // Exactly the handed-over bytes are zero.
        for (const Pair& p : c.handed) {
            for (u32 n = 0; n < p.length; ++n) ASSERT_EQ(mem.get8(p.address + n), 0) << n;
            EXPECT_EQ(mem.get8(p.address + p.length), 0xa5);
        }
    }
    mem.put32(o + so::kSource, 0);
    start_case();
    call(fn_8c01e738, o, 2, 100);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(SoundObjectSources, HeaderLength) {
    constexpr u32 kBytes = 0x8c380000, kWord = 0x8c380100;
    const u8 header[16] = {0x80, 0x00, 0x00, 0x1c, 3, 18, 4, 2, 0, 0, 0xac, 0x44, 0, 0, 0x10, 0};
    for (u32 n = 0; n < 16; ++n) mem.put8(kBytes + n, header[n]);
    struct Case {
        const char* what;
        u32 count;
        u8 first;
        u32 r0, word;
    };
    const Case cases[] = {
        {"valid", 16, 0x80, 1, 32},
        {"one byte", 1, 0x80, 0, 0xdead},
        {"no header mark", 16, 0x81, 0, 0xdead},
        {"shorter than the parser needs", 15, 0x80, 0, 0xdead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kBytes, c.first);
        mem.put32(kWord, 0xdead);
        start_case();
        call(fn_8c01e68c, kBytes, c.count, kWord);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kWord), c.word);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// A sound object playing a file by path, end to end over the translated stream table, sound-file
// records, state machine and tick pass: the file layer, the voice module, the stream player and
// the buffers are doubles (the buffers a method table of stubs over plain memory).
#include <gtest/gtest.h>

#include <map>

#include "gen/records/sound_file.h"
#include "gen/records/sound_object.h"
#include "gen/records/sound_stream_slot.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_01/sound_server_tick.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = sound::object;
namespace sf = sound::file;
namespace ss = sound::stream_slot;

constexpr u32 kMethods = 0x8c3f0000, kRelease = 0x8c3f1000, kReset = 0x8c3f1010,
              kAcquire = 0x8c3f1020, kGiveBack = 0x8c3f1030, kHandOver = 0x8c3f1040,
              kLevel = 0x8c3f1050;
constexpr u32 kBuffers = 0x8c3e0000;
constexpr u32 kHandle = 0x8c3d5000, kVoice = 0x8c3d1000, kTiming = 0x8c3d2000;
constexpr u32 kPlayer = 0x8c159668;
constexpr u32 kPath = 0x8c3b0000;
constexpr u32 kBlock = 0x8c27d5e0, kBlockSize = 225476;

class SoundObjectFilePlayback : public SoundTest {
protected:
    struct Buffer {
        u32 memory, size, start = 0, length = 0;  // data from `start`, `length` bytes
    };

    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        mem.put32(0x8c121c68, 0);
        mem.put32(so::kPrebufferFactor, 0x3f000000);  // 0.5
        mem.put32(so::kTickCount, 0);
        for (u32 k = 0; k < so::kCount; ++k) mem.put8(so::kTable + so::kSize * k, 0);
        for (u32 n = 0; n < ss::kSlotCount * ss::kSlotSize; n += 4) mem.put32(ss::kTable + n, 0);
        for (u32 n = 0; n < sf::kCount * sf::kSize; n += 4) mem.put32(sf::kTable + n, 0);
        for (u32 n = 0; n < 0x600; n += 4) mem.put32(0x8c13f4cc + n, 0);  // no stream objects
        mem.put32(sf::kPoolAFirst, 0);
        mem.put32(sf::kPoolACount, 16);
        for (u32 n = 0; n < 172; n += 4) mem.put32(kPlayer + n, 0);
        mem.record(kPlayer).word(24, 1000);  // total samples
        mem.record(kPath).text(0, "BGM.STR");
        for (u32 n = 0; n < 40000; ++n) file.push_back(u8(n * 3 + 1));
        allow_translated();
        stub_file_layer();
        stub_buffers();
        stub_voice_module();
        stub_player();
        stubs.stub(0x8c021dfe, returns(0));  // ticks: the monitor's gate stays shut
        stubs.stub(0x8c0360e8, returns(kTiming));
        stubs.stub(0x8c036428, returns(0));
    }
    void allow_translated() {
        for (u32 a : {0x8c033c68u, 0x8c033c90u, 0x8c021e08u, 0x8c01db56u, 0x8c01dcacu, 0x8c01dd38u,
                      0x8c01ddf2u, 0x8c01dea0u, 0x8c0343a0u, 0x8c03437eu, 0x8c0344d8u, 0x8c0344ecu,
                      0x8c034502u, 0x8c03451cu, 0x8c0346acu, 0x8c03479eu, 0x8c0348e0u, 0x8c03491au,
                      0x8c034968u, 0x8c0344d4u, 0x8c0344e8u, 0x8c034d98u, 0x8c034b7cu, 0x8c034b2cu,
                      0x8c034e3eu, 0x8c034e68u, 0x8c034ebcu, 0x8c034f26u, 0x8c03513cu, 0x8c0350e2u,
                      0x8c0350d4u, 0x8c034f64u, 0x8c034e3au, 0x8c01fa98u, 0x8c035c94u, 0x8c0355acu,
                      0x8c03586cu, 0x8c035970u, 0x8c0359d6u, 0x8c0359f8u, 0x8c035a84u, 0x8c03533cu,
                      0x8c034248u, 0x8c03426cu, 0x8c034272u, 0x8c03427eu, 0x8c034284u, 0x8c034290u,
                      0x8c03429cu, 0x8c0342a2u, 0x8c0342a8u, 0x8c0342aeu, 0x8c0342b4u, 0x8c0342e0u,
                      0x8c0349bau, 0x8c0349c2u, 0x8c0349ceu, 0x8c0349b0u, 0x8c0349dau, 0x8c0349e6u,
                      0x8c0349f2u, 0x8c0349feu, 0x8c034a0au, 0x8c034a22u, 0x8c034a3au, 0x8c01e176u,
                      0x8c0fc374u, 0x8c03499au, 0x8c0fc7e0u, 0x8c021e0eu, 0x8c0fc2ccu, 0x8c0fc43cu,
                      0x8c0353acu})
            stubs.allow(a);
    }
    void stub_file_layer() {
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = kHandle;
            position = 0;
        };
        stubs.stub(0x8c03d24e, open);
        StubResult size;
        size.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = u32(file.size()); };
        stubs.stub(0x8c03d632, size);
        StubResult where;
        where.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = position; };
        stubs.stub(0x8c03d47a, where);
        StubResult seek;
        seek.action = [this](sh4::Ctx& c, Memory&) {
            position = c.r[5];
            c.r[0] = 0;
        };
        stubs.stub(0x8c03d4b4, seek);
        StubResult read;  // lands at once, never past the file's last sector
        read.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 left = (u32(file.size()) + 2047) / 2048 - position;
            const u32 count = c.r[5] < left ? c.r[5] : left;
            for (u32 n = 0; n < 2048 * count; ++n) {
                const u32 at = 2048 * position + n;
                m.write8(c.r[6] + n, at < file.size() ? file[at] : 0);
            }
            position += count;
            c.r[0] = count;
        };
        stubs.stub(0x8c03d4ee, read);
        stubs.stub(0x8c03d5f6, returns(1));
        stubs.stub(0x8c03d448, returns(0));
        stubs.stub(0x8c03d562, returns(0));
    }
    void stub_buffers() {
        mem.put32(kMethods + 12, kRelease);
        mem.put32(kMethods + 20, kReset);
        mem.put32(kMethods + 24, kAcquire);
        mem.put32(kMethods + 28, kGiveBack);
        mem.put32(kMethods + 32, kHandOver);
        mem.put32(kMethods + 36, kLevel);
        StubResult make;
        make.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 object = kBuffers + 0x40 * u32(buffers.size());
            buffers[object] = Buffer{c.r[4], c.r[5]};
            m.write32(object, kMethods);
            c.r[0] = object;
        };
        stubs.stub(0x8c038308, make);
        StubResult reset;
        reset.action = [this](sh4::Ctx& c, Memory&) {
            buffers.at(c.r[4]).start = 0;
            buffers.at(c.r[4]).length = 0;
        };
        stubs.stub(kReset, reset);
        stubs.stub(kRelease, returns(0));
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) {
            const Buffer& b = buffers.at(c.r[4]);
            c.r[0] = c.r[5] == 1 ? b.length : b.size - b.start - b.length;
        };
        stubs.stub(kLevel, level);
        StubResult acquire;  // the data from `start`, or the free space after it
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            const Buffer& b = buffers.at(c.r[4]);
            const u32 have = c.r[5] == 1 ? b.length : b.size - b.start - b.length;
            const u32 length = s32(c.r[6]) < s32(have) ? c.r[6] : have;
            m.write32(c.r[7], b.memory + b.start + (c.r[5] == 1 ? 0 : b.length));
            m.write32(c.r[7] + 4, length);
        };
        stubs.stub(kAcquire, acquire);
        StubResult hand_over;  // to the data side: more data; to the free side: consumed
        hand_over.action = [this](sh4::Ctx& c, Memory& m) {
            Buffer& b = buffers.at(c.r[4]);
            const u32 length = m.read32(c.r[6] + 4);
            if (c.r[5] == 1) {
                b.length += length;
            } else {
                b.start += length;
                b.length -= length;
            }
        };
        stubs.stub(kHandOver, hand_over);
        stubs.stub(kGiveBack, returns(0));
        StubResult split;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        stubs.stub(0x8c038bd4, split);
        for (auto [getter, word] : {std::pair{0x8c0386f2u, 0u}, std::pair{0x8c0386f6u, 1u}, std::pair{0x8c0386fau, 2u}}) {
            StubResult read;  // memory, size, guard of a buffer
            read.action = [this, word](sh4::Ctx& c, Memory&) {
                const Buffer& b = buffers.at(c.r[4]);
                c.r[0] = word == 0 ? b.memory : word == 1 ? b.size : 64;
            };
            stubs.stub(getter, read);
        }
    }
    void stub_voice_module() {
        stubs.stub(0x8c036a14, returns(kVoice));
        StubResult on_off;
        on_off.action = [this](sh4::Ctx& c, Memory&) { voice_on = c.r[5] == 1; };
        stubs.stub(0x8c036f5e, on_off);
        StubResult queued;
        queued.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = voice_on ? 2000 : 0; };
        stubs.stub(0x8c03791c, queued);
        for (u32 a : {0x8c037036u, 0x8c037458u, 0x8c03795cu, 0x8c037a20u, 0x8c037a78u, 0x8c037ab2u,
                      0x8c037afcu})
            stubs.stub(a, returns(0));
    }
    void stub_player() {
        stubs.stub(0x8c04df10, returns(kPlayer));
        for (u32 a : {0x8c04e1e8u, 0x8c04e2dcu, 0x8c04e27cu, 0x8c04e1fcu}) stubs.stub(a, returns(0));
        stubs.stub(0x8c04e0f2, returns(32));
        const std::pair<u32, u32> answers[] = {{0x8c04e200, 1},   {0x8c04e20a, 2},    {0x8c04e206, 44100},
                                               {0x8c04e24e, 8},   {0x8c04e256, 1000}, {0x8c04e262, 0},
                                               {0x8c04e212, 4}};
        for (const auto& [target, value] : answers) stubs.stub(target, returns(value));
        StubResult run_state;
        run_state.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = player_state; };
        stubs.stub(0x8c04e278, run_state);
        StubResult start;
        start.action = [this](sh4::Ctx&, Memory&) { player_state = 1; };
        stubs.stub(0x8c04e2ce, start);
        StubResult step;  // a started player decodes a chunk of 600 samples from 300 input bytes
        step.action = [this](sh4::Ctx&, Memory& m) {
            if (player_state != 1) return;
            m.write32(kPlayer + 160, 600);
            m.write32(kPlayer + 164, 300);
            player_state = 3;
        };
        stubs.stub(0x8c04e634, step);
        StubResult finish;
        finish.action = [this](sh4::Ctx&, Memory&) { player_state = 0; };
        stubs.stub(0x8c04e2f6, finish);
    }
    u32 call(GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }

    std::vector<u8> file;
    u32 position = 0;
    std::map<u32, Buffer> buffers;
    bool voice_on = false;
    u32 player_state = 0;
};

TEST_F(SoundObjectFilePlayback, ThroughItsStatesOverTicks) {
    const u32 object = call(fn_8c01d984, 2, kBlock, kBlockSize);
    ASSERT_EQ(object, so::kTable);
    call(fn_8c01e8fc, object, kPath);
    ASSERT_EQ(mem.get8(object + so::kState), 1);
    const u32 record = mem.get32(object + so::kFile);
    ASSERT_NE(record, 0u);
    std::vector<u32> states;
    for (int tick = 0; tick < 12 && mem.get8(object + so::kState) != 5; ++tick) {
        call(fn_8c01e384);
        states.push_back(mem.get8(object + so::kState));
    }
    // Starting until the header is there, priming, playing, finishing, finished.
    std::vector<u32> seen;
    for (u32 s : states)
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<u32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(mem.get8(record + sf::kRunState), 3);  // the whole file streamed
    const u32 slot = mem.get32(object + so::kStream);
    EXPECT_EQ(mem.get8(slot + ss::kState), 3);
    EXPECT_EQ(mem.get32(slot + ss::kSamplePosition), 1000u);
    EXPECT_EQ(mem.get32(slot + ss::kHeaderBytes), 32u);
    EXPECT_EQ(mem.get32(object + so::kStartAmount), 1104u);
    EXPECT_FALSE(voice_on);
    // The ring holds what the file delivered, past what the stream consumed.
    const Buffer& ring = buffers.at(mem.get32(object + so::kRing));
    EXPECT_EQ(ring.start, 32u + 300 + 300);
    for (u32 n = 0; n < 40000; n += 997) ASSERT_EQ(mem.get8(ring.memory + n), file[n]) << n;
}

}  // namespace
}  // namespace orvex::gen::test

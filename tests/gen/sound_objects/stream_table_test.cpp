// The sound stream table: slots, their header step, output callback, chunk preparation and
// completion, the playing step and the walk.
#include <gtest/gtest.h>

#include "gen/records/sound_stream_slot.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ss = sound::stream_slot;

constexpr u32 kPlayersInit = 0x8c04decc, kPlayerNew = 0x8c04df10, kPlayerFree = 0x8c04df9c,
              kSetOutput = 0x8c04e1e8, kRecognise = 0x8c04e0f2, kFormat = 0x8c04e200,
              kPlayerChannels = 0x8c04e20a, kWord60 = 0x8c04e1fc, kRunState = 0x8c04e278,
              kPlayerStep = 0x8c04e634, kPlayerInput = 0x8c04e27c, kPlayerStart = 0x8c04e2ce,
              kPlayerFinish = 0x8c04e2f6, kPlayerReset = 0x8c04e2dc, kBufferMemory = 0x8c0386f2,
              kBufferSize = 0x8c0386f6, kBufferGuard = 0x8c0386fa, kSplit = 0x8c038bd4;
// Buffer operations beyond release and reset.
constexpr u32 kAcquire = 0x8c3f1020, kGiveBack = 0x8c3f1030, kHandOver = 0x8c3f1040,
              kLevel = 0x8c3f1050;
constexpr u32 kPlayer = 0x8c159668, kInputData = 0x8c390000, kChannelMemory = 0x8c398000;
constexpr u32 kChannelCallback = 0x8c3e8000, kMarkCallback = 0x8c3e8010;

class SoundStreamTable : public SoundObjectTest {
protected:
    struct Pair {
        u32 address, length;
        bool operator==(const Pair&) const = default;
    };
    struct Op {
        u32 target, buffer, side;
        Pair pair;
        bool operator==(const Op&) const = default;
    };
    void SetUp() override {
        stub_stream_table = false;
        SoundObjectTest::SetUp();
        for (u32 a : {0x8c03437eu, 0x8c03451cu, 0x8c0346acu, 0x8c03479eu, 0x8c0348e0u, 0x8c03491au,
                      0x8c0fc7e0u, 0x8c034a22u, 0x8c034a0au})
            stubs.allow(a);
        mem.put32(kMethods + 24, kAcquire);
        mem.put32(kMethods + 28, kGiveBack);
        mem.put32(kMethods + 32, kHandOver);
        mem.put32(kMethods + 36, kLevel);
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 have = c.r[4] == source(0) ? (c.r[5] == 1 ? input_bytes : 0) : channel_room;
            const u32 length = s32(c.r[6]) < s32(have) ? c.r[6] : have;
            const u32 at = c.r[4] == source(0) ? kInputData : kChannelMemory + 0x100 + 0x4000 * (c.r[4] - source(1)) / 0x40;
            m.write32(c.r[7], at);
            m.write32(c.r[7] + 4, length);
            ops.push_back({kAcquire, c.r[4], c.r[5], {at, length}});
        };
        noting(kAcquire, acquire);
        for (u32 a : {kGiveBack, kHandOver}) {
            StubResult seen;
            seen.action = [this, a](sh4::Ctx& c, Memory& m) {
                ops.push_back({a, c.r[4], c.r[5], {m.read32(c.r[6]), m.read32(c.r[6] + 4)}});
            };
            noting(a, seen);
        }
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = c.r[4] == source(0) ? (c.r[5] == 1 ? input_bytes : 0) : channel_room;
        };
        noting(kLevel, level);
        StubResult split;  // head = source limited to r5, rest = what remains
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        noting(kSplit, split);
        StubResult format;
        format.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = format_kind; };
        noting(kFormat, format);
        StubResult channels;
        channels.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = player_channels; };
        noting(kPlayerChannels, channels);
        for (u32 a : {kPlayersInit, kPlayerFree, kSetOutput, kWord60, kPlayerStep, kPlayerInput,
                      kPlayerStart, kPlayerFinish, kPlayerReset, kChannelCallback, kMarkCallback})
            noting(a, returns(0x60));
        noting(kPlayerNew, returns(kPlayer));
        noting(kRecognise, returns(32));
        noting(kBufferMemory, returns(kChannelMemory));
        noting(kBufferSize, returns(0x4000));
        noting(kBufferGuard, returns(64));
        noting(kRunState, returns(0));
        // The player's samples per chunk and total, as the slot accessors forward them.
        for (auto [getter, word] : {std::pair{0x8c04e24eu, 16u}, std::pair{0x8c04e256u, 24u}}) {
            StubResult read;
            read.action = [word](sh4::Ctx& c, Memory& m) { c.r[0] = m.read32(c.r[4] + word); };
            noting(getter, read);
        }
        for (u32 n = 0; n < 172; n += 4) mem.put32(kPlayer + n, 0);
        mem.record(kPlayer).word(16, 1024).word(24, 100000);  // samples per chunk, total
        for (u32 n = 0; n < ss::kSlotCount * ss::kSlotSize; n += 4) mem.put32(ss::kTable + n, 0);
    }
    static u32 slot(u32 k) { return ss::kTable + ss::kSlotSize * k; }
    // A slot in use in `state` over input source(0) and channels source(1), source(2).
    u32 place_slot(u32 k, u32 state) {
        const u32 s = slot(k);
        for (u32 n = 0; n < ss::kSlotSize; n += 4) mem.put32(s + n, 0);
        mem.record(s)
            .byte(ss::kInUse, 1)
            .byte(ss::kState, u8(state))
            .byte(ss::kChannelCount, 2)
            .word(ss::kPlayer, kPlayer)
            .word(ss::kInput, source(0))
            .word(ss::kChannelBuffers, source(1))
            .word(ss::kChannelBuffers + 4, source(2))
            .word(ss::kRequestLimit, 0x7fffffff)
            .word(ss::kMark, 0xffffffff);
        return s;
    }
    void begin() {
        start_case();
        ops.clear();
    }
    u32 input_bytes = 8192;
    u32 channel_room = 0x4000;
    u32 format_kind = 1;
    u32 player_channels = 2;
    std::vector<Op> ops;
};

TEST_F(SoundStreamTable, InitialiseAndClear) {
    for (u32 n = 0; n < ss::kSlotCount * ss::kSlotSize; n += 4) mem.put32(ss::kTable + n, 0x5a5a5a5a);
    begin();
    call(fn_8c034360, 0);
    EXPECT_EQ(call_targets(), std::vector<u32>{kPlayersInit});
    for (u32 n = 0; n < ss::kSlotCount * ss::kSlotSize; ++n) ASSERT_EQ(mem.get8(ss::kTable + n), 0) << n;
    mem.put32(ss::kTable + 4, 9);
    begin();
    call(fn_8c034374, 0);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(ss::kTable + 4), 0u);
}

TEST_F(SoundStreamTable, CreateAndRelease) {
    constexpr u32 kArray = 0x8c3c0000;
    mem.put32(kArray, source(1));
    mem.put32(kArray + 4, source(2));
    mem.put8(slot(0), 1);
    begin();
    call(fn_8c0343a0, source(0), 2, kArray);
    const u32 s = slot(1);
    ASSERT_EQ(ctx.r[0], s);
    const StubCall made = stubs.calls_to(kPlayerNew).at(0);
    EXPECT_EQ(std::vector<u32>(made.r, made.r + 4),
              (std::vector<u32>{2, kChannelMemory, 0x2000, 0x2000 + 32}));
    const StubCall output = stubs.calls_to(kSetOutput).at(0);
    EXPECT_EQ(std::vector<u32>(output.r, output.r + 3), (std::vector<u32>{kPlayer, 0x8c034608, s}));
    EXPECT_EQ(mem.get8(s + ss::kInUse), 1);
    EXPECT_EQ(mem.get8(s + ss::kState), 0);
    EXPECT_EQ(mem.get8(s + ss::kChannelCount), 2);
    EXPECT_EQ(mem.get32(s + ss::kInput), source(0));
    EXPECT_EQ(mem.get32(s + ss::kChannelBuffers + 4), source(2));
    EXPECT_EQ(mem.get32(s + ss::kRequestLimit), 0x7fffffffu);
    EXPECT_EQ(mem.get32(s + ss::kMark), 0xffffffffu);
    EXPECT_EQ(data_stores().back().address, s + ss::kInUse);

    // Release: the player first, outside the section; the slot cleared inside it.
    begin();
    call(fn_8c0344a0, s);
    EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kPlayerFree, kPlayer}}));
    EXPECT_EQ(depths, std::vector<u32>{0});
    for (u32 n = 0; n < ss::kSlotSize; ++n) ASSERT_EQ(mem.get8(s + n), 0) << n;
    begin();
    call(fn_8c0344a0, 0);
    EXPECT_TRUE(stubs.calls.empty());

    // No player record: no slot taken. All slots taken: 0.
    noting(kPlayerNew, returns(0));
    begin();
    call(fn_8c0343a0, source(0), 1, kArray);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(slot(1)), 0);
    for (u32 k = 0; k < 8; ++k) mem.put8(slot(k), 1);
    begin();
    call(fn_8c0343a0, source(0), 1, kArray);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(SoundStreamTable, StartStopAndSetters) {
    const u32 s = place_slot(0, 3);
    mem.record(s).word(ss::kSamplesTotal, 5).word(ss::kMarkCount, 6).byte(ss::kInputEnded, 1)
        .word(ss::kChannelCallback, kChannelCallback);
    begin();
    call(fn_8c0344ec, s);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(s + ss::kState), 1);
    EXPECT_EQ(mem.get32(s + ss::kSamplesTotal), 0u);
    EXPECT_EQ(mem.get32(s + ss::kMarkCount), 0u);
    EXPECT_EQ(mem.get8(s + ss::kInputEnded), 0);
    EXPECT_EQ(mem.get32(s + ss::kChannelCallback), kChannelCallback);
    begin();
    call(fn_8c0344d4, s);
    EXPECT_EQ(ctx.r[0], 1u);
    begin();
    call(fn_8c034502, s);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kPlayerReset, kPlayer}}));
    EXPECT_EQ(mem.get8(s + ss::kState), 0);
    begin();
    call(fn_8c0344d8, s, source(7));
    EXPECT_EQ(mem.get32(s + ss::kInput), source(7));
    begin();
    call(fn_8c0344e8, s, 500);
    EXPECT_EQ(mem.get32(s + ss::kRequestLimit), 500u);
}

TEST_F(SoundStreamTable, HeaderStep) {
    struct Case {
        const char* what;
        u32 input, consumed, kind;
        u32 state, copied;
        bool ended;
    };
    const Case cases[] = {
        {"15 bytes", 15, 32, 1, 1, 0, false},
        {"not recognised", 16, 0, 1, 1, 0, false},
        {"header longer than the data", 20, 32, 1, 1, 0, false},
        {"kind 1", 4096, 32, 1, 2, 0, false},
        {"kind 2, 40 bytes", 40, 32, 2, 2, 40, false},
        {"kind 2, 4096 bytes", 8192, 32, 2, 2, 64, false},
        {"kind 4 ends its input", 100, 32, 4, 2, 0, true},
    };
    for (u32 n = 0; n < 4096; ++n) mem.put8(kInputData + n, u8(n + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 s = place_slot(0, 1);
        input_bytes = c.input;
        format_kind = c.kind;
        noting(kRecognise, returns(c.consumed));
        begin();
        call(fn_8c03491a, s);
        const u32 got = c.input < 4096 ? c.input : 4096;
        EXPECT_EQ(mem.get8(s + ss::kState), c.state);
        if (c.state == 1) {
            EXPECT_EQ(ops, (std::vector<Op>{{kAcquire, source(0), 1, {kInputData, got}},
                                            {kGiveBack, source(0), 1, {kInputData, got}}}));
            EXPECT_EQ(mem.get32(s + ss::kHeaderBytes), 0u);
            continue;
        }
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(mem.get32(s + ss::kHeaderBytes), c.consumed);
        EXPECT_EQ(ops, (std::vector<Op>{{kAcquire, source(0), 1, {kInputData, got}},
                                        {kHandOver, source(0), 0, {kInputData, c.consumed}},
                                        {kGiveBack, source(0), 1, {kInputData + c.consumed, got - c.consumed}}}));
        EXPECT_EQ(mem.get8(s + ss::kInputEnded), c.ended ? 1 : 0);
        for (u32 n = 0; n < 64; ++n)
            ASSERT_EQ(mem.get8(s + ss::kHeaderCopy + n), n < c.copied ? u8(n + 1) : 0) << n;
    }
}

TEST_F(SoundStreamTable, OutputCallback) {
    constexpr u32 kWords = 0x8c3c0000;
    const u32 s = place_slot(0, 2);
    begin();
    ctx.r[7] = kWords + 8;
    call(fn_8c034608, s, kWords, kWords + 4);
    EXPECT_EQ(ctx.r[0], 0x60u);
    EXPECT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1], (Op{kAcquire, source(2), 0, {kChannelMemory + 0x4100, 0x4000}}));
    EXPECT_EQ(mem.get32(kWords), 0x80u);        // (0x100 bytes in) / 2
    EXPECT_EQ(mem.get32(kWords + 4), 0x2000u);  // room / 2
    EXPECT_EQ(mem.get32(kWords + 8), 0x1fffffffu);
    EXPECT_EQ(stubs.calls_to(kWord60).at(0).pr, kCallerPr);  // a tail call

    // The request limit and a mark bound the answers.
    mem.record(s).word(ss::kRequestLimit, 300).word(ss::kMark, 1000).word(ss::kMarkCount, 400);
    player_channels = 1;
    begin();
    ctx.r[7] = kWords + 8;
    call(fn_8c034608, s, kWords, kWords + 4);
    EXPECT_EQ(ops.size(), 1u);
    EXPECT_EQ(mem.get32(kWords + 4), 300u);
    EXPECT_EQ(mem.get32(kWords + 8), 600u);
}

TEST_F(SoundStreamTable, ChunkPreparation) {
    struct Case {
        const char* what;
        bool ended;
        u32 input, kind;
        u8 first, second;
        u32 position, room;
        u32 state;
        bool started;
    };
    const Case cases[] = {
        {"input ended and empty", true, 0, 1, 0, 0, 0, 0x4000, 3, false},
        {"input ended, data left", true, 100, 1, 0, 0, 0, 0x4000, 2, true},
        {"kind-0 end block", false, 100, 0, 0x80, 0x01, 0, 0x4000, 3, false},
        {"kind 0 data", false, 100, 0, 0x80, 0x02, 0, 0x4000, 2, true},
        {"all samples delivered", false, 100, 1, 0, 0, 100000, 0x4000, 3, false},
        {"too little room", false, 100, 1, 0, 0, 0, 2046, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 s = place_slot(0, 2);
        mem.record(s).byte(ss::kInputEnded, c.ended).word(ss::kSamplePosition, c.position);
        input_bytes = c.input;
        format_kind = c.kind;
        channel_room = c.room;
        mem.put8(kInputData, c.first);
        mem.put8(kInputData + 1, c.second);
        begin();
        call(fn_8c0346ac, s);
        EXPECT_EQ(mem.get8(s + ss::kState), c.state);
        EXPECT_EQ(stubs.calls_to(kPlayerStart).size(), c.started ? 1u : 0u);
        if (c.started) {
            const StubCall input = stubs.calls_to(kPlayerInput).at(0);
            EXPECT_EQ(std::vector<u32>(input.r, input.r + 3), (std::vector<u32>{kPlayer, kInputData, c.input}));
            EXPECT_EQ(stubs.calls_to(kPlayerStart).at(0).pr, kCallerPr);
        } else if (c.input != 0) {
            // What was acquired goes back untouched.
            EXPECT_EQ(ops.back(), (Op{kGiveBack, source(0), 1, {kInputData, c.input}}));
        }
    }
}

TEST_F(SoundStreamTable, ChunkCompletionDeliversAndCallsBack) {
    struct Case {
        const char* what;
        u32 position, produced;
        u32 delivered;
        u32 mark_count;
        bool marked;
    };
    const Case cases[] = {
        {"whole chunk", 0, 600, 600, 400, true},
        {"only what remains", 100000 - 250, 600, 250, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 s = place_slot(0, 2);
        mem.record(s)
            .word(ss::kSamplePosition, c.position)
            .word(ss::kMark, 1000)
            .word(ss::kMarkCount, c.mark_count)
            .word(ss::kMarkCallback, kMarkCallback)
            .word(ss::kMarkArgument, 0x77)
            .word(ss::kChannelCallback, kChannelCallback)
            .word(ss::kChannelArgument, 0x88)
            .word(ss::kInputRegion, kInputData)
            .word(ss::kInputRegion + 4, 5000)
            .word(ss::kChannelRegions, kChannelMemory)
            .word(ss::kChannelRegions + 4, 0x4000)
            .word(ss::kChannelRegions + 8, kChannelMemory + 0x4000)
            .word(ss::kChannelRegions + 12, 0x4000);
        mem.record(kPlayer).word(160, c.produced).word(164, 1800);
        begin();
        call(fn_8c03479e, s);
        const u32 n = c.delivered;
        EXPECT_EQ(ops, (std::vector<Op>{{kHandOver, source(0), 0, {kInputData, 1800}},
                                        {kGiveBack, source(0), 1, {kInputData + 1800, 3200}},
                                        {kHandOver, source(1), 1, {kChannelMemory, 2 * n}},
                                        {kGiveBack, source(1), 0, {kChannelMemory + 2 * n, 0x4000 - 2 * n}},
                                        {kHandOver, source(2), 1, {kChannelMemory + 0x4000, 2 * n}},
                                        {kGiveBack, source(2), 0, {kChannelMemory + 0x4000 + 2 * n, 0x4000 - 2 * n}}}));
        const std::vector<StubCall> channels = stubs.calls_to(kChannelCallback);
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(std::vector<u32>(channels[1].r, channels[1].r + 4),
                  (std::vector<u32>{0x88, 1, kChannelMemory + 0x4000, 2 * n}));
        EXPECT_EQ(mem.get32(s + ss::kSamplesTotal), n);
        EXPECT_EQ(mem.get32(s + ss::kBytesTotal), 1800u);
        EXPECT_EQ(mem.get32(s + ss::kSamplePosition), c.position + n);
        EXPECT_EQ(mem.get32(s + ss::kMarkCount), c.mark_count + n);
        EXPECT_EQ(mem.get32(s + ss::kMarkBytes), 1800u);
        EXPECT_EQ(stubs.calls_to(kMarkCallback).size(), c.marked ? 1u : 0u);
        if (c.marked) EXPECT_EQ(stubs.calls_to(kMarkCallback)[0].r[0], 0x77u);
        EXPECT_EQ(call_targets().back(), kPlayerFinish);
    }
}

TEST_F(SoundStreamTable, PlayingStepAndWalk) {
    // The player is idle, then has finished its chunk after the step.
    stubs.script(kRunState, {returns(0), returns(3)});
    input_bytes = 100;
    const u32 s = place_slot(2, 2);
    mem.record(s).word(ss::kInputRegion, kInputData);
    place_slot(5, 0);
    place_slot(6, 2);
    mem.put8(slot(6), 2);  // not 1: not stepped
    begin();
    call(fn_8c034968, 0);
    std::vector<u32> player_calls;
    for (u32 t : call_targets())
        if (t == kRunState || t == kPlayerInput || t == kPlayerStart || t == kPlayerStep || t == kPlayerFinish)
            player_calls.push_back(t);
    EXPECT_EQ(player_calls,
              (std::vector<u32>{kRunState, kPlayerInput, kPlayerStart, kPlayerStep, kRunState, kPlayerFinish}));
}

}  // namespace
}  // namespace orvex::gen::test

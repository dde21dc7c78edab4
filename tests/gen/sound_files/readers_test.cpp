// Block readers of the sound-file formats and their step dispatchers: the states a
// step acts in, its callbacks, the block length, the three sample conversions and both
// channel layouts.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/sound_file_readers.h"
#include "tests/gen/sound_files/sound_file_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kEntryState = 0x8c057f26;
constexpr u32 kStreamEntry = 0x8c15b66c;
constexpr u32 kPositionCallback = 0x8c0a0000, kCompletionCallback = 0x8c0a0100;
constexpr u32 kPositionArg = 0x8c0a1400, kCompletionArg = 0x8c0a1480;
constexpr u32 kStaging = 0x8c320000;
constexpr u32 kOut = 0x8c330000;

struct Reader {
    const char* name;
    sh4::GuestFn fn;
    u32 address;
    u32 sample_bytes;
};
const Reader kReaders[] = {
    {"AIFF 16-bit", fn_8c056bc8, 0x8c056bc8, 2},   {"AIFF 8-bit", fn_8c056ce6, 0x8c056ce6, 1},
    {"Sun 16-bit", fn_8c057210, 0x8c057210, 2},    {"Sun 8-bit", fn_8c057330, 0x8c057330, 1},
    {"Sun table", fn_8c057438, 0x8c057438, 1},     {"unit header", fn_8c05771c, 0x8c05771c, 2},
    {"wave 16-bit", fn_8c057ad4, 0x8c057ad4, 2},   {"wave 8-bit", fn_8c057bcc, 0x8c057bcc, 1},
    {"wave crosswise", fn_8c057cd8, 0x8c057cd8, 2},
};

struct Block {
    u32 state = 1;
    u32 entry_state = 0;
    u32 channels = 1;
    u32 length = 4096;    // out_length
    u32 position = 0;     // what the position callback reports
    u32 space = 4096;
    u32 staged = 4096;    // staging_frames
    u32 channel_offset = 0x1000;
};

class SoundFileReaders : public SoundFileTest {
protected:
    void SetUp() override {
        SoundFileTest::SetUp();
        for (u32 i = 0; i < 64; ++i) mem.put8(kStaging + i, u8(i * 0x11 + 1));
        mem.put_bytes(kStaging, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x80, 0x7f});
    }
    bool step(sh4::GuestFn fn, const Block& b) {
        for (u32 i = 0; i < 0x2400; i += 4) mem.put32(kOut + i, 0xcccccccc);
        mem.record(kRecord)
            .word(fp::kStepState, b.state)
            .word(fp::kStreamEntry, kStreamEntry)
            .byte(fp::kChannels, u8(b.channels))
            .word(fp::kStaging, kStaging)
            .word(fp::kStagingFrames, b.staged)
            .word(fp::kOutBase, kOut)
            .word(fp::kOutLength, b.length)
            .word(fp::kOutChannelOffset, b.channel_offset)
            .word(fp::kOutPosition, 0xdead)
            .word(fp::kBlockFrames, 0x5555)
            .word(fp::kBlockBytes, 0x6666)
            .word(fp::kPositionCallback, kPositionCallback)
            .word(fp::kPositionArg, kPositionArg)
            .word(fp::kCompletionCallback, kCompletionCallback)
            .word(fp::kCompletionArg, kCompletionArg);
        stubs.calls.clear();
        stubs.stub(kEntryState, returns(b.entry_state));
        StubResult position;
        position.action = [b](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], b.position);
            m.write32(c.r[6], b.space);
            m.write32(c.r[7], 777);
        };
        stubs.stub(kPositionCallback, position);
        stubs.stub(kCompletionCallback);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kRecord;
        if (hooks.poll_every_check) ctx.deadline = 0;
        before_ = regs();
        if (!run(fn)) return false;
        expect_kept(before_, {0, 1, 2, 3, 4, 5, 6, 7});
        return true;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // Output samples written, in store order: (sample index from kOut, value).
    std::vector<std::pair<u32, u32>> samples() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kOut && s.address < kOut + 0x2400) {
                EXPECT_EQ(s.size, 2u);
                out.push_back({(s.address - kOut) / 2, u32(s.value)});
            }
        return out;
    }
    u32 state() const { return mem.get32(kRecord + fp::kStepState); }
    sh4::Ctx before_;
};

TEST_F(SoundFileReaders, StepActsOnlyOnARequestedOrConvertedBlock) {
    struct Case {
        const char* name;
        u32 state, entry_state;
        std::vector<u32> calls;
        u32 end_state;
    };
    const Case cases[] = {
        {"idle", 0, 0, {}, 0},
        {"reported", 3, 0, {}, 3},
        {"other state", 7, 0, {}, 7},
        {"stream entry busy", 1, 2, {kEntryState}, 1},
        {"converted", 2, 0, {kCompletionCallback}, 3},
        {"requested", 1, 0, {kEntryState, kPositionCallback, kCompletionCallback}, 3},
    };
    for (const Reader& reader : kReaders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
            Block b;
            b.state = c.state;
            b.entry_state = c.entry_state;
            b.staged = 4;
            ASSERT_TRUE(step(reader.fn, b));
            EXPECT_EQ(targets(), c.calls);
            EXPECT_EQ(state(), c.end_state);
            if (c.state != 1 || c.entry_state != 0) {
                EXPECT_LE(data_stores().size(), 1u);
            }
        }
    }
}

TEST_F(SoundFileReaders, CallbacksGetTheRecordWords) {
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Block b;
        b.channels = 2;
        b.position = 10;
        b.staged = 3;
        ASSERT_TRUE(step(reader.fn, b));
        ASSERT_EQ(stubs.calls.size(), 3u);
        const StubCall& entry = stubs.calls[0];
        EXPECT_EQ(entry.pr, reader.address + 0x1c);
        EXPECT_EQ(entry.r[0], kStreamEntry);
        const StubCall& position = stubs.calls[1];
        EXPECT_EQ(position.pr, reader.address + 0x36);
        const u32 position_args[] = {kPositionArg, kRecord + fp::kOutPosition,
                                     kRecord + fp::kOutSpace, kRecord + fp::kFramesLeft};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(position.r[i], position_args[i]);
        const StubCall& completion = stubs.calls[2];
        EXPECT_EQ(completion.pr, reader.address + 0xe8);
        const u32 bytes = 2 * 3 * reader.sample_bytes;
        EXPECT_EQ(completion.r[0], kCompletionArg);
        EXPECT_EQ(completion.r[1], bytes);
        EXPECT_EQ(completion.r[2], 3u);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockFrames), 3u);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockBytes), bytes);
        EXPECT_EQ(mem.get32(kRecord + fp::kFramesLeft), 777u);
        // The block's fields, then the state: 2 once converted, 3 once reported.
        const std::vector<StoreRecord> stores = data_stores();
        ASSERT_GE(stores.size(), 3u);
        const std::size_t n = stores.size();
        EXPECT_EQ(stores[n - 2].address, kRecord + fp::kStepState);
        EXPECT_EQ(stores[n - 2].value, 2u);
        EXPECT_EQ(stores[n - 1].address, kRecord + fp::kStepState);
        EXPECT_EQ(stores[n - 1].value, 3u);
        EXPECT_EQ(stores[n - 1].pc, reader.address);
    }
}

TEST_F(SoundFileReaders, SampleConversions) {
    using Samples = std::vector<std::pair<u32, u32>>;
    const u32 t80 = 0x1000 + 0x80 * 3, t7f = 0x1000 + 0x7f * 3;
    struct Case {
        sh4::GuestFn fn;
        const char* name;
        u32 channels;
        u32 frames;
        Samples written;  // in store order, position 5
        u32 bytes;
    };
    const Case cases[] = {
        {fn_8c056bc8, "AIFF 16-bit stereo", 2, 2,
         {{5, 0x0102}, {0x1005, 0x0304}, {6, 0x0506}, {0x1006, 0x0708}}, 8},
        {fn_8c057210, "Sun 16-bit mono", 1, 3, {{5, 0x0102}, {6, 0x0304}, {7, 0x0506}}, 6},
        {fn_8c057210, "Sun 16-bit, three channels as one", 3, 2, {{5, 0x0102}, {6, 0x0304}}, 12},
        {fn_8c056ce6, "AIFF 8-bit mono", 1, 2, {{5, 0x0100}, {6, 0x0200}}, 2},
        {fn_8c057330, "Sun 8-bit stereo", 2, 1, {{5, 0x0100}, {0x1005, 0x0200}}, 2},
        {fn_8c057438, "Sun table mono", 1, 2, {{5, 0x1003}, {6, 0x1006}}, 2},
        {fn_8c057438, "Sun table stereo", 2, 1, {{5, 0x1003}, {0x1005, 0x1006}}, 2},
        {fn_8c05771c, "unit header, four channels as one", 4, 2, {{5, 0x0201}, {6, 0x0403}}, 16},
        {fn_8c057ad4, "wave 16-bit stereo", 2, 2,
         {{5, 0x0201}, {0x1005, 0x0403}, {6, 0x0605}, {0x1006, 0x0807}}, 8},
        {fn_8c057bcc, "wave 8-bit mono", 1, 2, {{5, 0x8100}, {6, 0x8200}}, 2},
        {fn_8c057bcc, "wave 8-bit stereo", 2, 1, {{5, 0x8100}, {0x1005, 0x8200}}, 2},
        {fn_8c057cd8, "wave crosswise mono", 1, 2, {{5, 0x0201}, {6, 0x0403}}, 4},
        {fn_8c057cd8, "wave crosswise stereo", 2, 2,
         {{5, 0x0301}, {0x1005, 0x0402}, {6, 0x0705}, {0x1006, 0x0806}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        b.channels = c.channels;
        b.position = 5;
        b.staged = c.frames;
        ASSERT_TRUE(step(c.fn, b));
        EXPECT_EQ(samples(), c.written);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockFrames), c.frames);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockBytes), c.bytes);
    }
    // Bytes 0x80 and 0x7f: -32768 and 0x7f00 shifted, table entries 128 and 127.
    mem.put_bytes(kStaging, {0x80, 0x7f});
    Block b;
    b.staged = 2;
    ASSERT_TRUE(step(fn_8c057330, b));
    EXPECT_EQ(samples(), (Samples{{0, 0x8000}, {1, 0x7f00}}));
    ASSERT_TRUE(step(fn_8c057438, b));
    EXPECT_EQ(samples(), (Samples{{0, t80}, {1, t7f}}));
    // Unsigned bytes 0x80, 0x00 and 0xff: 0, -32768 and 32512.
    mem.put_bytes(kStaging, {0x80, 0x00, 0xff});
    b.staged = 3;
    ASSERT_TRUE(step(fn_8c057bcc, b));
    EXPECT_EQ(samples(), (Samples{{0, 0}, {1, 0x8000}, {2, 0x7f00}}));
}

TEST_F(SoundFileReaders, BlockLengthIsTheSmallestOfRoomSpaceAndStagedFrames) {
    struct Case {
        const char* name;
        u32 length, position, space, staged;
        u32 frames;
    };
    const Case cases[] = {
        {"room to the buffer end", 100, 90, 50, 20, 10},
        {"free space", 100, 0, 7, 20, 7},
        {"staged frames", 100, 0, 50, 9, 9},
        {"no space", 100, 0, 0, 20, 0},
        {"position past the end", 100, 120, 50, 20, u32(-20)},
        {"negative staged count", 100, 0, 50, u32(-3), u32(-3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        b.length = c.length;
        b.position = c.position;
        b.space = c.space;
        b.staged = c.staged;
        ASSERT_TRUE(step(fn_8c057210, b));
        EXPECT_EQ(samples().size(), s32(c.frames) > 0 ? c.frames : 0u);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockFrames), c.frames);
        EXPECT_EQ(mem.get32(kRecord + fp::kBlockBytes), 2 * c.frames);
        ASSERT_EQ(stubs.calls_to(kCompletionCallback).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kCompletionCallback)[0].r[1], 2 * c.frames);
        EXPECT_EQ(stubs.calls_to(kCompletionCallback)[0].r[2], c.frames);
        EXPECT_EQ(state(), 3u);
    }
}

TEST_F(SoundFileReaders, LongBlockPollsEveryFrame) {
    Block b;
    b.channels = 2;
    b.staged = 300;
    for (u32 i = 0; i < 1200; ++i) mem.put8(kStaging + i, u8(i));
    hooks.poll_every_check = true;
    ASSERT_TRUE(step(fn_8c056bc8, b));
    EXPECT_EQ(samples().size(), 600u);
    u32 loop_polls = 0;
    for (const PollRecord& p : hooks.polls) loop_polls += p.pc == 0x8c056bc8 + 0x70;
    EXPECT_EQ(loop_polls, 299u);
    EXPECT_EQ(mem.get16(kOut + 2 * 299), 0xacadu);  // source bytes 1196 and 1197
}

TEST_F(SoundFileReaders, DispatchersChooseTheReaderByVariant) {
    struct Case {
        sh4::GuestFn dispatch;
        u16 variant;
        u32 reader;
    };
    const Case cases[] = {
        {fn_8c056dee, 0, 0x8c056bc8},      {fn_8c056dee, 1, 0x8c056ce6},
        {fn_8c056dee, 2, 0x8c056bc8},      {fn_8c056dee, 0xffff, 0x8c056bc8},
        {fn_8c05753c, 0, 0x8c057210},      {fn_8c05753c, 1, 0x8c057330},
        {fn_8c05753c, 2, 0x8c057438},      {fn_8c05753c, 3, 0x8c057210},
        {fn_8c05753c, 0x8002, 0x8c057210},
        {fn_8c057e3c, 0, 0x8c057ad4},      {fn_8c057e3c, 1, 0x8c057bcc},
        {fn_8c057e3c, 2, 0x8c057cd8},      {fn_8c057e3c, 3, 0},
        {fn_8c057e3c, 0xffff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        for (const Reader& reader : kReaders) stubs.stub(reader.address);
        stubs.calls.clear();
        mem.put16(kRecord + fp::kReaderVariant, c.variant);
        fill_registers();
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(c.dispatch));
        if (c.reader == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.reader);
        EXPECT_EQ(stubs.calls[0].r[0], kRecord);
    }
}

}  // namespace
}  // namespace orvex::gen::test

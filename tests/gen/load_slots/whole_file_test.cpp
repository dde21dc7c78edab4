// Whole-file loads: buffer sizes in whole sectors, failure paths, the buffer word, the stream
// load's poll-then-wait loop, and the scene-258 element start's arguments.
#include <gtest/gtest.h>

#include "gen/tavun_part_09/whole_file.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFileOpen = 0x8c020168;
constexpr u32 kFileSize = 0x8c0204fe;
constexpr u32 kFileRead = 0x8c02071a;
constexpr u32 kFileClose = 0x8c020450;
constexpr u32 kStreamOpen = 0x8c01f542;
constexpr u32 kStreamSectors = 0x8c01fb9c;
constexpr u32 kStreamRead = 0x8c01f892;
constexpr u32 kStreamState = 0x8c01fc20;
constexpr u32 kStreamRelease = 0x8c01f6cc;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kVblank = 0x8c0115b6;
constexpr u32 kName = 0x8c300000;
constexpr u32 kWord = 0x8c300100;
constexpr u32 kHandle = 0x8c400000;
constexpr u32 kBuffer = 0x8c500000;
constexpr u32 kOld = 0x5a5a5a5a;

class WholeFile : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kFileRead, kFileClose, kStreamRead, kStreamRelease}) stubs.stub(t);
        stubs.stub(kVblank, returns(0));
    }
    void file_of(u32 size) {
        StubResult sized;
        sized.action = [size](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], size); };
        stubs.stub(kFileSize, sized);
    }
    void start(u32 word) {
        stubs.calls.clear();
        mem.put32(kWord, kOld);
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = word;
    }
};

TEST_F(WholeFile, FileApiLoadRoundsUpToWholeSectors) {
    struct Case {
        u32 size, sectors;
    };
    const Case cases[] = {{1, 1}, {2048, 1}, {2049, 2}, {0, 0}, {10000, 5}};
    stubs.stub(kFileOpen, returns(kHandle));
    stubs.stub(kAlloc, returns(kBuffer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        file_of(c.size);
        start(kWord);
        ASSERT_TRUE(run(fn_8c0a9910));
        EXPECT_EQ(ctx.r[0], kBuffer);
        EXPECT_EQ(mem.get32(kWord), kBuffer);
        ASSERT_EQ(stubs.calls.size(), 5u);
        EXPECT_EQ(stubs.calls[0].target, kFileOpen);
        EXPECT_EQ(stubs.calls[0].r[0], kName);
        EXPECT_EQ(stubs.calls[0].r[1], 0u);
        EXPECT_EQ(stubs.calls[2].r[0], c.sectors * 2048);
        EXPECT_EQ(stubs.calls[3].target, kFileRead);
        EXPECT_EQ(stubs.calls[3].r[0], kHandle);
        EXPECT_EQ(stubs.calls[3].r[1], c.sectors);
        EXPECT_EQ(stubs.calls[3].r[2], kBuffer);
        EXPECT_EQ(stubs.calls[4].target, kFileClose);
    }
}

TEST_F(WholeFile, FailuresAndTheBufferWord) {
    struct Case {
        const char* name;
        bool stream;
        u32 handle, buffer, word;
        u32 result, word_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"file missing", false, 0, kBuffer, kWord, 0, kOld, {kFileOpen}},
        {"file, no memory", false, kHandle, 0, kWord, 0, 0, {kFileOpen, kFileSize, kAlloc, kFileClose}},
        {"file, no word", false, kHandle, kBuffer, 0, kBuffer, kOld,
         {kFileOpen, kFileSize, kAlloc, kFileRead, kFileClose}},
        {"stream missing", true, 0, kBuffer, kWord, 0, kOld, {kStreamOpen}},
        {"stream, no memory", true, kHandle, 0, kWord, 0, 0,
         {kStreamOpen, kStreamSectors, kAlloc, kStreamRelease}},
        {"stream, no word", true, kHandle, kBuffer, 0, kBuffer, kOld,
         {kStreamOpen, kStreamSectors, kAlloc, kStreamRead, kStreamState, kStreamRelease}},
    };
    file_of(100);
    stubs.stub(kStreamSectors, returns(2));
    stubs.stub(kStreamState, returns(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(c.stream ? kStreamOpen : kFileOpen, returns(c.handle));
        stubs.stub(kAlloc, returns(c.buffer));
        start(c.word);
        ASSERT_TRUE(run(c.stream ? fn_8c0a99b4 : fn_8c0a9910));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kWord), c.word_after);
        std::vector<u32> targets;
        for (const StubCall& call : stubs.calls) targets.push_back(call.target);
        EXPECT_EQ(targets, c.calls);
    }
}

TEST_F(WholeFile, StreamLoadPollsThenWaitsEachFrame) {
    struct Case {
        std::vector<u32> states;
        std::size_t waits;
    };
    const Case cases[] = {{{3}, 0}, {{1, 3}, 1}, {{0, 2, 2, 2, 3}, 4}};
    stubs.stub(kStreamOpen, returns(kHandle));
    stubs.stub(kStreamSectors, returns(4));
    stubs.stub(kAlloc, returns(kBuffer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        std::vector<StubResult> states;
        for (u32 s : c.states) states.push_back(returns(s));
        stubs.script(kStreamState, states);
        start(kWord);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a99b4));
        EXPECT_EQ(ctx.r[0], kBuffer);
        EXPECT_EQ(stubs.calls_to(kVblank).size(), c.waits);
        EXPECT_EQ(stubs.calls_to(kStreamState).size(), c.states.size());
        EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 4u * 2048);
        const std::vector<StubCall> reads = stubs.calls_to(kStreamRead);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].r[1], 4u);
        EXPECT_EQ(stubs.calls.back().target, kStreamRelease);
        for (int n : {11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(WholeFile, SceneElementStartPassesElement79OfGroup2) {
    stubs.stub(0x8c06154c, returns(0x77));
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0a98f8));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 79u);
    EXPECT_EQ(stubs.calls[0].r[1], 1u);
    EXPECT_EQ(stubs.calls[0].r[2], 2u);
    EXPECT_EQ(stubs.calls[0].r[3], before.r[7]);
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test

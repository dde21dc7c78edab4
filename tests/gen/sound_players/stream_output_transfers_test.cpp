// Stream output buffer transfers: the handle set-up and start of each writer, the guard copy at
// position 0, the marks, channel done after the G2 poll, and the sound-RAM reader.
#include <gtest/gtest.h>

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_transfers.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kOut = 0x8c15911c;
constexpr u32 kMessage = 0x8c04ea0e, kSetUp = 0x8c01bb58, kStartCopy = 0x8c0320dc, kPoll = 0x8c03205c,
              kState = 0x8c01bae0, kRead = 0x8c055908;
constexpr u32 kMarks = 0x8c15965c;
constexpr u32 kSource = 0x8c300000;

class OutputTransfers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04d910u, 0x8c04d9b8u, 0x8c0fc218u, 0x8c04e9c0u, 0x8c04e9d8u}) stubs.allow(a);
        for (u32 a : {kMessage, kStartCopy, kPoll, kRead}) stubs.stub(a, returns(0));
        stubs.stub(kSetUp, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0x8c2d0010 ? setup_fails : 0; }});
        stubs.stub(kState, {.action = [](sh4::Ctx& c, Memory& m) {
                                m.write32(c.r[5], 2);
                                c.r[0] = 0;
                            }});
        mem.record(kOut).word(kBits, 16).word(kBufferBytes, 0x4000).word(kBufferAddr, 0x1fbfc0)
            .word(kBufferAddr + 4, 0x1f7f80).word(kBlockA, 0x8c2d0010).word(kBlockA + 4, 0x8c2d0020)
            .word(kBlockB, 0x8c2d0030).word(kBlockB + 4, 0x8c2d0040);
    }
    void transfer(u32 channel, u32 position, u32 count) {
        stubs.calls.clear();
        ctx.r[4] = kOut;
        ctx.r[5] = channel;
        ctx.r[6] = position;
        ctx.r[7] = kSource;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], count);
        ASSERT_TRUE(run(fn_8c04da46));
        ctx.r[15] += 4;
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    std::vector<std::vector<u32>> copies() const {
        std::vector<std::vector<u32>> out;
        const auto setups = stubs.calls_to(kSetUp);
        const auto starts = stubs.calls_to(kStartCopy);
        for (std::size_t i = 0; i < setups.size(); ++i)
            out.push_back({setups[i].r[0], setups[i].r[1], setups[i].r[2], i < starts.size() ? starts[i].r[1] : 0});
        return out;
    }
    u32 setup_fails = 0;
};

TEST_F(OutputTransfers, WritesAndTheGuardCopy) {
    mem.put_words(kMarks, {7, 7, 7});
    transfer(0, 100, 64);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x8c2d0010, kSource, 128, 0x1fbfc0 + 200}}));
    EXPECT_EQ(mem.get_bytes(kMarks, 12), std::vector<u8>(12, 0));
    transfer(1, 0, 64);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x8c2d0020, kSource, 128, 0x1f7f80},
                                                       {0x8c2d0040, kSource, 32, 0x1f7f80 + 0x4000}}));
    mem.put32(kOut + kBits, 4);
    transfer(1, 8, 3);
    EXPECT_EQ(copies().at(0)[2], 1u) << "12 / 8 bytes";
    // A failed set-up skips its start; the guard copy is made all the same.
    mem.put32(kOut + kBits, 16);
    setup_fails = 9;
    mem.put_words(kMarks, {7, 7, 7});
    transfer(0, 0, 64);
    EXPECT_EQ(stubs.calls_to(kSetUp).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kStartCopy).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kStartCopy)[0].r[1], 0x1fbfc0u + 0x4000);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], 0x8c10cd9cu);
    EXPECT_EQ(mem.get32(kMarks + 4), 7u);
}

TEST_F(OutputTransfers, ChannelDoneAndTheReader) {
    stubs.calls.clear();
    ctx.r[4] = kOut;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c04da96));
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(stubs.calls_to(kPoll).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kState).at(0).r[0], 0x8c2d0020u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 0u);
    stubs.stub(kRead, returns(0x7fffffff));
    stubs.calls.clear();
    ctx.r[4] = kOut;
    ctx.r[5] = 0;
    ctx.r[6] = 0x8c310002;
    ctx.r[7] = 100;
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 64);
    ASSERT_TRUE(run(fn_8c04dae0));
    ctx.r[15] += 4;
    EXPECT_EQ(ctx.r[0], 0x7fffffffu);
    const StubCall read = stubs.calls_to(kRead).at(0);
    EXPECT_EQ((std::vector<u32>{read.r[0], read.r[1], read.r[2]}), (std::vector<u32>{0x1fbfc0 + 200, 0x8c310002, 128}));
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], 0x8c10ce38u);
}

TEST_F(OutputTransfers, EmptyRoutineReturnsAtOnce) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c04da42));
    expect_kept(before, {});
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(record().stores.empty());
}

TEST_F(OutputTransfers, GuardWriterAlone) {
    ctx.r[4] = kOut;
    ctx.r[5] = 1;
    ctx.r[6] = 8192;
    ctx.r[7] = kSource;
    mem.put_words(kMarks, {7, 7, 7});
    ASSERT_TRUE(run(fn_8c04d9b8));
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x8c2d0040, kSource, 32, 0x1f7f80 + 0x4000}}));
    EXPECT_EQ(stubs.calls_to(kSetUp).at(0).stack[0], 0u);
    EXPECT_EQ((std::vector<u32>{mem.get32(kMarks), mem.get32(kMarks + 4), mem.get32(kMarks + 8)}),
              (std::vector<u32>{7, 7, 7}))
        << "no marks";
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test

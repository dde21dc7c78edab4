// The fixed sound set: the start-up order of bank files and data blocks, the reload through the
// bank file loaders, the release, and the in-memory bank loads' handle and state poll.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/tavun_part_09/sound_sets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kWholeFile = 0x8c0a9910, kWholeStreamFile = 0x8c0a99b4, kPrint = 0x8c0fc934,
              kFree = 0x8c021a08, kMultibankImage = 0x8c09fd94, kBankImage = 0x8c09fe0c,
              kBankFile = 0x8c09f448;
constexpr u32 kHandleAllocate = 0x8c01b868, kHandleData = 0x8c01bb58, kContainer = 0x8c01c52c,
              kBankLoad = 0x8c01be14, kHandleState = 0x8c01bae0, kHandleFree = 0x8c01b92c;
constexpr u32 kSosb = 0x42534f53, kSfpb = 0x42504653, kSfob = 0x424f4653;
constexpr u32 kFormatA = 0x8c1113d0, kFormatB = 0x8c1113e0;
constexpr u32 kImage = 0x8c300000, kHandle = 0x8c330000;
const u32 kBlockWords[6] = {0x8c35bd24, 0x8c35bd28, 0x8c35bd34, 0x8c35bd38, 0x8c35bd3c, 0x8c35bd40};
const std::pair<u32, u32> kBlockNames[6] = {{kFormatB, 0x8c1113e8}, {kFormatB, 0x8c1113d8},
                                            {kFormatB, 0x8c1113f4}, {kFormatB, 0x8c1113f4},
                                            {kFormatA, 0x8c1113f4}, {kFormatA, 0x8c1113f4}};

StubResult store_at(int reg, u32 value, u32 r0) {
    StubResult s = returns(r0);
    s.action = [reg, value](sh4::Ctx& c, Memory& m) { m.write32(c.r[reg], value); };
    return s;
}

class SoundSets : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c09fbc8u, 0x8c09fd22u, 0x8c09fd94u, 0x8c09fe0cu, 0x8c09fe8cu}) stubs.allow(a);
        stubs.stub(kPrint, returns(0));
        stubs.stub(kFree, returns(0));
        // Each whole-file load answers the next block address.
        std::vector<StubResult> blocks;
        for (u32 n = 0; n < 6; ++n) blocks.push_back(returns(0x8c500000 + 0x1000 * n));
        stubs.script(kWholeFile, blocks);
        stubs.stub(kHandleAllocate, store_at(4, kHandle, 0));
        for (u32 a : {kHandleData, kContainer, kBankLoad}) stubs.stub(a, returns(0));
        stubs.stub(kHandleState, store_at(5, 1, 0));
        stubs.stub(kHandleFree, returns(0x77));
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    // The prints and loads of the six blocks, in order, read from the stub calls.
    void expect_blocks_loaded() {
        const auto prints = stubs.calls_to(kPrint);
        const auto loads = stubs.calls_to(kWholeFile);
        ASSERT_EQ(loads.size(), 6u);
        ASSERT_GE(prints.size(), 6u);
        for (u32 n = 0; n < 6; ++n) {
            const StubCall& p = prints[prints.size() - 6 + n];
            EXPECT_EQ(p.stack[0], kBlockNames[n].first) << n;
            EXPECT_EQ(p.stack[1], kBlockNames[n].second) << n;
            EXPECT_EQ(loads[n].r[0], p.r[0]) << n;  // the printed name
            EXPECT_EQ(loads[n].r[1], 0u);
            EXPECT_EQ(mem.get32(kBlockWords[n]), 0x8c500000u + 0x1000 * n) << n;
        }
        EXPECT_EQ(mem.get32(0x8c35bd2c), 0xaaaaaaaau);
        EXPECT_EQ(mem.get32(0x8c35bd30), 0xaaaaaaaau);
    }
};

TEST_F(SoundSets, InMemoryLoadsPollWhileTheTransferRuns) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 handle;
        std::vector<u32> states;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"multi-bank, two running states", fn_8c09fd94, kHandle, {2, 2, 1},
         {kHandleAllocate, kHandleData, kContainer, kHandleState, kHandleState, kHandleState, kHandleFree}},
        {"bank load failing at once polls once", fn_8c09fe0c, kHandle, {0},
         {kHandleAllocate, kHandleData, kBankLoad, kHandleState, kHandleFree}},
        {"no handle free", fn_8c09fe0c, 0, {1}, {kHandleAllocate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kHandleAllocate, store_at(4, c.handle, 0x07000101));
        std::vector<StubResult> states;
        for (u32 s : c.states) states.push_back(store_at(5, s, 0));
        stubs.script(kHandleState, states);
        fill_registers();
        ctx.r[4] = kImage;
        ctx.r[5] = 0x12345;
        ctx.r[6] = kSfpb;
        ctx.r[7] = 3;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(targets(), c.calls);
        if (c.handle == 0) {
            EXPECT_EQ(ctx.r[0], 0x07000101u);
            continue;
        }
        EXPECT_EQ(ctx.r[0], 0x77u);  // the handle free's result
        const StubCall data = stubs.calls_to(kHandleData)[0];
        EXPECT_EQ((std::vector<u32>(data.r, data.r + 4)), (std::vector<u32>{kHandle, kImage, 0x12345, 0}));
        EXPECT_EQ(data.stack[0], 0u);
        if (c.fn == fn_8c09fe0c) {
            const StubCall load = stubs.calls_to(kBankLoad)[0];
            EXPECT_EQ((std::vector<u32>(load.r, load.r + 3)), (std::vector<u32>{kHandle, kSfpb, 3}));
        } else {
            EXPECT_EQ(stubs.calls_to(kContainer)[0].r[0], kHandle);
        }
        EXPECT_EQ(stubs.calls_to(kHandleFree)[0].r[0], kHandle);
    }
}

TEST_F(SoundSets, StartUpSetLoadsBankFilesThenBlocks) {
    for (u32 a : {0x8c35bd2cu, 0x8c35bd30u}) mem.put32(a, 0xaaaaaaaa);
    stubs.stub(kMultibankImage, returns(0));
    stubs.stub(kBankImage, returns(0));
    // The third file is missing: its load gets no image and the size word of the file before.
    stubs.script(kWholeStreamFile, {store_at(5, 0x10000, 0x8c600000), store_at(5, 0x800, 0x8c610000),
                                    returns(0), store_at(5, 0x1800, 0x8c630000)});
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c09fe8c));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    const std::vector<u32> files{0x8c1113f8, 0x8c111408, 0x8c1113b0, 0x8c1113c0};
    const auto reads = stubs.calls_to(kWholeStreamFile);
    ASSERT_EQ(reads.size(), 4u);
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(reads[n].r[0], files[n]) << n;
    const StubCall multi = stubs.calls_to(kMultibankImage)[0];
    EXPECT_EQ((std::vector<u32>{multi.r[0], multi.r[1]}), (std::vector<u32>{0x8c600000, 0x10000}));
    const auto banks = stubs.calls_to(kBankImage);
    ASSERT_EQ(banks.size(), 3u);
    EXPECT_EQ((std::vector<u32>(banks[0].r, banks[0].r + 4)), (std::vector<u32>{0x8c610000, 0x800, kSosb, 0}));
    EXPECT_EQ((std::vector<u32>(banks[1].r, banks[1].r + 4)), (std::vector<u32>{0, 0x800, kSfpb, 0}));
    EXPECT_EQ((std::vector<u32>(banks[2].r, banks[2].r + 4)), (std::vector<u32>{0x8c630000, 0x1800, kSfob, 0}));
    const auto frees = stubs.calls_to(kFree);
    ASSERT_EQ(frees.size(), 4u);
    EXPECT_EQ(frees[2].r[0], 0u);  // the missing file's empty buffer is released too
    // Bank files before blocks.
    const auto t = targets();
    EXPECT_LT(std::find(t.begin(), t.end(), kFree) - t.begin(), std::find(t.begin(), t.end(), kPrint) - t.begin());
    expect_blocks_loaded();
}

TEST_F(SoundSets, ReloadGoesThroughTheBankFileLoaders) {
    for (u32 a : {0x8c35bd2cu, 0x8c35bd30u}) mem.put32(a, 0xaaaaaaaa);
    stubs.stub(kBankFile, returns(0x800));
    ASSERT_TRUE(run(fn_8c09fbc8));
    const auto loads = stubs.calls_to(kBankFile);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ((std::vector<u32>(loads[0].r, loads[0].r + 3)), (std::vector<u32>{0x8c1113b0, kSfpb, 0}));
    EXPECT_EQ((std::vector<u32>(loads[1].r, loads[1].r + 3)), (std::vector<u32>{0x8c1113c0, kSfob, 0}));
    const StubCall name = stubs.calls_to(kPrint)[0];
    EXPECT_EQ((std::vector<u32>{name.stack[0], name.stack[1]}), (std::vector<u32>{kFormatA, 0x8c1113d8}));
    EXPECT_EQ((std::vector<u32>(loads[2].r, loads[2].r + 3)), (std::vector<u32>{name.r[0], kSosb, 0}));
    EXPECT_TRUE(stubs.calls_to(kWholeStreamFile).empty());
    expect_blocks_loaded();
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(SoundSets, ReleaseFreesTheBlocksOnce) {
    for (u32 n = 0; n < 6; ++n) mem.put32(kBlockWords[n], n == 2 ? 0 : 0x8c500000 + 0x1000 * n);
    for (u32 a : {0x8c35bd2cu, 0x8c35bd30u}) mem.put32(a, 0x8c5ff000);
    ASSERT_TRUE(run(fn_8c09fd22));
    std::vector<u32> freed;
    for (const StubCall& c : stubs.calls_to(kFree)) freed.push_back(c.r[0]);
    EXPECT_EQ(freed, (std::vector<u32>{0x8c500000, 0x8c501000, 0x8c503000, 0x8c504000, 0x8c505000}));
    for (u32 w : kBlockWords) EXPECT_EQ(mem.get32(w), 0u);
    EXPECT_EQ(mem.get32(0x8c35bd2c), 0x8c5ff000u);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c09fd22));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test

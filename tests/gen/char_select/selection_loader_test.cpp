// Selection loader task: each sel_phase step's calls and stores, the team resets of step 0, and
// the hand-over to the selection routine.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/records/load_slots.h"
#include "gen/tavun_part_05/selection_loader.h"
#include "tests/gen/char_select/select_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kWholeFile = 0x8c0bd75e;
constexpr u32 kBlockRelease = 0x8c0beb70;
constexpr u32 kHeldClear = 0x8c0beb96;
constexpr u32 kDataSet = 0x8c0bebca;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kTextureFill = 0x8c0129c0;
constexpr u32 kQueueSet = 0x8c091f22;
constexpr u32 kSetIdle = 0x8c091e82;
constexpr u32 kElementsReset = 0x8c060b48;
constexpr u32 kRegisterGroup = 0x8c060bf8;
constexpr u32 kSetRoutine = 0x8c079b32;
constexpr u32 kTask = 0x8c300000;

class SelectionLoader : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        stubs.allow(0x8c0a9cb8);
        stubs.stub(kWholeFile, returns(0x8c600000));
        stubs.stub(kUnpack, returns(0x8c700000));
        StubResult release;  // clears the holder, as the block release does
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        stubs.stub(kBlockRelease, release);
        for (u32 t : {kHeldClear, kTextureFill, kQueueSet, kElementsReset, kRegisterGroup, kSetRoutine})
            stubs.stub(t);
        stubs.stub(kSetIdle, returns(1));
        stubs.stub(kDataSet, returns(1));
    }
    void step(u32 phase) {
        mem.put32(sel::kSelPhase, phase);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c066c00));
        for (int n : {13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    u32 phase() { return mem.get32(sel::kSelPhase); }
};

TEST_F(SelectionLoader, FirstStepResetsTeamsAndUnpacksEveryImage) {
    struct Player {
        u8 flags, human;
        bool keeps;
    };
    const Player players[4] = {{0x03, 1, true}, {0x03, 2, false}, {0x02, 1, false}, {0x0b, 0, false}};
    for (u32 p = 0; p < 4; ++p) {
        mem.put8(player::record(p) + player::kFlags50, players[p].flags);
        mem.put8(player::record(p) + player::kHuman, players[p].human);
        mem.put8(player::record(p) + player::kSize, 1);
        for (u32 t = 0; t < 3; ++t) {
            mem.put8(player::team_slot(p, t) + player::kSlotFightCharId, u8(t));
            mem.put8(player::team_slot(p, t) + player::kSlotCharId, u8(10 + t));
        }
    }
    mem.put8(sel::kDoneBits, 3);
    step(0);
    EXPECT_EQ(phase(), 32u);
    EXPECT_EQ(mem.get_bytes(sel::kSelFrame, 10), (std::vector<u8>{0, 0, 1, 0, 1, 0xff, 0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(mem.get8(sel::kDoneBits), 0);
    for (u32 p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const bool keeps = players[p].keeps;
        EXPECT_EQ(mem.get8(player::record(p) + player::kSize), keeps ? 1 : 3);
        EXPECT_EQ(mem.get8(player::record(p) + player::kFlags50), (players[p].flags & (keeps ? ~2 : ~3)) & 0xff);
        for (u32 t = 0; t < 3; ++t) {
            EXPECT_EQ(mem.get8(player::team_slot(p, t) + player::kSlotFightCharId), keeps ? t : 0xff);
            EXPECT_EQ(mem.get8(player::team_slot(p, t) + player::kSlotCharId), keeps ? 10 + t : 0xff);
        }
    }
    EXPECT_EQ(stubs.calls_to(kWholeFile).size(), 47u);
    EXPECT_EQ(stubs.calls_to(kUnpack).size(), 47u);
    EXPECT_EQ(stubs.calls_to(kBlockRelease).size(), 47u);
    EXPECT_EQ(stubs.calls_to(kUnpack)[0].r[0], 0x8c600000u);
    for (u32 i = 0; i < 47; ++i) EXPECT_EQ(mem.get32(sel::kSelImages + 4 * i), 0x8c700000u);
}

TEST_F(SelectionLoader, TexturesAreFilledAndTheSetQueued) {
    for (u32 i = 0; i < 47; ++i) mem.put32(sel::kSelImages + 4 * i, 0x8c700000 + 0x100 * i);
    step(32);
    EXPECT_EQ(phase(), 34u);
    const std::vector<StubCall> fills = stubs.calls_to(kTextureFill);
    ASSERT_EQ(fills.size(), 47u);
    for (u32 i : {0u, 46u}) {
        EXPECT_EQ(fills[i].r[0], sel::kSelTextureEntries + 12 * i);
        EXPECT_EQ(fills[i].r[1], 0x8c700000 + 0x100 * i);
        EXPECT_EQ(fills[i].r[2], 16 + i);
        EXPECT_EQ(fills[i].r[3], 0x40800000u);
    }
    ASSERT_EQ(stubs.calls_to(kQueueSet).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kQueueSet)[0].r[0], sel::kSelTextureSet);
}

TEST_F(SelectionLoader, ImagesAreFreedOnceTheTextureSetIsLoaded) {
    for (u32 i = 0; i < 47; ++i) mem.put32(sel::kSelImages + 4 * i, 0x8c700000);
    stubs.stub(kSetIdle, returns(0));
    step(34);
    EXPECT_EQ(phase(), 34u);
    EXPECT_EQ(stubs.calls.size(), 1u);
    stubs.stub(kSetIdle, returns(1));
    mem.put32(load_slots::status_word(3), 4096);
    step(34);
    EXPECT_EQ(phase(), 35u);
    for (u32 i = 0; i < 47; ++i) EXPECT_EQ(mem.get32(sel::kSelImages + 4 * i), 0u);
    EXPECT_EQ(mem.get32(load_slots::status_word(3)), load_slots::kFree);
    EXPECT_EQ(stubs.calls_to(kHeldClear).size(), 1u);
}

TEST_F(SelectionLoader, DataFileThenDataSetHandOver) {
    mem.put32(sel::kSelDataBlock, 0x1234);
    step(35);
    EXPECT_EQ(phase(), 48u);
    ASSERT_EQ(stubs.calls_to(kWholeFile).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kWholeFile)[0].r[0], sel::kSelDataName);
    EXPECT_EQ(mem.get32(sel::kSelDataBlock), 0x8c600000u);
    EXPECT_EQ(stubs.calls_to(kElementsReset).size(), 1u);

    stubs.stub(kDataSet, returns(0x10000));  // low 16 bits 0: not loaded yet
    step(48);
    EXPECT_EQ(phase(), 48u);
    EXPECT_TRUE(stubs.calls_to(kRegisterGroup).empty());

    stubs.stub(kDataSet, returns(1));
    mem.put32(char_data::kHeldBlocks, 0x8c650000);
    step(48);
    EXPECT_EQ(phase(), 0u);
    const std::vector<StubCall> asks = stubs.calls_to(kDataSet);
    EXPECT_EQ(asks[0].r[0], sel::kSelDataSetNames);
    EXPECT_EQ(asks[0].r[1], 1u);
    const std::vector<StubCall> groups = stubs.calls_to(kRegisterGroup);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].r[0], 0x8c650000u);
    EXPECT_EQ(groups[0].r[1], 0u);
    EXPECT_EQ(groups[0].r[2], sel::kSelTextureSet);
    EXPECT_EQ(groups[0].r[3], sel::kSelGroupTableA);
    EXPECT_EQ(groups[0].stack[0], sel::kSelGroupTableB);
    EXPECT_EQ(groups[0].stack[1], 0u);
    EXPECT_EQ(groups[0].stack[2], 0u);
    EXPECT_EQ(stubs.calls_to(kHeldClear).size(), 1u);
    const std::vector<StubCall> handed = stubs.calls_to(kSetRoutine);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].r[0], 0x8c066f5eu);
    EXPECT_EQ(handed[0].r[1], kTask);
}

TEST_F(SelectionLoader, OtherPhasesDoNothing) {
    for (u32 p : {17u, 1u, 36u, 0xffffffffu}) {
        SCOPED_TRACE(p);
        mem.clear_logs();
        step(p);
        EXPECT_EQ(phase(), p);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test

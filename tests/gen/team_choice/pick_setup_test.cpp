// Member pick set-up: team completion for human and computer players (with the order of the
// rand calls), the single-character team, the file list and loads, and the loader phases up to
// the hand-over to the scene task.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_05/pick_setup.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kWanted = 0x8c06e2b4;
constexpr u32 kResolve = 0x8c06e138;
constexpr u32 kEligible = 0x8c06779c;
constexpr u32 kSingleTeam = 0x8c06abe8;
constexpr u32 kStats = 0x8c094958;
constexpr u32 kElementsReset = 0x8c060b48;
constexpr u32 kLoadFile = 0x8c0bd75e;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kRelease = 0x8c0beb70;
constexpr u32 kFillRecord = 0x8c0129c0;
constexpr u32 kQueue = 0x8c091f22;
constexpr u32 kIdle = 0x8c091e82;
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kForget = 0x8c0beb96;
constexpr u32 kLoadSet = 0x8c0bebca;
constexpr u32 kRegister = 0x8c060bf8;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kTask = 0x8c18fc44;

class PickSetup : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 t : {kStats, kElementsReset, kRelease, kFillRecord, kQueue, kResetSlots, kForget,
                      kRegister, kSetHandler})
            stubs.stub(t);
        stubs.stub(kWanted, returns(0));
        // The resolution answers 0x40 + the character.
        StubResult resolve;
        resolve.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x40 + c.r[4]; };
        stubs.stub(kResolve, resolve);
        stubs.stub(kLoadFile, returns(0x8c500000));
        stubs.stub(kUnpack, returns(0x8c600000));
        mem.put_float(0x8c069bdc, 0.0001f);  // row
        mem.put_float(0x8c069be0, 0.001f);   // character
        mem.put_float(0x8c069d0c, 0.0001f);  // picked member
        mem.put_float(0x8c069e4c, 0.0001f);  // computer member
        for (u32 i = 0; i < 42; ++i) mem.put32(0x8c1293fc + 4 * i, 0x8c110000 + i);
        for (u32 i = 0; i < 33; ++i) mem.put8(sel::kTeamPresets + i, u8(100 + i));
        for (u32 p = 0; p < 4; ++p)
            for (u32 s = 0; s < 3; ++s) {
                const u32 slot = player::team_slot(p, s);
                mem.put8(slot + player::kSlotPickKind, 0);
                mem.put8(slot + player::kSlotCharId, u8(10 * p + s));
                mem.put8(slot + player::kSlotColor, u8(s));
                mem.put8(slot + player::kSlotFlags, 3);
            }
    }
    void start(u8 phase) {
        mem.put8(sel::kPickPhase, phase);
        fill_registers();
        ctx.r[4] = kTask;
        mem.clear_logs();
        stubs.calls.clear();
    }
    u8 slot8(u32 p, u32 s, u32 field) const { return mem.get8(player::team_slot(p, s) + field); }
};

TEST_F(PickSetup, SingleCharacterTeam) {
    const u32 rec = player::record(1);
    mem.put8(rec + player::kB1, 2);
    mem.put8(rec + player::kPickedMemberConfirm, 1);
    fill_registers();
    ctx.r[4] = 1;
    ctx.r[5] = 0xffff0023;  // character 35, read as 16 bits
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c06abe8));
    expect_calls({{kWanted, 0x100u}, {kResolve, 35u, 0u}});
    EXPECT_EQ(mem.get8(rec + player::kB1), 0);
    EXPECT_EQ(mem.get8(rec + player::kPickedMemberConfirm), 0);
    for (u32 s = 0; s < 3; ++s) {
        EXPECT_EQ(slot8(1, s, player::kSlotCharId), 35);
        EXPECT_EQ(slot8(1, s, player::kSlotPickKind), 0);
        EXPECT_EQ(slot8(1, s, player::kSlotColor), s == 0 ? 0x63 : 0);
        EXPECT_EQ(slot8(1, s, player::kSlotColorCopy), s == 0 ? 0x63 : 0);
    }
    // Slot 0's colour is 0xff while the resolution runs (all three slots were emptied first).
    const auto& stores = mem.stores;
    std::vector<u32> slot0;
    for (const StoreRecord& s : stores)
        if (s.address == player::team_slot(1, 0) + player::kSlotColor) slot0.push_back(u32(s.value));
    EXPECT_EQ(slot0, (std::vector<u32>{0xff, 0xff, 0x63}));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(PickSetup, TeamsAreCompletedAndFilesLoaded) {
    mem.put8(gs::kPlayerCount, 2);
    mem.put8(gs::kRank, 0);
    mem.put8(0x8c27ca9d, 4);  // cpu_team_row
    mem.put8(sel::kDoneBits, 3);
    // Player 0: human, team not confirmed: a random slot, a preset slot, a picked one.
    const u32 rec0 = player::record(0);
    mem.put8(rec0 + player::kHuman, 1);
    mem.put8(rec0 + player::kSelectFlags, 0x01);
    mem.put8(player::team_slot(0, 0) + player::kSlotPickKind, 1);
    mem.put8(player::team_slot(0, 1) + player::kSlotPickKind, 2);
    // Player 1: computer, row 4 of the random teams; player 2 is past player_count.
    mem.put8(player::record(1) + player::kHuman, 0);
    for (u32 s = 0; s < 3; ++s) mem.put16(sel::drawn_team(4, 1) + 2 * s, u16(0x1100 + 20 + s));
    rand_results({20000, 5000, 7000, 5000});
    stubs.script(kEligible, {returns(1), returns(0)});
    start(0);
    ASSERT_TRUE(run(fn_8c069ad0));
    std::vector<Call> calls = {
        {kRand}, {kRand}, {kEligible, 0u, 5u, 1u}, {kRand}, {kEligible, 0u, 7u, 1u},
        {kResolve, 7u, 0u}, {kResolve, 107u, 1u},  // row 2, slot 1: preset byte 7; old colour 1
        {kRand}, {kWanted, 0x100u}, {kResolve, 20u, 0u}, {kWanted, 0x100u}, {kResolve, 21u, 0u},
        {kWanted, 0x100u}, {kResolve, 22u, 0u}, {kStats, 1u}, {kElementsReset}};
    // Files: 0, then char + 1 of players 0 and 1 (108 is past the last file, 41).
    const u32 files[7] = {0, 8, 41, 3, 21, 22, 23};
    for (u32 k = 0; k < 7; ++k) {
        calls.push_back({kLoadFile, 0x8c110000 + files[k]});
        calls.push_back({kUnpack, 0x8c500000u});
        calls.push_back({kRelease});
    }
    expect_calls(calls);
    // Player 0.
    EXPECT_EQ(slot8(0, 0, player::kSlotCharId), 7);
    EXPECT_EQ(slot8(0, 0, player::kSlotColor), 0x47);
    EXPECT_EQ(slot8(0, 0, player::kSlotColorCopy), 0x47);
    EXPECT_EQ(slot8(0, 1, player::kSlotCharId), 107);
    EXPECT_EQ(slot8(0, 2, player::kSlotCharId), 2);
    EXPECT_EQ(slot8(0, 2, player::kSlotColor), 2);
    EXPECT_EQ(mem.get8(rec0 + player::kHuman), 1);
    // Player 1: a computer team of size 3 with b1 from the last draw.
    const u32 rec1 = player::record(1);
    EXPECT_EQ(mem.get8(rec1 + player::kHuman), 2);
    EXPECT_EQ(mem.get8(rec1 + player::kSize), 3);
    EXPECT_EQ(mem.get8(rec1 + player::kB1), 1);  // 5000 x 3 x 0.0001
    for (u32 s = 0; s < 3; ++s) {
        EXPECT_EQ(slot8(1, s, player::kSlotCharId), 20 + s);
        EXPECT_EQ(slot8(1, s, player::kSlotColor), 0x54 + s);
        EXPECT_EQ(slot8(1, s, player::kSlotPickKind), 0);
    }
    // Player 2 keeps its team; every player's flags and order are cleared.
    EXPECT_EQ(slot8(2, 0, player::kSlotCharId), 20);
    for (u32 p = 0; p < 4; ++p)
        for (u32 s = 0; s < 3; ++s) {
            EXPECT_EQ(slot8(p, s, player::kSlotFlags), 0xff);
            EXPECT_EQ(mem.get8(player::record(p) + player::kOrder + s), 0xff);
        }
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(mem.get32(sel::kSelectBlocks + 4 * k), 0x8c600000u);
    // The released word is the frame's copy of the loaded block.
    EXPECT_EQ(mem.get32(stubs.calls_to(kRelease)[0].r[0]), 0x8c500000u);
    EXPECT_EQ(mem.get8(sel::kPickPhase), 32);
    EXPECT_EQ(mem.get8(sel::kDoneBits), 0);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(PickSetup, RankedOpponentsAndKeptTeams) {
    struct Case {
        const char* name;
        u8 rank, human, flags, confirm_byte;
        std::vector<u32> calls;
        u8 size, b1;
    };
    const Case cases[] = {
        {"rank 3: character 35 alone", 3, 2, 0, 0, {kSingleTeam, kStats}, 1, 0},
        {"rank 7: character 39", 7, 0, 0, 0, {kSingleTeam, kStats}, 1, 0},
        {"confirmed human with a picked member: one draw", 0, 1, 0x0a, 1, {kRand}, 3, 1},
        {"confirmed human, pick without 0x2000: nothing", 0, 1, 0x0a, 0, {}, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kPlayerCount, 1);
        mem.put8(gs::kRank, c.rank);
        const u32 rec = player::record(0);
        mem.put8(rec + player::kHuman, c.human);
        mem.put8(rec + player::kSelectFlags, c.flags);
        mem.put8(rec + player::kPickedMemberConfirm, c.confirm_byte);
        mem.put8(rec + player::kSize, 3);
        mem.put8(rec + player::kB1, 9);
        stubs.stub(kSingleTeam);
        rand_results({5000});
        start(0);
        ASSERT_TRUE(run(fn_8c069ad0));
        std::vector<u32> got = targets();
        got.resize(std::min<std::size_t>(got.size(), c.calls.size()));
        EXPECT_EQ(got, c.calls);
        if (c.calls.size() > 0 && c.calls[0] == kSingleTeam) {
            EXPECT_EQ(stubs.calls[0].r[0], 0u);
            EXPECT_EQ(stubs.calls[0].r[1], 32u + c.rank);
            EXPECT_EQ(mem.get8(rec + player::kHuman), 2);
        } else {
            EXPECT_EQ(mem.get8(rec + player::kB1), c.b1);
            EXPECT_EQ(slot8(0, 0, player::kSlotCharId), 0);
        }
        EXPECT_EQ(mem.get8(rec + player::kSize), c.size);
    }
}

TEST_F(PickSetup, LoaderPhases) {
    struct Case {
        const char* name;
        u8 phase;
        u32 idle, loaded;
        std::vector<u32> calls;
        u8 phase_after;
    };
    const Case cases[] = {
        {"records and queue", 32, 0, 0, {kFillRecord, kFillRecord, kFillRecord, kFillRecord, kFillRecord,
                                          kFillRecord, kFillRecord, kQueue}, 34},
        {"queue alone", 33, 0, 0, {kQueue}, 34},
        {"textures loading", 34, 0, 0, {kIdle}, 34},
        {"textures loaded", 34, 1, 0, {kIdle, kResetSlots, kForget}, 48},
        {"data set loading", 48, 0, 0x10000, {kLoadSet}, 48},
        {"data set loaded", 48, 0, 1, {kLoadSet, kRegister, kForget, kSetHandler}, 0},
        {"unknown phase", 17, 0, 0, {}, 17},
    };
    for (u32 k = 0; k < 7; ++k) mem.put32(sel::kSelectBlocks + 4 * k, 0x8c600000 + 0x100 * k);
    mem.put32(0x8c35b158, 0x8c700000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kIdle, returns(c.idle));
        stubs.stub(kLoadSet, returns(c.loaded));
        start(c.phase);
        ASSERT_TRUE(run(fn_8c069ad0));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(sel::kPickPhase), c.phase_after);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // The records, the queued set, the data set and the registration's arguments.
    start(32);
    ASSERT_TRUE(run(fn_8c069ad0));
    for (u32 k = 0; k < 7; ++k) {
        EXPECT_EQ(stubs.calls[k].r[0], sel::kSelectBlockRecords + 12 * k);
        EXPECT_EQ(stubs.calls[k].r[1], 0x8c600000 + 0x100 * k);
        EXPECT_EQ(stubs.calls[k].r[2], 16 + k);
        EXPECT_EQ(stubs.calls[k].r[3], 0x40800000u);
    }
    EXPECT_EQ(stubs.calls[7].r[0], sel::kPickTextureSet);
    stubs.stub(kLoadSet, returns(1));
    start(48);
    ASSERT_TRUE(run(fn_8c069ad0));
    expect_calls({{kLoadSet, 0x8c1294acu, 1u}, {kRegister, 0x8c700000u, 0u, 0x8c1294a4u, 0x8c129018u, 0x8c129034u},
                  {kForget}, {kSetHandler, 0x8c06a218u, kTask}});
    EXPECT_EQ(stubs.calls[1].stack[1], 0u);
    EXPECT_EQ(stubs.calls[1].stack[2], 0u);
}

}  // namespace
}  // namespace orvex::gen::test

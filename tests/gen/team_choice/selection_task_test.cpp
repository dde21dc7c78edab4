// Per-player selection task: finishing branches, cursor moves on turn frames, roulettes, mode
// switches, confirmations (with the colour calls and the time-over), the complete team waiting
// for confirmation, and the cursor and plate quads it draws.
#include <gtest/gtest.h>

#include <map>

#include "gen/tavun_part_05/selection_task.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cd = cursor_data;
constexpr u32 kStep = 0x8c0679f0;
constexpr u32 kWanted = 0x8c06e2b4;
constexpr u32 kResolve = 0x8c06e138;
constexpr u32 kDraw = 0x8c0941bc;
constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kFrame = 0x8c7f0000 - 8 - 632;

class SelectionTask : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kWanted);
        stubs.allow(q::kAppend);
        stubs.stub(kEvent);
        stubs.stub(kSelectTextures, returns(1));
        stubs.stub(kDraw);
        // The cursor step answers cursor + code + 1.
        StubResult step;
        step.action = [](sh4::Ctx& c, Memory&) { c.r[0] = (c.r[5] + c.r[6] + 1) & 0xffff; };
        stubs.stub(kStep, step);
        // The colour resolution keeps the wanted colour.
        StubResult resolve;
        resolve.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5]; };
        stubs.stub(kResolve, resolve);
        StubResult input;
        input.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = inputs[c.r[5]]; };
        stubs.stub(kInput, input);
        task_with_work(kRecord, kWork);
        for (u32 id = 0; id < 40; ++id)
            mem.record(sel::kCharGrid + 10 * id).byte(0, 1).half(2, u16(100 + id)).half(4, u16(200 + id));
        for (u32 i = 0; i < 40; ++i) {
            mem.put32(0x8c128328 + 4 * i, (u32(2 * i) << 16) | i);        // plate cells
            mem.put32(0x8c1283c8 + 4 * i, (u32(2 * i) << 16) | (500 + i));  // empty plate cells
        }
        mem.put_float(0x8c0688b8, 0.5f);
        mem.put_float(0x8c0689c0, 0.75f);
        mem.put_float(0x8c067e40, 0.0001f);  // K1
        mem.put_float(0x8c068480, 0.0001f);  // K2
        for (u32 i = 0; i < 33; ++i) mem.put8(sel::kTeamPresets + i, u8(20 + i));
        rand_results({20000});  // row 2: characters 26, 27, 28
        mem.record(kWork).word(cd::kPlayer, 1).half(cd::kCursor, 5).real(cd::kDepth, 2.0f);
        mem.put8(kWork + cd::kShown, 5);
        const u32 rec = player::record(1);
        mem.put8(rec + player::kHuman, 1);
        for (u32 s = 0; s < 3; ++s) mem.put8(player::team_slot(1, s) + player::kSlotCharId, u8(30 + s));
    }
    void turn(bool on) { mem.put8(sel::kTurnFlags + 1, on ? 0x80 : 0x00); }
    void run_frame() {
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c067c98));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[8], 0x5a000888u);
    }
    u8 w8(u32 o) const { return mem.get8(kWork + o); }
    u16 w16(u32 o) const { return mem.get16(kWork + o); }
    std::vector<u32> events() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kEvent)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<u32> steps() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kStep)) out.push_back(c.r[2]);
        return out;
    }
    std::map<u32, u32> inputs{{1, 0}, {2, 0}, {7, 0}};
};

TEST_F(SelectionTask, FinishedPlayers) {
    struct Case {
        const char* name;
        u8 human, flags;
        u16 chosen;
        u8 shown_char;
        u8 flags_after;
    };
    const Case cases[] = {
        {"computer", 2, 0, 0, 0xee, 0},
        {"confirmed team", 1, 0x09, 0, 30, 0x09},
        {"three chosen", 1, 0, 3, 32, 0x09},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(player::record(1) + player::kHuman, c.human);
        mem.put8(player::record(1) + player::kSelectFlags, c.flags);
        mem.put16(kWork + cd::kChosen, c.chosen);
        mem.put16(kWork + cd::kMoveDelay, 2);
        mem.put8(kWork + cd::kFrame, 255);
        mem.put8(sel::kShownChar + 1, 0xee);
        mem.put8(sel::kDoneBits, 0x01);
        run_frame();
        expect_calls({});
        EXPECT_EQ(mem.get8(sel::kDoneBits), 0x03);
        EXPECT_EQ(mem.get8(sel::kShownChar + 1), c.shown_char);
        EXPECT_EQ(mem.get8(player::record(1) + player::kSelectFlags), c.flags_after);
        EXPECT_EQ(w16(cd::kMoveDelay), 1);
        EXPECT_EQ(w8(cd::kFrame), 0);
        if (c.flags == 0x09) {
            for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get16(sel::kPicks + 6 + 2 * i), 30 + i);
        }
    }
    // The computer's frame writes only the done bit, the delay and the frame counter.
    mem.put8(player::record(1) + player::kHuman, 2);
    run_frame();
    std::vector<u32> written;
    for (const StoreRecord& s : global_stores()) written.push_back(s.address);
    EXPECT_EQ(written, (std::vector<u32>{sel::kDoneBits, kWork + cd::kMoveDelay, kWork + cd::kFrame}));
}

TEST_F(SelectionTask, CursorMovesOnTurnFrames) {
    // Off turn: the directions only gather.
    turn(false);
    inputs[7] = 0x0005;
    run_frame();
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(w16(cd::kPendingDirs), 0x0005);
    EXPECT_TRUE(events().empty());
    // On turn: this frame's word with the gathered one; steps 0, 1, 2 and one move event.
    turn(true);
    inputs[7] = 0x0002;
    run_frame();
    EXPECT_EQ(steps(), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(w16(cd::kCursor), 5 + 1 + 2 + 3);
    EXPECT_EQ(w8(cd::kShown), 11);
    EXPECT_EQ(events(), (std::vector<u32>{0x125}));
    EXPECT_EQ(w16(cd::kMoveDelay), 2);
    EXPECT_EQ(w16(cd::kPendingDirs), 0);
    EXPECT_EQ(mem.get8(sel::kShownChar + 1), 11);
    // The delay holds the event back for two more frames.
    inputs[7] = 0x0008;
    run_frame();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(w16(cd::kMoveDelay), 1);
    run_frame();
    EXPECT_TRUE(events().empty());
    run_frame();
    EXPECT_EQ(events(), (std::vector<u32>{0x125}));
}

TEST_F(SelectionTask, ModeSwitch) {
    struct Case {
        const char* name;
        u8 mode;
        u16 chosen, word;
        u8 mode_after;
    };
    const Case cases[] = {
        {"two toggles", 0, 0, 0x0003, 0},
        {"one toggle", 0, 0, 0x0001, 1},
        {"preset roulette before the first pick", 0, 0, 0x0004, 2},
        {"random roulette after it", 0, 1, 0x0008, 1},
        {"back to the cursor", 2, 0, 0x0004, 0},
    };
    turn(false);
    inputs[1] = 0x2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kWork + cd::kMode, c.mode);
        mem.put16(kWork + cd::kChosen, c.chosen);
        inputs[2] = c.word;
        run_frame();
        EXPECT_EQ(w8(cd::kMode), c.mode_after);
        EXPECT_EQ(mem.get8(sel::kShownMode + 1), c.mode_after);
    }
}

TEST_F(SelectionTask, PresetTeamConfirmedInOneFrame) {
    turn(true);
    mem.put8(kWork + cd::kMode, 2);
    inputs[2] = 0x0100;
    inputs[1] = 0x0100;
    run_frame();
    // The roulette: event, rand, the row's team offered and confirmed member by member.
    EXPECT_EQ(targets().front(), kInput);
    EXPECT_EQ(stubs.calls_to(kRand).size(), 1u);
    EXPECT_EQ(w16(cd::kChosen), 3);
    for (u32 s = 0; s < 3; ++s) {
        const u32 slot = player::team_slot(1, s);
        EXPECT_EQ(mem.get8(slot + player::kSlotCharId), 26 + s);
        EXPECT_EQ(mem.get8(slot + player::kSlotPickKind), 2);
        EXPECT_EQ(mem.get8(slot + player::kSlotColor), 0);
        EXPECT_EQ(mem.get8(slot + player::kSlotColorCopy), 0);
        EXPECT_EQ(mem.get16(sel::kPicks + 6 + 2 * s), 26 + s);
    }
    // Each slot's colour is 0xff while its clash test runs.
    const auto resolves = stubs.calls_to(kResolve);
    ASSERT_EQ(resolves.size(), 3u);
    for (u32 s = 0; s < 3; ++s) EXPECT_EQ(resolves[s].r[0], 26 + s);
    EXPECT_EQ(events(), (std::vector<u32>{0x125, 0x126}));
    // Three draws with 2, 4 and 6 entries at the members' cells.
    const auto draws = stubs.calls_to(kDraw);
    ASSERT_EQ(draws.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].r[0], kFrame + 24);
        EXPECT_EQ(draws[i].r[1], 2 * (i + 1));
        EXPECT_EQ(draws[i].r[2], 100 + 26 + i);
        EXPECT_EQ(draws[i].r[3], 200 + 26 + i);
        EXPECT_EQ(draws[i].fr[0], 2.0f);
    }
    // Stepped off the last taken character with code 5.
    EXPECT_EQ(steps(), (std::vector<u32>{5}));
    EXPECT_EQ(mem.get8(sel::kDoneBits), 0);
    // The next frame finishes the player.
    run_frame();
    EXPECT_EQ(mem.get8(sel::kDoneBits), 0x02);
    EXPECT_EQ(mem.get8(player::record(1) + player::kSelectFlags), 0x09);
}

TEST_F(SelectionTask, ConfirmationsAndTimeOver) {
    struct Case {
        const char* name;
        u8 kind;        // RosterCell +0 of the offered character
        u16 time_over, chosen;
        u16 word, pressed;
        u16 chosen_after;
        std::vector<u32> events;
        u8 colour;
    };
    const Case cases[] = {
        {"button on a character", 1, 0, 0, 0x0200, 0x0200, 1, {0x126}, 1},
        {"button with 0x1000", 1, 0, 1, 0x0800, 0x1800, 2, {0x126}, 7},
        {"empty cell refused", 0xff, 0, 0, 0x0100, 0x0100, 0, {0x127}, 0xee},
        {"time over on an empty cell: no event", 0xff, 1, 0, 0, 0, 0, {}, 0xee},
        {"time over confirms", 1, 1, 1, 0, 0, 2, {0x126}, 0},
        {"no button", 1, 0, 0, 0x00ff, 0x0100, 0, {}, 0xee},
    };
    turn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(sel::kCharGrid + 10 * 5, c.kind);
        mem.put16(sel::kTimeOver, c.time_over);
        mem.put16(kWork + cd::kChosen, c.chosen);
        mem.put16(kWork + cd::kCursor, 5);
        mem.put8(kWork + cd::kShown, 5);
        mem.put8(kWork + cd::kShownKind, 1);
        for (u32 s = 0; s < 3; ++s) mem.put8(player::team_slot(1, s) + player::kSlotColor, 0xee);
        inputs[2] = c.word;
        inputs[1] = c.pressed;
        run_frame();
        EXPECT_EQ(w16(cd::kChosen), c.chosen_after);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get8(player::team_slot(1, c.chosen) + player::kSlotColor), c.colour);
        if (c.chosen_after > c.chosen) {
            EXPECT_EQ(mem.get8(player::team_slot(1, c.chosen) + player::kSlotCharId), 5);
            EXPECT_EQ(mem.get8(player::team_slot(1, c.chosen) + player::kSlotPickKind), 1);
        }
        // A confirming word moves the cursor on with code 5.
        const bool confirming = (c.word & 0xf00) || c.time_over;
        EXPECT_EQ(steps(), confirming ? std::vector<u32>{5} : std::vector<u32>{});
        EXPECT_EQ(w8(cd::kShown), confirming ? 11 : 5);
    }
}

TEST_F(SelectionTask, PartialPresetConfirmationStopsAtTheThirdSlot) {
    // Two members already in; a preset team of three is offered with a confirming word.
    turn(false);
    mem.put8(kWork + cd::kMode, 2);
    mem.put16(kWork + cd::kChosen, 2);
    mem.put_bytes(kWork + cd::kShown, {26, 27, 28, 2, 2, 2});
    inputs[2] = 0x0100;
    inputs[1] = 0x0100;
    const u32 fourth = player::record(1) + player::kTeam + 3 * player::kSlotSize;
    mem.put8(fourth + player::kSlotCharId, 0xee);
    run_frame();
    EXPECT_EQ(w16(cd::kChosen), 3);
    EXPECT_EQ(mem.get8(player::team_slot(1, 2) + player::kSlotCharId), 26);
    EXPECT_EQ(mem.get8(fourth + player::kSlotCharId), 0xee);
    EXPECT_EQ(mem.get16(sel::kPicks + 12), 0);  // player 2's first pick, past player 1's three
    EXPECT_EQ(stubs.calls_to(kResolve).size(), 1u);
}

TEST_F(SelectionTask, CompleteTeamWaitsForConfirmation) {
    struct Case {
        const char* name;
        bool turn;
        u8 other_done;
        std::array<u8, 3> kinds;
        u16 word;
        std::vector<u32> calls;
        u8 flags_after, done_after, shown_mode;
        std::array<u16, 3> picks;
    };
    const Case cases[] = {
        {"off turn, no button", false, 0, {0, 1, 2}, 0, {kInput}, 0x01, 0, 0xee, {0xee, 0xee, 0xee}},
        {"re-roll on a turn frame", true, 0, {0, 1, 2}, 0, {kRand, kStep, kInput}, 0x01, 0, 2, {30, 10, 28}},
        {"nothing to roll: confirmed at once", true, 0, {0, 0, 0}, 0, {kRand, kInput}, 0x09, 0, 0, {30, 31, 32}},
        {"the other player finished", false, 1, {1, 1, 1}, 0, {kInput, kEvent}, 0x09, 3, 0xee, {30, 31, 32}},
        {"button", false, 0, {1, 1, 1}, 0x0400, {kInput, kEvent}, 0x09, 2, 0xee, {30, 31, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        turn(c.turn);
        mem.put8(player::record(1) + player::kSelectFlags, 0x01);
        mem.put8(sel::kDoneBits, c.other_done);
        mem.put8(sel::kShownMode + 1, 0xee);
        for (u32 s = 0; s < 3; ++s) {
            mem.put8(player::team_slot(1, s) + player::kSlotPickKind, c.kinds[s]);
            mem.put16(sel::kPicks + 6 + 2 * s, 0xee);
        }
        mem.put16(kWork + cd::kCursor, 5);
        inputs[2] = c.word;
        run_frame();
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(player::record(1) + player::kSelectFlags), c.flags_after);
        EXPECT_EQ(mem.get8(sel::kDoneBits), c.done_after);
        EXPECT_EQ(mem.get8(sel::kShownMode + 1), c.shown_mode);
        for (u32 s = 0; s < 3; ++s) EXPECT_EQ(mem.get16(sel::kPicks + 6 + 2 * s), c.picks[s]);
        // The slots themselves are not changed.
        for (u32 s = 0; s < 3; ++s) EXPECT_EQ(mem.get8(player::team_slot(1, s) + player::kSlotCharId), 30 + s);
    }
}

TEST_F(SelectionTask, DrawsTheCursorFrameAndPlate) {
    struct Case {
        const char* name;
        u32 player;
        u8 frame, kind;
        s16 frame_texture, src_x, src_y;
        float plate_z;
        u8 plate_flags;
    };
    const Case cases[] = {
        {"player 1, frame 7", 1, 7, 1, 6, 5, 10, 0.75f, 0},
        {"player 1, frame 8", 1, 8, 1, 5, 5, 10, 0.75f, 0},
        {"player 0, empty cell", 0, 8, 0xff, 3, 505, 10, 0.5f, 1},
    };
    turn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kWork + cd::kPlayer, c.player);
        mem.put8(player::record(c.player) + player::kHuman, 1);
        mem.put8(kWork + cd::kFrame, c.frame);
        mem.put8(sel::kCharGrid + 50, c.kind);
        run_frame();
        EXPECT_EQ(stubs.calls_to(kDraw).size(), 1u);
        EXPECT_EQ(mem.get32(kFrame + 16), 2u);
        EXPECT_EQ(mem.get32(kFrame + 0), (c.kind == 0xff ? 0x8c1283c8u : 0x8c128328u) + 20);
        const Quad cursor = quad(kFrame + 24);
        EXPECT_EQ(cursor.texture, c.frame_texture);
        EXPECT_EQ(cursor.x, -11);
        EXPECT_EQ(cursor.width, 64);
        EXPECT_EQ(cursor.tex_width, 64);
        EXPECT_EQ(cursor.flags, 0);
        const Quad plate = quad(kFrame + 24 + 0x60);
        EXPECT_EQ(plate.texture, 0);
        EXPECT_EQ(plate.x, -7);
        EXPECT_EQ(plate.src_x, c.src_x);
        EXPECT_EQ(plate.src_y, c.src_y);
        EXPECT_EQ(plate.width, 56);
        EXPECT_EQ(plate.tex_width, 1024);
        EXPECT_EQ(plate.z, c.plate_z);
        EXPECT_EQ(plate.flags, c.plate_flags);
        EXPECT_EQ(w16(cd::kX), 105);
        EXPECT_EQ(w16(cd::kY), 205);
    }
    // Any other player draws an empty list at the cell.
    mem.put32(kWork + cd::kPlayer, 2);
    mem.put8(player::record(2) + player::kHuman, 1);
    run_frame();
    expect_calls({{kInput, 2u, 1u}, {kInput, 2u, 7u}, {kInput, 2u, 2u}, {kSelectTextures, sel::kSelTextureSet},
                  {kDraw, kFrame + 24, 0u, 105u, 205u}});
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

// The host finds these tasks by handler address and reads these offsets and values.
static_assert(cursor_data::kHandler == 0x8c067c98 && cursor_data::kTaskList == 12);
static_assert(cursor_data::kPlayer == 0 && cursor_data::kCursor == 4 && cursor_data::kChosen == 6);
static_assert(select_scene::kSelPhase == 0x8c18f184 && select_scene::kSelectPhaseRunning == 17);
static_assert(select_scene::kOrderPhase == 0x8c18f1fe && select_scene::kOrderPhaseInput == 4);

}  // namespace
}  // namespace orvex::gen::test

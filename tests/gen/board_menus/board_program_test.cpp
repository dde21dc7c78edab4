// The board program: start-up, frames of the main menu driven from scripted board inputs, the
// coin meter check, and the shutdown with the software reset refused.
#include <gtest/gtest.h>

#include <deque>

#include "gen/tavun_part_14/board_program.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace mm = bm::main_menu;
namespace op = bm::option;
namespace rc = bm::render_config;
namespace ci = board_io::coin_input;
constexpr u32 kFrameService = 0x8c0f5c8c, kFrameBegin = 0x8c011688, kFrameEnd = 0x8c0117c8,
              kFrameStep = 0x8c0115b6, kMenuStep = 0x8c0f9632, kSoundLevel = 0x8c0325c8,
              kShutdownSystems = 0x8c05a9c0, kSoundOff = 0x8c1048ec;
constexpr u32 kHandler = 0x8c650000, kBuffer = 0x8c500000;

// One frame's board inputs, as the per-frame board I/O service leaves them.
struct FrameInputs {
    u32 port_held = 0, port_released = 0, sys_released = 0;
    std::vector<u8> meter_on = {0, 0, 0, 0};
};

class BoardProgram : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        stubs.stub(draw::kClock, returns(0));
        for (u32 a : {0x8c05a8fcu, 0x8c010cee, 0x8c010d26, 0x8c01126c, 0x8c0137dc, 0x8c0f6084,
                      0x8c1046f8, kSoundLevel, 0x8c0f52c0, kFrameBegin, kFrameEnd, kFrameStep,
                      kSoundOff, kShutdownSystems})
            stubs.stub(a);
        stubs.stub(0x8c011476, returns(0x4000));
        stubs.stub(0x8c02193a, returns(kBuffer));
        stubs.stub(0x8c020bd8, returns(0));
        StubResult service;
        service.action = [this](sh4::Ctx&, Memory&) {
            FrameInputs in;
            if (!script.empty()) {
                in = script.front();
                script.pop_front();
            }
            inputs(in.port_held, in.port_released, in.sys_released);
            mem.put_bytes(ci::kMeterOn, in.meter_on);
        };
        stubs.stub(kFrameService, service);
        mem.add_device(0x005f6890, 0x005f6894);
        mem.put_bytes(op::kBase, {0, 1, 2, 0, 5});
        for (u32 i = 0; i < 6; ++i) {
            mem.put32(mm::kHandlers + 4 * i, kHandler + 16 * i);
            mem.put32(mm::kEnable + 4 * i, 1);
        }
        mem.put32(mm::kCursor, 0);
        mem.put32(mm::kActive, 0);
        mem.put32(ci::kStepEnable, 1);
    }
    void enter() {
        ctx.r[4] = board_io::kPortKinds;
        ctx.r[5] = 2;
        ASSERT_TRUE(run(fn_8c0f8a52));
        EXPECT_EQ(ctx.r[4], board_io::kPortKinds);
        EXPECT_EQ(ctx.r[5], 2u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u32 count(u32 target) const { return u32(stubs.calls_to(target).size()); }
    std::vector<u32> sfres_writes() const {
        std::vector<u32> writes;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && (a.address & 0x1fffffff) == 0x005f6890) writes.push_back(u32(a.value));
        return writes;
    }
    std::deque<FrameInputs> script;
};

TEST_F(BoardProgram, RunsTheMenuFrameByFrameAndEndsWithARefusedReset) {
    StubResult stay = returns(1), done = returns(0);
    stubs.script(kHandler, {stay, done});
    const FrameInputs none, select{0, 0, 0x2000}, step{0, 0x8000, 0};
    // Frame 1 shows the page, 2 selects row 0, 3 and 4 run its handler, 5-10 step to row 6
    // with the long-press button's short press, 11 leaves.
    script = {none, select, none, none, step, step, step, step, step, step, select};
    enter();
    EXPECT_EQ(count(kFrameService), 11u);
    EXPECT_EQ(count(kFrameBegin), 11u);
    EXPECT_EQ(count(kFrameEnd), 10u);
    EXPECT_EQ(count(kFrameStep), 10u);
    EXPECT_EQ(count(kHandler), 2u);
    EXPECT_EQ(mem.get32(mm::kCursor), 0u);
    // Shutdown: sound bank off, systems down, then the reset, refused once.
    const auto& calls = stubs.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].target, kSoundOff);
    EXPECT_EQ(calls.back().target, kShutdownSystems);
    EXPECT_EQ(sfres_writes(), (std::vector<u32>{0x7611}));
    // The start-up's flag and the coin step switched off in the first frame.
    EXPECT_EQ(mem.get32(board_io::kBoardProgramActive), 1u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 0u);
    EXPECT_EQ(mem.get32(board_io::kBoardCode), 2u);
}

TEST_F(BoardProgram, ASettingsChangeOnTheOptionScreenSavesItsRecord) {
    // Row 0 of the main menu opens the board option screen.
    mem.put32(mm::kHandlers, 0x8c0f8d04);
    for (u32 i = 0; i < 6; ++i) mem.put32(op::kCursorRows + 4 * i, 6 + 2 * i);
    mem.put8(op::kCursor, 0);
    mem.put32(op::kInfoActive, 0);
    mem.put32(bm::kOneItemCount, 1);
    mem.put8(op::kMajorCount, 0);
    mem.put_bytes(op::kMinorTable, std::vector<u8>(28, 0));
    mem.put_bytes(op::kMinorCount, {0, 0, 0, 0});
    for (u32 a : {0x8c102ac6u, 0x8c104a14u, 0x8c032624u}) stubs.stub(a);
    std::vector<u8> saved;
    StubResult save;
    save.action = [&](sh4::Ctx&, Memory& m) {
        for (u32 i = 0; i < 5; ++i) saved.push_back(m.read8(op::kBase + i));
    };
    stubs.stub(0x8c102ac6, save);
    const FrameInputs none, select{0, 0, 0x2000}, step{0, 0x8000, 0};
    // Main menu: select row 0. Option screen: select row 0 (major_choice 1 -> 2), five steps to
    // the leave row, select (save). Main menu again: six steps to row 6, select.
    script = {select, select, step, step, step, step, step, select, none,
              step, step, step, step, step, step, select};
    enter();
    EXPECT_EQ(saved, (std::vector<u8>{0, 2, 0, 0, 5}));
    EXPECT_EQ(stubs.calls_to(0x8c102ac6).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c102ac6)[0].r[0], 0x240u);
    EXPECT_EQ(mem.get8(op::kCursor), 0);
    EXPECT_EQ(count(kFrameService), 16u);
    EXPECT_EQ(count(kFrameEnd), 15u);
    EXPECT_EQ(sfres_writes(), (std::vector<u32>{0x7611}));
}

TEST_F(BoardProgram, LeavesOnlyOnAWholeZero) {
    stubs.script(kMenuStep, {returns(0x100), returns(0x80000000), returns(2), returns(0)});
    enter();
    EXPECT_EQ(count(kMenuStep), 4u);
    EXPECT_EQ(count(kFrameBegin), 4u);
    EXPECT_EQ(count(kFrameEnd), 3u);
    EXPECT_EQ(count(kFrameStep), 3u);
    EXPECT_EQ(sfres_writes(), (std::vector<u32>{0x7611}));
    // The last frame: begun, menu step, then straight to the shutdown.
    std::vector<u32> tail;
    for (const StubCall& c : stubs.calls)
        if (c.target == kFrameBegin || c.target == kMenuStep || c.target == kFrameEnd ||
            c.target == kSoundOff)
            tail.push_back(c.target);
    tail.erase(tail.begin(), tail.end() - 3);
    EXPECT_EQ(tail, (std::vector<u32>{kFrameBegin, kMenuStep, kSoundOff}));
}

TEST_F(BoardProgram, CoinStepRunsUntilTheMeterPulsesEnd) {
    stubs.script(kMenuStep, {returns(1), returns(1), returns(1), returns(0)});
    FrameInputs pulse;
    pulse.meter_on = {0, 0, 1, 0};
    script = {pulse, pulse, FrameInputs{}, FrameInputs{}};
    // The check of a frame runs before that frame's service: frame 1 sees the start-up's
    // pulse, frames 2 and 3 the pulses the service left.
    mem.put_bytes(ci::kMeterOn, {0, 0, 0, 1});
    StubResult watch;
    std::vector<u32> step_enable;
    watch.action = [&](sh4::Ctx&, Memory& m) { step_enable.push_back(m.read32(ci::kStepEnable)); };
    stubs.stub(kFrameBegin, watch);
    enter();
    EXPECT_EQ(step_enable, (std::vector<u32>{1, 1, 1, 0}));
}

TEST_F(BoardProgram, StartUp) {
    struct Case {
        const char* name;
        u8 major, minor;
        std::vector<u8> row;
        u8 index;
        u8 level;
        u32 sent;
    };
    const Case cases[] = {
        {"first entry", 1, 2, {2, 0, 1, 9, 9, 9, 9}, 0, 5, 5},
        {"third entry", 2, 1, {2, 0, 1, 9, 9, 9, 9}, 2, 15, 15},
        {"not in the row", 0, 6, {0, 1, 2, 3, 4, 5, 0}, 7, 0x80, 0xffffff80},
        {"signed compare", 3, 0xff, {1, 0xff, 0, 0, 0, 0, 0}, 1, 0xff, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(op::kBase, {0, c.major, c.minor, 0, c.level});
        mem.put_bytes(op::kMinorTable + 7 * c.major, c.row);
        mem.put8(op::kMinorIndex, 0x55);
        stubs.calls.clear();
        ctx.r[4] = board_io::kPortKinds;
        ctx.r[5] = 1;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f88a8));
        EXPECT_EQ(mem.get8(op::kMinorIndex), c.index);
        ASSERT_EQ(stubs.calls_to(kSoundLevel).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kSoundLevel)[0].r[0], c.sent);
        const auto board_io_start = stubs.calls_to(0x8c0f52c0);
        ASSERT_EQ(board_io_start.size(), 1u);
        EXPECT_EQ(board_io_start[0].r[0], board_io::kPortKinds);
        EXPECT_EQ(board_io_start[0].r[1], 1u);
        const auto init = stubs.calls_to(0x8c010d26);
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].r[0], 1u);
        EXPECT_EQ(init[0].r[1], 0u);
        EXPECT_EQ(init[0].r[2], 1u);
        EXPECT_EQ(stubs.calls_to(0x8c02193a)[0].r[0], 0x4000u);
        EXPECT_EQ(stubs.calls_to(draw::kCellSize)[0].r[0], 16u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    const std::vector<u32> config = {kBuffer, 0x4000, 0xe0000, 0, 1, 128, 128, 0, 0xffffff00, 0,
                                     0x10000, 0, 0};
    for (u32 i = 0; i < config.size(); ++i) EXPECT_EQ(mem.get32(rc::kBase + 4 * i), config[i]) << i;
}

TEST_F(BoardProgram, ProbeAnsweringNonzeroSkipsTheBoardStartUp) {
    stubs.stub(0x8c020bd8, returns(1));
    mem.put32(board_io::kBoardProgramActive, 0);
    ctx.r[4] = board_io::kPortKinds;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c0f88a8));
    for (u32 a : {0x8c0f6084u, 0x8c1046f8u, kSoundLevel, 0x8c0f52c0u}) EXPECT_EQ(count(a), 0u) << a;
    EXPECT_EQ(mem.get32(board_io::kBoardProgramActive), 0u);
}

TEST_F(BoardProgram, OptionRecordAccessors) {
    mem.put_bytes(op::kBase, {1, 2, 3, 4, 5});
    mem.put_bytes(0x8c600000, {9, 9, 9, 9, 9, 9});
    ctx.r[4] = 0x8c600000;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0f91bc));
    EXPECT_EQ(mem.get_bytes(0x8c600000, 6), (std::vector<u8>{1, 2, 3, 4, 5, 9}));
    ASSERT_EQ(mem.stores.size(), 5u);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(mem.stores[i].address, 0x8c600000 + i);
    ASSERT_TRUE(run(fn_8c0f91ee));
    EXPECT_EQ(ctx.r[0], op::kBase);
}

}  // namespace
}  // namespace orvex::gen::test

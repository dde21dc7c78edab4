// The board pads: the button remap, the Maple commands they answer, the button sources in their
// order of precedence as a guest transfer sees them, the coin flags and the input snapshot.

#include <gtest/gtest.h>

#include <string>

#include "port/input/pad.h"
#include "port/input/lag_watch.h"
#include "port/dev/versus.h"
#include "port/dev/versus/driver.h"
#include "port/wiring/state.h"
#include "tests/port/scoped_env.h"
#include "tests/port/wiring_rig.h"

namespace {

using orvex::u16;
using orvex::u32;
using orvex::maple::Payload;
using tavun::dc_to_aw_buttons;

// Puts the process-wide input state back to its start values around each test.
class Pads : public ::testing::Test {
protected:
    Pads()
        : env{{"TAVUN_NO_INPUT", nullptr}, {"TAVUN_NO_PAD", nullptr}, {"TAVUN_NET", nullptr},
              {"TAVUN_PRESS_P2", nullptr}, {"TAVUN_STATE_HASH", nullptr}, {"TAVUN_RAM_TRACE", nullptr},
              {"TAVUN_RAM_WATCH", nullptr}, {"TAVUN_RAM_POKE", nullptr}, {"TAVUN_ARCADE_FLOW_TRACE", nullptr},
              {"TAVUN_INPUT_TRACE", nullptr}, {"TAVUN_CHEATS", nullptr}, {"TAVUN_CHEATS_FILE", nullptr}} {
        reset_inputs();
    }
    ~Pads() override { reset_inputs(); }

    static void reset_inputs() {
        g_tavun_net_inputs[0] = g_tavun_net_inputs[1] = 0xFFFF;
        g_tavun_net_inputs_on = false;
        tavun_p2_live_restore(0xFFFF, false);
        g_tavun_lag_watch = 0;
        g_tavun_lag_seen = false;
        tavun::versus::install(nullptr);
        tavun::release_state();
    }

    // The remapped button word a condition request on `port` answers.
    static u16 condition(WiringRig& rig, u32 port) {
        const auto answer = rig.transfer(port, orvex::maple::kGetCondition, {orvex::maple::kFnController}, 4);
        EXPECT_EQ(answer[0] & 0xFF, orvex::maple::kDataTransfer);
        EXPECT_EQ(answer[1], orvex::maple::kFnController);
        EXPECT_EQ(answer[3], 0x80808080u) << "sticks and triggers read centred";
        EXPECT_EQ(answer[2] >> 16, 0x8080u);
        return static_cast<u16>(answer[2]);
    }

    ScopedEnv env;
};

// A harness whose scripted player-2 word is fixed.
std::unique_ptr<tavun::versus::Driver> fixed_versus(u16 word) {
    auto driver = std::make_unique<tavun::versus::Driver>();
    driver->script_word[1] = word;
    return driver;
}

TEST(AwButtons, RemapTable) {
    struct Case {
        u16 in, out;
        const char* what;
    };
    const Case cases[] = {
        {0xFFFF, 0xFFFF, "nothing held"},
        {0xFCFF, 0xFDFF, "bits 8 and 9 both land on bit 9"},
        {0xFEFF, 0xFDFF, "bit 8 alone is heavy kick"},
        {0xFDFF, 0xFDFF, "bit 9"},
        {0xFBFF, 0xFBFF, "light kick stays"},
        {0xF7FF, 0xFFFF, "coin never reaches the pad"},
        {0xEFFF, 0xDFFF, "service moves to bit 13"},
        {0xDFFF, 0xBFFF, "test moves to bit 14"},
        {0x3FFF, 0xFFFF, "bits 14 and 15 unused"},
        {0xFFCF, 0xFFFF, "up and down cancel"},
        {0xFF3F, 0xFFFF, "left and right cancel"},
        {0xFFEB, 0xFFEB, "up with lp"},
        {0xFF0F, 0xFFFF, "all four directions cancel pairwise"},
        {0xFF9F, 0xFF9F, "down with left"},
        {0x0000, 0x99F0, "all held: directions cancel, unused bits released"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dc_to_aw_buttons(c.in), c.out) << c.what << std::hex << " in " << c.in;
    }
}

TEST(AwPadCommands, InformationResetAndUnknown) {
    tavun::AwPad pad([] { return u16(0xFFFF); }, nullptr);
    Payload info;
    EXPECT_EQ(pad.handle(1, nullptr, 0, info), 5);
    ASSERT_EQ(info.bytes.size(), 112u);
    EXPECT_EQ(info.bytes[3], 0x01);  // function word 0x01000000, low byte first
    EXPECT_EQ(info.bytes[4], 0x00);
    EXPECT_EQ(info.bytes[5], 0x3F);
    EXPECT_EQ(info.bytes[6], 0x66);
    EXPECT_EQ(info.bytes[7], 0xFF);
    EXPECT_EQ(info.bytes[16], 0xFF);  // area code
    EXPECT_EQ(std::string(info.bytes.begin() + 18, info.bytes.begin() + 38), "Dreamcast Controller");
    EXPECT_EQ(info.bytes[108] | info.bytes[109] << 8, 430);
    EXPECT_EQ(info.bytes[110] | info.bytes[111] << 8, 500);

    Payload extended;
    EXPECT_EQ(pad.handle(2, nullptr, 0, extended), 6);
    ASSERT_EQ(extended.bytes.size(), 192u) << "already a multiple of 4: no padding";
    EXPECT_EQ(std::string(extended.bytes.begin() + 112, extended.bytes.begin() + 125), "Version 1.010");
    EXPECT_EQ(pad.info_requests, 2u);

    Payload none;
    EXPECT_EQ(pad.handle(3, nullptr, 0, none), 7);
    EXPECT_EQ(pad.handle(4, nullptr, 0, none), 7);
    EXPECT_EQ(pad.handle(12, nullptr, 0, none), 0xFD);
    EXPECT_TRUE(none.bytes.empty());
}

TEST(AwPadCommands, InvalidConditionRequestsAreRefusedUncounted) {
    tavun::AwPad pad([] { return u16(0xFFFB); }, nullptr);
    Payload reply;
    const u32 storage = orvex::maple::kFnStorage;
    EXPECT_EQ(pad.handle(9, nullptr, 0, reply), 0xFE);
    EXPECT_EQ(pad.handle(9, &storage, 1, reply), 0xFE);
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_EQ(pad.condition_reads, 0u);
    EXPECT_EQ(pad.active_reads, 0u);

    const u32 controller = orvex::maple::kFnController;
    EXPECT_EQ(pad.handle(9, &controller, 1, reply), 8);
    ASSERT_EQ(reply.bytes.size(), 12u);
    EXPECT_EQ(reply.bytes[4] | reply.bytes[5] << 8, 0xFFFB);
    EXPECT_EQ(pad.condition_reads, 1u);
    EXPECT_EQ(pad.active_reads, 1u);

    tavun::AwPad silent;  // no source: everything released
    Payload idle;
    EXPECT_EQ(silent.handle(9, &controller, 1, idle), 8);
    EXPECT_EQ(idle.bytes[4] | idle.bytes[5] << 8, 0xFFFF);
    EXPECT_EQ(silent.active_reads, 0u);
}

TEST_F(Pads, GuestTransferSeesEachSourceInOrder) {
    env.set("TAVUN_PRESS_P2", "lp@100,hp@100");
    WiringRig rig;
    rig.attach();
    ASSERT_NE(g_p1_state, nullptr);
    EXPECT_EQ(g_p1_state, &rig.controller->state);
    rig.machine.spg.state.frames = 100;

    // Local pad on port A; port B falls to the press script (lp + hp held at frame 100).
    rig.controller->state.buttons = 0xFFEF;  // up
    EXPECT_EQ(condition(rig, 0), 0xFFEF);
    EXPECT_EQ(condition(rig, 1), 0xFFF9);
    rig.machine.spg.state.frames = 108;
    EXPECT_EQ(condition(rig, 1), 0xFFFF) << "a press lasts 8 frames";

    // A live player-2 word of all released falls through to the script; another word wins.
    rig.machine.spg.state.frames = 101;
    tavun_set_p2_live_input(0xFFFF);
    EXPECT_EQ(condition(rig, 1), 0xFFF9);
    tavun_set_p2_live_input(0xFBFF);  // lk
    EXPECT_EQ(condition(rig, 1), 0xFBFF);

    // The versus harness beats the live word.
    tavun::versus::install(fixed_versus(0xFF7F));  // right
    EXPECT_EQ(condition(rig, 1), 0xFF7F);

    // Substituted inputs beat everything, on both ports.
    g_tavun_net_inputs[0] = 0xFFDF;  // down
    g_tavun_net_inputs[1] = 0xFEFF;  // bit 8 -> heavy kick
    g_tavun_net_inputs_on = true;
    EXPECT_EQ(condition(rig, 0), 0xFFDF);
    EXPECT_EQ(condition(rig, 1), 0xFDFF);
}

TEST_F(Pads, CoinsReachTheBoardNotThePads) {
    WiringRig rig;
    rig.attach();
    auto& board = *tavun::state().board;
    ASSERT_TRUE(board.flags);
    rig.controller->state.buttons = 0xF7FF;  // coin
    EXPECT_EQ(condition(rig, 0), 0xFFFF);
    EXPECT_EQ(board.flags(), 1);
    tavun_set_p2_live_input(0xF7FF);
    EXPECT_EQ(board.flags(), 3);

    g_tavun_net_inputs_on = true;  // substituted inputs carry the coins too
    EXPECT_EQ(board.flags(), 0);
    g_tavun_net_inputs[1] = 0xF7FF;
    EXPECT_EQ(board.flags(), 2);
    EXPECT_EQ(board.clock(), rig.machine.scheduler.now);

    // The board answers through the address map; the null region reads zero.
    EXPECT_EQ(rig.machine.memory.decode(0xA0600280).handler, &board);
    EXPECT_EQ(rig.machine.memory.read32(0xA1000000), 0u);
}

TEST_F(Pads, LagWatchOnlyOnPadA) {
    WiringRig rig;
    rig.attach();
    g_tavun_lag_watch = 0x0006;  // hp + lp
    tavun_set_p2_live_input(0xFFF9);
    condition(rig, 1);
    EXPECT_FALSE(g_tavun_lag_seen) << "port B never sets the flag";
    rig.controller->state.buttons = 0xFFFB;  // lp only
    condition(rig, 0);
    EXPECT_FALSE(g_tavun_lag_seen);
    rig.controller->state.buttons = 0xFFF9;
    condition(rig, 0);
    EXPECT_TRUE(g_tavun_lag_seen);
}

TEST_F(Pads, NoPadKeepsBoardNoInputKeepsNothing) {
    {
        env.set("TAVUN_NO_PAD", "1");
        WiringRig rig;
        rig.attach();
        EXPECT_EQ(rig.bus->port_device(1), nullptr);
        ASSERT_NE(rig.bus->port_device(0), nullptr);
        EXPECT_EQ(g_p1_state, &rig.controller->state);
        rig.controller->state.buttons = 0xFFFB;
        const auto answer = rig.transfer(0, orvex::maple::kGetCondition, {orvex::maple::kFnController}, 4);
        EXPECT_EQ(answer[2] & 0xFFFF, 0xFFFBu | 0xF901u) << "the plain controller answers";
        EXPECT_NE(tavun::state().board, nullptr);
        rig.bus.reset();
        EXPECT_EQ(g_p1_state, nullptr) << "released with the bus";
    }
    reset_inputs();
    {
        env.set("TAVUN_NO_PAD", nullptr);
        env.set("TAVUN_NO_INPUT", "yes");
        WiringRig rig;
        rig.attach();
        EXPECT_EQ(g_p1_state, nullptr);
        EXPECT_EQ(tavun_net_local_buttons(), 0xFFFF);
        EXPECT_EQ(tavun::state().board, nullptr);
        EXPECT_EQ(rig.bus->port_device(0), rig.controller);
    }
}

TEST_F(Pads, BusReleaseForgetsThePlayerOneState) {
    WiringRig rig;
    rig.attach();
    rig.controller->state.buttons = 0xFFFE;
    EXPECT_EQ(tavun_net_local_buttons(), 0xFFFE);
    rig.bus.reset();
    EXPECT_EQ(g_p1_state, nullptr);
    EXPECT_EQ(tavun_net_local_buttons(), 0xFFFF);
}

TEST_F(Pads, NetplayRunStartsSubstituted) {
    env.set("TAVUN_NET", "host");
    WiringRig rig;
    rig.attach();
    EXPECT_TRUE(g_tavun_net_inputs_on);
    rig.controller->state.buttons = 0xFFFB;
    EXPECT_EQ(condition(rig, 0), 0xFFFF) << "the local pad has no effect";
    EXPECT_EQ(tavun_net_local_buttons(), 0xFFFB) << "but is still what netplay sends";
}

TEST_F(Pads, InputSnapshotRoundTrip) {
    TavunInputSnap none = tavun_input_capture();
    orvex::u64 neutral;
    std::memcpy(&neutral, &none.p1, 8);
    EXPECT_EQ(neutral, orvex::maple::kNeutralControllerBits);
    EXPECT_FALSE(none.p2_live);

    TavunInputSnap latch{};
    latch.p2 = 0x1234;
    latch.p2_live = true;
    tavun_input_apply(latch);  // no pad: only the latch
    EXPECT_TRUE(tavun_has_p2_live_input());
    EXPECT_EQ(tavun_p2_live_input(), 0x1234);

    WiringRig rig;
    rig.attach();
    rig.controller->state.buttons = 0xFFF0;
    rig.controller->state.axes[1] = 7;
    tavun_set_p2_live_input(0xFFEE);
    const TavunInputSnap snap = tavun_input_capture();
    rig.controller->state = {};
    tavun_p2_live_restore(0xFFFF, false);
    tavun_input_apply(snap);
    EXPECT_EQ(rig.controller->state.buttons, 0xFFF0);
    EXPECT_EQ(rig.controller->state.axes[1], 7);
    EXPECT_EQ(tavun_p2_live_input(), 0xFFEE);
    EXPECT_TRUE(tavun_has_p2_live_input());
}

}  // namespace

namespace {

TEST(AwPadCommands, InputTraceLineForActiveReads) {
    const u32 controller = orvex::maple::kFnController;
    for (const char* value : {"1", "0", ""}) {
        ScopedEnv env{{"TAVUN_INPUT_TRACE", value}};
        tavun::AwPad pad([] { return u16(0xFFFB); }, nullptr);
        tavun::AwPad idle([] { return u16(0xF7FF); }, nullptr);  // coin only: reads released
        Payload reply;
        testing::internal::CaptureStderr();
        pad.handle(9, &controller, 1, reply);
        idle.handle(9, &controller, 1, reply);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, std::string(value) == "1" ? "tavun AW pad: condition buttons=fffb reads=1\n" : "") << value;
        EXPECT_EQ(idle.active_reads, 0u);
    }
}

}  // namespace

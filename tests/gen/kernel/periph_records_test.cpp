// Peripheral records: reset per polarity, the per-frame refresh (buttons, edges, triggers with
// hysteresis, sticks, capabilities, sub-unit slots, absent devices), the wrappers and the
// button-combination test.
#include <array>

#include "gen/tavun_part_01/periph_records.h"
#include "tests/gen/kernel/kernel_test.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kDevices = 0x8c15a4b0;  // 24 Maple device records of 120 bytes
constexpr u32 kReplies = 0x8c150000;  // reply frame of slot i at kReplies + 0x20 * i
constexpr u32 kUnitOf = 0x8c03b524, kDeviceOf = 0x8c03b544, kControllerWord = 0x8c03ba38,
              kSettingSet = 0x8c03bcda, kSettingGet = 0x8c03bdcc, kInputStop = 0x8c03b422;

class Records : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        stubs.stub(kUnitOf, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kUnitRecords + 24 * c.r[4]; }});
        stubs.stub(kDeviceOf, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kDevices + 120 * c.r[4]; }});
        stubs.stub(kControllerWord, {.action = [this](sh4::Ctx& c, Memory& m) {
                                         if (controller_word < 0) {
                                             c.r[0] = 0xffffffff;
                                             return;
                                         }
                                         m.write32(c.r[4], u32(controller_word));
                                         c.r[0] = 0;
                                     }});
        stubs.stub(kSettingGet, {.action = [this](sh4::Ctx& c, Memory&) {
                                     c.r[0] = c.r[4] == 5 ? setting5 : 0x1000 + c.r[4];
                                 }});
        stubs.stub(kSettingSet, {.r0 = 0});
        stubs.stub(kInputStop);
        mem.put32(kPeripheralEnable, 1);
        for (u32 i = 0; i < 24; ++i) mem.put32(kUnitRecords + 24 * i + 8, kReplies + 0x20 * i);
    }
    void reset(u32 mode) { ASSERT_TRUE(call(fn_8c020ef4, mode, 0, 0)); }
    // Slot 0 holds a controller whose reply carries these condition bytes.
    void controller(std::array<u8, 8> condition, u8 reply = 8, u32 mask = 1) {
        mem.put32(kDevices, mask);
        mem.put8(kUnitRecords + 2, 0);
        mem.put8(kUnitRecords + 4, reply);
        mem.put_bytes(kReplies + 8, {condition.begin(), condition.end()});
    }
    void refresh() { ASSERT_TRUE(call(fn_8c021434)); }
    u32 word(u32 slot, u32 off) const { return mem.get32(kPeripheralRecords + 52 * slot + off); }
    s16 half(u32 slot, u32 off) const {
        return s16(mem.get16(kPeripheralRecords + 52 * slot + off));
    }
    s32 controller_word = 0x3f0fff;
    u32 setting5 = 0;
};

// The table reset links each of the 24 records to its word, polling at the loop head; a guest
// thread switch there resumes with the next record.
TEST_F(Records, TableResetLinksEveryRecordAcrossASwitch) {
    stubs.stub(0x8c03bf30);  // the DMA-end hook setter
    for (u32 i = 0; i < 24; ++i) mem.put32(kTable12Records + 12 * i + 8, 0xdead);
    ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c020e78, fn_8c020e78__resume, 0x8c020eb0, 7));
    for (u32 i = 0; i < 24; ++i)
        EXPECT_EQ(mem.get32(kTable12Records + 12 * i + 8), kTable12Words + 4 * i) << i;
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_TRUE(hooks.resumed.empty());
}

TEST_F(Records, ResetWritesTheIdleWordsOfThePolarity) {
    reset(0);
    EXPECT_EQ((std::array<u32, 4>{word(0, 8), word(0, 12), word(0, 16), word(0, 20)}),
              (std::array<u32, 4>{0, 0xffffffff, 0, 0}));
    EXPECT_EQ(word(3, kPerName), kDefaultName);
    EXPECT_EQ(word(3, kPerDevice), kDevices + 360);
    EXPECT_EQ(mem.get8(kTriggerPress), 0xc0u);
    EXPECT_EQ(mem.get8(kTriggerRelease), 0xa0u);
    EXPECT_EQ(mem.get32(kPeripheralServiceStarted), 0u);
    reset(1);
    EXPECT_EQ((std::array<u32, 4>{word(0, 8), word(0, 12), word(0, 16), word(0, 20)}),
              (std::array<u32, 4>{0xffffffff, 0, 0xffffffff, 0xffffffff}));
}

TEST_F(Records, AnIdleControllerReadsIdleInEitherPolarity) {
    for (u32 mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        reset(mode);
        controller({0xff, 0xff, 0, 0, 128, 128, 128, 128});
        refresh();
        refresh();
        const u32 idle = mode == 0 ? 0 : 0xffffffff;
        EXPECT_EQ((std::array<u32, 4>{word(0, 8), word(0, 12), word(0, 16), word(0, 20)}),
                  (std::array<u32, 4>{idle, ~idle, idle, idle}));
        EXPECT_EQ(word(0, kPerCaps), 0x3f0fffu);
        EXPECT_EQ(word(0, kPerCaps2), 0x3f0fffu);
        EXPECT_EQ(word(0, kPerName), kDevices + 20);
    }
}

TEST_F(Records, EdgesFollowTwoConsecutiveRefreshes) {
    reset(0);
    controller({0xfe, 0xff, 0, 0, 128, 128, 128, 128});  // button 0 pressed
    refresh();
    EXPECT_EQ(word(0, 8) & 0xffff, 1u);
    EXPECT_EQ(word(0, 16), 1u);
    EXPECT_EQ(word(0, 20), 0u);
    refresh();
    EXPECT_EQ(word(0, 16), 0u) << "held: no new edge";
    controller({0xff, 0xff, 0, 0, 128, 128, 128, 128});
    refresh();
    EXPECT_EQ(word(0, 20), 1u);
    // A reply other than data transfer keeps the buttons: no edges.
    controller({0xfe, 0xff, 0, 0, 128, 128, 128, 128}, 7);
    refresh();
    EXPECT_EQ(word(0, 8), 0u);
    EXPECT_EQ(word(0, 16), 0u);
    // A device that disappears is reset: every held bit shows as released.
    controller({0xf0, 0xff, 0, 0, 128, 128, 128, 128});
    refresh();
    mem.put32(kDevices, 0x40);
    refresh();
    EXPECT_EQ(word(0, 8), 0u);
    EXPECT_EQ(word(0, 20), 0xfu);
}

TEST_F(Records, TriggersPressAndReleaseWithHysteresis) {
    reset(0);
    struct Step {
        u8 value;
        bool pressed;
    };
    const Step steps[] = {{0xc0, true}, {0xb0, true}, {0xa1, true}, {0xa0, false},
                          {0xb0, false}, {0xbf, false}, {0xff, true}, {0x00, false}};
    for (const Step& s : steps) {
        controller({0xff, 0xff, 0, s.value, 128, 128, 128, 128});
        refresh();
        EXPECT_EQ((word(0, 8) >> 17) & 1, s.pressed ? 1u : 0u) << int(s.value);
        EXPECT_EQ(u32(half(0, kPerTriggerL)), s.value);
    }
    controller({0xff, 0xff, 0xc5, 0, 128, 128, 128, 128});
    refresh();
    EXPECT_EQ((word(0, 8) >> 16) & 1, 1u) << "the other trigger has its own latch";
}

TEST_F(Records, SticksAndAnalogFieldsFollowTheCapabilityBits) {
    reset(0);
    controller({0xff, 0xff, 10, 20, 0, 255, 128, 1});
    refresh();
    EXPECT_EQ((std::array<s16, 6>{half(0, 24), half(0, 26), half(0, 28), half(0, 30), half(0, 32),
                                  half(0, 34)}),
              (std::array<s16, 6>{10, 20, -128, 127, 0, -127}));
    controller_word = 0x090fff;  // trigger in byte 2 and stick 1 Y only
    refresh();
    EXPECT_EQ((std::array<s16, 6>{half(0, 24), half(0, 26), half(0, 28), half(0, 30), half(0, 32),
                                  half(0, 34)}),
              (std::array<s16, 6>{10, 0, 0, 127, 0, 0}));
    // The mask form under setting 5.
    setting5 = 1;
    controller_word = 0x90000;
    refresh();
    EXPECT_EQ(word(0, kPerCaps), 0x20fu);
    ASSERT_TRUE(call(fn_8c021360, 0x30000));
    EXPECT_EQ(ctx.r[0], 0xffu);
    // No controller function: capability 0, name kept, buttons still decoded.
    setting5 = 0;
    controller_word = -1;
    mem.put32(kPeripheralRecords + kPerName, 0x8c000123);
    controller({0xfe, 0xff, 10, 20, 0, 255, 128, 1});
    refresh();
    EXPECT_EQ(word(0, kPerCaps), 0u);
    EXPECT_EQ(word(0, kPerName), 0x8c000123u);
    EXPECT_EQ(word(0, 8) & 1, 1u);
    EXPECT_EQ(half(0, 28), 0);
}

TEST_F(Records, SubUnitSlotsOnlyFollowTheirDevice) {
    reset(0);
    mem.put32(kDevices + 120 * 7, 1);
    mem.put8(kUnitRecords + 24 * 7 + 4, 8);
    mem.put32(kPeripheralRecords + 52 * 7 + 8, 0x1234);
    refresh();
    EXPECT_EQ(word(7, 8), 0x1234u);
    EXPECT_EQ(word(7, kPerPrevious), 0x1234u);
    EXPECT_EQ(word(7, kPerName), kDevices + 120 * 7 + 20);
    EXPECT_EQ(word(7, kPerDevice), kDevices + 120 * 7);
    // The refresh runs only while the enable word is set.
    mem.put32(kPeripheralEnable, 0);
    mem.put32(kPeripheralRecords + 52 * 7 + kPerName, 0);
    refresh();
    EXPECT_EQ(word(7, kPerName), 0u);
}

TEST_F(Records, WrappersAndTheButtonCombination) {
    stubs.stub(0x8c03bef8, {.r0 = 0});
    mem.put_words(kGunPortWords, {0xa0, 0xa1, 0xa2, 0xa3});
    for (u32 n : {0u, 0xffffffffu, 2u}) {
        stubs.stub(0x8c03bef8, {.r0 = n});
        ASSERT_TRUE(call(fn_8c021770));
        EXPECT_EQ(ctx.r[0], n == 2 ? 0xa2u : n);
    }
    stubs.stub(0x8c03bf04);
    for (u32 slot : {3u, 12u}) ASSERT_TRUE(call(fn_8c0217a4, slot));
    ASSERT_EQ(stubs.calls_to(0x8c03bf04).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c03bf04)[0].r[0], 2u);
    ASSERT_TRUE(call(fn_8c021680, 5));
    const auto sets = stubs.calls_to(kSettingSet);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ((std::array<u32, 4>{sets[0].r[0], sets[0].r[1], sets[1].r[0], sets[1].r[1]}),
              (std::array<u32, 4>{8, 5, 9, 0xffffffff}));
    EXPECT_EQ(mem.get32(kGunSelection), 5u);
    ASSERT_TRUE(call(fn_8c021680, 0));
    EXPECT_EQ(stubs.calls_to(kSettingSet).size(), 2u) << "0 does nothing";
    ASSERT_TRUE(call(fn_8c021640));
    EXPECT_EQ(ctx.r[0], 0x1000u);

    struct Case {
        u32 buttons, caps, pressed, want;
    };
    for (const Case c : {Case{0x606, 0, 8, 1}, Case{0x006, 0, 8, 1}, Case{0x006, 0x200, 8, 0},
                         Case{0x004, 0, 8, 0}, Case{0x606, 0x600, 0, 0}}) {
        mem.record(0x8c200000).word(4, c.caps).word(8, c.buttons).word(16, c.pressed);
        ASSERT_TRUE(call(fn_8c02181c, 0x8c200000));
        EXPECT_EQ(ctx.r[0], c.want) << std::hex << c.buttons << " " << c.caps;
    }
}

TEST_F(Records, ShutdownStopsTheServiceOnlyWhenItStartedIt) {
    reset(1);
    mem.put32(kPeripheralRecords + 8, 0x5);
    ASSERT_TRUE(call(fn_8c0215a4));
    EXPECT_TRUE(stubs.calls_to(kInputStop).empty());
    EXPECT_EQ(word(0, 8), 0xffffffffu);
    mem.put32(kPeripheralServiceStarted, 1);
    ASSERT_TRUE(call(fn_8c0215a4));
    EXPECT_EQ(stubs.calls_to(kInputStop).size(), 1u);
    EXPECT_EQ(mem.get32(kPeripheralServiceStarted), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

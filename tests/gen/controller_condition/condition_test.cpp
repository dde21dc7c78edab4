// Controller condition records: presence, the two button logics and their edges, trigger
// hysteresis, axes under the capability word, the look-ups and the callback slot.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/peripheral_condition.h"
#include "gen/tavun_part_02/controller_condition.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace peripheral_condition;

constexpr u32 kUnitOf = 0x8c03b524, kPortOf = 0x8c03b544, kFunctionWord = 0x8c03ba38,
              kSettingGet = 0x8c03bdcc, kKernelRecordOf = 0x8c021582, kSlotSet = 0x8c03bf30;
constexpr u32 kUnitRecords = 0x8c147688;  // 24 bytes per unit
constexpr u32 kPorts = 0x8c15a4b0;        // 120 bytes per unit
constexpr u32 kReplies = 0x8c150000;      // reply of unit i at kReplies + 0x20 * i
constexpr u32 kDest = 0x8c200000;

class Condition : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c038c14u, 0x8c038c38u, 0x8c038cd0u, 0x8c038eb8u, 0x8c038f04u})
            stubs.allow(a);
        stubs.stub(kUnitOf, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kUnitRecords + 24 * c.r[4]; }});
        stubs.stub(kPortOf, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kPorts + 120 * c.r[4]; }});
        stubs.stub(kFunctionWord, {.action = [this](sh4::Ctx& c, Memory& m) {
                                       if (function_word < 0) {
                                           c.r[0] = 0xffffffff;
                                           return;
                                       }
                                       m.write32(c.r[4], u32(function_word));
                                       c.r[0] = 0;
                                   }});
        stubs.stub(kSettingGet, {.action = [this](sh4::Ctx& c, Memory&) {
                                     c.r[0] = c.r[4] == 5 ? setting5 : 0x1000;
                                 }});
        mem.put8(kTriggerOnLevel, 0xc0);
        mem.put8(kTriggerOffLevel, 0xa0);
        for (u32 i = 0; i < 24; ++i) mem.put32(kUnitRecords + 24 * i + 8, kReplies + 0x20 * i);
    }
    // Unit `unit` present with a condition reply carrying these bytes.
    void unit(u32 unit, std::array<u8, 8> condition, u8 reply = 8, u32 mask = 1, u8 online = 1) {
        mem.put32(kPorts + 120 * unit, mask);
        mem.put8(kUnitRecords + 24 * unit + 2, online);
        mem.put8(kUnitRecords + 24 * unit + 4, reply);
        mem.put_bytes(kReplies + 0x20 * unit + 8, {condition.begin(), condition.end()});
    }
    bool read(u32 unit, u32 dest = kDest, u32 unit_record = 0, u32 port = 0) {
        stubs.calls.clear();
        ctx.r[4] = unit;
        ctx.r[5] = dest;
        ctx.r[6] = unit_record;
        ctx.r[7] = port;
        return run(fn_8c038f78);
    }
    u32 word(u32 off) const { return mem.get32(kDest + off); }
    s16 half(u32 off) const { return s16(mem.get16(kDest + off)); }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }

    s32 function_word = 0x3f0000;
    u32 setting5 = 0;
};

TEST_F(Condition, ZeroDestinationReturnsTheKernelRecord) {
    stubs.allow(kKernelRecordOf);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(read(5, 0));
    EXPECT_EQ(ctx.r[0], 0x8c134c6cu + 52 * 5);
    EXPECT_TRUE(targets().empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ctx.r[15], kStackTop);
}

// Buttons, edges and reset in both logics: what each read leaves after a previous read held
// button bit 0 (and the triggers were up).
TEST_F(Condition, ButtonsAndEdgesInBothLogics) {
    struct Case {
        const char* name;
        u32 logic;
        std::array<u8, 8> condition;
        u8 reply, online;
        u32 mask;
        u32 previous;
        u32 buttons, pressed, released;
        u32 caps;
    };
    const Case cases[] = {
        {"logic 0, button 1 goes down, 0 goes up", 0, {0xfd, 0xff, 0, 0, 0x80, 0x80, 0x80, 0x80},
         8, 1, 1, 0x1, 0x2, 0x2, 0x1, 0x3f0000},
        {"logic 0, byte 1 buttons", 0, {0xfe, 0x7f, 0, 0, 0x80, 0x80, 0x80, 0x80}, 8, 1, 0x20, 0x1,
         0x8001, 0x8000, 0, 0},
        {"logic 1, button 1 goes down, 0 goes up", 1, {0xfd, 0xff, 0, 0, 0x80, 0x80, 0x80, 0x80},
         8, 1, 1, ~0x1u, ~0x2u, ~0x2u, ~0x1u, 0x3f0000},
        {"logic 0, unit gone", 0, {0xfe, 0xff}, 9, 1, 1, 0x1, 0, 0, 0x1, 0},
        {"logic 0, unit offline", 0, {0xfe, 0xff}, 8, 0, 1, 0x1, 0, 0, 0x1, 0},
        {"logic 0, no controller function", 0, {0xfe, 0xff}, 8, 1, 0x2, 0x1, 0, 0, 0x1, 0},
        {"logic 1, unit gone", 1, {0xfe, 0xff}, 9, 1, 1, ~0x1u, 0xffffffff, 0xffffffff, ~0x1u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kButtonLogic, c.logic);
        unit(3, c.condition, c.reply, c.mask, c.online);
        mem.record(kDest).word(kButtons, c.previous).word(kReservedWord, 0x77).word(kUnitInfo, 0);
        ASSERT_TRUE(read(3));
        EXPECT_EQ(ctx.r[0], kDest);
        EXPECT_EQ(word(kPreviousButtons), c.previous);
        EXPECT_EQ(word(kButtons), c.buttons);
        EXPECT_EQ(word(kButtonsInverse), ~c.buttons);
        EXPECT_EQ(word(kPressed), c.pressed);
        EXPECT_EQ(word(kReleased), c.released);
        EXPECT_EQ(word(kCaps), c.caps);
        EXPECT_EQ(word(kCapsCopy), c.caps);
        EXPECT_EQ(word(kPortRecord), kPorts + 360);
        EXPECT_EQ(word(kUnitInfo), kPorts + 360 + 20);
        const bool present = c.reply == 8 && c.online != 0 && (c.mask & 0x21) != 0;
        EXPECT_EQ(word(kReservedWord), present ? 0x77u : 0u);
        const std::vector<u32> looked_up = {kUnitOf, kPortOf, kFunctionWord, kSettingGet};
        std::vector<u32> want(looked_up.begin(), looked_up.begin() + 2);
        if (present && (c.mask & 1)) want.push_back(kFunctionWord);
        if (present) want.push_back(kSettingGet);
        EXPECT_EQ(targets(), want) << "the function word is looked up only with mask bit 0";
    }
}

// Given unit and port records are used as they are; no look-ups.
TEST_F(Condition, GivenRecordsSkipTheLookUps) {
    const u32 unit_record = 0x8c210000, port = 0x8c211000;
    mem.put32(kButtonLogic, 0);
    mem.put32(port, 0x20);
    mem.record(unit_record).byte(2, 1).byte(4, 8).word(8, kReplies);
    mem.put_bytes(kReplies + 8, {0xef, 0xff, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(read(7, kDest, unit_record, port));
    EXPECT_EQ(targets(), std::vector<u32>{kSettingGet});
    EXPECT_EQ(word(kButtons), 0x10u);
    EXPECT_EQ(word(kPortRecord), port);
    EXPECT_EQ(word(kUnitInfo), port + 20);
}

// The reset's stores in order, in each logic; previous_buttons and port_record stay.
TEST_F(Condition, ResetStoresInOrder) {
    for (u32 logic : {0u, 1u}) {
        SCOPED_TRACE(logic);
        mem.put32(kButtonLogic, logic);
        for (u32 off = 0; off < kSize; off += 4) mem.put32(kDest + off, 0x5a5a5a5a);
        mem.clear_logs();
        ctx.r[4] = kDest;
        ASSERT_TRUE(run(fn_8c038c38));
        const u32 set = logic == 0 ? 0 : 0xffffffff;
        const std::vector<std::pair<u32, u32>> want = {
            {kCapsCopy, 0},     {kCaps, 0},        {kButtons, set},     {kButtonsInverse, ~set},
            {kPressed, set},    {kReleased, set},  {kTrigger0, 0},      {kTrigger1, 0},
            {kAxis0, 0},        {kAxis0 + 2, 0},   {kAxis0 + 4, 0},     {kAxis0 + 6, 0},
            {kReservedWord, 0}, {kUnitInfo, kNoUnitInfo}};
        ASSERT_EQ(mem.stores.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(mem.stores[i].address, kDest + want[i].first) << i;
            EXPECT_EQ(u32(mem.stores[i].value), want[i].second & (mem.stores[i].size == 2 ? 0xffff : ~0u)) << i;
            EXPECT_EQ(mem.stores[i].pc, 0x8c038c38u);
        }
        EXPECT_EQ(word(kPreviousButtons), 0x5a5a5a5au);
        EXPECT_EQ(word(kPortRecord), 0x5a5a5a5au);
    }
}

// Each trigger holds at or above the on level, releases at or below the off level and repeats
// its previous state between them, per unit; the comparison is unsigned.
TEST_F(Condition, TriggersHaveHysteresisPerUnit) {
    mem.put32(kButtonLogic, 0);
    struct Step {
        u8 byte2, byte3;
        bool held0, held1;
    };
    const Step steps[] = {
        {0x00, 0x00, false, false}, {0xb0, 0xb0, false, false}, {0xc0, 0xff, true, true},
        {0xb0, 0xa1, true, true},   {0xa0, 0xb0, false, true},  {0xb0, 0x00, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << int(s.byte2) << " " << int(s.byte3));
        unit(2, {0xff, 0xff, s.byte2, s.byte3, 0x80, 0x80, 0x80, 0x80});
        unit(4, {0xff, 0xff, 0, 0, 0x80, 0x80, 0x80, 0x80});
        ASSERT_TRUE(read(2));
        EXPECT_EQ(word(kButtons), (s.held0 ? 0x10000u : 0) | (s.held1 ? 0x20000u : 0));
        EXPECT_EQ(mem.get8(kTrigger0Latch + 2), s.held0 ? 1 : 0);
        EXPECT_EQ(mem.get8(kTrigger1Latch + 2), s.held1 ? 1 : 0);
        EXPECT_EQ(mem.get16(kDest + kTrigger0), s.byte2);
        EXPECT_EQ(mem.get16(kDest + kTrigger1), s.byte3);
        ASSERT_TRUE(read(4));
        EXPECT_EQ(word(kButtons), 0u) << "unit 4 keeps its own latches";
    }
    // Low levels: 0x90 is above 0x20 unsigned.
    mem.put8(kTriggerOnLevel, 0x20);
    mem.put8(kTriggerOffLevel, 0x10);
    mem.put32(kButtonLogic, 1);
    unit(6, {0xff, 0xff, 0x90, 0x15, 0x80, 0x80, 0x80, 0x80});
    ASSERT_TRUE(read(6));
    EXPECT_EQ(word(kButtons), ~0x10000u);
}

TEST_F(Condition, AxesAndTriggersFollowTheCapabilityBits) {
    mem.put32(kButtonLogic, 0);
    struct Case {
        s32 function_word;
        u32 setting5;
        u32 caps;
        std::array<s16, 6> fields;  // trigger_0, trigger_1, axis_0..3
    };
    const Case cases[] = {
        {0x3f0000, 0, 0x3f0000, {0x33, 0x44, 0, -128, 127, -1}},
        {0x030000, 0, 0x030000, {0x33, 0x44, 0, 0, 0, 0}},
        {0x3c0000, 0, 0x3c0000, {0, 0, 0, -128, 127, -1}},
        {-1, 0, 0, {0, 0, 0, 0, 0, 0}},
        {0x3f0000, 1, 0xfff, {0, 0, 0, 0, 0, 0}},
        {0x7ffc0000, 1, 0x1fff00, {0x33, 0x44, 0, -128, 127, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function_word);
        function_word = c.function_word;
        setting5 = c.setting5;
        unit(1, {0xff, 0xfe, 0x33, 0x44, 0x80, 0x00, 0xff, 0x7f});
        ASSERT_TRUE(read(1));
        EXPECT_EQ(word(kCaps), c.caps);
        EXPECT_EQ(word(kCapsCopy), c.caps);
        EXPECT_EQ(word(kButtons), 0x100u) << "buttons decode whatever the capability word";
        for (u32 k = 0; k < 6; ++k) EXPECT_EQ(half(kTrigger0 + 2 * k), c.fields[k]) << k;
    }
}

TEST_F(Condition, Rearrangement) {
    struct Case {
        u32 in, out;
    };
    const Case cases[] = {{0, 0},           {0x10000, 0x0f},       {0x20000, 0xf0},
                          {0x30000, 0xff},  {0x40000, 0x100},      {0xfffc0000, 0x3fff00},
                          {0xffffffff, 0x3fffff}, {0x0000ffff, 0}};
    for (const Case& c : cases) {
        ctx.r[4] = c.in;
        ASSERT_TRUE(run(fn_8c038eb8));
        EXPECT_EQ(ctx.r[0], c.out) << std::hex << c.in;
    }
}

TEST_F(Condition, CallbackGoesIntoTheBoardsSlot) {
    stubs.stub(kSlotSet);
    for (u32 slot : {3u, 40u}) {
        stubs.calls.clear();
        mem.put32(kInputCallbackSlot, slot);
        fill_registers();
        ctx.r[4] = 0x8c0f5dc4;
        ASSERT_TRUE(run(fn_8c038c14));
        ASSERT_EQ(targets(), std::vector<u32>{kSlotSet});
        EXPECT_EQ(stubs.calls[0].r[0], slot);
        EXPECT_EQ(stubs.calls[0].r[1], 0x8c0f5dc4u);
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr) << "a tail jump";
    }
}

}  // namespace
}  // namespace orvex::gen::test

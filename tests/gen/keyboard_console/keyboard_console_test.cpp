// Keyboard consoles: clear, open and close, reading events from the ring, and the scans with
// their keyboard search, first-held-key choice, auto-repeat timing, modifiers and full ring.
#include <gtest/gtest.h>

#include "gen/records/keyboard_console.h"
#include "gen/tavun_part_02/keyboard_console.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace kc = keyboard_console;

constexpr u32 kFindKeyboard = 0x8c020d9a;
constexpr u32 kInput = 0x8c134ae0 + 12 * 5;  // the input record of peripheral 5
constexpr u32 kPlain = 0x8c300000;
constexpr u32 kShifted = 0x8c300100;
constexpr u32 kRec0 = kc::kRecords;

class KeyboardConsole : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_words(kc::kUnitSlots, {0, 0xffffffff, 3, 1});
        mem.put_words(kc::kPorts, {0, 6, 12, 18});
        mem.put_words(kc::kDefaultKeymap, {kPlain, kShifted});
        for (u32 k = 0; k < 256; ++k) {
            mem.put8(kPlain + k, u8(k + 1));
            mem.put8(kShifted + k, u8(k + 2));
        }
    }
    void prepare(u32 r4) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
    }
    u32 open(u32 unit) {
        prepare(unit);
        EXPECT_TRUE(run(fn_8c02fdc2));
        return ctx.r[0];
    }
    // A keyboard on the third port holding `keys` in slots +7, +6, ...
    void hold(std::vector<u8> keys, u8 modifiers = 0) {
        stubs.script(kFindKeyboard, {returns(0), returns(0), returns(kInput)});
        std::vector<u8> record(12, 0);
        record[0] = modifiers;
        for (std::size_t i = 0; i < keys.size(); ++i) record[7 - i] = keys[i];
        mem.put_bytes(kInput, record);
    }
    // Scans record 0 once; whether it queued an event.
    bool scan() {
        const u32 head = mem.get32(kRec0 + kc::kKeyHead);
        prepare(kRec0);
        EXPECT_TRUE(run(fn_8c02fbd2));
        return mem.get32(kRec0 + kc::kKeyHead) != head;
    }
    u32 read() {
        prepare(kRec0);
        EXPECT_TRUE(run(fn_8c02fe80));
        return ctx.r[0];
    }
};

TEST_F(KeyboardConsole, ClearEmptiesRecordsThenRings) {
    stubs.stub(0x8c0fc8a0);
    struct Case {
        sh4::GuestFn fn;
        u32 first_pr;
    };
    for (const Case& c : {Case{fn_8c02fac0, 0x8c02facc}, Case{fn_8c02fef2, 0x8c02fefe}}) {
        const auto [fn, first_pr] = c;
        prepare(0);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], kc::kRecords);
        EXPECT_EQ(stubs.calls[0].r[1], 0u);
        EXPECT_EQ(stubs.calls[0].r[2], 176u);
        EXPECT_EQ(stubs.calls[0].pr, first_pr);
        EXPECT_EQ(stubs.calls[1].r[0], kc::kRings);
        EXPECT_EQ(stubs.calls[1].r[2], 128u);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

TEST_F(KeyboardConsole, OpenSetsDefaultsOnceAndCloseOnlyClearsInUse) {
    EXPECT_EQ(open(0), kRec0);
    const u32 pc = 0x8c02fdc2;
    const std::vector<StoreRecord> stores = {
        {kRec0 + 0, 1, 1, pc},    {kRec0 + 2, 1, 2, pc},           {kRec0 + 3, 1, 10, pc},
        {kRec0 + 4, 1, 0, pc},    {kRec0 + 5, 1, 0, pc},           {kRec0 + 6, 1, 1, pc},
        {kRec0 + 16, 4, 0, pc},   {kRec0 + 20, 4, 0, pc},          {kRec0 + 24, 4, 0, pc},
        {kRec0 + 32, 4, 16, pc},  {kRec0 + 28, 4, kc::kRings, pc}, {kRec0 + 7, 1, 255, pc},
        {kRec0 + 40, 4, kc::kDefaultKeymap, pc},
    };
    EXPECT_EQ(mem.stores, stores);
    EXPECT_EQ(open(0), 0u);  // already open
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(open(1), 0u);  // no console for this unit
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(open(3), kRec0 + 44);
    EXPECT_EQ(mem.get32(kRec0 + 44 + kc::kKeyRing), kc::kRings + 32);
    EXPECT_EQ(mem.get32(kRec0 + 44 + kc::kUnitId), 3u);

    mem.put32(kRec0 + kc::kKeyHead, 5);
    prepare(kRec0);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c02fe70));
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kRec0, 1, 0, 0x8c02fe70}}));
    expect_kept(before, {});
    EXPECT_EQ(open(0), kRec0);
    EXPECT_EQ(mem.get32(kRec0 + kc::kKeyHead), 0u);
}

TEST_F(KeyboardConsole, ReadTakesTheOldestEventSignExtended) {
    open(0);
    EXPECT_EQ(read(), 0u);
    mem.put16(kc::kRings + 2 * 15, 0x8041);
    mem.put16(kc::kRings, 0x2042);
    mem.put32(kRec0 + kc::kKeyTail, 15);
    mem.put32(kRec0 + kc::kKeyHead, 1);
    EXPECT_EQ(read(), 0xffff8041u);
    // The incremented tail is stored before the wrapped one.
    const std::vector<StoreRecord> stores = {{kRec0 + 24, 4, 16, 0x8c02fe80},
                                             {kRec0 + 24, 4, 0, 0x8c02fe80}};
    EXPECT_EQ(mem.stores, stores);
    EXPECT_EQ(read(), 0x2042u);
    EXPECT_EQ(read(), 0u);
}

TEST_F(KeyboardConsole, ScanFindsTheKeyboardOnTheFirstPortThatHasOne) {
    open(0);
    hold({0x30});
    ASSERT_TRUE(scan());
    const std::vector<StubCall> calls = stubs.calls_to(kFindKeyboard);
    ASSERT_EQ(calls.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].r[0], (std::vector<u32>{0, 6, 12})[i]);
        EXPECT_EQ(calls[i].pr, 0x8c02fbf0u);
    }
    EXPECT_EQ(mem.get32(kRec0 + kc::kInputRecord), kInput);
    EXPECT_EQ(mem.get8(kRec0 + kc::kConnected), 1);

    stubs.stub(kFindKeyboard, returns(0));
    EXPECT_FALSE(scan());
    EXPECT_EQ(stubs.calls_to(kFindKeyboard).size(), 4u);
    EXPECT_EQ(mem.get32(kRec0 + kc::kInputRecord), 0u);
    EXPECT_EQ(mem.get8(kRec0 + kc::kConnected), 0);
    EXPECT_EQ(mem.get8(kRec0 + kc::kLastKey), 0x30);  // the key state waits for a keyboard
}

TEST_F(KeyboardConsole, HeldKeyRepeatsAfterTheDelayAtTheRate) {
    open(0);
    hold({0x1e});
    std::vector<u32> event_scans;
    for (u32 n = 0; n < 20; ++n)
        if (scan()) event_scans.push_back(n);
    EXPECT_EQ(event_scans, (std::vector<u32>{0, 12, 14, 16, 18}));
    EXPECT_EQ(read(), 0x1fu);  // the plain table's character

    // Released for one scan, then pressed again: an event at once.
    hold({});
    EXPECT_FALSE(scan());
    EXPECT_EQ(mem.get8(kRec0 + kc::kLastKey), 0);
    EXPECT_EQ(mem.get8(kRec0 + kc::kRepeating), 0);
    hold({0x1e});
    EXPECT_TRUE(scan());
}

TEST_F(KeyboardConsole, OnlyTheHighestHeldSlotCounts) {
    open(0);
    hold({0, 1, 0x22, 0x23});  // +7 empty, +6 code 1, +5 and +4 held
    ASSERT_TRUE(scan());
    EXPECT_EQ(mem.get8(kRec0 + kc::kLastKey), 0x22);
    EXPECT_EQ(read(), 0x23u);
}

TEST_F(KeyboardConsole, ModifiersMapOntoTheEventAndChooseTheTable) {
    struct Case {
        u8 input;
        u32 entry;
    };
    const Case cases[] = {
        {0x02, 0x2000 | 0x12}, {0x20, 0x2000 | 0x12}, {0x01, 0x1000 | 0x11},
        {0x08, 0x0800 | 0x11}, {0x22, 0x2000 | 0x12}, {0x84, 0xffffc011},
    };
    open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.input));
        mem.put8(kRec0 + kc::kLastKey, 0);
        hold({0x10}, c.input);
        ASSERT_TRUE(scan());
        EXPECT_EQ(read(), c.entry);
    }
}

TEST_F(KeyboardConsole, FullRingDropsTheKeyAndKeepsTheRepeatState) {
    open(0);
    for (u8 k = 2; k < 17; ++k) {
        hold({k});
        ASSERT_TRUE(scan());
    }
    hold({0x40});
    const std::vector<u8> state = mem.get_bytes(kRec0, 8);
    EXPECT_FALSE(scan());
    EXPECT_EQ(mem.get_bytes(kRec0, 8), state);
    EXPECT_EQ(read(), 0x3u);  // the oldest
    EXPECT_TRUE(scan());      // seen again once there is room
}

TEST_F(KeyboardConsole, ScanAllScansOnlyOpenConsoles) {
    stubs.stub(0x8c02fbd2);
    mem.put8(kRec0 + 44, 1);
    mem.put8(kRec0 + 3 * 44, 7);
    prepare(0);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c02fb92));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[0], kRec0 + 44);
    EXPECT_EQ(stubs.calls[1].r[0], kRec0 + 3 * 44);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c02fbb6u);
    EXPECT_EQ(ctx.r[14], before.r[14]);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test

// The latch mode of an actor object: the value lookup over a synthetic table at the image's
// address, and the switch on and off with the mode bits byte.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/latch_mode.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kSideTask = 0x8c2f0000;
constexpr u32 kDefaults = 0x8c2f1000;  // bytes +4, +5, +6: one default per team slot
constexpr u32 kTable = 0x8c0ad320;
constexpr u32 kOtherTarget = 0x8c0ad37c;  // an entry that is neither of the function's blocks
constexpr u32 kLookup = 0x8c0ad29c;

class LatchMode : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(kActor + off, 0);
        mem.put32(kActor + actor::kDescriptor, 1 << 2 | 2 << 4 | 0x100);  // side 1, slot 2
        mem.put32(player::record(1) + player::kContext58, kSideTask);
        mem.put32(kSideTask + task::kData, kDefaults);
        mem.put_bytes(kDefaults + 4, {7, 8, 5});
        // Values 4 and 6 map to 2, 13 goes elsewhere, the others keep their value.
        for (u32 v = 0; v < 14; ++v) mem.put16(kTable + 2 * v, v == 4 || v == 6 ? 32 : v == 13 ? 0x60 : 40);
        stubs.stub(kOtherTarget, returns(0x77));
        stubs.allow(kLookup);
    }
    void begin() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
};

TEST_F(LatchMode, LookupTakesThePendingValueOrTheSlotDefaultThenTheTable) {
    struct Case {
        const char* what;
        u8 pending;
        u32 r0;
        bool pending_cleared;  // signal_f6 set to 0xff
    };
    const Case cases[] = {
        {"slot default kept", 0xff, 5, false},
        {"pending kept", 3, 3, true},
        {"pending mapped to 2", 4, 2, true},
        {"pending 0 kept as 0", 0, 0, true},
        {"14 and above unchanged", 14, 14, true},
        {"0xfe unchanged", 0xfe, 0xfe, true},
        {"other entry through the runtime", 13, 0x77, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + actor::kSignalF6, c.pending);
        begin();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ad29c));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(kActor + actor::kSignalF6), c.pending_cleared ? 0xff : c.pending);
        ASSERT_EQ(mem.stores.size(), c.pending_cleared ? 1u : 0u);
        if (c.pending_cleared) EXPECT_EQ(mem.stores[0].pc, kLookup);
        EXPECT_EQ(stubs.calls_to(kOtherTarget).size(), c.pending == 13 ? 1u : 0u);
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(LatchMode, SwitchingSetsTheModeByteFlagsAndLatchedValue) {
    struct Case {
        const char* what;
        u32 on;
        u8 mode;
        u8 mode_byte;      // byte_57e before
        u32 flags494;      // before
        u8 pending;        // signal_f6 before
        u8 latched;        // byte_57f before
        u8 mode_byte_after;
        u32 bits270_after;  // bits 9 and 10 (the others start set and stay)
        bool on_after;
        u8 latched_after;
        u8 pending_after;
    };
    const Case cases[] = {
        {"off: latched value handed back", 0, 0, 1, 0x08000000, 0xff, 9, 1, 0, false, 9, 9},
        {"off while off: signal_f6 kept", 0, 0, 1, 0, 0xff, 9, 1, 0, false, 9, 0xff},
        {"on, mode 0, byte 0", 1, 0, 0, 0, 3, 9, 0xff, 0x600, true, 3, 0},
        {"on, mode 0, byte 1 kept", 1, 0, 1, 0, 3, 9, 1, 0x400, true, 3, 0},
        {"on, bit 6 wins", 1, 0x41, 1, 0, 3, 9, 0xff, 0x600, true, 3, 0},
        {"on, bits 0-5", 1, 0x04, 0, 0, 3, 9, 1, 0, true, 3, 0},
        {"on, bits 4-5", 0x11, 0x30, 0xff, 0, 3, 9, 1, 0, true, 3, 0},
        {"on, only bit 7", 1, 0x80, 0, 0, 3, 9, 1, 0x400, true, 3, 0},
        {"on, slot default latched", 1, 0x04, 0, 0, 0xff, 9, 1, 0, true, 5, 0},
        {"on, lookup 0 latched as 2", 1, 0x04, 0, 0, 0, 9, 1, 0, true, 2, 0},
        {"on again while on", 0x100 | 1, 0x04, 1, 0x08000000, 6, 9, 1, 0, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + actor::kLatchMode57e, c.mode_byte);
        mem.put32(kActor + actor::kActionFlags494, c.flags494 | 0x11);
        mem.put32(kActor + actor::kStateFlags270, 0xfffff9ff);
        mem.put8(kActor + actor::kSignalF6, c.pending);
        mem.put8(kActor + actor::kLatchedValue, c.latched);
        begin();
        ctx.r[5] = c.on;
        ctx.r[6] = 0xff00 | c.mode;  // only the low byte counts
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ad356));
        EXPECT_EQ(mem.get8(kActor + actor::kLatchMode57e), c.mode_byte_after);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), 0xfffff9ff | c.bits270_after);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), (c.on_after ? 0x08000000u : 0u) | 0x11);
        EXPECT_EQ(mem.get8(kActor + actor::kLatchedValue), c.latched_after);
        EXPECT_EQ(mem.get8(kActor + actor::kSignalF6), c.pending_after);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kActor && s.address < kActor + actor::kRecordSize) {
                EXPECT_TRUE(s.pc == 0x8c0ad356 || s.pc == kLookup) << std::hex << s.address;
            }
    }
}

TEST_F(LatchMode, SwitchOnStoresInOrderWithOneLatchedStore) {
    mem.put8(kActor + actor::kSignalF6, 0);  // looked up as 0: latched as 2 in one store
    begin();
    ctx.r[5] = 1;
    ctx.r[6] = 0x40;
    ASSERT_TRUE(run(fn_8c0ad356));
    std::vector<std::pair<u32, u32>> got;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kActor && s.address < kActor + actor::kRecordSize)
            got.push_back({s.address - kActor, u32(s.value)});
    const std::vector<std::pair<u32, u32>> expected = {
        {0x270, 0},            // bits 9 and 10 cleared
        {0x57e, 0},            // mode byte
        {0x270, 0x400},        // bit 10
        {0x494, 0x08000000},   // on
        {0xf6, 0xff},          // the lookup takes the pending value
        {0x57f, 2},            // latched once
        {0xf6, 0},
        {0x270, 0x600},        // the mode byte was 0
        {0x57e, 0xff},
    };
    EXPECT_EQ(got, expected);
    // Frame: r14, then pr; the lookup called from its own site.
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{ctx.r[14], kCallerPr}));
}

}  // namespace
}  // namespace orvex::gen::test

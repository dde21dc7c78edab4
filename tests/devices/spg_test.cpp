#include "devices/spg.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex::pvr {
namespace {

using sched::Scheduler;

constexpr u32 kInterlace = 0x10;
constexpr u32 kVblankInBit = 1u << 3;
constexpr u32 kVblankOutBit = 1u << 4;
constexpr u32 kHblankBit = 1u << 5;

struct SpgTest : ::testing::Test {
    Scheduler scheduler;
    sh4::Intc sh4;
    holly::Intc holly{sh4};
    Spg spg{scheduler, holly};

    u32 read(u32 address) { return spg.read(address, 4); }
    void write(u32 address, u32 value) { spg.write(address, value, 4); }

    // Takes the blank interrupts latched since the last look, as the guest's handler would.
    u32 take_blank_irqs() {
        const u32 bits = holly.state.istnrm & (kVblankInBit | kVblankOutBit | kHblankBit);
        holly.write(holly::Intc::kIstnrm, bits, 4);
        return bits;
    }

    // Advances one line at a time, recording on which lines each blank interrupt was raised.
    struct Seen {
        std::vector<u32> vblank_in, vblank_out, hblank;
    };
    Seen run_lines(u32 count) {
        Seen seen;
        for (u32 i = 0; i < count; ++i) {
            const u64 next = scheduler.next_deadline();
            scheduler.advance_to(next - 1);
            EXPECT_EQ(take_blank_irqs(), 0u) << "interrupt before the line's end";
            scheduler.advance_to(next);
            const u32 bits = take_blank_irqs();
            if (bits & kVblankInBit) seen.vblank_in.push_back(spg.line());
            if (bits & kVblankOutBit) seen.vblank_out.push_back(spg.line());
            if (bits & kHblankBit) seen.hblank.push_back(spg.line());
        }
        return seen;
    }
};

TEST_F(SpgTest, PowerOnRegistersAndFirstLine) {
    struct Case {
        u32 address;
        u32 value;
    };
    const Case cases[] = {
        {Spg::kHblankInt, 0x031D0000}, {Spg::kVblankInt, 0x00150104}, {Spg::kControl, 0},
        {Spg::kHblank, 0x007E0345},    {Spg::kLoad, 0x01060359},      {Spg::kVblank, 0x00150104},
        {Spg::kWidth, 0x07F1933F},     {Spg::kStatus, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.address), c.value) << std::hex << c.address;
    EXPECT_EQ(scheduler.events[spg.line_event()].name, "spg-line");
    EXPECT_EQ(scheduler.next_deadline(), 12711u);
    EXPECT_EQ(spg.state.line_cycles, 12711u);
    EXPECT_EQ(spg.frames(), 0u);
}

// Runs several frames in each timing mode and checks the line length, the frame length, when
// the frame callback and the blank interrupts come, and the frame count.
TEST(SpgTiming, LineAndFrameTimingPerMode) {
    struct Case {
        const char* what;
        bool vclk_27;
        u32 control;
        u64 line_cycles;
        u64 frame_cycles;
    };
    const Case cases[] = {
        {"13.5 MHz progressive", false, 0, 12711, 3342993},
        {"27 MHz progressive", true, 0, 6355, 1671365},
        {"13.5 MHz interlaced", false, kInterlace, 6355, 1671365},
        {"27 MHz interlaced", true, kInterlace, 3177, 835551},
    };
    constexpr u64 kFrames = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler scheduler;
        sh4::Intc sh4;
        holly::Intc holly(sh4);
        Spg spg(scheduler, holly);
        std::vector<u64> callbacks;
        spg.on_vblank = [&] { callbacks.push_back(scheduler.now); };
        if (c.vclk_27) spg.set_vclk_div(true);
        spg.write(Spg::kControl, c.control, 4);
        EXPECT_EQ(spg.state.line_cycles, c.line_cycles);
        EXPECT_EQ(c.frame_cycles, 263 * c.line_cycles);

        for (u64 f = 1; f <= kFrames; ++f) {
            scheduler.advance_to(f * c.frame_cycles - 1);
            EXPECT_EQ(spg.frames(), f - 1);
            EXPECT_EQ(spg.line(), 262u);
            scheduler.advance_to(f * c.frame_cycles);
            EXPECT_EQ(spg.frames(), f);
            EXPECT_EQ(spg.line(), 0u);
        }
        // The frame callback comes at line 21 of every frame, one frame apart.
        ASSERT_EQ(callbacks.size(), kFrames);
        for (u64 f = 0; f < kFrames; ++f)
            EXPECT_EQ(callbacks[f], f * c.frame_cycles + 21 * c.line_cycles);
    }
}

TEST_F(SpgTest, BlankInterruptsComeAtProgrammedLines) {
    const Seen seen = run_lines(3 * 263);
    EXPECT_EQ(seen.vblank_in, (std::vector<u32>{260, 260, 260}));
    EXPECT_EQ(seen.vblank_out, (std::vector<u32>{21, 21, 21}));
    EXPECT_TRUE(seen.hblank.empty());  // power-on comparison line 0x31D is never reached
    EXPECT_EQ(spg.frames(), 3u);
    EXPECT_EQ(scheduler.now, 3u * 3342993);
}

TEST_F(SpgTest, HblankInterruptModes) {
    struct Case {
        u32 hblank_int;
        size_t raises_per_frame;
        u32 first_line;
    };
    const Case cases[] = {
        {0x00002000, 263, 1},   // mode 2: every line
        {0x00310000, 1, 49},    // mode 0: at the comparison line
        {0x00311000, 0, 0},     // mode 1: never
        {0x00313000, 0, 0},     // mode 3: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hblank_int);
        write(Spg::kHblankInt, c.hblank_int);
        const Seen seen = run_lines(263);
        ASSERT_EQ(seen.hblank.size(), c.raises_per_frame);
        if (c.raises_per_frame) EXPECT_EQ(seen.hblank.front(), c.first_line);
    }
}

TEST_F(SpgTest, VblankInterruptsFollowTheirRegister) {
    write(Spg::kVblankInt, 0x00300100);  // in at line 256, out at line 48
    const Seen seen = run_lines(263 * 2);
    EXPECT_EQ(seen.vblank_in, (std::vector<u32>{256, 256}));
    EXPECT_EQ(seen.vblank_out, (std::vector<u32>{48, 48}));
}

TEST_F(SpgTest, FrameCallbackRunsAfterVblankOutIsRaised) {
    write(Spg::kVblankInt, 0x00050104);
    int calls = 0;
    spg.on_vblank = [&] {
        ++calls;
        EXPECT_TRUE(holly.raised(holly::Irq::VblankOut));
        EXPECT_EQ(spg.line(), 5u);
    };
    scheduler.advance_to(5 * 12711);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpgTest, VblankInReachesSh4ThroughMask) {
    holly.write(holly::Intc::kIml6nrm, kVblankInBit, 4);
    scheduler.advance_to(259 * 12711);
    EXPECT_FALSE(sh4.is_pending(sh4::Irq::Irl6));
    scheduler.advance_to(260 * 12711);
    EXPECT_TRUE(sh4.is_pending(sh4::Irq::Irl6));
}

TEST_F(SpgTest, StatusAcrossTheBlank) {
    struct Case {
        u64 line_count;  // lines run since construction
        u32 status;
    };
    const Case cases[] = {
        {250, 250},
        {259, 259},
        {260, 260 | 0x800 | 0x2000},
        {261, 261 | 0x800 | 0x2000},
        {263 + 10, 10 | 0x800 | 0x2000},
        {263 + 20, 20 | 0x800 | 0x2000},
        {263 + 21, 21},
        {263 + 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line_count);
        scheduler.advance_to(c.line_count * 12711);
        EXPECT_EQ(read(Spg::kStatus), c.status);
    }
}

TEST_F(SpgTest, StatusBlankBitFromBlankStartWithoutInVblank) {
    // Blank start moved past the current line range: the blank bit follows the line alone.
    scheduler.advance_to(100 * 12711);
    write(Spg::kVblank, 0x00150050);  // start at line 80
    EXPECT_EQ(read(Spg::kStatus), 100u | 0x800);
}

TEST_F(SpgTest, InterlaceTogglesFieldAtLineZero) {
    write(Spg::kControl, kInterlace);
    const u64 field_cycles = 263 * 6355;
    scheduler.advance_to(field_cycles);
    EXPECT_EQ(spg.state.field, 1u);
    EXPECT_EQ(read(Spg::kStatus) & 0x400, 0x400u);
    scheduler.advance_to(2 * field_cycles);
    EXPECT_EQ(spg.state.field, 0u);
    scheduler.advance_to(3 * field_cycles);
    EXPECT_EQ(spg.state.field, 1u);
    // Progressive again: the field stays 0.
    write(Spg::kControl, 0);
    scheduler.advance_to(scheduler.now + 263 * 12711);
    EXPECT_EQ(spg.state.field, 0u);
    scheduler.advance_to(scheduler.now + 263 * 12711);
    EXPECT_EQ(spg.state.field, 0u);
}

TEST_F(SpgTest, ClockAndLoadWritesRetimeFromTheWrite) {
    scheduler.advance_to(5000);
    spg.set_vclk_div(true);
    EXPECT_EQ(scheduler.next_deadline(), 5000u + 6355);
    spg.set_vclk_div(false);
    EXPECT_EQ(scheduler.next_deadline(), 5000u + 12711);

    scheduler.advance_to(9000);
    write(Spg::kLoad, 0x020C01AD);  // 430 pixels, 525 lines
    EXPECT_EQ(spg.state.line_cycles, 6370u);
    EXPECT_EQ(scheduler.next_deadline(), 9000u + 6370);
    EXPECT_EQ(spg.line(), 0u);  // the dropped part of the line does not count
    scheduler.advance_to(9000 + 524 * 6370);
    EXPECT_EQ(spg.line(), 524u);
    EXPECT_EQ(spg.frames(), 0u);
    scheduler.advance_to(9000 + 525 * 6370);
    EXPECT_EQ(spg.line(), 0u);
    EXPECT_EQ(spg.frames(), 1u);
}

TEST_F(SpgTest, RegisterWrites) {
    const u32 stored[] = {Spg::kHblankInt, Spg::kVblankInt, Spg::kHblank, Spg::kVblank,
                          Spg::kWidth};
    for (u32 a : stored) {
        write(a, 0x12345678);
        EXPECT_EQ(read(a), 0x12345678u);
    }
    EXPECT_EQ(scheduler.next_deadline(), 12711u);  // none of these re-times the line

    scheduler.advance_to(3 * 12711);
    write(Spg::kStatus, 0xFFFFFFFF);
    EXPECT_EQ(read(Spg::kStatus), 3u);
    EXPECT_EQ(spg.line(), 3u);
    for (u32 a : {0x005F80E4u, 0x005F8100u, 0x005F8110u}) {
        write(a, 0xFFFFFFFF);
        EXPECT_EQ(read(a), 0u);
    }
}

TEST_F(SpgTest, ResetRestoresPowerOnButKeepsClock) {
    spg.set_vclk_div(true);
    write(Spg::kLoad, 0x00100100);
    write(Spg::kControl, kInterlace);
    scheduler.advance_to(1000000);
    EXPECT_GT(spg.frames(), 0u);
    spg.reset();
    EXPECT_EQ(spg.frames(), 0u);
    EXPECT_EQ(spg.line(), 0u);
    EXPECT_EQ(read(Spg::kLoad), 0x01060359u);
    EXPECT_EQ(read(Spg::kControl), 0u);
    EXPECT_EQ(spg.state.line_cycles, 6355u);
    EXPECT_EQ(scheduler.next_deadline(), 1000000u + 6355);
}

}  // namespace
}  // namespace orvex::pvr

namespace orvex::pvr {
namespace {

// Restoring the state record and the scheduler's time and deadlines continues the same frames.
TEST(SpgRestore, StateRecordAndDeadlinesAreEnough) {
    Scheduler a_sched;
    sh4::Intc a_sh4;
    holly::Intc a_holly(a_sh4);
    Spg a(a_sched, a_holly);
    a.set_vclk_div(true);
    a.write(Spg::kControl, kInterlace, 4);
    a_sched.advance_to(2000000);

    Scheduler b_sched;
    sh4::Intc b_sh4;
    holly::Intc b_holly(b_sh4);
    Spg b(b_sched, b_holly);
    b.state = a.state;
    b_holly.state = a_holly.state;
    b_sched.now = a_sched.now;
    b_sched.next = a_sched.next;
    b_sched.stale = a_sched.stale;
    for (size_t i = 0; i < a_sched.events.size(); ++i)
        b_sched.events[i].deadline = a_sched.events[i].deadline;

    for (u64 t : {2003177ull, 3000000ull, 9999999ull}) {
        a_sched.advance_to(t);
        b_sched.advance_to(t);
        EXPECT_EQ(a.read(Spg::kStatus, 4), b.read(Spg::kStatus, 4));
        EXPECT_EQ(a.frames(), b.frames());
        EXPECT_EQ(a_holly.state.istnrm, b_holly.state.istnrm);
    }
}

}  // namespace
}  // namespace orvex::pvr

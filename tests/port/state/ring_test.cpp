// The rollback state ring on a synthetic machine: page-level copies driven by write watching,
// exact restores, stale slots after a load, and the DSP ring keep.

#include <gtest/gtest.h>

#include <cstring>

#include "port/state/ring.h"
#include "port/frame/runahead.h"
#include "tests/port/snapshot_rig.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavun::state::ring_stats;

class Ring : public ::testing::Test {
protected:
    void SetUp() override { tavun::frame::reset_for_tests(); }
    SnapshotRig rig;
};

TEST_F(Ring, FirstSaveCopiesEveryPageThenOnlyWrittenOnes) {
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 2));
    EXPECT_EQ(6656u, ring_stats().last_copied);
    if (!tavun::state::ring_watching()) GTEST_SKIP() << "no write watching on this host";
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 2));
    EXPECT_EQ(0u, ring_stats().last_copied);
    // Three pages: one in each memory, two stores in one of them.
    rig.m.memory.write32(0x8c123000, 1);
    rig.m.memory.write32(0x8c123ffc, 2);
    rig.m.memory.write32(0xA5000000, 3);
    rig.m.memory.write32(0xA0800000 + 0x10000, 4);
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 2));
    EXPECT_EQ(3u, ring_stats().last_copied);
    // A never-saved slot still copies everything.
    ASSERT_TRUE(tavun_ring_save(rig.m, 1, 2));
    EXPECT_EQ(6656u, ring_stats().last_copied);
}

TEST_F(Ring, LoadRestoresExactlyAndCopiesBackOnlyChangedPages) {
    rig.frame_body();
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 3));
    const Bytes saved = rig.snapshot();
    for (int i = 0; i < 3; ++i) rig.frame_body(100);
    ASSERT_TRUE(tavun_ring_save(rig.m, 1, 3));
    rig.frame_body(20);
    ASSERT_TRUE(tavun_ring_load(rig.m, 0));
    EXPECT_EQ(saved, rig.snapshot());
    if (tavun::state::ring_watching()) {
        EXPECT_GT(ring_stats().last_restored, 0u);
        EXPECT_LT(ring_stats().last_restored, 400u);
        // The copy back is itself a write: saving right away copies exactly the restored pages.
        const auto restored = ring_stats().last_restored;
        ASSERT_TRUE(tavun_ring_save(rig.m, 0, 3));
        EXPECT_EQ(restored, ring_stats().last_copied);
        ASSERT_TRUE(tavun_ring_save(rig.m, 0, 3));
        EXPECT_EQ(0u, ring_stats().last_copied);
    }
    // Slot 1 was saved after slot 0: it describes a future that did not happen.
    EXPECT_FALSE(tavun_ring_load(rig.m, 1));
    // Running on from the loaded state repeats the first run.
    for (int i = 0; i < 3; ++i) rig.frame_body(100);
    const Bytes rerun = rig.snapshot();
    ASSERT_TRUE(tavun_ring_load(rig.m, 0));
    for (int i = 0; i < 3; ++i) rig.frame_body(100);
    EXPECT_EQ(rerun, rig.snapshot());
}

// The console flash is kept page by page: an unchanged flash costs a save nothing, and a
// changed byte is still saved and restored by every slot.
TEST_F(Ring, ConsoleFlashChangesAreSavedAndRestored) {
    constexpr std::uint32_t kByte = 0x1A056;
    std::uint8_t* flash = rig.m.memory.flash.get();
    flash[kByte] = 0x11;
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 2));
    EXPECT_EQ(32u, ring_stats().last_flash_copied);
    const Bytes before = rig.snapshot();
    flash[kByte] = 0x22;
    ASSERT_TRUE(tavun_ring_save(rig.m, 1, 2));
    const Bytes changed = rig.snapshot();
    if (tavun::state::ring_watching()) {
        ASSERT_TRUE(tavun_ring_save(rig.m, 1, 2));
        EXPECT_EQ(0u, ring_stats().last_flash_copied);
    }
    flash[kByte] = 0x33;
    ASSERT_TRUE(tavun_ring_load(rig.m, 1));
    EXPECT_EQ(0x22, flash[kByte]);
    EXPECT_EQ(changed, rig.snapshot());
    ASSERT_TRUE(tavun_ring_load(rig.m, 0));
    EXPECT_EQ(0x11, flash[kByte]);
    EXPECT_EQ(before, rig.snapshot());
    if (tavun::state::ring_watching()) {
        // The restore wrote one flash page; the next save of slot 0 copies it again, nothing else.
        ASSERT_TRUE(tavun_ring_save(rig.m, 0, 2));
        EXPECT_EQ(1u, ring_stats().last_flash_copied);
    }
}

TEST_F(Ring, RefusalsAndWrappingSlots) {
    EXPECT_FALSE(tavun_ring_load(rig.m, 0));  // never set up
    rig.m.exception_depth = 1;
    EXPECT_FALSE(tavun_ring_save(rig.m, 0, 1));  // unsafe point: nothing happens
    rig.m.exception_depth = 0;
    EXPECT_EQ(0u, ring_stats().saves);
    // Slot numbers at or above the ring size wrap.
    ASSERT_TRUE(tavun_ring_save(rig.m, 5, 2));  // slot 1 of 2
    const Bytes at_save = rig.snapshot();
    rig.frame_body();
    EXPECT_FALSE(tavun_ring_load(rig.m, 0));  // slot 0 never saved
    EXPECT_TRUE(tavun_ring_load(rig.m, 3));   // slot 1
    EXPECT_EQ(at_save, rig.snapshot());
}

TEST_F(Ring, NeverSavedSlotOfALargerRingRefusesAndLeavesTheMachine) {
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 1));
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 4));  // grows to 4 and keeps slot 0
    rig.frame_body();
    const Bytes now = rig.snapshot();
    EXPECT_FALSE(tavun_ring_load(rig.m, 3));
    EXPECT_EQ(now, rig.snapshot());
    EXPECT_TRUE(tavun_ring_load(rig.m, 0));
}

void put32(orvex::u8* p, orvex::u32 v) { std::memcpy(p, &v, 4); }

TEST_F(Ring, DspRingRangeAndKeep) {
    auto& regs = rig.aica->regs.bytes;
    orvex::u32 start = 0, length = 0;
    EXPECT_FALSE(tavun_dsp_ring_range(rig.m, start, length));  // no program
    put32(regs + 0x3400 + 16, 0x1234);
    put32(regs + orvex::aica::kRegRing, (1u << 13) | 0x20);  // RBL 32 KiB, RBP 0x20 x 2 KiB
    ASSERT_TRUE(tavun_dsp_ring_range(rig.m, start, length));
    EXPECT_EQ(0x10000u, start);
    EXPECT_EQ(0x8000u, length);
    put32(regs + orvex::aica::kRegRing, (3u << 13) | 0x3f0);  // 128 KiB from 0x1f8000: cut
    ASSERT_TRUE(tavun_dsp_ring_range(rig.m, start, length));
    EXPECT_EQ(0x1f8000u, start);
    EXPECT_EQ(0x8000u, length);

    // The keep carries the delay line across a load when the ring is unchanged.
    put32(regs + orvex::aica::kRegRing, (1u << 13) | 0x20);
    rig.aica->mixer.ring_buffer_written();
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 1));
    rig.m.memory.aram[0x10000 + 10] = 0x77;
    rig.m.memory.aram[0x40000] = 0x55;
    tavun_dsp_keep_capture(rig.m);
    ASSERT_TRUE(tavun_ring_load(rig.m, 0));
    tavun_dsp_keep_restore(rig.m);
    EXPECT_EQ(0x77, rig.m.memory.aram[0x10000 + 10]);  // kept
    EXPECT_EQ(0x00, rig.m.memory.aram[0x40000]);       // rolled back
    EXPECT_EQ(1u, ring_stats().keep_restores);
    // A loaded state with another ring register skips the restore.
    put32(regs + orvex::aica::kRegRing, (2u << 13) | 0x20);
    ASSERT_TRUE(tavun_ring_save(rig.m, 0, 1));
    put32(regs + orvex::aica::kRegRing, (1u << 13) | 0x20);
    tavun_dsp_keep_capture(rig.m);
    ASSERT_TRUE(tavun_ring_load(rig.m, 0));
    tavun_dsp_keep_restore(rig.m);
    EXPECT_EQ(1u, ring_stats().keep_skips);
}

}  // namespace

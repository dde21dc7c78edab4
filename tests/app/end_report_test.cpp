#include "app/end_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devices/aica.h"
#include "devices/g2_dma.h"
#include "devices/hle_bios.h"
#include "devices/maple_bus.h"
#include "devices/maple_devices.h"
#include "devices/pvr_core.h"
#include "devices/sysblock.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_dmac.h"

namespace {

using namespace orvex;

// Bytes in which no 32-byte window repeats.
std::vector<u8> distinct_bytes(size_t size) {
    std::vector<u8> bytes(size);
    u32 x = 0x2468ace1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<u8>(x >> 24);
    }
    return bytes;
}

// A stopped machine whose counters each test sets.
struct Stopped {
    System machine;
    hle::Bios bios{machine};
    pvr::Core pvr{machine.scheduler, machine.holly_intc, machine.spg, machine.memory};
    sh4::Dmac dmac{machine.memory};
    holly::SysBlock sysblock{dmac, machine.holly_intc, machine.memory, pvr};
    holly::G2Dma g2dma{machine.scheduler, machine.holly_intc, machine.memory};
    maple::Bus bus{machine.scheduler, machine.holly_intc, machine.memory};
    maple::Controller controller;
    aica::Aica aica{machine.scheduler, machine.holly_intc, machine.memory};
    std::vector<u8> image;
    u32 link = 0x8c010000;
    const char* reason = "frame limit";
    double host_seconds = 2.0;
    const maple::MemoryCard* card = nullptr;

    std::string report() {
        return end_report_text({machine, bios, pvr, reason, host_seconds, image, link, bus,
                                controller, card, aica, g2dma, sysblock, dmac});
    }
    u8* ram() { return machine.memory.ram.get(); }
};

TEST(EndReport, AQuietMachine) {
    Stopped s;
    s.machine.ctx.cycles = 400000000;
    s.machine.ctx.pc = 0x8c0100a0;
    s.machine.spg.state.frames = 120;
    s.machine.interrupts_delivered = 7;
    s.machine.max_exception_depth = 2;
    s.machine.traps = 3;
    EXPECT_EQ(
        s.report(),
        "stop: frame limit\n"
        "guest: 2.000 s (400000000 cycles), 120 frames, pc 0x8c0100a0\n"
        "host: 2.00 s (1.0x real time)\n"
        "interrupts delivered: 7 (max nesting 2), traps: 3\n"
        "task-switching RTEs: 0\n"
        "syscalls:\n"
        "GD-ROM sectors read: 0\n"
        "PVR: 0 TA chunks, 0 list inits, 0 renders (0 done), 0 frame swaps, 0 texture words, 0 yuv "
        "words\n"
        "maple frames by recipient:\n"
        "maple frames by command:\n"
        "maple: 0 transfers, 0 frames, 0 to empty ports, 0 pad polls\n"
        "ch2 DMA: 0 transfers (0 TA bytes, 0 texture bytes, 0 refused), 0 sort-DMA starts, 0 "
        "manual DMAC transfers\n"
        "image bytes changed in RAM: 0 range(s)\n"
        "G2 DMA: 0 transfers (0 bytes, 0 to sound RAM), 0 refused\n"
        "AICA: arm7 held at pc 0x00000000, 0 samples, 0 ARM instructions, 0 FIQs, 0 SWIs, 0 "
        "undefined, "
        "0 timer irqs, 0 SH-4 irq raises, 0 channel writes, 0 dsp writes; mixer: 0 key-ons, 0 "
        "channels "
        "active, 0 of 0 samples non-zero, dsp stopped; SCPU sh4->arm 0, arm->sh4 0; reg writes sh4 "
        "0 arm 0\n"
        "holly: ISTNRM 00000000 ISTEXT 00000000 IML2NRM 00000000 IML4NRM 00000000 IML6NRM 00000000 "
        "IML2EXT 00000000 IML4EXT 00000000 IML6EXT 00000000; GD-ROM DMA irq clear\n"
        "untranslated call targets: 0\n"
        "unmapped memory accesses: 0\n");
}

TEST(EndReport, HostTimeZeroGivesNoRealTimeFactor) {
    Stopped s;
    s.host_seconds = 0;
    s.machine.ctx.cycles = 200000000;
    EXPECT_NE(s.report().find("host: 0.00 s (0.0x real time)\n"), std::string::npos);
}

TEST(EndReport, MachineAndBiosSections) {
    Stopped s;
    s.machine.task_switch_rtes = 9;
    s.machine.task_switch_log.push_back({0x8c001000, 0x8c0ffff0, 0x8c002000, 0x8c0fe000});
    s.bios.counters["sysinfo"] = 2;
    s.bios.counters["gd_init"] = 1;
    s.bios.gd_sectors = 40;
    const std::string r = s.report();
    EXPECT_NE(r.find("task-switching RTEs: 9\n"
                     "  rte from pc 0x8c001000 sp 0x8c0ffff0 -> pc 0x8c002000 sp 0x8c0fe000\n"
                     "syscalls: gd_init=1 sysinfo=2\n"
                     "GD-ROM sectors read: 40\n"),
              std::string::npos)
        << r;
}

TEST(EndReport, GraphicsMapleAndDmaSections) {
    Stopped s;
    s.pvr.ta.blocks = 100;
    s.pvr.state.list_inits = 5;
    s.pvr.state.renders = 4;
    s.pvr.state.renders_done = 3;
    s.pvr.state.frame_swaps = 2;
    s.pvr.state.texture_words = 64;
    s.pvr.state.yuv_words = 8;
    s.pvr.ta.lists[0] = {10, 2, 0, 40, 52, 1};
    s.pvr.ta.lists[2] = {0, 0, 0, 0, 3, 0};  // only global parameters: still listed
    s.pvr.ta.lists[4] = {0, 0, 0, 0, 0, 1};  // an end of list alone: listed
    s.bus.by_recipient[0x20] = 6;
    s.bus.by_recipient[0x01] = 2;
    s.bus.by_command[0x09] = 8;
    s.bus.state.transfers = 4;
    s.bus.state.frames = 8;
    s.bus.state.empty_frames = 1;
    s.controller.polls = 5;
    maple::MemoryCard card;
    card.block_reads = 3;
    card.screen_writes = 1;
    s.card = &card;
    s.sysblock.state.transfers = 11;
    s.sysblock.state.ta_bytes = 4096;
    s.sysblock.state.texture_bytes = 512;
    s.sysblock.state.refused = 2;
    s.sysblock.state.sort_starts = 1;
    s.sysblock.state.first_refused = {0x8201, 0x0c100000, 0x10000000, 0x20};
    s.sysblock.state.last_refused = {0x8201, 0x0c200000, 0x10000020, 0x40};
    const std::string r = s.report();
    EXPECT_NE(
        r.find("PVR: 100 TA chunks, 5 list inits, 4 renders (3 done), 2 frame swaps, 64 texture "
               "words, 8 yuv words\n"
               "  opaque: 10 polygons, 2 sprites, 0 modvols, 40 vertices, 1 ends\n"
               "  translucent: 0 polygons, 0 sprites, 0 modvols, 0 vertices, 0 ends\n"
               "  punch-through: 0 polygons, 0 sprites, 0 modvols, 0 vertices, 1 ends\n"
               "memory card: 3 block reads, 0 block writes, 0 media-info reads, 1 screen writes\n"
               "maple frames by recipient: 01:2 20:6\n"
               "maple frames by command: 09:8\n"
               "maple: 4 transfers, 8 frames, 1 to empty ports, 5 pad polls\n"
               "ch2 DMA: 11 transfers (4096 TA bytes, 512 texture bytes, 2 refused), 1 sort-DMA "
               "starts, 0 manual DMAC transfers\n"
               "  first refused: DMAOR 0x00008201 SAR2 0x0c100000 C2DSTAT 0x10000000 C2DLEN 0x20\n"
               "  last refused: DMAOR 0x00008201 SAR2 0x0c200000 C2DSTAT 0x10000020 C2DLEN 0x40\n"
               "image bytes changed"),
        std::string::npos)
        << r;
}

TEST(EndReport, SoundAndHollySections) {
    Stopped s;
    s.g2dma.state.transfers = 3;
    s.g2dma.state.bytes = 96;
    s.g2dma.state.sound_bytes = 64;
    s.g2dma.state.refused = 1;
    s.aica.arm7.enabled = true;
    s.aica.arm7.pc = 0x1234;
    s.aica.counters.sample_ticks = 44100;
    s.aica.arm7.steps = 1000;
    s.aica.arm7.fiqs = 5;
    s.aica.arm7.swis = 1;
    s.aica.arm7.undefs = 2;
    s.aica.counters.timer_overflows = 6;
    s.aica.counters.sh4_raises = 7;
    s.aica.counters.channel_writes = 8;
    s.aica.counters.dsp_writes = 9;
    s.aica.mixer.counters.key_ons = 10;
    s.aica.mixer.counters.samples = 44100;
    s.aica.mixer.counters.nonzero_samples = 400;
    s.aica.mixer.dsp.stopped = 1;
    s.aica.counters.sh4_to_arm_swi = 11;
    s.aica.counters.arm_to_sh4_swi = 12;
    s.aica.counters.sh4_writes = 13;
    s.aica.counters.arm_writes = 14;
    s.machine.holly_intc.state.iml2nrm = 0x8;
    s.machine.holly_intc.state.iml6ext = 0x4;
    s.machine.holly_intc.raise(static_cast<holly::Irq>(14));
    const std::string r = s.report();
    EXPECT_NE(r.find("G2 DMA: 3 transfers (96 bytes, 64 to sound RAM), 1 refused\n"
                     "AICA: arm7 running at pc 0x00001234, 44100 samples, 1000 ARM instructions, 5 "
                     "FIQs, 1 SWIs, "
                     "2 undefined, 6 timer irqs, 7 SH-4 irq raises, 8 channel writes, 9 dsp "
                     "writes; mixer: 10 "
                     "key-ons, 0 channels active, 400 of 44100 samples non-zero, dsp stopped; SCPU "
                     "sh4->arm 11, "
                     "arm->sh4 12; reg writes sh4 13 arm 14\n"
                     "holly: ISTNRM 00004000 ISTEXT 00000000 IML2NRM 00000008 IML4NRM 00000000 "
                     "IML6NRM 00000000 "
                     "IML2EXT 00000000 IML4EXT 00000000 IML6EXT 00000004; GD-ROM DMA irq raised\n"),
              std::string::npos)
        << r;
}

TEST(EndReport, ChangedImageRanges) {
    std::vector<u8> image(256, 0x11);
    std::vector<u8> ram(0x1000000, 0);
    const u32 link = 0x8c010000;
    auto place = [&] { std::copy(image.begin(), image.end(), ram.begin() + 0x10000); };
    place();
    EXPECT_EQ(end_report_changed_image(ram.data(), image, link),
              "image bytes changed in RAM: 0 range(s)\n");
    ram[0x10000 + 10] = 0;
    ram[0x10000 + 18] = 0;  // 8 apart: one range
    ram[0x10000 + 30] = 0;  // 12 further: a second one
    EXPECT_EQ(end_report_changed_image(ram.data(), image, link),
              "image bytes changed in RAM: 2 range(s)\n"
              "  0x8c01000a..0x8c010013 (9 bytes)\n"
              "  0x8c01001e..0x8c01001f (1 bytes)\n");

    std::vector<u8> big(30 * 10, 0x22);
    std::copy(big.begin(), big.end(), ram.begin() + 0x10000);
    for (int k = 0; k < 30; ++k) ram[0x10000 + k * 10] = 0;
    const std::string text = end_report_changed_image(ram.data(), big, link);
    EXPECT_EQ(text.rfind("image bytes changed in RAM: 30 range(s)\n", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);  // the count and 24 ranges
    EXPECT_EQ(end_report_changed_image(ram.data(), {}, link),
              "image bytes changed in RAM: 0 range(s)\n");
}

TEST(EndReport, UntranslatedTargetsAndWhereTheirCodeCameFrom) {
    Stopped s;
    s.image = distinct_bytes(0x4000);
    std::copy(s.image.begin(), s.image.end(), s.ram() + 0x10000);
    // The guest copied 64 image bytes from link + 0x2000 to 0x8c00f400 and ran them there.
    std::copy_n(s.image.begin() + 0x2000, 64, s.ram() + 0xf400);
    s.machine.untranslated_targets.record(0x8c00f400, 0, false);
    s.machine.untranslated_targets.record(0x8c011000, 0, false);  // in place, never discovered
    s.machine.untranslated_targets.record(0x8c011000, 0, false);
    s.machine.untranslated_targets.record(0xa0000000, 0, false);  // not main RAM: no match line
    s.machine.untranslated_log.push_back({0x8c00f400, 0x8c010500});
    s.machine.memory.faults.record(0x04000000, 4, true);
    const std::string r = s.report();
    EXPECT_NE(
        r.find(
            "untranslated call targets: 4\n"
            "0x8c00f400 r0 x1\n"
            "0x8c011000 r0 x2\n"
            "0xa0000000 r0 x1\n"
            "  0x8c00f400 called from 0x8c010500\n"
            "  0x8c00f400: bytes match the image at 0x8c012000 for 64 bytes (relocation source = "
            "0x8c012000, dest = 0x8c00f400)\n"
            "  0x8c011000: in the image, 12288 bytes of it, but discovery never reached it (add to "
            "[functions] extra)\n"
            "unmapped memory accesses: 1\n"
            "0x04000000 w4 x1\n"),
        std::string::npos)
        << r;
}

TEST(EndReport, ImageMatchPrefersTheLongestThenTheFirst) {
    std::vector<u8> image = distinct_bytes(0x200);
    // The same 40 bytes at 0x40 and 0x100; at 0x100 they go on matching for longer.
    std::vector<u8> ram(0x1000000, 0);
    std::copy_n(image.begin() + 0x100, 48, ram.begin() + 0x500);
    std::copy_n(image.begin() + 0x100, 40, image.begin() + 0x40);
    EXPECT_EQ(end_report_image_match(ram.data(), image, 0x8c010000, 0x8c000500),
              "  0x8c000500: bytes match the image at 0x8c010100 for 48 bytes (relocation source = "
              "0x8c010100, dest = 0x8c000500)\n");
    // Equal lengths: the lowest offset wins.
    std::copy_n(image.begin() + 0x100, 48, image.begin() + 0x40);
    EXPECT_EQ(end_report_image_match(ram.data(), image, 0x8c010000, 0x8c000500),
              "  0x8c000500: bytes match the image at 0x8c010040 for 48 bytes (relocation source = "
              "0x8c010040, dest = 0x8c000500)\n");
    // Bytes found nowhere, or an image shorter than 32 bytes: nothing.
    ram[0x500] ^= 0xff;
    EXPECT_EQ(end_report_image_match(ram.data(), image, 0x8c010000, 0x8c000500), "");
    EXPECT_EQ(
        end_report_image_match(ram.data(), std::span(image).first(31), 0x8c010000, 0x8c000501), "");
}

}  // namespace

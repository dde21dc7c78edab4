#include "app/end_report.h"

#include "app/end_report_format.h"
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

using ull = unsigned long long;
using orvex::u32;

constexpr double kCyclesPerSecond = 200000000.0;
constexpr const char* kListNames[] = {"opaque", "opaque-mod", "translucent", "translucent-mod",
                                      "punch-through"};
constexpr auto kGdromDmaIrq = static_cast<orvex::holly::Irq>(14);

void timing(std::string& out, const EndReportInputs& in) {
    const orvex::System& m = in.machine;
    const double guest = static_cast<double>(m.ctx.cycles) / kCyclesPerSecond;
    report_line(out,
                "stop: %s\nguest: %.3f s (%llu cycles), %llu frames, pc 0x%08x\nhost: %.2f s "
                "(%.1fx real time)\n",
                in.stop_reason, guest, ull(m.ctx.cycles), ull(m.spg.frames()), m.ctx.pc,
                in.host_seconds, in.host_seconds > 0 ? guest / in.host_seconds : 0.0);
    report_line(out, "interrupts delivered: %llu (max nesting %u), traps: %llu\n",
                ull(m.interrupts_delivered), m.max_exception_depth, ull(m.traps));
    report_line(out, "task-switching RTEs: %llu\n", ull(m.task_switch_rtes));
    for (const auto& s : m.task_switch_log)
        report_line(out, "  rte from pc 0x%08x sp 0x%08x -> pc 0x%08x sp 0x%08x\n", s.from_pc,
                    s.from_sp, s.to_pc, s.to_sp);
    report_line(out, "syscalls:");
    for (const auto& [name, count] : in.bios.counters)
        report_line(out, " %s=%llu", name.c_str(), ull(count));
    report_line(out, "\nGD-ROM sectors read: %llu\n", ull(in.bios.gd_sectors));
}

void graphics(std::string& out, const EndReportInputs& in) {
    const auto& p = in.pvr.state;
    report_line(out,
                "PVR: %llu TA chunks, %llu list inits, %llu renders (%llu done), %llu frame swaps, "
                "%llu texture words, %llu yuv words\n",
                ull(in.pvr.ta.blocks), ull(p.list_inits), ull(p.renders), ull(p.renders_done),
                ull(p.frame_swaps), ull(p.texture_words), ull(p.yuv_words));
    for (size_t i = 0; i < std::size(kListNames); ++i) {
        const auto& l = in.pvr.ta.lists[i];
        if (l.params == 0 && l.ends == 0) continue;
        report_line(out, "  %s: %u polygons, %u sprites, %u modvols, %u vertices, %u ends\n",
                    kListNames[i], l.polygons, l.sprites, l.modvols, l.vertices, l.ends);
    }
}

void maple(std::string& out, const EndReportInputs& in) {
    if (in.card)
        report_line(out,
                    "memory card: %llu block reads, %llu block writes, %llu media-info reads, %llu "
                    "screen writes\n",
                    ull(in.card->block_reads), ull(in.card->block_writes),
                    ull(in.card->media_info_reads), ull(in.card->screen_writes));
    report_line(out, "maple frames by recipient:");
    for (unsigned i = 0; i < 256; ++i)
        if (in.bus.by_recipient[i]) report_line(out, " %02x:%llu", i, ull(in.bus.by_recipient[i]));
    report_line(out, "\nmaple frames by command:");
    for (unsigned i = 0; i < 256; ++i)
        if (in.bus.by_command[i]) report_line(out, " %02x:%llu", i, ull(in.bus.by_command[i]));
    report_line(out, "\n");
    report_line(out, "maple: %llu transfers, %llu frames, %llu to empty ports, %llu pad polls\n",
                ull(in.bus.state.transfers), ull(in.bus.state.frames),
                ull(in.bus.state.empty_frames), ull(in.controller.polls));
}

void dma(std::string& out, const EndReportInputs& in) {
    const auto& s = in.sysblock.state;
    report_line(out,
                "ch2 DMA: %llu transfers (%llu TA bytes, %llu texture bytes, %llu refused), %llu "
                "sort-DMA starts, %llu manual DMAC transfers\n",
                ull(s.transfers), ull(s.ta_bytes), ull(s.texture_bytes), ull(s.refused),
                ull(s.sort_starts), ull(in.dmac.transfers()));
    if (s.refused != 0) {
        for (const auto& [which, r] :
             {std::pair{"first", s.first_refused}, std::pair{"last", s.last_refused}})
            report_line(out, "  %s refused: DMAOR 0x%08x SAR2 0x%08x C2DSTAT 0x%08x C2DLEN 0x%x\n",
                        which, r.dmaor, r.sar2, r.c2dstat, r.c2dlen);
    }
}

void sound(std::string& out, const EndReportInputs& in) {
    const auto& g = in.g2dma.state;
    report_line(out, "G2 DMA: %llu transfers (%llu bytes, %llu to sound RAM), %llu refused\n",
                ull(g.transfers), ull(g.bytes), ull(g.sound_bytes), ull(g.refused));
    const orvex::aica::Aica& a = in.aica;
    const auto& c = a.counters;
    const auto& mix = a.mixer;
    report_line(
        out,
        "AICA: arm7 %s at pc 0x%08x, %llu samples, %llu ARM instructions, %llu FIQs, %llu SWIs, "
        "%llu undefined, %llu timer irqs, %llu SH-4 irq raises, %llu channel writes, %llu dsp "
        "writes; mixer: %llu key-ons, %u channels active, %llu of %llu samples non-zero, dsp %s; "
        "SCPU sh4->arm %llu, arm->sh4 %llu; reg writes sh4 %llu arm %llu\n",
        a.arm7.enabled ? "running" : "held", a.arm7.pc, ull(c.sample_ticks), ull(a.arm7.steps),
        ull(a.arm7.fiqs), ull(a.arm7.swis), ull(a.arm7.undefs), ull(c.timer_overflows),
        ull(c.sh4_raises), ull(c.channel_writes), ull(c.dsp_writes), ull(mix.counters.key_ons),
        static_cast<unsigned>(mix.active_channels()), ull(mix.counters.nonzero_samples),
        ull(mix.counters.samples), mix.dsp.stopped ? "stopped" : "running", ull(c.sh4_to_arm_swi),
        ull(c.arm_to_sh4_swi), ull(c.sh4_writes), ull(c.arm_writes));
}

void holly(std::string& out, const EndReportInputs& in) {
    auto& mem = in.machine.memory;
    const u32 istnrm = mem.read32(0xa05f6900), istext = mem.read32(0xa05f6904);
    const u32 iml2nrm = mem.read32(0xa05f6910), iml4nrm = mem.read32(0xa05f6920);
    const u32 iml6nrm = mem.read32(0xa05f6930), iml2ext = mem.read32(0xa05f6914);
    const u32 iml4ext = mem.read32(0xa05f6924), iml6ext = mem.read32(0xa05f6934);
    report_line(out,
                "holly: ISTNRM %08x ISTEXT %08x IML2NRM %08x IML4NRM %08x IML6NRM %08x IML2EXT "
                "%08x IML4EXT %08x IML6EXT %08x; GD-ROM DMA irq %s\n",
                istnrm, istext, iml2nrm, iml4nrm, iml6nrm, iml2ext, iml4ext, iml6ext,
                in.machine.holly_intc.raised(kGdromDmaIrq) ? "raised" : "clear");
}

void untranslated(std::string& out, const EndReportInputs& in) {
    const orvex::System& m = in.machine;
    report_line(out, "untranslated call targets: %llu\n", ull(m.untranslated_targets.total));
    out += m.untranslated_targets.format();
    for (const auto& t : m.untranslated_log)
        report_line(out, "  0x%08x called from 0x%08x\n", t.target, t.pc);
    if (in.image.size() < 32) return;
    for (const auto& r : m.untranslated_targets.records())
        if (((r.address >> 26) & 7) == 3)
            out += end_report_image_match(m.memory.ram.get(), in.image, in.link_address, r.address);
}

}  // namespace

std::string end_report_text(const EndReportInputs& in) {
    std::string out;
    timing(out, in);
    graphics(out, in);
    maple(out, in);
    dma(out, in);
    out += end_report_changed_image(in.machine.memory.ram.get(), in.image, in.link_address);
    sound(out, in);
    holly(out, in);
    untranslated(out, in);
    report_line(out, "unmapped memory accesses: %llu\n", ull(in.machine.memory.faults.total));
    out += in.machine.memory.faults.format();
    return out;
}

// The launch trace: RAM and CPU snapshots at each scene change of the boot and at the first call
// of seven guest functions on the way into a match; and the text probe, which prints the first
// calls of the guest's text handler.

#include <cstdlib>
#include <memory>

#include "port/dev/guest_image.h"
#include "port/dev/hooks.h"
#include "port/dev/probes.h"
#include "port/dev/versus/driver.h"
#include "port/dev/versus/guest_records.h"
#include "runtime/machine/system.h"

namespace tavun::versus {

using namespace records;

namespace {

using ull = unsigned long long;

constexpr u32 kResourceReady = 0x8c217544;
constexpr u32 kSelector = 0x8c369956;
constexpr u32 kWatchedEntries[7] = {0x8c0ea218, 0x8c0ea3ac, 0x8c0ea44c, 0x8c0ea498,
                                    0x8c0eab7c, 0x8c0a5ec8, 0x8c0ca038};
constexpr u32 kTextHandler = 0x8c0e8b8c;
constexpr int kTextLines = 16;

void snapshot(Driver& d, orvex::System& machine, const std::string& name) {
    const std::filesystem::path base = d.out_dir / name;
    guest::dump_ram(base.string() + ".ram", machine, "versus: cannot write capture");
    guest::dump_ctx(base.string() + ".cpu.bin", machine.ctx, "versus: cannot write capture");
}

void launch_entry(orvex::System& machine, const orvex::sh4::Ctx& ctx, u32 target) {
    Driver* d = current();
    if (!d || !d->launch_trace) return;
    for (u32 i = 0; i < 7; ++i) {
        if (target != kWatchedEntries[i] || d->entry_seen[i]) continue;
        d->entry_seen[i] = true;
        const std::string name = "entry-" + std::to_string(target);
        snapshot(*d, machine, name);
        const u8* ram = machine.memory.ram.get();
        d->log(ndjson::Object("launch_entry")
                   .text("source", "guest_entry")
                   .num("frame", machine.spg.frames())
                   .num("target", target)
                   .num("pc", ctx.pc)
                   .num("pr", ctx.pr)
                   .num("r4", ctx.r[4])
                   .num("scene", guest::read32(ram, kScene))
                   .num("resource_ready", guest::read8(ram, kResourceReady))
                   .num("selector", guest::read8(ram, kSelector))
                   .text("snapshot", name));
        d->flush();
    }
}

}  // namespace

void launch_step(Driver& d, orvex::System& machine) {
    const u8* ram = machine.memory.ram.get();
    const u32 scene = guest::read32(ram, kScene);
    if (!d.launch_trace || d.launch_budget == 0 || scene == d.last_scene) return;
    const std::string name = "launch-" + std::to_string(d.frame);
    snapshot(d, machine, name);
    const orvex::sh4::Ctx& ctx = machine.ctx;
    d.log(ndjson::Object("launch_transition")
              .num("frame", d.frame)
              .num("scene", scene)
              .num("previous_scene", d.last_scene)
              .num("resource_ready", guest::read8(ram, kResourceReady))
              .num("selector", guest::read8(ram, kSelector))
              .num("pc", ctx.pc)
              .num("pr", ctx.pr)
              .num("sp", ctx.r[15])
              .text("snapshot", name));
    d.flush();
    d.last_scene = scene;
    --d.launch_budget;
}

}  // namespace tavun::versus

void tavun_install_launch_trace(orvex::System& machine) {
    if (!std::getenv("TAVUN_LAUNCH_TRACE")) return;
    tavun::hooks::chain_call([&machine](orvex::sh4::Ctx& ctx, orvex::Memory&, orvex::u32 target) {
        tavun::versus::launch_entry(machine, ctx, target);
    });
}

void tavun_install_text_probe(orvex::System& machine) {
    if (!std::getenv("TAVUN_TEXT_PROBE")) return;
    auto remaining = std::make_shared<int>(tavun::versus::kTextLines);
    tavun::hooks::chain_call([&machine, remaining](orvex::sh4::Ctx& ctx, orvex::Memory&, orvex::u32 target) {
        if (target != tavun::versus::kTextHandler || *remaining == 0) return;
        --*remaining;
        const orvex::u32 object = ctx.r[6];
        if (!tavun::guest::holds(object, 1)) return;
        const orvex::u8* ram = machine.memory.ram.get();
        const orvex::u32 text = tavun::guest::read32(ram, object + 0x208);
        std::printf("text handler: frame %llu index %u object %08x text %08x length %u marker %u\n",
                    (unsigned long long)machine.spg.frames(), ctx.r[5], object, text, text & 0xff,
                    unsigned(tavun::guest::read8(ram, object + 0x21c)));
        std::fflush(stdout);
    });
}

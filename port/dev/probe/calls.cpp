#include "port/dev/probe/calls.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "port/dev/guest_image.h"
#include "port/dev/probe/metadata.h"
#include "runtime/machine/system.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using orvex::sh4::Ctx;

bool listed(const std::vector<u32>& list, u32 value) { return std::find(list.begin(), list.end(), value) != list.end(); }

std::string snapshot_name(const char* kind, u32 target, u32 caller, u32 index) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%08x-%08x-%u", kind, target, caller, index);
    return name;
}

// A word of main RAM read for the metadata, or nothing when the address is not plain RAM.
bool metadata_word(const orvex::u8* ram, u32 address, u32& value) {
    if (address >= 0xe0000000u || (address & 0x1c000000u) != 0x0c000000u || (address & 0xffffff) > 0xfffffc) {
        value = 0;
        return false;
    }
    value = guest::read32(ram, address);
    return true;
}

void write_metadata(const Metadata& metadata, const std::string& path, const char* message) {
    const std::string text = metadata.finished();
    guest::dump(path, text.data(), text.size(), message);
}

struct CallHookBody {
    std::shared_ptr<Probe> probe;
    orvex::System* machine;
    std::vector<u32> targets;
    bool return_only;

    bool wants_snapshot(const Ctx& ctx, u32 target, u32 taken) const {
        const Probe& p = *probe;
        return taken < p.call_snapshot_limit && (!p.snapshot_r5_nonzero || ctx.r[5] != 0) &&
               (!p.snapshot_r4_set || (p.snapshot_r4_target_set && target != p.snapshot_r4_target) ||
                ctx.r[4] == p.snapshot_r4) &&
               (p.snapshot_callers.empty() || listed(p.snapshot_callers, ctx.pc));
    }

    void operator()(Ctx& ctx, orvex::Memory&, u32 target) {
        if (!listed(targets, target) || return_only) return;
        u32& taken = probe->call_snapshots[target];
        std::string name;
        const ull frame = machine->spg.frames();
        if (wants_snapshot(ctx, target, taken)) {
            name = snapshot_name("call", target, ctx.pc, taken++);
            const std::string base = probe->out_dir + "/" + name;
            guest::dump_ram(base + ".ram", *machine, "UNI probe: failed to write guest-call RAM image");
            guest::dump_ctx(base + ".cpu.bin", ctx, "UNI probe: failed to write guest-call CPU context");
            Metadata m;
            m.number("target", target);
            m.number("caller", ctx.pc);
            m.number("pr", ctx.pr);
            m.number("frame", frame);
            m.number("cycles", ctx.cycles);
            m.array("r", ctx.r, 16);
            m.array("r_bank", ctx.r_bank, 8);
            m.number("sr", ctx.sr);
            m.number("fpscr", ctx.fpscr);
            m.number("pc", ctx.pc);
            m.number("next_event", ctx.deadline);
            m.text("ram", name + ".ram");
            m.text("cpu", name + ".cpu.bin");
            write_metadata(m, base + ".json", "UNI probe: failed to write guest-call metadata");
        }
        std::fprintf(probe->file,
                     "{\"kind\":\"guest_call\",\"frame\":%llu,\"cycles\":%llu,\"target\":%u,\"caller\":%u,\"pr\":%u,"
                     "\"r4\":%u,\"r5\":%u,\"r6\":%u,\"r7\":%u,\"sp\":%u,\"snapshot\":\"%s\"}\n",
                     frame, ull(ctx.cycles), target, ctx.pc, ctx.pr, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[15],
                     name.c_str());
    }
};

// TAVUN_UNI_TRACE_CALL_RETURN_FRAME_ANCHOR when it is a whole base-0 number, else r15.
u32 frame_anchor(u32 sp) {
    const char* text = std::getenv("TAVUN_UNI_TRACE_CALL_RETURN_FRAME_ANCHOR");
    if (!text || !*text) return sp;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    return *end == '\0' ? u32(value) : sp;
}

struct ReturnHookBody {
    std::shared_ptr<Probe> probe;
    orvex::System* machine;
    std::vector<u32> targets;
    bool metadata_only;

    void operator()(Ctx& ctx, orvex::Memory&, u32 target, u32 caller, u32 return_pc) {
        if (!listed(targets, target)) return;
        if (!probe->return_callers.empty() && !listed(probe->return_callers, caller)) return;
        u32& taken = probe->return_snapshots[{target, caller}];
        std::string name;
        const ull frame = machine->spg.frames();
        if (taken < probe->return_snapshot_limit) {
            name = snapshot_name("return", target, caller, taken++);
            snapshot(ctx, target, caller, return_pc, frame, name);
        }
        std::fprintf(probe->file,
                     "{\"kind\":\"guest_call_return\",\"frame\":%llu,\"cycles\":%llu,\"target\":%u,\"caller\":%u,"
                     "\"return_pc_at_entry\":%u,\"post_sp\":%u,\"snapshot\":\"%s\"}\n",
                     frame, ull(ctx.cycles), target, caller, return_pc, ctx.r[15], name.c_str());
    }

    void snapshot(const Ctx& ctx, u32 target, u32 caller, u32 return_pc, ull frame, const std::string& name) {
        const std::string base = probe->out_dir + "/" + name;
        if (!metadata_only) {
            guest::dump_ram(base + ".ram", *machine, "UNI probe: failed to write post-call RAM image");
            guest::dump_ctx(base + ".cpu.bin", ctx, "UNI probe: failed to write post-call CPU context");
        }
        const orvex::u8* ram = machine->memory.ram.get();
        const u32 anchor = frame_anchor(ctx.r[15]);
        u32 sp24 = 0, actor = 0, actor_1500 = 0;
        const bool sp24_valid = metadata_word(ram, anchor + 24, sp24);
        const bool actor_valid = metadata_word(ram, anchor + 0x84, actor);
        const bool actor_1500_valid = actor_valid && metadata_word(ram, actor + 1500, actor_1500);
        Metadata m;
        m.number("target", target);
        m.number("caller", caller);
        m.number("return_pc_at_entry", return_pc);
        m.number("frame", frame);
        m.number("cycles", ctx.cycles);
        m.number("post_sp", ctx.r[15]);
        m.number("frame_anchor", anchor);
        m.number("sp24", sp24);
        m.boolean("sp24_valid", sp24_valid);
        m.boolean("guard_08000000", (sp24 & 0x08000000u) != 0);
        m.boolean("guard_02000000", (sp24 & 0x02000000u) != 0);
        m.number("actor", actor);
        m.boolean("actor_valid", actor_valid);
        m.number("actor_1500", actor_1500);
        m.boolean("actor_1500_valid", actor_1500_valid);
        m.array("post_r", ctx.r, 16);
        m.text("ram", metadata_only ? "" : name + ".ram");
        m.text("cpu", metadata_only ? "" : name + ".cpu.bin");
        write_metadata(m, base + ".json", "UNI probe: failed to write post-call metadata");
    }
};

}  // namespace

hooks::CallHook call_hook(std::shared_ptr<Probe> probe, orvex::System& machine, std::vector<u32> targets,
                          bool return_only) {
    return CallHookBody{std::move(probe), &machine, std::move(targets), return_only};
}

hooks::ReturnHook return_hook(std::shared_ptr<Probe> probe, orvex::System& machine, std::vector<u32> targets,
                              bool metadata_only) {
    return ReturnHookBody{std::move(probe), &machine, std::move(targets), metadata_only};
}

}  // namespace tavun::probe

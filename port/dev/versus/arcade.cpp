// The arcade mode: records the window's inputs of an ordinary session to "inputs.csv", or replays
// such a file without a player, and writes a full picture of every frame and periodic keyframes.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "port/dev/guest_image.h"
#include "port/dev/versus/driver.h"
#include "port/dev/versus/guest_records.h"
#include "runtime/machine/system.h"

namespace tavun::versus {

using namespace records;

namespace {

using guest::read16;
using guest::read32;
using guest::read8;


std::string value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A host timer of the capture's own cost, on when ORVEX_HOST_PROFILE is present at start-up; it
// prints its total when the process ends.
struct HostTimer {
    const char* name;
    bool enabled = std::getenv("ORVEX_HOST_PROFILE") != nullptr;
    u64 calls = 0;
    u64 nanoseconds = 0;
    explicit HostTimer(const char* n) : name(n) {}
    ~HostTimer() {
        if (enabled)
            std::printf("host capture timing: %s calls=%llu ms=%.3f\n", name, (unsigned long long)calls,
                        double(nanoseconds) / 1e6);
    }
    using Clock = std::chrono::steady_clock;
    void add(Clock::time_point start) {
        ++calls;
        nanoseconds += u64(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    }
};

// Destroyed in reverse order: the keyframe timer prints first.
HostTimer host_arcade_timing("arcade_frame_inclusive");
HostTimer host_keyframe_timing("keyframe_nested");

std::string words(const u32* w, int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back(std::to_string(w[i]));
    return ndjson::array(items);
}

// Side s's counters, added to `o` after what it holds.
std::string counters(const u8* ram, u32 s, ndjson::Object o = {}) {
    const u32 base = kPlayerRecord + s * kSide;
    return o.num("p20", read16(ram, base + 0x20))
        .num("p22", read16(ram, base + 0x22))
        .num("p24", read16(ram, base + 0x24))
        .num("p26", read16(ram, base + 0x26))
        .num("b1", read8(ram, base + 1))
        .num("b2b", read8(ram, base + 0x2b))
        .str();
}

std::string fighters(const u8* ram) {
    std::vector<std::string> items;
    for (u32 s = 0; s < 2; ++s) {
        const u32 offset = active_fighter(ram, s);
        const u32 a = offset ? guest::kRamBase + offset : 0;
        const u32 point = read8(ram, point_of(s));
        const u32 slot = team_slot(s, point);
        items.push_back(ndjson::Object()
                            .num("player", s + 1)
                            .num("object", a)
                            .num("char_id", a ? read8(ram, a + 0xea) : 255)
                            .num("action", a ? read16(ram, a + 0xec) : 65535)
                            .sint("x", a ? guest::read_i16(ram, a) : 0)
                            .sint("y", a ? guest::read_i16(ram, a + 2) : 0)
                            .num("health", point <= 2 ? read16(ram, slot + 8) : 0)
                            .num("stun", point <= 2 ? read16(ram, slot + 0xc) : 0)
                            .num("guard", point <= 2 ? read16(ram, slot + 0xe) : 0)
                            .str());
    }
    return ndjson::array(items);
}

std::string teams(const u8* ram) {
    std::vector<std::string> items;
    for (u32 s = 0; s < 2; ++s) {
        const u32 base = kPlayerRecord + s * kSide;
        u32 leader = 255;
        std::vector<std::string> chars;
        for (u32 k = 0; k < 3; ++k) {
            const u32 slot = team_slot(s, k);
            const u32 flags = read8(ram, slot + 0x10);
            if (leader == 255 && (flags & 0x80)) leader = k;
            chars.push_back(ndjson::Object()
                                .num("char_id", read8(ram, slot + 4))
                                .num("health", read16(ram, slot + 8))
                                .num("stun", read16(ram, slot + 0xc))
                                .num("guard", read16(ram, slot + 0xe))
                                .num("flags", flags)
                                .str());
        }
        items.push_back(ndjson::Object()
                            .num("player", s + 1)
                            .num("point", read8(ram, base + 3))
                            .num("leader", leader)
                            .num("leader_byte", read8(ram, 0x8c27cb55 + s * kSide))
                            .num("size", read8(ram, base + 5))
                            .num("human", read8(ram, base + 0x0a))
                            .raw("order", ndjson::numbers({read8(ram, base + 0x28), read8(ram, base + 0x29),
                                                           read8(ram, base + 0x2a)}))
                            .raw("chars", ndjson::array(chars))
                            .raw("counters", counters(ram, s))
                            .str());
    }
    return ndjson::array(items);
}

void frame_line(Driver& d, orvex::System& machine, const orvex::maple::ControllerState& pad, u16 p1, u16 p2) {
    const u8* ram = machine.memory.ram.get();
    const orvex::sh4::Ctx& ctx = machine.ctx;
    const u32 special[12] = {ctx.gbr, ctx.vbr, ctx.sr,   ctx.ssr,  ctx.spc,   ctx.sgr,
                             ctx.dbr, ctx.mach, ctx.macl, ctx.fpul, ctx.fpscr, ctx.t};
    u32 fr[16], xf[16];
    std::memcpy(fr, ctx.fr, sizeof fr);
    std::memcpy(xf, ctx.xf, sizeof xf);
    d.log(ndjson::Object("frame")
              .num("frame", d.frame)
              .num("input_p1", p1)
              .num("input_p2", p2)
              .raw("pad1", ndjson::numbers({pad.triggers[0], pad.triggers[1], pad.axes[0], pad.axes[1], pad.axes[2],
                                            pad.axes[3], pad.buttons}))
              .num("scene", read32(ram, kScene))
              .num("scene_counter", read32(ram, 0x8c27cb90))
              .num("clock_real", read16(ram, 0x8c27cb78))
              .num("timeover", (read32(ram, 0x8c35bf24) >> 18) & 1)
              .num("sel_phase", read8(ram, 0x8c18f184))
              .num("order_phase", read8(ram, 0x8c18f1fe))
              .raw("result", ndjson::Object()
                                 .num("side_bits", read16(ram, 0x8c27ca8a))
                                 .num("rank", read8(ram, 0x8c27ca9c))
                                 .num("gate", read8(ram, 0x8c369e19))
                                 .str())
              .raw("credits", ndjson::Object()
                                  .num("p1", read16(ram, 0x8c369660))
                                  .num("p2", read16(ram, 0x8c369662))
                                  .num("slot3", read16(ram, 0x8c369664))
                                  .raw("source", ndjson::numbers({read16(ram, 0x8c38c542), read16(ram, 0x8c38c544),
                                                                  read16(ram, 0x8c38c546)}))
                                  .str())
              .raw("counters", ndjson::array({counters(ram, 0, ndjson::Object().num("side", 1)),
                                              counters(ram, 1, ndjson::Object().num("side", 2))}))
              .num("pc", ctx.pc)
              .num("pr", ctx.pr)
              .num("sr", ctx.sr)
              .num("cycles", ctx.cycles)
              .raw("r", words(ctx.r, 16))
              .raw("r_bank", words(ctx.r_bank, 8))
              .raw("special", words(special, 12))
              .raw("fr_bits", words(fr, 16))
              .raw("xf_bits", words(xf, 16))
              .raw("fighters", fighters(ram))
              .raw("teams", teams(ram))
              .raw("actors", actor_list(ram)));
}

void keyframe(Driver& d, orvex::System& machine, u32 scene) {
    const auto start = HostTimer::Clock::now();
    char name[32];
    std::snprintf(name, sizeof name, "keyframe-%010llu.ram", (unsigned long long)d.frame);
    const std::string ram_name = name;
    const std::string cpu_name = ram_name.substr(0, ram_name.size() - 4) + ".cpu.bin";
    guest::dump_ram(d.out_dir / ram_name, machine, "versus: cannot write capture");
    guest::dump_ctx(d.out_dir / cpu_name, machine.ctx, "versus: cannot write capture");
    const orvex::sh4::Ctx& ctx = machine.ctx;
    d.log(ndjson::Object("keyframe")
              .num("frame", d.frame)
              .text("ram", ram_name)
              .text("cpu", cpu_name)
              .num("scene", scene)
              .num("pc", ctx.pc)
              .num("pr", ctx.pr)
              .num("sr", ctx.sr)
              .num("sp", ctx.r[15]));
    if (host_keyframe_timing.enabled) host_keyframe_timing.add(start);
}

}  // namespace

bool arcade_wanted() {
    return !value("TAVUN_ARCADE_CAPTURE_DIR").empty() || !value("TAVUN_ARCADE_REPLAY_INPUTS").empty();
}

std::unique_ptr<Driver> load_arcade() {
    auto d = std::make_unique<Driver>();
    d->arcade = true;
    const std::string capture_dir = value("TAVUN_ARCADE_CAPTURE_DIR");
    const std::string replay_inputs = value("TAVUN_ARCADE_REPLAY_INPUTS");
    if (!capture_dir.empty()) {
        d->out_dir = capture_dir;
        d->replay = !replay_inputs.empty();
    } else {
        d->replay = true;
        d->out_dir = value("TAVUN_ARCADE_REPLAY_OUT");
        if (d->out_dir.empty()) throw std::runtime_error("arcade capture: missing output directory");
    }
    const std::string every = value("TAVUN_ARCADE_KEYFRAME_EVERY");
    // Its leading digits, in decimal; no digits give 0.
    if (!every.empty()) d->keyframe_every = std::strtoull(("0" + every.substr(0, every.find_first_not_of("0123456789"))).c_str(), nullptr, 10);
    d->launch_trace = std::getenv("TAVUN_LAUNCH_TRACE") != nullptr;
    if (d->replay) {
        std::ifstream file(replay_inputs, std::ios::binary);
        std::ostringstream text;
        if (file) text << file.rdbuf();
        d->replay_rows = parse_replay_inputs(text.str());
    }
    d->events.reset(std::fopen((d->out_dir / "events.ndjson").c_str(), "wb"));
    if (!d->replay) d->inputs.reset(std::fopen((d->out_dir / "inputs.csv").c_str(), "wb"));
    if (!d->events || (!d->replay && !d->inputs)) throw std::runtime_error("arcade capture: cannot open output files");
    d->fight_frames = d->replay_rows.size();
    d->ready = true;
    d->manual = !d->replay;
    d->log(ndjson::Object("header")
               .num("version", 1)
               .text("mode", d->replay ? "arcade-replay" : "arcade-recording")
               .text("sampling", "guest-vblank-out"));
    if (d->inputs) std::fprintf(d->inputs.get(), "%s\n", kInputLogHeader);
    return d;
}

void arcade_tick(Driver& d, orvex::System& machine, orvex::maple::ControllerState& p1) {
    const auto start = HostTimer::Clock::now();
    d.frame = machine.spg.frames();
    if (d.replay && d.frame >= d.replay_rows.size()) {
        d.fail("replay input file ended before the emulator run");
    } else {
        if (d.replay) {
            const ReplayInput& row = d.replay_rows[d.frame];
            p1.buttons = u16(~row.p1);
            std::memcpy(p1.triggers, row.analog, 2);
            std::memcpy(p1.axes, row.analog + 2, 4);
            d.script_word[0] = u16(~row.p1);
            d.script_word[1] = u16(~row.p2);
        } else {
            p1 = d.arcade_pad;
            d.script_word[0] = p1.buttons;
            d.script_word[1] = d.manual_word[1];
        }
        const u16 input_p1 = u16(~p1.buttons);
        const u16 input_p2 = u16(~d.script_word[1]);
        frame_line(d, machine, p1, input_p1, input_p2);
        if (d.inputs) {
            std::fprintf(d.inputs.get(), "%llu,%u,%u,%u,%u,%u,%u,%u,%u\n", (unsigned long long)d.frame, input_p1,
                         p1.triggers[0], p1.triggers[1], p1.axes[0], p1.axes[1], p1.axes[2], p1.axes[3], input_p2);
        }
        const u32 scene = read32(machine.memory.ram.get(), kScene);
        if (d.frame == 0 || scene != d.last_scene || (d.keyframe_every && d.frame % d.keyframe_every == 0))
            keyframe(d, machine, scene);
        d.last_scene = scene;
        if (d.frame % 60 == 0) {
            d.flush();
            if (d.inputs) std::fflush(d.inputs.get());
        }
    }
    if (host_arcade_timing.enabled) host_arcade_timing.add(start);
}

}  // namespace tavun::versus

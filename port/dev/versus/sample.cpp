// The per-fight-frame "sample" event and its binary sample files.

#include <algorithm>
#include <cstring>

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
using guest::read_i16;

constexpr u32 kRecordBytes = 0x600;

std::string player_object(const Driver& d, const u8* ram, u32 s, u32 offset) {
    const u32 a = offset ? guest::kRamBase + offset : 0;
    const u32 point = read8(ram, point_of(s));
    const u32 slot = team_slot(s, point);
    ndjson::Object o;
    o.num("player", s + 1)
        .num("object", a)
        .num("char_id", a ? read8(ram, a + 0xea) : 255)
        .num("point", point)
        .num("leader", read8(ram, 0x8c27cb55 + s * kSide))
        .num("actionID", a ? read16(ram, a + 0xec) : 65535)
        .sint("x", a ? read_i16(ram, a) : 0)
        .sint("y", a ? read_i16(ram, a + 2) : 0)
        .num("health", point <= 2 ? read16(ram, slot + 0x08) : 0)
        .num("stun", point <= 2 ? read16(ram, slot + 0x0c) : 0)
        .num("guard", point <= 2 ? read16(ram, slot + 0x0e) : 0)
        .num("meter", read16(ram, kPlayerRecord + s * kSide + 0x38))
        .num("held", d.script_word[s] ^ 0xffffu);
    if (d.selector_flags && a) {
        const u32 action_flags = read32(ram, a + 0x494);
        const u32 mask = read32(ram, 0x8c0a449c);
        const u32 table = (action_flags & 1) ? 6 : (read32(ram, a + read16(ram, 0x8c0a449a)) & mask) ? 8 : 21;
        o.num("action_flags_494", action_flags)
            .num("state_flags_48c", read32(ram, a + 0x48c))
            .num("state_mask_449c", mask)
            .num("candidate_table_size", table);
    }
    return o.str();
}

std::string counters(const u8* ram, u32 s) {
    const u32 base = kPlayerRecord + s * kSide;
    return ndjson::Object()
        .num("side", s + 1)
        .num("p20", read16(ram, base + 0x20))
        .num("p22", read16(ram, base + 0x22))
        .num("p24", read16(ram, base + 0x24))
        .num("p26", read16(ram, base + 0x26))
        .str();
}

std::string objects(const u8* ram) {
    std::vector<std::string> entries;
    std::vector<u32> seen;
    for (u32 i = 0; i < 12; ++i) {
        const u32 p = read32(ram, kObjectTable + 4 * i);
        if (p < guest::kRamBase || p > 0x8cfffa00) continue;
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        entries.push_back(ndjson::Object()
                              .num("table_index", i)
                              .num("object", p)
                              .num("descriptor", read32(ram, p + 0xdc))
                              .num("char_id", read8(ram, p + 0xea))
                              .num("actionID", read16(ram, p + 0xec))
                              .sint("x", read_i16(ram, p))
                              .sint("y", read_i16(ram, p + 2))
                              .num("facing", read16(ram, p + 0x8c))
                              .num("active_box_mask", read8(ram, p + 0x39e) & 0x3f)
                              .num("anim_ptr", read32(ram, p + 0x200))
                              .num("frame_word", read16(ram, p + 0x2a4))
                              .num("cursor", read32(ram, p + 0x3f8))
                              .hex("ram_hex", ram + (p - guest::kRamBase), kRecordBytes)
                              .str());
    }
    return ndjson::array(entries);
}

void write_files(const Driver& d, orvex::System& machine, const u32 fighter[2]) {
    const std::string base = (d.out_dir / ("sample-" + std::to_string(d.fight_frame()))).string();
    const orvex::sh4::Ctx& ctx = machine.ctx;
    const u64 cycles = ctx.cycles;
    guest::dump(base + ".cycles", &cycles, sizeof cycles, "versus: cannot write sample cycle count");
    u8 cpu[92];
    const u32 head[3] = {ctx.pc, ctx.pr, ctx.sr};
    std::memcpy(cpu, head, 12);
    std::memcpy(cpu + 12, ctx.r, 64);
    std::memcpy(cpu + 76, &ctx.cycles, 8);
    std::memcpy(cpu + 84, &ctx.deadline, 8);
    guest::dump(base + ".cpu.bin", cpu, sizeof cpu, "versus: cannot write sample CPU context");
    for (u32 s = 0; s < 2; ++s) {
        if (!fighter[s]) continue;
        const u8* record = machine.memory.ram.get() + fighter[s];
        const u32 length = std::min<u32>(kRecordBytes, guest::kRamBytes - fighter[s]);
        guest::dump(base + "-p" + std::to_string(s + 1) + ".ram", record, length, "versus: cannot write sample RAM");
    }
}

}  // namespace

void write_sample(Driver& d, orvex::System& machine, const u32 fighter[2]) {
    const u8* ram = machine.memory.ram.get();
    ndjson::Object line("sample");
    line.num("frame", d.frame)
        .num("fight_frame", d.fight_frame())
        .num("cycles", machine.ctx.cycles)
        .num("interrupts", machine.interrupts_delivered)
        .num("clock", read8(ram, 0x8c131e2c))
        .num("clock_real", read16(ram, 0x8c27cb78))
        .num("timeover", (read32(ram, 0x8c35bf24) >> 18) & 1)
        .num("scene", read32(ram, 0x8c27cb64))
        .raw("result", ndjson::Object()
                           .num("side_bits", read16(ram, 0x8c27ca8a))
                           .num("rank", read8(ram, 0x8c27ca9c))
                           .num("gate", read8(ram, 0x8c369e19))
                           .str())
        .raw("players", ndjson::array({player_object(d, ram, 0, fighter[0]), player_object(d, ram, 1, fighter[1])}))
        .raw("counters", ndjson::array({counters(ram, 0), counters(ram, 1)}));
    if (d.sample_objects) line.raw("objects", objects(ram));
    d.log(line);
    if (d.sample_ram) write_files(d, machine, fighter);
}

}  // namespace tavun::versus

#include "devices/hle_bios.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "devices/gdrom_disc.h"
#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_ops.h"

namespace orvex::hle {

Bios* g_bios = nullptr;

namespace {

constexpr u32 kFail = 0xFFFFFFFF;
constexpr u32 kRamBootArea = 0x10000;  // low RAM the ROM leaves erased

const sh4::FunctionEntry kHooks[] = {
    {Bios::kHookSystem, Bios::hook_system, nullptr, 0, 0, nullptr},
    {Bios::kHookFont, Bios::hook_font, nullptr, 0, 0, nullptr},
    {Bios::kHookFlash, Bios::hook_flash, nullptr, 0, 0, nullptr},
    {Bios::kHookGd, Bios::hook_gd, nullptr, 0, 0, nullptr},
    {Bios::kHookMisc, Bios::hook_misc, nullptr, 0, 0, nullptr},
    {Bios::kHookGd2, Bios::hook_gd, nullptr, 0, 0, nullptr},
};
bool registered = false;

Bios& active(u32 hook) {
    if (!g_bios) {
        char text[64];
        std::snprintf(text, sizeof text, "hle: BIOS call at 0x%08x with no active BIOS", hook);
        throw std::runtime_error(text);
    }
    return *g_bios;
}

}  // namespace

Bios::Bios(System& sys) : system(sys), flash(sys.memory.flash.get()) {
    gd_event = system.scheduler.add("gdrom-hle", [this](u64, u64) { gd_tick(); });
}

Bios::~Bios() {
    if (g_bios == this) g_bios = nullptr;
}

void Bios::install() {
    g_bios = this;
    if (!registered) {
        sh4::register_functions(kHooks, std::size(kHooks));
        registered = true;
    }
    if (!flash.factory_valid()) {
        flash.format(language, region, broadcast,
                     reinterpret_cast<const u8*>(Flash::kFactoryText));
    }
    mem::DcMemory& m = system.memory;
    m.write32(kVecSystem, kHookSystem);
    m.write32(kVecFont, kHookFont);
    m.write32(kVecFlash, kHookFlash);
    m.write32(kVecGd, kHookGd);
    m.write32(kVecGd2, kHookGd2);
    m.write32(kVecMisc, kHookMisc);
    drive.reset();
}

void Bios::setup_boot(u32 entry) {
    std::memset(system.memory.ram.get(), 0xFF, kRamBootArea);
    install();

    sh4::Ctx& c = system.ctx;
    c = sh4::Ctx{};
    c.r[0] = 0xAC0005D8;
    c.r[1] = 0x00000009;
    c.r[2] = 0xAC00940C;
    c.r[4] = 0xAC008300;
    c.r[5] = 0xF4000000;
    c.r[6] = 0xF4002000;
    c.r[7] = 0x00000070;
    c.r[15] = 0x8C00F400;
    c.pc = entry;
    c.pr = 0xAC00043C;
    c.gbr = 0x8C000000;
    c.vbr = 0x8C000000;
    c.ssr = 0x40000001;
    c.spc = 0x8C000776;
    c.sgr = 0x8D000000;
    c.dbr = 0x8C000010;
    sh4::write_sr(c, 0x400000F1);  // RB stays clear: no bank swap
    c.t = 1;
    sh4::write_fpscr(c, 0x00040001);
    c.cycles = 0;
    c.deadline = 0;  // the first check polls

    sh4::Ctx scratch = c;
    scratch.r[7] = 0;
    sys_system(scratch, system.memory);

    load_boot_sectors();
}

void Bios::load_boot_sectors() {
    if (!disc) return;
    const gdrom::Track* track = disc->hd_track();
    if (!track) return;
    u8 sector[kSectorBytes];
    for (u32 i = 0; i < kBootSectors; ++i) {
        if (!disc->read_user(track->lba + i, sector)) return;
        write_sector(system.memory, kBootLoad + kSectorBytes * i, sector);
    }
}

void Bios::write_sector(Memory& mem, u32 address, const u8* data) {
    mem::DcMemory& map = system.memory;
    const u32 offset = Memory::ram_offset(address);
    const bool direct = Memory::is_direct_ram(address) && !map.hash_writes &&
                        !map.watch_active() && offset + kSectorBytes <= mem::kRamSize;
    if (direct) {
        std::memcpy(map.ram.get() + offset, data, kSectorBytes);
        return;
    }
    for (u32 k = 0; k < kSectorBytes; k += 4) {
        u32 word;
        std::memcpy(&word, data + k, 4);
        mem.write32(address + k, word);
    }
}

void Bios::sys_system(sh4::Ctx& ctx, Memory& mem) {
    ctx.cycles += kServiceCycles;
    count("sysinfo");
    switch (ctx.r[7]) {
    case 0: {
        const u8* f = flash.data();
        u32 at = kSysinfo;
        for (u32 i = 0x1A056; i <= 0x1A05D; ++i) mem.write8(at++, f[i]);
        for (u32 i = 0x1A000; i <= 0x1A004; ++i) mem.write8(at++, f[i]);
        while (at <= kSysinfo + 0x17) mem.write8(at++, 0);
        ctx.r[0] = 0;
        break;
    }
    case 2:
        ctx.r[0] = ctx.r[4] < 10 ? 704 : kFail;
        break;
    case 3:
        ctx.r[0] = kSysinfo;
        break;
    default:
        count("sysinfo.unknown");
        ctx.r[0] = kFail;
        break;
    }
}

void Bios::sys_font(sh4::Ctx& ctx, Memory&) {
    ctx.cycles += kServiceCycles;
    count("font");
    switch (ctx.r[1]) {
    case 0: ctx.r[0] = 0xA0100020; break;
    case 1:
    case 2: ctx.r[0] = 0; break;
    default: ctx.r[0] = kFail; break;
    }
}

void Bios::sys_flashrom(sh4::Ctx& ctx, Memory& mem) {
    ctx.cycles += kServiceCycles;
    count("flashrom");
    u8* f = flash.data();
    const u32 r4 = ctx.r[4], r5 = ctx.r[5], r6 = ctx.r[6];
    switch (ctx.r[7]) {
    case 0: {
        u32 offset, size;
        if (!flash.partition(r4, offset, size)) {
            ctx.r[0] = kFail;
            break;
        }
        mem.write32(r5, offset);
        mem.write32(r5 + 4, size);
        ctx.r[0] = 0;
        break;
    }
    case 1:
        for (u32 i = 0; i < r6; ++i) mem.write8(r5 + i, f[(r4 + i) & Flash::kMask]);
        ctx.r[0] = 0;
        break;
    case 2:
        // Programming can only clear bits.
        for (u32 i = 0; i < r6; ++i) f[(r4 + i) & Flash::kMask] &= mem.read8(r5 + i);
        ctx.r[0] = r6;
        break;
    case 3:
        ctx.r[0] = kFail;
        for (u32 index = 0; index < Flash::kPartitions; ++index) {
            u32 offset, size;
            flash.partition(index, offset, size);
            if (offset <= r4 && r4 < offset + size) {
                flash.erase_partition(index);
                ctx.r[0] = 0;
            }
        }
        break;
    default:
        count("flashrom.unknown");
        ctx.r[0] = kFail;
        break;
    }
}

void Bios::sys_misc(sh4::Ctx& ctx, Memory&) {
    ctx.cycles += kServiceCycles;
    count("sysmisc");
    switch (ctx.r[4]) {
    case 0: ctx.r[0] = 0x00C0BEBC; break;
    case 2: ctx.r[0] = disc ? 0 : kFail; break;
    default: ctx.r[0] = 0; break;
    }
}

void Bios::hook_system(sh4::Ctx& ctx, Memory& mem) { active(kHookSystem).sys_system(ctx, mem); }
void Bios::hook_font(sh4::Ctx& ctx, Memory& mem) { active(kHookFont).sys_font(ctx, mem); }
void Bios::hook_flash(sh4::Ctx& ctx, Memory& mem) { active(kHookFlash).sys_flashrom(ctx, mem); }
void Bios::hook_gd(sh4::Ctx& ctx, Memory& mem) { active(kHookGd).sys_gdrom(ctx, mem); }
void Bios::hook_misc(sh4::Ctx& ctx, Memory& mem) { active(kHookMisc).sys_misc(ctx, mem); }

}  // namespace orvex::hle

#pragma once

#include <map>
#include <string>

#include "devices/console_flash.h"
#include "runtime/ctx.h"

namespace orvex {
class System;
}

namespace orvex::gdrom {
class Disc;
}

namespace orvex::hle {

// The emulated GD-ROM drive's request, transfer and mode words.
struct GdDrive {
    s32 state = 0;  // 0 idle, 1 busy, 2 completed, -1 failed
    u32 command = 0;
    u32 params[4] = {};
    u32 result[4] = {};  // error code, second error word, bytes transferred, a fourth word
    u32 request_id = 0;
    u32 next_id = 1;
    u32 read_lba = 0;
    u32 remaining = 0;
    u32 total = 0;
    u32 dest = 0;
    u32 mode[4] = {0, 0x0E10, 0x19, 8};
    u32 callback[2] = {};
    u32 sector_mode[4] = {};

    void reset() { *this = GdDrive{}; }
};

// The system ROM's services in native code: the boot state it leaves behind and the calls the
// guest reaches through the vectors in low RAM (system information, font, console flash, GD-ROM
// drive, miscellaneous). One per run; the last one installed serves the guest.
class Bios {
public:
    static constexpr u32 kServiceCycles = 100;
    static constexpr u32 kSectorBytes = 2048;
    static constexpr u32 kBootLoad = 0x8C008000;  // the boot track's first 16 sectors go here
    static constexpr u32 kBootSectors = 16;
    static constexpr u32 kSysinfo = 0x8C000068;   // the system-information block

    // Vector words and the hook addresses they hold.
    static constexpr u32 kVecSystem = 0x8C0000B0;
    static constexpr u32 kVecFont = 0x8C0000B4;
    static constexpr u32 kVecFlash = 0x8C0000B8;
    static constexpr u32 kVecGd = 0x8C0000BC;
    static constexpr u32 kVecGd2 = 0x8C0000C0;
    static constexpr u32 kVecMisc = 0x8C0000E0;
    static constexpr u32 kHookSystem = 0x8C001000;
    static constexpr u32 kHookFont = 0x8C001002;
    static constexpr u32 kHookFlash = 0x8C001004;
    static constexpr u32 kHookGd = 0x8C001006;
    static constexpr u32 kHookMisc = 0x8C001008;
    static constexpr u32 kHookGd2 = 0x8C00100A;

    std::map<std::string, u64> counters;  // calls per service name
    u64 gd_sectors = 0;                   // sectors moved by the GD-ROM emulation
    Language language = 1;
    Region region = Region::Usa;
    Broadcast broadcast = 0;
    GdDrive drive;
    System& system;
    Flash flash;
    gdrom::Disc* disc = nullptr;  // not owned
    int gd_event = -1;            // scheduler event "gdrom-hle"

    explicit Bios(System& system);
    ~Bios();
    Bios(const Bios&) = delete;
    Bios& operator=(const Bios&) = delete;

    // Makes this the active BIOS, registers the hooks once per process, formats a flash without
    // a valid factory area, writes the call vectors and resets the drive.
    void install();
    // The CPU and low-RAM state the ROM leaves when it starts the program at `entry`.
    void setup_boot(u32 entry);

    void sys_system(sh4::Ctx& ctx, Memory& mem);
    void sys_font(sh4::Ctx& ctx, Memory& mem);
    void sys_flashrom(sh4::Ctx& ctx, Memory& mem);
    void sys_misc(sh4::Ctx& ctx, Memory& mem);
    void sys_gdrom(sh4::Ctx& ctx, Memory& mem);
    // GD-ROM drive: queue a command (function 0), run the current command, set up a sector read,
    // the delay before the next read tick.
    void gd_request(sh4::Ctx& ctx, Memory& mem);
    void gd_exec(Memory& mem);
    void gd_start_read();
    u32 gd_ticks() const;
    // The "gdrom-hle" event's work.
    void gd_tick();

    // Stores one 2048-byte sector at a guest address: straight into RAM when nothing observes
    // stores and the whole sector fits, else as 32-bit stores through the memory interface.
    void write_sector(Memory& mem, u32 address, const u8* data);

    static void hook_system(sh4::Ctx& ctx, Memory& mem);
    static void hook_font(sh4::Ctx& ctx, Memory& mem);
    static void hook_flash(sh4::Ctx& ctx, Memory& mem);
    static void hook_gd(sh4::Ctx& ctx, Memory& mem);
    static void hook_misc(sh4::Ctx& ctx, Memory& mem);

private:
    void count(const char* name) { ++counters[name]; }
    void gd_catch_up(const sh4::Ctx& ctx);
    void load_boot_sectors();
};

// The active BIOS, the one whose install ran last; null when none.
extern Bios* g_bios;

}  // namespace orvex::hle

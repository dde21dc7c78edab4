#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "devices/gdrom_disc.h"
#include "devices/hle_bios.h"
#include "runtime/machine/system.h"

// The GD-ROM drive service: one request at a time, answered from the attached disc image; sector
// reads progress in scheduled ticks on guest time and end with the G1 DMA interrupt.
namespace orvex::hle {

namespace {

constexpr u32 kGdCycles = 300;
constexpr u32 kFail = 0xFFFFFFFF;
constexpr u32 kSectorsPerTick = 5;
constexpr u32 kLongTick = 1'000'000;   // cycles between ticks while 6 or more sectors remain
constexpr u32 kSectorCycles = 4096;    // per sector of the last group
constexpr u32 kIdleTick = 1000;
constexpr u32 kSubcodeMax = 100;
constexpr char kVersion[] = "GDC Version 1.10";

enum State : s32 { kIdle = 0, kBusy = 1, kCompleted = 2, kFailed = -1 };

enum Command : u32 {
    kReadPio = 16,
    kReadDma = 17,
    kToc = 19,
    kInitDrive = 24,
    kReadMode = 30,
    kSetMode = 31,
    kSubcode = 34,
    kSession = 35,
    kVersionCmd = 40,
};

bool cdda_command(u32 command) {
    switch (command) {
    case 20: case 21: case 22: case 23: case 27: case 32: case 33: return true;
    default: return false;
    }
}

bool trace_on() {
    static const bool on = std::getenv("ORVEX_TRACE_GDROM") != nullptr;
    return on;
}

}  // namespace

void Bios::gd_catch_up(const sh4::Ctx& ctx) {
    if (system.scheduler.now < ctx.cycles) system.scheduler.advance_to(ctx.cycles);
}

void Bios::sys_gdrom(sh4::Ctx& ctx, Memory& mem) {
    ctx.cycles += kGdCycles;
    if (ctx.r[6] == kFail) {
        count("misc");
        ctx.r[0] = ctx.r[7] <= 1 ? 0 : kFail;
        return;
    }
    count("gdrom");
    const bool tracing = trace_on();
    const u32 fn = ctx.r[7], r4 = ctx.r[4], r5 = ctx.r[5];
    GdDrive& d = drive;
    u32 r0 = 0;
    switch (fn) {
    case 0:
        gd_request(ctx, mem);
        r0 = ctx.r[0];
        break;
    case 1:
        gd_catch_up(ctx);
        if (r4 == d.request_id) {
            if (r5 != 0) {
                for (u32 k = 0; k < 4; ++k) mem.write32(r5 + 4 * k, d.result[k]);
            }
            r0 = u32(d.state);
            if (d.state == kCompleted || d.state == kFailed) d.state = kIdle;
        }
        break;
    case 2:
        if (d.state == kBusy) {
            gd_catch_up(ctx);
            if (d.state == kBusy) gd_exec(mem);
        }
        break;
    case 3:
        d.reset();
        break;
    case 4:
        gd_catch_up(ctx);
        mem.write32(r4, disc ? 1 : 7);
        mem.write32(r4 + 4, disc ? disc->type : 0);
        break;
    case 5:
        d.callback[0] = r4;
        d.callback[1] = r5;
        system.holly_intc.clear(holly::Irq::G1DmaEnd);
        break;
    case 6:
    case 7:
    case 12:
    case 13:
        count("gdrom.streaming_unsupported");
        r0 = kFail;
        break;
    case 8:
        if (r4 == d.request_id) {
            d.remaining = 0;
            system.scheduler.request(gd_event, sched::Scheduler::kNever);
            d.state = kIdle;
        } else {
            r0 = kFail;
        }
        break;
    case 9:
        d.state = kIdle;
        d.request_id = kFail;
        break;
    case 10:
        for (u32 k = 0; k < 4; ++k) d.sector_mode[k] = mem.read32(r4 + 4 * k);
        break;
    case 11:
        d.callback[0] = r4;
        d.callback[1] = r5;
        break;
    default:
        count("gdrom.unknown_fn");
        r0 = kFail;
        break;
    }
    ctx.r[0] = r0;

    if (!tracing) return;
    std::fprintf(stderr,
                 "gdrom fn %2u r4 %08x r5 %08x -> r0 %08x  [status %d cmd %u remaining %u total %u "
                 "req %u]",
                 fn, r4, r5, r0, d.state, d.command, d.remaining, d.total, d.request_id);
    if (fn == 4 && r4 != 0) {
        std::fprintf(stderr, " drv %u type %u", mem.read32(r4), mem.read32(r4 + 4));
    }
    if (fn == 1 && r5 != 0) {
        std::fprintf(stderr, " res %u %u %u %u", mem.read32(r5), mem.read32(r5 + 4),
                     mem.read32(r5 + 8), mem.read32(r5 + 12));
    }
    if (fn == 0 && r5 != 0) {
        std::fprintf(stderr, " params %08x %08x %08x %08x", mem.read32(r5), mem.read32(r5 + 4),
                     mem.read32(r5 + 8), mem.read32(r5 + 12));
    }
    std::fputc('\n', stderr);
}

void Bios::gd_request(sh4::Ctx& ctx, Memory& mem) {
    GdDrive& d = drive;
    if (d.state != kIdle) {
        ctx.r[0] = 0;
        return;
    }
    d.command = ctx.r[4];
    const u32 params = ctx.r[5];
    for (u32 k = 0; k < 4; ++k) d.params[k] = params ? mem.read32(params + 4 * k) : 0;
    d.remaining = d.total = 0;
    std::fill(std::begin(d.result), std::end(d.result), 0u);
    d.state = kBusy;
    d.request_id = d.next_id++;
    ctx.r[0] = d.request_id;
}

void Bios::gd_exec(Memory& mem) {
    GdDrive& d = drive;
    const u32 command = d.command;
    if (cdda_command(command)) {
        count("gdrom.cdda");
        d.state = kCompleted;
        return;
    }
    switch (command) {
    case kReadPio:
    case kReadDma:
        if (d.remaining == 0 && d.total == 0) gd_start_read();
        return;
    case kToc: {
        u32 words[gdrom::kTocWords];
        if (disc) {
            disc->toc(d.params[0], words);
        } else {
            std::fill(std::begin(words), std::end(words), kFail);
        }
        for (u32 k = 0; k < gdrom::kTocWords; ++k) mem.write32(d.params[1] + 4 * k, words[k]);
        d.result[2] = gdrom::kTocWords * 4;
        break;
    }
    case kInitDrive:
        d.callback[0] = 0;
        d.remaining = 0;
        break;
    case kReadMode:
        for (u32 k = 0; k < 4; ++k) mem.write32(d.params[0] + 4 * k, d.mode[k]);
        d.result[2] = 10;
        break;
    case kSetMode:
        std::copy(std::begin(d.params), std::end(d.params), std::begin(d.mode));
        d.result[2] = 10;
        break;
    case kSubcode: {
        const u32 n = std::min(d.params[1], kSubcodeMax);
        if (d.params[1] != 0) {
            for (u32 i = 0; i < n; ++i) mem.write8(d.params[2] + i, 0);
            if (d.params[1] != 1) {
                mem.write8(d.params[2], 0);
                mem.write8(d.params[2] + 1, 1);
            }
        }
        d.result[2] = n;
        break;
    }
    case kSession: {
        u32 track_count = 1, fad = gdrom::kFadOffset;
        if (disc && d.params[0] == 2) {
            if (disc->tracks.size() >= 3) {
                track_count = 3;
                fad = disc->tracks[2].lba + gdrom::kFadOffset;
            }
        } else if (disc && d.params[0] == 0) {
            track_count = u32(disc->tracks.size()) & 0xFF;
            fad = disc->leadout_lba() + gdrom::kFadOffset;
        }
        const u8 bytes[6] = {1, 0, u8(track_count), u8(fad >> 16), u8(fad >> 8), u8(fad)};
        for (u32 i = 0; i < 6; ++i) mem.write8(d.params[1] + i, bytes[i]);
        d.result[2] = 6;
        break;
    }
    case kVersionCmd:
        for (u32 i = 0; i < sizeof kVersion - 1; ++i) mem.write8(d.params[0] + i, u8(kVersion[i]));
        mem.write8(d.params[0] + sizeof kVersion - 1, 2);
        break;
    default:
        count("gdrom.unknown_cmd");
        d.result[0] = 5;
        d.state = kFailed;
        return;
    }
    d.state = kCompleted;
}

void Bios::gd_start_read() {
    GdDrive& d = drive;
    d.read_lba = (d.params[0] & 0xFFFFFF) - gdrom::kFadOffset;
    d.remaining = d.total = d.params[1];
    d.dest = d.params[2];
    d.result[2] = d.result[3] = 0;
    if (d.total == 0) {
        // Nothing to transfer: the request completes at once rather than staying busy.
        d.state = kCompleted;
        system.holly_intc.raise(holly::Irq::G1DmaEnd);
        return;
    }
    system.scheduler.request(gd_event, gd_ticks());
}

u32 Bios::gd_ticks() const {
    const u32 remaining = drive.remaining;
    if (remaining > kSectorsPerTick) return kLongTick;
    if (remaining > 0) return remaining * kSectorCycles;
    return kIdleTick;
}

void Bios::gd_tick() {
    GdDrive& d = drive;
    if (d.state != kBusy || d.remaining == 0) return;
    const u32 k = std::min(d.remaining, kSectorsPerTick);
    u8 sector[kSectorBytes];
    for (u32 i = 0; i < k; ++i) {
        if (disc && disc->read_user(d.read_lba, sector)) {
            write_sector(system.memory, d.dest, sector);
        } else {
            count("gdrom.read_miss");
        }
        ++d.read_lba;
        d.dest += kSectorBytes;
        ++gd_sectors;
    }
    d.remaining -= k;
    d.result[2] = (d.total - d.remaining) * kSectorBytes;
    if (d.remaining == 0) {
        d.state = kCompleted;
        system.holly_intc.raise(holly::Irq::G1DmaEnd);
    } else {
        system.scheduler.request(gd_event, gd_ticks());
    }
}

}  // namespace orvex::hle

#include "devices/hle_bios.h"

// The GD-ROM drive service. Until the drive emulation is in place every drive function answers
// as failed, and the tick has nothing to transfer.
namespace orvex::hle {

namespace {
constexpr u32 kGdCycles = 300;
constexpr u32 kFail = 0xFFFFFFFF;
}  // namespace

void Bios::sys_gdrom(sh4::Ctx& ctx, Memory&) {
    ctx.cycles += kGdCycles;
    if (ctx.r[6] == kFail) {
        count("misc");
        ctx.r[0] = ctx.r[7] <= 1 ? 0 : kFail;
        return;
    }
    count("gdrom");
    ctx.r[0] = kFail;
}

void Bios::gd_tick() {}

}  // namespace orvex::hle

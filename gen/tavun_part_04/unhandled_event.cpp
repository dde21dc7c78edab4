// The unhandled-event routine. It runs with SR.BL set from its first step until it leaves, and
// keeps everything it needs across the report in the block it pushes: the stack-switch decision
// travels in the T bit of the pushed SR.
#include "gen/tavun_part_04/unhandled_event.h"

#include <bit>

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_04/debug_serial.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

constexpr u32 kRegisterReport = 0x8c058090;
constexpr u32 kExceptionReturn = 0xac000010;  // uncached view of the start-up's return code
constexpr u32 kFpscrSz = 0x00100000;

}  // namespace

TAVUN_FUNCTION(fn_8c04f404) {
    Fn f(ctx, mem, resume_pc, 0x8c04f404);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f404: goto entry;
    case 0x8c04f448: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    set_sr(ctx, ctx.architectural_sr() | kSrBl | kSrRb);
    ctx.t = 0;
    if (f.ld32(kExceptionStackTop) != 0) {
        r[0] = f.ld32(kNestingDepth) - 1;
        f.st32(kNestingDepth, r[0]);
        ctx.t = r[0] == 0;
    }
    sh4::write_fpscr(ctx, kKernelFpscr);
    ctx.fpul = 0;
    for (int n = 7; n >= 0; --n) f.push(ctx.r_bank[n]);
    f.push(ctx.sgr);
    f.push(ctx.dbr);
    r[5] = r[15];
    f.push(ctx.architectural_sr());
    f.call(kRegisterReport, fn_8c058090, 0x8c04f448);
reported:
    set_sr(ctx, f.pop());
    ctx.dbr = f.pop();
    r[4] = f.pop();  // SGR cannot be loaded
    for (int n = 0; n < 8; ++n) ctx.r_bank[n] = f.pop();
    // The pairs move as 64-bit words (FPSCR.SZ set), the even register at the lower address.
    ctx.fpscr ^= kFpscrSz;
    for (int n = 0; n < 16; n += 2) {
        ctx.xf[n] = std::bit_cast<float>(f.ld32(r[15]));
        ctx.xf[n + 1] = std::bit_cast<float>(f.ld32(r[15] + 4));
        r[15] += 8;
    }
    for (int n = 0; n < 16; n += 2) {
        ctx.fr[n] = std::bit_cast<float>(f.ld32(r[15]));
        ctx.fr[n + 1] = std::bit_cast<float>(f.ld32(r[15] + 4));
        r[15] += 8;
    }
    ctx.fpscr ^= kFpscrSz;
    r[15] = f.ld32(r[15]);
    sh4::write_fpscr(ctx, f.pop());
    ctx.fpul = f.pop();
    r[4] = f.pop();  // SR comes back from SSR at the return
    for (int n = 0; n <= 14; ++n) r[n] = f.pop();
    ctx.macl = f.pop();
    ctx.mach = f.pop();
    ctx.vbr = f.pop();
    ctx.gbr = f.pop();
    ctx.pr = f.pop();
    ctx.spc = f.pop();
    ctx.ssr = f.pop();
    if (ctx.t) r[15] = f.ld32(kSavedStack);
    // Interrupts (codes from 0x200) leave through the return at VBR, exceptions through the
    // start-up's return code.
    f.push(r[0]);
    f.push(r[1]);
    r[1] = f.ld32(kEventCode);
    ctx.t = s32(r[1]) >= 0x200;
    r[1] = f.pop();
    if (ctx.t) {
        r[0] = ctx.vbr;
        const u32 target = r[0];
        r[0] = f.pop();
        return f.jump_reg(0x8c04f4ec, target);
    }
    r[0] = kExceptionReturn;
    r[0] = f.pop();
    return f.jump_reg(0x8c04f4f4, kExceptionReturn);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04f404, fn_8c04f404, 0x8c04f500),
};

}  // namespace orvex::gen

// The guest thread switch. Entering another thread is the runtime's return from exception with
// that thread's SPC and stack: the native stack unwinds to run_guest, which resumes the thread's
// function at the return address it stopped at, and each of its callers in turn.
#include "gen/tavun_part_02/thread_switch.h"

#include <bit>

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

TAVUN_FUNCTION(fn_8c03c648) {
    Fn f(ctx, mem, resume_pc, 0x8c03c648);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c648: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    const u32 save = r[4] + 128;
    f.st32(save + kSaveR1 + 4 * 14, r[5]);  // r15
    f.st32(save + kSaveSpc, r[6]);
    f.st32(save + kSaveR1 + 4 * 3, r[7]);   // r4
    f.st32(save + kSaveSsr, ctx.architectural_sr());
    f.st32(save + kSaveGbr, r[4]);
    f.st32(save + kSaveFpscr, ctx.fpscr);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03c6a4) {
    Fn f(ctx, mem, resume_pc, 0x8c03c6a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c6a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[0]);
    f.push(ctx.architectural_sr());
    f.st32(kThreadSwitchSr, ctx.architectural_sr());
    set_sr(ctx, ctx.architectural_sr() | kSrImaskMask);
    ctx.ssr = f.pop();
    ctx.spc = ctx.pr;
    f.st32(kThreadSwitchTarget, r[4]);
    return f.jump(0x8c03c6e4, fn_8c03c6e4);
}

TAVUN_FUNCTION(fn_8c03c6d4) {
    Fn f(ctx, mem, resume_pc, 0x8c03c6d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c6d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[0]);
    ctx.ssr = f.ld32(kThreadResumeSr);
    ctx.spc = f.ld32(kThreadResumePc);
    return f.jump(0x8c03c6e4, fn_8c03c6e4);
}

// The save walks down from the save area's end; the restore walks up from its start with r0 as
// the pointer, the last load (r0 itself) coming from the incoming record's +20.
TAVUN_FUNCTION(fn_8c03c6e4) {
    Fn f(ctx, mem, resume_pc, 0x8c03c6e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c6e4: goto entry;
    case 0x8c03c7bc: goto hook_done;
    case 0x8c03c7cc: goto target_loaded;
    default: return f.miss();
    }
entry: {
    f.enter();
    r[0] = f.pop();
    f.st32(ctx.gbr + kBlockR0, r[0]);
    // Write out both store queues of the outgoing thread. r0 carries the window address: it is
    // saved already, and r1-r15 must reach the save area as the thread left them.
    r[0] = f.ld32(ctx.gbr + kBlockSqWindow);
    mem.pref(r[0]);
    mem.pref(r[0] + 32);
    // MOVCA.L claims the eight lines of the save area.
    r[0] = f.ld32(ctx.gbr + kBlockSaveArea);
    for (u32 i = 0; i < 8; ++i) f.st32(r[0] + 32 * i, r[0] + 32 * i);
    f.st32(r[0] + kSaveR0, f.ld32(ctx.gbr + kBlockR0));
    r[0] = f.ld32(ctx.gbr + kBlockSaveEnd);
    auto down = [&](u32 v) {
        r[0] -= 4;
        f.st32(r[0], v);
    };
    down(ctx.fpul);
    down(ctx.fpscr);
    down(ctx.pr);
    down(ctx.macl);
    down(ctx.mach);
    down(ctx.gbr);
    down(ctx.spc);
    down(ctx.ssr);
    for (int n = 15; n >= 1; --n) down(r[n]);
    r[0] -= 4;  // r0's word was written above
    for (int n = 7; n >= 0; --n) down(ctx.r_bank[n]);
    sh4::write_fpscr(ctx, ctx.fpscr & 0xffcfffffu);
    for (int n = 15; n >= 0; --n) down(std::bit_cast<u32>(ctx.fr[n]));
    sh4::write_fpscr(ctx, ctx.fpscr | 0x00200000u);
    for (int n = 15; n >= 0; --n) down(std::bit_cast<u32>(ctx.fr[n]));
    r[1] = f.ld32(kThreadSwitchHook);
    if (r[1] == 0) goto hook_done;
    r[4] = f.ld32(kCurrentThreadSlot);
    r[5] = f.ld32(kThreadSwitchTarget);
    f.call_reg(r[1], 0x8c03c7bc);
}
hook_done:
    r[4] = f.ld32(kThreadSwitchTarget);
    f.st32(kCurrentThreadSlot, r[4]);
    f.call(0x8c02239c, fn_8c02239c, 0x8c03c7cc);
target_loaded: {
    ctx.gbr = r[0];
    // Refill both store queues from the incoming thread's area.
    r[1] = f.ld32(ctx.gbr + kBlockSqArea);
    r[2] = f.ld32(ctx.gbr + kBlockSqWindow);
    for (u32 i = 0; i < 16; ++i) f.st32(r[2] + 4 * i, f.ld32(r[1] + 4 * i));
    r[0] = f.ld32(ctx.gbr + kBlockSaveArea);
    auto up = [&]() {
        const u32 v = f.ld32(r[0]);
        r[0] += 4;
        return v;
    };
    sh4::write_fpscr(ctx, (ctx.fpscr & 0xffcfffffu) | 0x00200000u);
    for (int n = 0; n < 16; ++n) ctx.fr[n] = std::bit_cast<float>(up());
    sh4::write_fpscr(ctx, ctx.fpscr & 0xffdfffffu);
    for (int n = 0; n < 16; ++n) ctx.fr[n] = std::bit_cast<float>(up());
    for (int n = 0; n < 8; ++n) ctx.r_bank[n] = up();
    r[0] += 4;  // r0 comes from the record's +20
    for (int n = 1; n < 16; ++n) r[n] = up();
    ctx.ssr = up();
    ctx.spc = up();
    ctx.gbr = up();
    ctx.mach = up();
    ctx.macl = up();
    ctx.pr = up();
    sh4::write_fpscr(ctx, up());
    ctx.fpul = up();
    r[0] = f.ld32(ctx.gbr + kBlockR0);
    return f.rte(0x8c03c8a0);
}
}

TAVUN_FUNCTION(fn_8c03c8a4) {
    Fn f(ctx, mem, resume_pc, 0x8c03c8a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c8a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[0]);
    f.push(r[1]);
    f.push(ctx.architectural_sr());
    set_sr(ctx, ctx.architectural_sr() | kSrImaskMask);
    f.push(r[2]);
    f.push(r[3]);
    f.st32(kThreadSwitchTarget, r[4]);
    r[1] = f.ld32(kThreadExceptionStackTop);
    if (f.ld32(r[1] - 8) != kSwitchResumePoint) {
        r[2] = f.ld32(r[1] - 4);
        f.st32(kThreadResumeSr, r[2]);
        f.st32(r[1] - 4, r[2] | kSrBl);
        r[2] = f.ld32(r[1] - 8);
        f.st32(kThreadResumePc, r[2]);
        f.st32(r[1] - 8, kSwitchResumePoint);
    }
    r[3] = f.pop();
    r[2] = f.pop();
    set_sr(ctx, f.pop());
    r[1] = f.pop();
    r[0] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03c648, fn_8c03c648, 0x8c03c6a4),
    TAVUN_ROW(0x8c03c6a4, fn_8c03c6a4, 0x8c03c6d4),
    TAVUN_ROW(0x8c03c6d4, fn_8c03c6d4, 0x8c03c6e4),
    TAVUN_ROW(0x8c03c6e4, fn_8c03c6e4, 0x8c03c8a4),
    TAVUN_ROW(0x8c03c8a4, fn_8c03c8a4, 0x8c03c8e2),
};

}  // namespace orvex::gen

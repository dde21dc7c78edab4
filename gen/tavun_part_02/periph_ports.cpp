// Port access and the input-system stop. The accessors forward to the driver's routines with
// their arguments unchanged; the stop runs at SR.IMASK 15 throughout and drives the last
// transfers by hand once the kernel's Maple handlers are gone.
#include "gen/tavun_part_02/periph_ports.h"

#include <bit>

#include "gen/records/maple.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/periph_commands.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_04/maple_dma.h"
#include "gen/tavun_part_04/maple_settings.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;
using maple::kUnitStatusSize;

namespace {

constexpr u32 kStopWaitThreshold = 0x8c03b514;  // single precision, in ticks
constexpr u32 kMapleInterruptBits = 0x3000;

// The stop's frame: the entry interrupt level and the tick count the wait started at.
constexpr u32 kFrameLevel = 0, kFrameStart = 4;

// A routine that keeps pr and its `Args` arguments on the stack and hands them on unchanged.
template <u32 Self, u32 Callee, GuestFn CalleeFn, u32 Args>
void forward(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kReturned = Self + 0xe;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kReturned: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    if constexpr (Args >= 2) f.push(r[5]);
    f.call(Callee, CalleeFn, kReturned);
returned:
    r[15] += 4 * Args;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c03b422) {
    Fn f(ctx, mem, resume_pc, 0x8c03b422);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03b422: goto entry;
    case 0x8c03b444: goto removed_0a20;
    case 0x8c03b44c: goto removed_0900;
    case 0x8c03b454: goto removed_0a00;
    case 0x8c03b458: goto started;
    case 0x8c03b45c: goto wait;
    case 0x8c03b464: goto now;
    case 0x8c03b46c: goto elapsed;
    case 0x8c03b47c: goto collected;
    case 0x8c03b484: goto stopped_a;
    case 0x8c03b48c: goto stopped_b;
    case 0x8c03b494: goto stopped_c;
    case 0x8c03b49c: goto stopped_d;
    case 0x8c03b4a4: goto sent;
    case 0x8c03b4ac: goto dma_stopped;
    case 0x8c03b4b8: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + kFrameLevel, imask(ctx));
    set_imask(ctx, 15);
    r[1] = f.ld32(kSbIml4nrm) & ~kMapleInterruptBits;
    f.st32(kSbIml4nrm, r[1]);
    r[4] = f.ld32(kVblankOverHandle);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c03b444);
removed_0a20:
    r[4] = f.ld32(kVblankInHandle);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c03b44c);
removed_0900:
    r[4] = f.ld32(kDmaEndHandle);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c03b454);
removed_0a00:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03b458);
started:
    f.st32(r[15] + kFrameStart, r[0]);
wait:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03b464);
now:
    r[5] = r[0];
    r[4] = f.ld32(r[15] + kFrameStart);
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c03b46c);
elapsed:
    if (!(float(s32(r[0])) > std::bit_cast<float>(f.ld32(kStopWaitThreshold)))) {
        f.loop_head(0x8c03b45c);
        goto wait;
    }
    r[4] = 0;
    f.call(0x8c03a9e4, fn_8c03a9e4, 0x8c03b47c);
collected:
    r[4] = 0;
    f.call(0x8c03b928, fn_8c03b928, 0x8c03b484);
stopped_a:
    r[4] = 1;
    f.call(0x8c03b928, fn_8c03b928, 0x8c03b48c);
stopped_b:
    r[4] = 2;
    f.call(0x8c03b928, fn_8c03b928, 0x8c03b494);
stopped_c:
    r[4] = 3;
    f.call(0x8c03b928, fn_8c03b928, 0x8c03b49c);
stopped_d:
    r[4] = 0;
    f.call(0x8c03a984, fn_8c03a984, 0x8c03b4a4);
sent:
    f.call(0x8c0503a0, fn_8c0503a0, 0x8c03b4ac);
dma_stopped:
    r[4] = kUnitRecords;
    r[5] = 0;
    r[6] = 24 * kUnitStatusSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03b4b8);
cleared:
    set_imask(ctx, f.ld32(r[15] + kFrameLevel));
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = the unit status record of unit r4.
TAVUN_FUNCTION(fn_8c03b524) {
    Fn f(ctx, mem, resume_pc, 0x8c03b524);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03b524: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kUnitRecords + kUnitStatusSize * r[4];
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03b544) {
    forward<0x8c03b544, 0x8c050510, fn_8c050510, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b56c) {
    forward<0x8c03b56c, 0x8c050532, fn_8c050532, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b590) {
    forward<0x8c03b590, 0x8c050556, fn_8c050556, 2>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b964) {
    forward<0x8c03b964, 0x8c050688, fn_8c050688, 2>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b97e) {
    forward<0x8c03b97e, 0x8c05058a, fn_8c05058a, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b9a4) {
    forward<0x8c03b9a4, 0x8c0505ac, fn_8c0505ac, 1>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03b422, fn_8c03b422, 0x8c03b524), TAVUN_ROW(0x8c03b524, fn_8c03b524, 0x8c03b544),
    TAVUN_ROW(0x8c03b544, fn_8c03b544, 0x8c03b56c), TAVUN_ROW(0x8c03b56c, fn_8c03b56c, 0x8c03b590),
    TAVUN_ROW(0x8c03b590, fn_8c03b590, 0x8c03b5b8), TAVUN_ROW(0x8c03b964, fn_8c03b964, 0x8c03b97e),
    TAVUN_ROW(0x8c03b97e, fn_8c03b97e, 0x8c03b9a4), TAVUN_ROW(0x8c03b9a4, fn_8c03b9a4, 0x8c03b9c0),
};

}  // namespace orvex::gen

// Kernel set-up and shutdown. The two cache routines are called at their uncached alias; the G2
// DMA and expansion-area routines not translated yet are reached through the call runtime.
#include "gen/tavun_part_02/kernel_boot.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_04/cache_control.h"
#include "gen/tavun_part_04/expansion_probe.h"
#include "gen/tavun_part_04/g2_front_end.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_04/g2_startup.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {
constexpr u32 kCacheSetUp = 0xac04ea90;
constexpr u32 kCacheOff = 0xac04eae6;
constexpr u32 kMmuOn = 0x8c04f500;
constexpr u32 kMmuOff = 0x8c04f5e2;
constexpr u32 kG2DriverSetUp = 0x8c04f83c;
constexpr u32 kG2DriverShutdown = 0x8c04f7f4;
constexpr u32 kExpansionProbe = 0x8c052670;
constexpr u32 kExpansionShutdown = 0x8c05279a;
constexpr u32 kTransferWord = 0x8c04ea64;
}  // namespace

TAVUN_FUNCTION(fn_8c03a820) {
    Fn f(ctx, mem, resume_pc, 0x8c03a820);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a820: goto entry;
    case 0x8c03a838: goto caches;
    case 0x8c03a844: goto mmu;
    case 0x8c03a848: goto windows;
    case 0x8c03a84c: goto registry;
    case 0x8c03a850: goto timers;
    case 0x8c03a858: goto g2;
    case 0x8c03a85c: goto expansion;
    case 0x8c03a860: goto video;
    case 0x8c03a864: goto clock;
    case 0x8c03a868: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    sh4::write_fpscr(ctx, f.ld32(kKernelFpscrValue));
    r[4] = f.ld32(kCacheControlValue);
    f.call(kCacheSetUp, fn_8c04ea90, 0x8c03a838);
caches:
    r[4] = f.ld32(kMmuArgument);
    f.call(kMmuOn, fn_8c04f500, 0x8c03a844);
mmu:
    f.call(0x8c039cd4, fn_8c039cd4, 0x8c03a848);
windows:
    f.call(0x8c0390a4, fn_8c0390a4, 0x8c03a84c);
registry:
    f.call(0x8c021dd0, fn_8c021dd0, 0x8c03a850);
timers:
    r[4] = 0;
    f.call(kG2DriverSetUp, fn_8c04f83c, 0x8c03a858);
g2:
    f.call(kExpansionProbe, fn_8c052670, 0x8c03a85c);
expansion:
    f.call(0x8c0224f4, fn_8c0224f4, 0x8c03a860);
video:
    f.call(0x8c039e40, fn_8c039e40, 0x8c03a864);
clock:
    f.call(kTransferWord, fn_8c04ea64, 0x8c03a868);
done:
    f.st32(kKernelSetupResult, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03a8b8) {
    Fn f(ctx, mem, resume_pc, 0x8c03a8b8);
    switch (f.at()) {
    case 0x8c03a8b8: goto entry;
    case 0x8c03a8c0: goto clock;
    case 0x8c03a8c4: goto video;
    case 0x8c03a8c8: goto expansion;
    case 0x8c03a8cc: goto g2;
    case 0x8c03a8d0: goto registry;
    case 0x8c03a8d4: goto windows;
    case 0x8c03a8d8: goto mmu;
    case 0x8c03a8dc: goto caches;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c039e6a, fn_8c039e6a, 0x8c03a8c0);
clock:
    f.call(0x8c0225d4, fn_8c0225d4, 0x8c03a8c4);
video:
    f.call(kExpansionShutdown, fn_8c05279a, 0x8c03a8c8);
expansion:
    f.call(kG2DriverShutdown, fn_8c04f7f4, 0x8c03a8cc);
g2:
    f.call(0x8c0396a0, fn_8c0396a0, 0x8c03a8d0);
registry:
    f.call(0x8c039d82, fn_8c039d82, 0x8c03a8d4);
windows:
    f.call(kMmuOff, fn_8c04f5e2, 0x8c03a8d8);
mmu:
    f.call(kCacheOff, fn_8c04eae6, 0x8c03a8dc);
caches:
    ctx.pr = f.pop();
    return f.rts();
}

// r1 walks the table of (address, value) pairs.
TAVUN_FUNCTION(fn_8c03a8f4) {
    Fn f(ctx, mem, resume_pc, 0x8c03a8f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a8f4: goto entry;
    case 0x8c03a91c: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(kIcr, 0);
    f.st16(kIpra, 0);
    f.st16(kIprb, 0);
    f.st16(kIprc, 0);
    f.st16(kScsptr2, 0x00c0);
    r[1] = kRegisterStartupTable;
next:
    r[2] = f.ld32(r[1]);
    if (r[2] == 0) return f.rts();
    f.st32(r[2], f.ld32(r[1] + 4));
    r[1] += 8;
    f.loop_head(0x8c03a91c);
    goto next;
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03a820, fn_8c03a820, 0x8c03a8b8),
    TAVUN_ROW(0x8c03a8b8, fn_8c03a8b8, 0x8c03a8f4),
    TAVUN_ROW(0x8c03a8f4, fn_8c03a8f4, 0x8c03a984),
};

}  // namespace orvex::gen

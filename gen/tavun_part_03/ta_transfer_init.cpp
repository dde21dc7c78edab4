// The TA transfer state at start-up. The whole step runs with interrupts masked, so no
// transfer interrupt finds the pool half-cleared; the level found is kept on the stack (as a
// number 0-15) and put back at the end.
#include "gen/tavun_part_03/ta_transfer_init.h"

#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kPoolPointer = 0x8c148e50;
constexpr u32 kPool = 0x8c15ca80;
constexpr u32 kPoolSize = 6208;
constexpr u32 kPoolNextSerial = 4;
constexpr u32 kListTransferComplete = 0x8c052ce0;
constexpr u32 kTaOverflow = 0x8c052f88;
constexpr u32 kSbLmmode0 = 0xa05f6884, kSbLmmode1 = 0xa05f6888;

// The handler placements, in order: list-transfer ends, then the two overflows.
struct Placement {
    u32 event, handler;
};
constexpr Placement kPlacements[] = {
    {17, kListTransferComplete}, {18, kListTransferComplete}, {19, kListTransferComplete},
    {25, kListTransferComplete}, {24, kListTransferComplete}, {23, kListTransferComplete},
    {22, kListTransferComplete}, {21, kListTransferComplete}, {28, kTaOverflow},
    {27, kTaOverflow},
};
constexpr int kPlacementCount = 10;
constexpr u32 kFirstReturn = 0x8c04291c;  // the placements return 4 bytes apart

}  // namespace

TAVUN_FUNCTION(fn_8c0428e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0428e0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c0428e0: goto entry;
    case 0x8c042904: goto zeroed;
    default:
        if ((step = step_at(f.at(), kFirstReturn, kPlacementCount)) < 0) return f.miss();
        step += 1;  // the placement after the one that returned
        goto placements;
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    f.st32(kPoolPointer, kPool);
    r[4] = kPool;
    r[5] = kPoolSize;
    f.call(0x8c040694, gfx_mem_zero, 0x8c042904);
zeroed:
    f.st32(kPool, kPoolSize);
    f.st32(kPool + kPoolNextSerial, 1);
placements:
    for (; step < kPlacementCount; ++step) {
        r[4] = kPlacements[step].event;
        r[5] = kPlacements[step].handler;
        r[6] = 0;
        f.call(0x8c040da0, fn_8c040da0, kFirstReturn + 4 * step);
    }
    f.st32(kSbLmmode0, 0);
    f.st32(kSbLmmode1, 1);
    r[1] = f.pop();
    kernel::set_imask(ctx, r[1]);
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c0428e0, fn_8c0428e0, 0x8c0429e0),
};

}  // namespace orvex::gen

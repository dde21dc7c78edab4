// The graphics interrupt table and its dispatcher. Word +4 of the table marks the interrupt
// context for the rest of the library; the dispatcher keeps the interrupted value in its frame
// and puts it back, so nested dispatches restore each other's value.
#include "gen/tavun_part_03/gfx_interrupts.h"

#include "gen/records/gfx_driver.h"
#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace it = gfx_irq_table;

constexpr u32 kTableBytes = 568;
constexpr u32 kDefaultSlot = 36, kTrailer = 560, kTrailerValue = 0xe, kTrailerEnd = 564;
constexpr u32 kDispatching = 15;
constexpr u32 kFirstEntry = 16, kEntryLimit = 32, kCh2DmaEnd = 18;
constexpr u32 kDispatchedWord = 0x8c149144;
constexpr u32 kAcknowledge = 0x8c121e84;  // per index from 16: register address, value
constexpr u32 kChcr2 = 0xffa0002c;
constexpr u32 kSbIstnrm = 0xa05f6900, kSbIsterr = 0xa05f6908;
constexpr u32 kNode = 0x8c14912c, kNodeAttachWord = 0x8c149138;

// Registration order: event code, entry index.
struct Source {
    u32 code, index;
};
constexpr Source kSources[] = {{0xc10, 26}, {0xc20, 28}, {0xc30, 27}, {0x950, 20}, {0x960, 19},
                               {0x970, 25}, {0x980, 24}, {0x990, 23}, {0x9a0, 22}, {0x9b0, 17},
                               {0x9c0, 18}, {0x9e0, 21}, {0x900, 29}, {0x920, 30}};
constexpr u32 kSourceCount = 14;
constexpr u32 kFirstRegistration = 0x8c042c40;  // the registrations return 4 bytes apart

u32 entry(u32 table, u32 i) { return table + it::kEntries + it::kEntrySize * i; }

}  // namespace

TAVUN_FUNCTION(fn_8c042580) {
    Fn f(ctx, mem, resume_pc, 0x8c042580);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042580: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(it::kBase + it::kCurrent);
    return f.rts();
}

// The interrupted value of word +4 lies in the frame word at r15.
TAVUN_FUNCTION(gfx_irq_handler) {
    Fn f(ctx, mem, resume_pc, 0x8c042aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042aa0: goto entry;
    case 0x8c042ac4: goto stop;
    case 0x8c042afc: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(f.ld32(it::kBase + it::kCurrent));
    f.st32(it::kBase + it::kCurrent, kDispatching);
    if (r[4] < kFirstEntry) goto handled;
    if (r[4] >= kEntryLimit) {
    stop:
        f.loop_head(0x8c042ac4);
        goto stop;
    }
    f.st32(it::kBase + it::kCurrent, r[4]);
    if (r[4] == kCh2DmaEnd) f.st32(kChcr2, f.ld32(kChcr2) & 0xfffffffc);
    r[1] = kAcknowledge + 8 * (r[4] - kFirstEntry);
    f.st32(f.ld32(r[1]), f.ld32(r[1] + 4));
    f.st32(kDispatchedWord, r[4]);
    r[1] = entry(it::kBase, r[4]);
    r[4] = kDispatchedWord;
    r[5] = f.ld32(r[1] + it::kArgument);
    f.call_reg(f.ld32(r[1] + it::kHandler), 0x8c042afc);
handled:
    f.st32(it::kBase + it::kCurrent, f.pop());
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c042b14) {
    Fn f(ctx, mem, resume_pc, 0x8c042b14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042b14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 1;
    return f.rts();
}

// Detach: r14 = the table, r13 = the entry index.
TAVUN_FUNCTION(fn_8c042b18) {
    Fn f(ctx, mem, resume_pc, 0x8c042b18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042b18: goto entry;
    case 0x8c042b2c: goto walk;
    case 0x8c042b48: goto removed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + gfx_driver::kNodeState);
    r[13] = 0;
walk:
    if (s32(r[13]) < s32(f.ld32(r[14] + it::kEntryCount))) {
        r[4] = f.ld32(entry(r[14], r[13]) + it::kRegistration);
        if (r[4] != 0) f.call(0x8c0394b4, fn_8c0394b4, 0x8c042b48);
    removed:
        r[13] += 1;
        f.loop_head(0x8c042b2c);
        goto walk;
    }
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Attach: r14 = the table, r13 = the entry index while the entries are reset.
TAVUN_FUNCTION(fn_8c042ba0) {
    Fn f(ctx, mem, resume_pc, 0x8c042ba0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c042ba0: goto entry;
    case 0x8c042bc0: goto cleared;
    case 0x8c042be0: goto reset_entry;
    default:
        if ((step = step_at(f.at(), kFirstRegistration, kSourceCount)) < 0) return f.miss();
        goto registered;
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.st32(r[4] + gfx_driver::kNodeDetach, 0x8c042b18);
    r[14] = f.ld32(r[4] + gfx_driver::kNodeState);
    r[4] = r[14];
    r[5] = 0;
    r[6] = kTableBytes;
    f.call(0x8c0fc8a0, libc_memset, 0x8c042bc0);
cleared:
    f.st32(r[14] + kDefaultSlot, 0x8c042b14);
    f.st32(r[14] + it::kEntryCount, kEntryLimit);
    r[13] = 0;
reset_entry:
    if (s32(r[13]) < s32(f.ld32(r[14] + it::kEntryCount))) {
        r[1] = entry(r[14], r[13]);
        f.st32(r[1] + it::kHandler, 0x8c042b14);
        f.st32(r[1] + it::kRegistration, 0);
        f.st32(r[1] + it::kIndex, 0);
        f.st32(r[1] + it::kArgument, 0);
        r[13] += 1;
        f.loop_head(0x8c042be0);
        goto reset_entry;
    }
    f.st32(r[14] + it::kSavedLevel, kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    for (; step < int(kSourceCount); ++step) {
        r[4] = kSources[step].code;
        r[5] = 0x8c042aa0;
        r[6] = 16;
        r[7] = kSources[step].index;
        f.call(0x8c0390fc, registry_register_handler, kFirstRegistration + 4 * step);
    registered:
        f.st32(entry(r[14], kSources[step].index) + it::kRegistration, r[0]);
    }
    f.st32(r[14] + kTrailer, kTrailerValue);
    f.st32(r[14] + kTrailerEnd, 0);
    f.st32(kSbIstnrm, 0x280fec);
    f.st32(kSbIsterr, 0x0000000e);
    kernel::set_imask(ctx, f.ld32(r[14] + it::kSavedLevel));
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Install: a tail transfer to the driver block's attach routine.
TAVUN_FUNCTION(fn_8c042da8) {
    Fn f(ctx, mem, resume_pc, 0x8c042da8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042da8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kNodeAttachWord, 0x8c042ba0);
    r[4] = gfx_driver::kBlock;
    r[5] = kNode;
    r[6] = it::kBase;
    f.jump_reg(0x8c042dbc, f.ld32(gfx_driver::kBlock + gfx_driver::kAttach));
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c042580, fn_8c042580, 0x8c0425c0),     TAVUN_ROW(0x8c042aa0, gfx_irq_handler, 0x8c042b14),
    TAVUN_ROW(0x8c042b14, fn_8c042b14, 0x8c042b18),     TAVUN_ROW(0x8c042b18, fn_8c042b18, 0x8c042ba0),
    TAVUN_ROW(0x8c042ba0, fn_8c042ba0, 0x8c042da8),     TAVUN_ROW(0x8c042da8, fn_8c042da8, 0x8c042e00),
};

}  // namespace orvex::gen

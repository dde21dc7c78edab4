// Sound memory-block handles. The getters hold SR.IMASK at 15 for their read; the validation,
// the setters and the runners leave the level to their callers. A freed handle ("mblk") still
// validates.
#include "gen/tavun_part_02/sound_blocks.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kStateGet = 0x8c01bae0;
constexpr u32 kXferSrcSet = 0x8c04bc70;
constexpr u32 kXferSizeSet = 0x8c04bc98;
constexpr u32 kSrcSet = 0x8c04bcf0;
constexpr u32 kSizeSet = 0x8c04bd18;
constexpr u32 kCallbackSet = 0x8c04bcc0;
constexpr u32 kXferCallbackRun = 0x8c04b7e0;

bool no_callback(u32 address) { return address == 0 || address == 0xffffffff; }

// Getter frame: r14 = code, r13 = handle, r12 and r11 = the result pointers, then the mask.
void getter_enter(Fn& f, u32 validate_ret) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(f.c.pr);
    mask_push(f);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    f.call(0x8c031f78, fn_8c031f78, validate_ret);
}
// After the validation: 0x07000203 for a null pointer, else the field stored.
void getter_store(Fn& f, u32 field) {
    u32* r = f.r;
    r[14] = r[0];
    if (r[14] != 0) return;
    if (r[12] == 0) {
        r[14] = kErrNullResult;
        return;
    }
    f.st32(r[12], f.ld32(r[13] + field));
}
void getter_unmask(Fn& f, u32 report_ret) {
    mask_pop(f);
    if (f.r[14] != 0) report(f, f.r[14], report_ret);
}
void getter_leave(Fn& f) {
    u32* r = f.r;
    r[0] = r[14];
    f.c.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}

// Setter frame: r13 = handle, r12 and r11 = the values.
void setter_enter(Fn& f, u32 validate_ret) {
    u32* r = f.r;
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(f.c.pr);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    f.call(0x8c031f78, fn_8c031f78, validate_ret);
}
void setter_leave(Fn& f) {
    u32* r = f.r;
    f.c.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
}

// Parameter setter frame: r14 = code, r13 = handle, r12 = source, r11 = size, r10 = callback,
// r9 = callback argument (the fifth argument), then a local word for the state.
void params_enter(Fn& f, u32 validate_ret) {
    u32* r = f.r;
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[9] = f.ld32(r[15] + 28);
    r[15] -= 4;
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    f.call(0x8c031f78, fn_8c031f78, validate_ret);
}
void params_leave(Fn& f) {
    u32* r = f.r;
    r[0] = r[14];
    r[15] += 4;
    f.c.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
}
}  // namespace

// Validation: r0 = 0, 0x0d000001 (library pointer 0 or -1), 0x07000103 (handle 0 or -1) or
// 0x07000102 (tag neither "MBLK" nor "mblk").
TAVUN_FUNCTION(fn_8c031f78) {
    Fn f(ctx, mem, resume_pc, 0x8c031f78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031f78: goto entry;
    case 0x8c031fd2: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0 || r[1] == 0xffffffff) {
        r[14] = kErrNotOpen;
    } else if (r[4] == 0 || r[4] == 0xffffffff) {
        r[14] = kErrNullHandle;
    } else {
        r[1] = f.ld32(r[4] + mb::kTag);
        r[14] = (r[1] == mb::kTagAllocated || r[1] == mb::kTagFree) ? 0 : kErrBadHandle;
    }
    if (r[14] != 0) report(f, r[14], 0x8c031fd2);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Transfer callback runner: the work is fn_8c04b7e0's; its nonzero result is reported again.
TAVUN_FUNCTION(fn_8c031fe8) {
    Fn f(ctx, mem, resume_pc, 0x8c031fe8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031fe8: goto entry;
    case 0x8c031ff4: goto ran;
    case 0x8c032004: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(kXferCallbackRun, fn_8c04b7e0, 0x8c031ff4);
ran:
    r[14] = r[0];
    if (r[14] != 0) report(f, r[14], 0x8c032004);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Owner's callback runner: r14 = handle; the callback's result is not looked at.
TAVUN_FUNCTION(fn_8c032014) {
    Fn f(ctx, mem, resume_pc, 0x8c032014);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032014: goto entry;
    case 0x8c032020: goto validated;
    case 0x8c03203c: goto called;
    case 0x8c03204a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c031f78, fn_8c031f78, 0x8c032020);
validated:
    if (r[0] != 0) {
        r[14] = r[0];
        report(f, r[14], 0x8c03204a);
        goto reported;
    }
    r[1] = f.ld32(r[14] + mb::kCallback);
    if (!no_callback(r[1])) {
        r[4] = f.ld32(r[14] + mb::kCallbackArg);
        f.call_reg(r[1], 0x8c03203c);
    }
called:
    r[14] = 0;
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032260) {
    Fn f(ctx, mem, resume_pc, 0x8c032260);
    switch (f.at()) {
    case 0x8c032260: goto entry;
    case 0x8c032280: goto validated;
    case 0x8c0322b6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    getter_enter(f, 0x8c032280);
validated:
    getter_store(f, mb::kXferSize);
    getter_unmask(f, 0x8c0322b6);
reported:
    getter_leave(f);
    return f.rts();
}

// Both pointers are tested, r5 first, before anything is stored.
TAVUN_FUNCTION(fn_8c0322d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0322d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0322d8: goto entry;
    case 0x8c0322f8: goto validated;
    case 0x8c03233e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    getter_enter(f, 0x8c0322f8);
validated:
    if (r[0] == 0 && r[12] != 0 && r[11] == 0) {
        r[14] = kErrNullResult;
    } else {
        getter_store(f, mb::kCallback);
        if (r[14] == 0) f.st32(r[11], f.ld32(r[13] + mb::kCallbackArg));
    }
    getter_unmask(f, 0x8c03233e);
reported:
    getter_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032360) {
    Fn f(ctx, mem, resume_pc, 0x8c032360);
    switch (f.at()) {
    case 0x8c032360: goto entry;
    case 0x8c032380: goto validated;
    case 0x8c0323b6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    getter_enter(f, 0x8c032380);
validated:
    getter_store(f, mb::kSrc);
    getter_unmask(f, 0x8c0323b6);
reported:
    getter_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0323d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0323d8);
    switch (f.at()) {
    case 0x8c0323d8: goto entry;
    case 0x8c0323f8: goto validated;
    case 0x8c03242e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    getter_enter(f, 0x8c0323f8);
validated:
    getter_store(f, mb::kSize);
    getter_unmask(f, 0x8c03242e);
reported:
    getter_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032450) {
    Fn f(ctx, mem, resume_pc, 0x8c032450);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032450: goto entry;
    case 0x8c032464: goto validated;
    default: return f.miss();
    }
entry:
    f.enter();
    setter_enter(f, 0x8c032464);
validated:
    if (r[0] == 0) {
        f.st32(r[13] + mb::kXferCallback, r[12]);
        f.st32(r[13] + mb::kXferCallbackArg, r[11]);
    }
    setter_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032510) {
    Fn f(ctx, mem, resume_pc, 0x8c032510);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032510: goto entry;
    case 0x8c032524: goto validated;
    default: return f.miss();
    }
entry:
    f.enter();
    setter_enter(f, 0x8c032524);
validated:
    if (r[0] == 0) f.st32(r[13] + mb::kState, r[12]);
    setter_leave(f);
    return f.rts();
}

namespace {
// The calls of a parameter setter after the validation, with their return addresses
// ret, ret + 12, ... (the state read, the three setters, the state reset) and the report's.
struct ParamSteps {
    u32 src_set, size_set, callback_set;
    GuestFn callback_direct;  // the callback setter when it is translated, else null
    u32 ret;
    u32 report_ret;
};

// Runs a parameter setter from `step` (0 = just validated, k = call k - 1 returned).
void params_from(Fn& f, int step, const ParamSteps& p) {
    u32* r = f.r;
    switch (step) {
    case 0:
        r[14] = r[0];
        if (r[14] != 0) break;
        r[4] = r[13];
        r[5] = r[15];
        f.call(kStateGet, fn_8c01bae0, p.ret);
        [[fallthrough]];
    case 1:
        if (f.ld32(r[15]) == mb::kStateRunning) {
            r[14] = kErrTransferRunning;
            break;
        }
        r[4] = r[13];
        r[5] = r[12];
        f.call_reg(p.src_set, p.ret + 12);
        [[fallthrough]];
    case 2:
        r[4] = r[13];
        r[5] = r[11];
        f.call_reg(p.size_set, p.ret + 24);
        [[fallthrough]];
    case 3:
        r[4] = r[13];
        r[5] = r[10];
        r[6] = r[9];
        if (p.callback_direct != nullptr) {
            f.call(p.callback_set, p.callback_direct, p.ret + 36);
        } else {
            f.call_reg(p.callback_set, p.ret + 36);
        }
        [[fallthrough]];
    case 4:
        r[4] = r[13];
        r[5] = mb::kStateReady;
        f.call(0x8c032510, fn_8c032510, p.ret + 48);
        [[fallthrough]];
    case 5:
        r[14] = 0;
        break;
    default:
        break;
    }
    if (step <= 5 && r[14] != 0) report(f, r[14], p.report_ret);
    params_leave(f);
}

constexpr ParamSteps kXferSteps{kXferSrcSet, kXferSizeSet, 0x8c032450, fn_8c032450, 0x8c0324ac,
                                0x8c0324f0};
constexpr ParamSteps kOwnerSteps{kSrcSet, kSizeSet, kCallbackSet, nullptr, 0x8c032564, 0x8c0325a8};
}  // namespace

// Next transfer's parameters; refused while the record transfers.
TAVUN_FUNCTION(fn_8c032480) {
    Fn f(ctx, mem, resume_pc, 0x8c032480);
    int step = 0;  // where the run goes on, named by the resume pc
    switch (f.at()) {
    case 0x8c032480: goto entry;
    case 0x8c0324a0: goto resumed;
    case 0x8c0324f0:
        step = 6;
        goto resumed;
    default: {
        if (int k = step_at(f.at(), kXferSteps.ret, 5, 12); k >= 0) {
            step = k + 1;
            goto resumed;
        }
        return f.miss();
    }
    }
entry:
    f.enter();
    params_enter(f, 0x8c0324a0);
resumed:
    params_from(f, step, kXferSteps);
    return f.rts();
}

// The owner's parameters; refused while the record transfers.
TAVUN_FUNCTION(fn_8c032538) {
    Fn f(ctx, mem, resume_pc, 0x8c032538);
    int step = 0;  // where the run goes on, named by the resume pc
    switch (f.at()) {
    case 0x8c032538: goto entry;
    case 0x8c032558: goto resumed;
    case 0x8c0325a8:
        step = 6;
        goto resumed;
    default: {
        if (int k = step_at(f.at(), kOwnerSteps.ret, 5, 12); k >= 0) {
            step = k + 1;
            goto resumed;
        }
        return f.miss();
    }
    }
entry:
    f.enter();
    params_enter(f, 0x8c032558);
resumed:
    params_from(f, step, kOwnerSteps);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c031f78, fn_8c031f78, 0x8c031fe8),
    TAVUN_ROW(0x8c031fe8, fn_8c031fe8, 0x8c032014),
    TAVUN_ROW(0x8c032014, fn_8c032014, 0x8c03205c),
    TAVUN_ROW(0x8c032260, fn_8c032260, 0x8c0322d8),
    TAVUN_ROW(0x8c0322d8, fn_8c0322d8, 0x8c032360),
    TAVUN_ROW(0x8c032360, fn_8c032360, 0x8c0323d8),
    TAVUN_ROW(0x8c0323d8, fn_8c0323d8, 0x8c032450),
    TAVUN_ROW(0x8c032450, fn_8c032450, 0x8c032480),
    TAVUN_ROW(0x8c032480, fn_8c032480, 0x8c032510),
    TAVUN_ROW(0x8c032510, fn_8c032510, 0x8c032538),
    TAVUN_ROW(0x8c032538, fn_8c032538, 0x8c0325c8),
};

}  // namespace orvex::gen

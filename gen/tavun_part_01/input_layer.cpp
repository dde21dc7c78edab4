// Input-device layer wrappers. The layer itself is reached through the call runtime until it is
// translated.
#include "gen/tavun_part_01/input_layer.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_03/mouse.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {
constexpr u32 kLayerStart = 0x8c03dfb8;
constexpr u32 kLayerStop = 0x8c03e03e;
constexpr u32 kDigitalOf = 0x8c03e0c4;
constexpr u32 kAnalogOf = 0x8c03e134;
constexpr u32 kStateOf = 0x8c03e168;
constexpr u32 kCallbackSet = 0x8c03e198;
constexpr u32 kLayerStep = 0x8c03e2a4;
constexpr u32 kKeptBits = 0x3000e;
}  // namespace

TAVUN_FUNCTION(fn_8c0227c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0227c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0227c4: goto entry;
    case 0x8c0227e0: goto started;
    case 0x8c0227ec: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    f.st32(kExtendedInput, 0);
    f.call(kLayerStart, fn_8c03dfb8, 0x8c0227e0);
started:
    r[4] = 0x8c0228b4;
    r[5] = 0;
    f.call(kCallbackSet, fn_8c03e198, 0x8c0227ec);
installed:
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022808) {
    Fn f(ctx, mem, resume_pc, 0x8c022808);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022808: goto entry;
    case 0x8c02281c: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    f.call(kLayerStop, fn_8c03e03e, 0x8c02281c);
stopped:
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022840) {
    Fn f(ctx, mem, resume_pc, 0x8c022840);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022840: goto entry;
    case 0x8c02284c: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 0;
    f.call(kDigitalOf, fn_8c03e0c4, 0x8c02284c);
found:
    if (f.ld32(kExtendedInput) == 0) {
        f.st32(r[0], f.ld32(r[0]) & kKeptBits);
        f.st32(r[0] + 4, f.ld32(r[0] + 4) | ~kKeptBits);
        f.st32(r[0] + 8, f.ld32(r[0] + 8) & kKeptBits);
        f.st32(r[0] + 12, f.ld32(r[0] + 12) & kKeptBits);
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022874) {
    Fn f(ctx, mem, resume_pc, 0x8c022874);
    switch (f.at()) {
    case 0x8c022874: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kAnalogRecords + 18 * (f.ld8(kAnalogChannelMap + f.r[4]) & 0xff);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02288a) {
    Fn f(ctx, mem, resume_pc, 0x8c02288a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02288a: goto entry;
    case 0x8c022896: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 0;
    f.call(kStateOf, fn_8c03e168, 0x8c022896);
found:
    f.st8(r[0] + 1, f.ld8(r[0] + 1) & 0x0e);
    f.st8(r[0] + 2, f.ld8(r[0] + 2) & 0x07);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0228ae) {
    Fn f(ctx, mem, resume_pc, 0x8c0228ae);
    switch (f.at()) {
    case 0x8c0228ae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kLayerStep, fn_8c03e2a4);
}

// r14 = k, r13 = the output record, r12 = the device id.
TAVUN_FUNCTION(fn_8c0228b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0228b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0228b4: goto entry;
    case 0x8c0228c8: goto device;
    case 0x8c0228d8: goto state_found;
    case 0x8c022904: goto source_found;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 0;
device:
    r[13] = kAnalogRecords + 18 * r[14];
    r[12] = f.ld8(kAnalogDeviceIds + r[14]) & 0xff;
    r[4] = r[12];
    r[5] = 0;
    f.call(kStateOf, fn_8c03e168, 0x8c0228d8);
state_found:
    if (f.ld8(r[0] + 2) == 0) {
        f.st8(r[13], 0);
        for (u32 off = 2; off <= 16; off += 2) f.st16(r[13] + off, 0);
        goto next;
    }
    r[4] = r[12];
    r[5] = 0;
    f.call(kAnalogOf, fn_8c03e134, 0x8c022904);
source_found:
    f.st8(r[13], f.ld8(r[0]));
    for (u32 off = 2; off <= 6; off += 2) f.st16(r[13] + off, f.ld16(r[0] + off) - 512);
    if (f.ld32(kExtendedInput) == 0) {
        for (u32 off = 8; off <= 16; off += 2) f.st16(r[13] + off, 0);
    } else {
        for (u32 off = 8; off <= 16; off += 2) f.st16(r[13] + off, f.ld16(r[0] + off) - 512);
    }
next:
    r[14] += 1;
    if (r[14] < 4) {
        f.loop_head(0x8c0228c8);
        goto device;
    }
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0227c4, fn_8c0227c4, 0x8c022808),
    TAVUN_ROW(0x8c022808, fn_8c022808, 0x8c022840),
    TAVUN_ROW(0x8c022840, fn_8c022840, 0x8c022874),
    TAVUN_ROW(0x8c022874, fn_8c022874, 0x8c02288a),
    TAVUN_ROW(0x8c02288a, fn_8c02288a, 0x8c0228ae),
    TAVUN_ROW(0x8c0228ae, fn_8c0228ae, 0x8c0228b4),
    TAVUN_ROW(0x8c0228b4, fn_8c0228b4, 0x8c0229a0),
};

}  // namespace orvex::gen

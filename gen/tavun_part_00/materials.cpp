// Material records: select, defaults, whole-record copy and the setters of single fields of the
// current material's TSP word. Each setter reads the current pointer and the TSP word once and
// stores the TSP word once.
#include "gen/tavun_part_00/materials.h"

#include "gen/records/render_context.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;

namespace {
// TSP := (TSP AND keep) OR bits on the current material; r0 = the word stored.
void set_tsp_field(Fn& f, u32 keep, u32 bits) {
    u32* r = f.r;
    r[1] = f.ld32(rc::kCurrent);
    r[0] = (f.ld32(r[1] + rc::kTsp) & keep) | bits;
    f.st32(r[1] + rc::kTsp, r[0]);
}
}  // namespace

// Select: r4 = the record's address, also stored as the current material.
TAVUN_FUNCTION(fn_8c01049c) {
    Fn f(ctx, mem, resume_pc, 0x8c01049c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01049c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = r[4] * rc::kSize + rc::kRecords;
    f.st32(rc::kCurrent, r[4]);
    return f.rts();
}

// Defaults of words +0 to +40 in address order; +44 keeps its value.
TAVUN_FUNCTION(fn_8c0104b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0104b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0104b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + rc::kPcw, 0x808c0000);
    f.st32(r[4] + rc::kIspTsp, 0xc8000000);
    f.st32(r[4] + rc::kTsp, 0x949004c0);
    f.st32(r[4] + rc::kTcw, 0);
    f.st32(r[4] + rc::kTsp2, 0x949004c0);
    f.st32(r[4] + rc::kTcw2, 0);
    f.st32(r[4] + rc::kModeWord, 0x00080012);
    f.st32(r[4] + rc::kTextureCache, 0xffffffff);
    f.st32(r[4] + rc::kReserved32, 0xffffffff);
    f.st32(r[4] + rc::kReserved36, 0x20000000);
    f.st32(r[4] + rc::kResource, 0);
    return f.rts();
}

// Whole-record copy: tail call of the byte copy with r4 = the word at r3, r6 = 48.
TAVUN_FUNCTION(fn_8c01091a) {
    Fn f(ctx, mem, resume_pc, 0x8c01091a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01091a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(r[3]);
    r[6] = rc::kSize;
    return f.jump(0x8c022b34, fn_8c022b34);
}

// Filter mode, bits 14-13; r4 is ORed in unmasked.
TAVUN_FUNCTION(fn_8c010516) {
    Fn f(ctx, mem, resume_pc, 0x8c010516);
    switch (f.at()) {
    case 0x8c010516: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_tsp_field(f, 0xffff9fff, ctx.r[4]);
    return f.rts();
}

// Super-sampling, bit 12: r4 = 1 sets it (r0 = 1), r4 = 0 clears it (r0 = the TSP word); any
// other r4 stores nothing and returns r4.
TAVUN_FUNCTION(fn_8c010528) {
    Fn f(ctx, mem, resume_pc, 0x8c010528);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010528: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(rc::kCurrent);
    r[2] = f.ld32(r[1] + rc::kTsp);
    r[0] = r[4];
    if (r[4] == 1) {
        f.st32(r[1] + rc::kTsp, r[2] | 0x1000);
    } else if (r[4] == 0) {
        r[0] = r[2] & 0xffffefff;
        f.st32(r[1] + rc::kTsp, r[0]);
    }
    return f.rts();
}

// UV clamp, bits 16-15; r4 is ORed in unmasked.
TAVUN_FUNCTION(fn_8c010550) {
    Fn f(ctx, mem, resume_pc, 0x8c010550);
    switch (f.at()) {
    case 0x8c010550: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_tsp_field(f, 0xfffe7fff, ctx.r[4]);
    return f.rts();
}

// Blend setter: the factor table is copied to a 48-byte frame on every call; factor 0 sets the
// fixed pair (source 5, destination 4), otherwise side r4 (0 source, else destination) gets
// the table word of factor r5.
TAVUN_FUNCTION(fn_8c010586) {
    Fn f(ctx, mem, resume_pc, 0x8c010586);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010586: goto entry;
    case 0x8c01059a: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= rc::kBlendFactorCount * 4;
    r[0] = rc::kBlendFactorCount * 4;
    r[1] = r[15];
    r[2] = rc::kBlendFactorTable;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c01059a);
copied:
    r[1] = f.ld32(rc::kCurrent);
    r[2] = f.ld32(r[1] + rc::kTsp);
    if (r[5] == 0) {
        r[0] = (r[2] & 0x03ffffff) | 0xb0000000;
    } else {
        r[3] = f.ld32(r[15] + r[5] * 4);
        if (r[4] == 0)
            r[0] = (r[3] << 29) | (r[2] & 0x1fffffff);
        else
            r[0] = (r[2] & 0xe3ffffff) | (r[3] << 26);
    }
    f.st32(r[1] + rc::kTsp, r[0]);
    r[15] += rc::kBlendFactorCount * 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Fog control, bits 23-22; r4 is ORed in unmasked.
TAVUN_FUNCTION(fn_8c010704) {
    Fn f(ctx, mem, resume_pc, 0x8c010704);
    switch (f.at()) {
    case 0x8c010704: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_tsp_field(f, 0xff3fffff, ctx.r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01049c, fn_8c01049c, 0x8c0104b0),
    TAVUN_ROW(0x8c0104b0, fn_8c0104b0, 0x8c0104d6),
    TAVUN_ROW(0x8c010516, fn_8c010516, 0x8c010528),
    TAVUN_ROW(0x8c010528, fn_8c010528, 0x8c010550),
    TAVUN_ROW(0x8c010550, fn_8c010550, 0x8c010562),
    TAVUN_ROW(0x8c010586, fn_8c010586, 0x8c01062c),
    TAVUN_ROW(0x8c010704, fn_8c010704, 0x8c010716),
    TAVUN_ROW(0x8c01091a, fn_8c01091a, 0x8c010926),
};

}  // namespace orvex::gen

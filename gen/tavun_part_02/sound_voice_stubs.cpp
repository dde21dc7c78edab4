// Entry routines into the voice module. A tail jump loads the target into r3 and jumps,
// leaving r4 to r7, the guest stack and pr as the caller set them.
#include "gen/tavun_part_02/sound_voice_stubs.h"

#include "gen/tavun_part_02/voice_parameters.h"
#include "gen/tavun_part_02/voice_play.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
// The tail jump of an entry at `self`: r3 = target, the jump at self + 2.
void tail_jump(Fn& f, u32 self, u32 target) {
    f.r[3] = target;
    f.jump_reg(self + 2, target);
}
}  // namespace

TAVUN_FUNCTION(fn_8c03423c) {
    Fn f(ctx, mem, resume_pc, 0x8c03423c);
    switch (f.at()) {
    case 0x8c03423c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c03423c, 0x8c036808);
}

TAVUN_FUNCTION(fn_8c034242) {
    Fn f(ctx, mem, resume_pc, 0x8c034242);
    switch (f.at()) {
    case 0x8c034242: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c034242, 0x8c0368b0);
}

TAVUN_FUNCTION(fn_8c034248) {
    Fn f(ctx, mem, resume_pc, 0x8c034248);
    switch (f.at()) {
    case 0x8c034248: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c034248, 0x8c036a14);
}

TAVUN_FUNCTION(fn_8c03426c) {
    Fn f(ctx, mem, resume_pc, 0x8c03426c);
    switch (f.at()) {
    case 0x8c03426c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c03426c, 0x8c036f5e);
}

TAVUN_FUNCTION(fn_8c034272) {
    Fn f(ctx, mem, resume_pc, 0x8c034272);
    switch (f.at()) {
    case 0x8c034272: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c034272, 0x8c037036);
}

TAVUN_FUNCTION(fn_8c034278) {
    Fn f(ctx, mem, resume_pc, 0x8c034278);
    switch (f.at()) {
    case 0x8c034278: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c034278, 0x8c037844);
}

TAVUN_FUNCTION(fn_8c03427e) {
    Fn f(ctx, mem, resume_pc, 0x8c03427e);
    switch (f.at()) {
    case 0x8c03427e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c03427e, 0x8c03791c);
}

TAVUN_FUNCTION(fn_8c034290) {
    Fn f(ctx, mem, resume_pc, 0x8c034290);
    switch (f.at()) {
    case 0x8c034290: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c034290, 0x8c037458);
}

TAVUN_FUNCTION(fn_8c03429c) {
    Fn f(ctx, mem, resume_pc, 0x8c03429c);
    switch (f.at()) {
    case 0x8c03429c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c03429c, 0x8c03795c);
}

TAVUN_FUNCTION(fn_8c0342a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0342a2);
    switch (f.at()) {
    case 0x8c0342a2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c0342a2, 0x8c037a78);
}

TAVUN_FUNCTION(fn_8c0342a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0342a8);
    switch (f.at()) {
    case 0x8c0342a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c0342a8, 0x8c037ab2);
}

TAVUN_FUNCTION(fn_8c0342ae) {
    Fn f(ctx, mem, resume_pc, 0x8c0342ae);
    switch (f.at()) {
    case 0x8c0342ae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c0342ae, 0x8c037afc);
}

TAVUN_FUNCTION(fn_8c0342b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0342b4);
    switch (f.at()) {
    case 0x8c0342b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c0342b4, 0x8c037a20);
}

TAVUN_FUNCTION(fn_8c0342d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0342d2);
    switch (f.at()) {
    case 0x8c0342d2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tail_jump(f, 0x8c0342d2, 0x8c03767c);
}

// Stop, then release: r4 and pr kept on the guest stack across the stop.
TAVUN_FUNCTION(fn_8c03424e) {
    Fn f(ctx, mem, resume_pc, 0x8c03424e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03424e: goto entry;
    case 0x8c03425c: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[3] = 0x8c036bec;
    f.call(0x8c036bec, fn_8c036bec, 0x8c03425c);
stopped:
    r[4] = f.pop();
    ctx.pr = f.pop();
    tail_jump(f, 0x8c034260, 0x8c036b02);
}

TAVUN_FUNCTION(fn_8c034284) {
    Fn f(ctx, mem, resume_pc, 0x8c034284);
    switch (f.at()) {
    case 0x8c034284: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0x7fffffff;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0342e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0342e0);
    switch (f.at()) {
    case 0x8c0342e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Parameter block hand-over: r6 = a word reserved on the guest stack, returned in r0.
TAVUN_FUNCTION(fn_8c0342e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0342e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0342e8: goto entry;
    case 0x8c0342f8: goto handed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[6] = r[15];
    r[3] = 0x8c037e4c;
    f.call(0x8c037e4c, fn_8c037e4c, 0x8c0342f8);
handed:
    r[0] = f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03423c, fn_8c03423c, 0x8c034242),
    TAVUN_ROW(0x8c034242, fn_8c034242, 0x8c034248),
    TAVUN_ROW(0x8c034248, fn_8c034248, 0x8c03424e),
    TAVUN_ROW(0x8c03424e, fn_8c03424e, 0x8c03426c),
    TAVUN_ROW(0x8c03426c, fn_8c03426c, 0x8c034272),
    TAVUN_ROW(0x8c034272, fn_8c034272, 0x8c034278),
    TAVUN_ROW(0x8c034278, fn_8c034278, 0x8c03427e),
    TAVUN_ROW(0x8c03427e, fn_8c03427e, 0x8c034284),
    TAVUN_ROW(0x8c034284, fn_8c034284, 0x8c034290),
    TAVUN_ROW(0x8c034290, fn_8c034290, 0x8c03429c),
    TAVUN_ROW(0x8c03429c, fn_8c03429c, 0x8c0342a2),
    TAVUN_ROW(0x8c0342a2, fn_8c0342a2, 0x8c0342a8),
    TAVUN_ROW(0x8c0342a8, fn_8c0342a8, 0x8c0342ae),
    TAVUN_ROW(0x8c0342ae, fn_8c0342ae, 0x8c0342b4),
    TAVUN_ROW(0x8c0342b4, fn_8c0342b4, 0x8c0342d2),
    TAVUN_ROW(0x8c0342d2, fn_8c0342d2, 0x8c0342e0),
    TAVUN_ROW(0x8c0342e0, fn_8c0342e0, 0x8c0342e8),
    TAVUN_ROW(0x8c0342e8, fn_8c0342e8, 0x8c034360),
};

}  // namespace orvex::gen

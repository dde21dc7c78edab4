// Debug-interface class routines in two short runs beside the graphics code. The forwarders
// are tail transfers, so the debug heap sees their caller's pr; the set-ups write the class
// word before their base step runs, and the base steps keep the object on the stack across
// the call and return it.
#include "gen/tavun_part_04/debug_classes.h"

#include "gen/records/debug_ui.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui;

// A 6-byte forwarder: the literal load, then JMP at +2.
template <u32 Self, u32 Target>
void forward(Fn& f) {
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump_reg(Self + 2, Target);
}

// r0 = 0.
template <u32 Self>
void return_zero(Fn& f) {
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    return f.rts();
}

// Pushes pr and the object, calls the base set-up at Base (call at +6), pops the object into r0.
template <u32 Self, u32 Base>
void base_step(Fn& f) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 10: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call_reg(Base, Self + 10);
returned:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, writes the class word (r1) at +20, then calls the base step (call at +6).
template <u32 Self, u32 Class, u32 Step>
void class_setup(Fn& f, GuestFn step) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 10: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = Class;
    f.st32(r[4] + ui::kClass, r[1]);
    f.call(Step, step, Self + 10);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c047880) {
    Fn f(ctx, mem, resume_pc, 0x8c047880);
    forward<0x8c047880, ui::kHeapAllocate>(f);
}

TAVUN_FUNCTION(fn_8c047886) {
    Fn f(ctx, mem, resume_pc, 0x8c047886);
    forward<0x8c047886, ui::kHeapRelease>(f);
}

TAVUN_FUNCTION(fn_8c054620) {
    Fn f(ctx, mem, resume_pc, 0x8c054620);
    forward<0x8c054620, ui::kHeapAllocate>(f);
}

TAVUN_FUNCTION(fn_8c054626) {
    Fn f(ctx, mem, resume_pc, 0x8c054626);
    forward<0x8c054626, ui::kHeapRelease>(f);
}

TAVUN_FUNCTION(fn_8c05469c) {
    Fn f(ctx, mem, resume_pc, 0x8c05469c);
    forward<0x8c05469c, ui::kBaseTeardown>(f);
}

#define TAVUN_RETURN_ZERO(address)                    \
    TAVUN_FUNCTION(fn_##address) {                    \
        Fn f(ctx, mem, resume_pc, 0x##address);       \
        return_zero<0x##address>(f);                  \
    }
TAVUN_RETURN_ZERO(8c04788c)
TAVUN_RETURN_ZERO(8c047890)
TAVUN_RETURN_ZERO(8c047894)
TAVUN_RETURN_ZERO(8c047898)
TAVUN_RETURN_ZERO(8c04789c)
TAVUN_RETURN_ZERO(8c0478a0)
TAVUN_RETURN_ZERO(8c0478a4)
TAVUN_RETURN_ZERO(8c0478a8)
TAVUN_RETURN_ZERO(8c0478ac)
TAVUN_RETURN_ZERO(8c0478b0)
TAVUN_RETURN_ZERO(8c0478b4)
TAVUN_RETURN_ZERO(8c0478b8)
TAVUN_RETURN_ZERO(8c0478bc)
TAVUN_RETURN_ZERO(8c0478c0)
TAVUN_RETURN_ZERO(8c0478c4)
TAVUN_RETURN_ZERO(8c0478c8)
TAVUN_RETURN_ZERO(8c05462c)
TAVUN_RETURN_ZERO(8c054630)
TAVUN_RETURN_ZERO(8c054634)
TAVUN_RETURN_ZERO(8c054638)
TAVUN_RETURN_ZERO(8c05463c)
TAVUN_RETURN_ZERO(8c054640)
TAVUN_RETURN_ZERO(8c054644)
#undef TAVUN_RETURN_ZERO

TAVUN_FUNCTION(fn_8c0478cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0478cc);
    base_step<0x8c0478cc, ui::kBaseSetupA>(f);
}

TAVUN_FUNCTION(fn_8c0478e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0478e0);
    class_setup<0x8c0478e0, ui::kClassTableA, 0x8c0478cc>(f, fn_8c0478cc);
}

TAVUN_FUNCTION(fn_8c054648) {
    Fn f(ctx, mem, resume_pc, 0x8c054648);
    base_step<0x8c054648, ui::kBaseSetupB>(f);
}

TAVUN_FUNCTION(fn_8c05465c) {
    Fn f(ctx, mem, resume_pc, 0x8c05465c);
    class_setup<0x8c05465c, ui::kClassTableB, 0x8c054648>(f, fn_8c054648);
}

TAVUN_FUNCTION(fn_8c054672) {
    Fn f(ctx, mem, resume_pc, 0x8c054672);
    base_step<0x8c054672, ui::kWidgetBaseSetup>(f);
}

TAVUN_FUNCTION(fn_8c054686) {
    Fn f(ctx, mem, resume_pc, 0x8c054686);
    class_setup<0x8c054686, ui::kClassTableB, 0x8c054672>(f, fn_8c054672);
}

TAVUN_FUNCTION(fn_8c054720) {
    Fn f(ctx, mem, resume_pc, 0x8c054720);
    base_step<0x8c054720, ui::kBaseSetupC>(f);
}

TAVUN_FUNCTION(fn_8c054734) {
    Fn f(ctx, mem, resume_pc, 0x8c054734);
    class_setup<0x8c054734, ui::kClassTableC, 0x8c054720>(f, fn_8c054720);
}

// Teardown: r14 keeps the object, r13 the release request; r0 = the object.
TAVUN_FUNCTION(fn_8c0546a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0546a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0546a2: goto entry;
    case 0x8c0546b0: goto torn_down;
    case 0x8c0546b8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c05469c, fn_8c05469c, 0x8c0546b0);
torn_down:
    ctx.t = r[13] == 0;
    if (!ctx.t) {
        r[4] = r[14];
        f.call(0x8c054626, fn_8c054626, 0x8c0546b8);
    }
done:
    r[0] = r[14];
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Teardown keeping the object on the stack; r0 = the object.
TAVUN_FUNCTION(fn_8c0546c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0546c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0546c4: goto entry;
    case 0x8c0546cc: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(0x8c05469c, fn_8c05469c, 0x8c0546cc);
returned:
    r[0] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Event method: an event with kind bit 2 disarms the armed object and calls the target's
// class method (r4 = target + method offset, r5 = the object's value, r6 = the target's
// value). r1 = the object, r2 = the target, r3 = its class table; r0 = 0.
TAVUN_FUNCTION(fn_8c0546d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0546d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0546d6: goto entry;
    case 0x8c05470c: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld32(r[5] + ui::kEventFlags);
    ctx.t = (r[0] & ui::kEventKindBit) == 0;
    if (ctx.t) goto done;
    r[1] = r[4];
    r[0] = f.ld32(r[1] + ui::kArmed);
    ctx.t = r[0] == 1;
    if (!ctx.t) goto done;
    r[0] = 0;
    f.st32(r[1] + ui::kArmed, r[0]);
    r[2] = f.ld32(r[1] + ui::kTarget);
    r[3] = f.ld32(r[2] + ui::kClass);
    r[4] = f.ld32(r[3] + ui::kEventMethodOffset) + r[2];
    r[5] = f.ld32(r[1] + ui::kEventValue);
    r[6] = f.ld32(r[2] + ui::kTargetValue);
    f.call_reg(f.ld32(r[3] + ui::kEventMethod), 0x8c05470c);
returned:
done:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c047880, fn_8c047880, 0x8c047886),
    TAVUN_ROW(0x8c047886, fn_8c047886, 0x8c04788c),
    TAVUN_ROW(0x8c04788c, fn_8c04788c, 0x8c047890),
    TAVUN_ROW(0x8c047890, fn_8c047890, 0x8c047894),
    TAVUN_ROW(0x8c047894, fn_8c047894, 0x8c047898),
    TAVUN_ROW(0x8c047898, fn_8c047898, 0x8c04789c),
    TAVUN_ROW(0x8c04789c, fn_8c04789c, 0x8c0478a0),
    TAVUN_ROW(0x8c0478a0, fn_8c0478a0, 0x8c0478a4),
    TAVUN_ROW(0x8c0478a4, fn_8c0478a4, 0x8c0478a8),
    TAVUN_ROW(0x8c0478a8, fn_8c0478a8, 0x8c0478ac),
    TAVUN_ROW(0x8c0478ac, fn_8c0478ac, 0x8c0478b0),
    TAVUN_ROW(0x8c0478b0, fn_8c0478b0, 0x8c0478b4),
    TAVUN_ROW(0x8c0478b4, fn_8c0478b4, 0x8c0478b8),
    TAVUN_ROW(0x8c0478b8, fn_8c0478b8, 0x8c0478bc),
    TAVUN_ROW(0x8c0478bc, fn_8c0478bc, 0x8c0478c0),
    TAVUN_ROW(0x8c0478c0, fn_8c0478c0, 0x8c0478c4),
    TAVUN_ROW(0x8c0478c4, fn_8c0478c4, 0x8c0478c8),
    TAVUN_ROW(0x8c0478c8, fn_8c0478c8, 0x8c0478cc),
    TAVUN_ROW(0x8c0478cc, fn_8c0478cc, 0x8c0478e0),
    TAVUN_ROW(0x8c0478e0, fn_8c0478e0, 0x8c0478f6),
};

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c054620, fn_8c054620, 0x8c054626),
    TAVUN_ROW(0x8c054626, fn_8c054626, 0x8c05462c),
    TAVUN_ROW(0x8c05462c, fn_8c05462c, 0x8c054630),
    TAVUN_ROW(0x8c054630, fn_8c054630, 0x8c054634),
    TAVUN_ROW(0x8c054634, fn_8c054634, 0x8c054638),
    TAVUN_ROW(0x8c054638, fn_8c054638, 0x8c05463c),
    TAVUN_ROW(0x8c05463c, fn_8c05463c, 0x8c054640),
    TAVUN_ROW(0x8c054640, fn_8c054640, 0x8c054644),
    TAVUN_ROW(0x8c054644, fn_8c054644, 0x8c054648),
    TAVUN_ROW(0x8c054648, fn_8c054648, 0x8c05465c),
    TAVUN_ROW(0x8c05465c, fn_8c05465c, 0x8c054672),
    TAVUN_ROW(0x8c054672, fn_8c054672, 0x8c054686),
    TAVUN_ROW(0x8c054686, fn_8c054686, 0x8c05469c),
    TAVUN_ROW(0x8c05469c, fn_8c05469c, 0x8c0546a2),
    TAVUN_ROW(0x8c0546a2, fn_8c0546a2, 0x8c0546c4),
    TAVUN_ROW(0x8c0546c4, fn_8c0546c4, 0x8c0546d6),
    TAVUN_ROW(0x8c0546d6, fn_8c0546d6, 0x8c054720),
    TAVUN_ROW(0x8c054720, fn_8c054720, 0x8c054734),
    TAVUN_ROW(0x8c054734, fn_8c054734, 0x8c05474a),
};

}  // namespace orvex::gen

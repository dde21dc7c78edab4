// The sound library's critical sections and message hooks. The section pairs change only
// SR.IMASK (no register), so sections nest by their callers' saved words alone.
#include "gen/tavun_part_04/sound_sections.h"

#include "gen/records/sound_message_hooks.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_messages;
using kernel::imask;
using kernel::set_imask;

namespace {

template <u32 Base>
void enter_section(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4], imask(f.c));
    set_imask(f.c, 15);
    f.rts();
}

template <u32 Base>
void leave_section(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_imask(f.c, f.ld32(f.r[4]) & 15);
    f.rts();
}

// A message routine: the caller's format word at r15 + 4 once pr is pushed, its arguments
// above. The formatting is as unbounded as the guest's; callers keep within the buffer.
template <u32 Base>
void message(Fn& f, u32 buffer, u32 hook, u32 arg) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto formatted;
    case Base + 0x22: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = buffer;
    r[5] = f.ld32(r[15] + 4);
    r[6] = r[15] + 8;
    f.call(0x8c0fca24, fn_8c0fca24, Base + 0x10);
formatted:
    r[1] = f.ld32(hook);
    if (r[1] != 0) {
        r[4] = f.ld32(arg);
        r[5] = buffer;
        f.call_reg(r[1], Base + 0x22);
    }
hooked:
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c04e6d0) {
    Fn f(ctx, mem, resume_pc, 0x8c04e6d0);
    enter_section<0x8c04e6d0>(f);
}

TAVUN_FUNCTION(fn_8c04e6e8) {
    Fn f(ctx, mem, resume_pc, 0x8c04e6e8);
    leave_section<0x8c04e6e8>(f);
}

TAVUN_FUNCTION(fn_8c04e9c0) {
    Fn f(ctx, mem, resume_pc, 0x8c04e9c0);
    enter_section<0x8c04e9c0>(f);
}

TAVUN_FUNCTION(fn_8c04e9d8) {
    Fn f(ctx, mem, resume_pc, 0x8c04e9d8);
    leave_section<0x8c04e9d8>(f);
}

TAVUN_FUNCTION(fn_8c04e700) {
    Fn f(ctx, mem, resume_pc, 0x8c04e700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e700: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) r[5] = 0;
    f.st32(kStreamHook, r[4]);
    f.st32(kStreamArg, r[5]);
    return f.rts();
}

// The buffer is cleared by a tail jump into memset.
TAVUN_FUNCTION(fn_8c04e9f0) {
    Fn f(ctx, mem, resume_pc, 0x8c04e9f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e9f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) r[5] = 0;
    f.st32(kVoiceHook, r[4]);
    f.st32(kVoiceArg, r[5]);
    r[4] = kVoiceBuffer;
    r[5] = 0;
    r[6] = kVoiceBufferSize;
    return f.jump(0x8c0fc8a0, libc_memset);
}

TAVUN_FUNCTION(fn_8c04e718) {
    Fn f(ctx, mem, resume_pc, 0x8c04e718);
    message<0x8c04e718>(f, kStreamBuffer, kStreamHook, kStreamArg);
}

TAVUN_FUNCTION(fn_8c04ea0e) {
    Fn f(ctx, mem, resume_pc, 0x8c04ea0e);
    message<0x8c04ea0e>(f, kVoiceBuffer, kVoiceHook, kVoiceArg);
}

TAVUN_FUNCTION(fn_8c04e9b8) {
    Fn f(ctx, mem, resume_pc, 0x8c04e9b8);
    switch (f.at()) {
    case 0x8c04e9b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e9bc) {
    Fn f(ctx, mem, resume_pc, 0x8c04e9bc);
    switch (f.at()) {
    case 0x8c04e9bc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04ea64) {
    Fn f(ctx, mem, resume_pc, 0x8c04ea64);
    switch (f.at()) {
    case 0x8c04ea64: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kImageConstantWord);
    return f.rts();
}

// A branch to itself; interrupts the mask admits are still taken at its loop head.
TAVUN_FUNCTION(fn_8c04ea6a) {
    Fn f(ctx, mem, resume_pc, 0x8c04ea6a);
    switch (f.at()) {
    case 0x8c04ea6a: goto entry;
    case 0x8c04ea6c: goto again;
    default: return f.miss();
    }
entry:
    f.enter();
again:
    f.loop_head(0x8c04ea6c);
    goto again;
}

TAVUN_FUNCTION(fn_8c04ea6e) {
    Fn f(ctx, mem, resume_pc, 0x8c04ea6e);
    switch (f.at()) {
    case 0x8c04ea6e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0xac000000;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04e6d0, fn_8c04e6d0, 0x8c04e6e8),
    TAVUN_ROW(0x8c04e6e8, fn_8c04e6e8, 0x8c04e700),
    TAVUN_ROW(0x8c04e700, fn_8c04e700, 0x8c04e718),
    TAVUN_ROW(0x8c04e718, fn_8c04e718, 0x8c04e768),
    TAVUN_ROW(0x8c04e9b8, fn_8c04e9b8, 0x8c04e9bc),
    TAVUN_ROW(0x8c04e9bc, fn_8c04e9bc, 0x8c04e9c0),
    TAVUN_ROW(0x8c04e9c0, fn_8c04e9c0, 0x8c04e9d8),
    TAVUN_ROW(0x8c04e9d8, fn_8c04e9d8, 0x8c04e9f0),
    TAVUN_ROW(0x8c04e9f0, fn_8c04e9f0, 0x8c04ea0e),
    TAVUN_ROW(0x8c04ea0e, fn_8c04ea0e, 0x8c04ea64),
    TAVUN_ROW(0x8c04ea64, fn_8c04ea64, 0x8c04ea6a),
    TAVUN_ROW(0x8c04ea6a, fn_8c04ea6a, 0x8c04ea6e),
    TAVUN_ROW(0x8c04ea6e, fn_8c04ea6e, 0x8c04ea90),
};

}  // namespace orvex::gen

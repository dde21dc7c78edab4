// The output sink of the formatted output: string mode appends to a buffer with memmove, stream
// mode hands each character to the stream's put-character routine. The bounded string mode (2,
// used only by the host's bounded entry, never by the guest) keeps the limit address in the
// put-character word and appends only what fits before it; the count still grows by every
// character, as with snprintf.
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

// Sink output: r14 the characters, r13 the count, r12 the sink, r11 the index (stream mode).
TAVUN_FUNCTION(fn_8c10601e) {
    Fn f(ctx, mem, resume_pc, 0x8c10601e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10601e: goto entry;
    case 0x8c10603a: goto copied;
    case 0x8c10604c: goto next_char;
    case 0x8c106060: goto put_done;
    case 0x8c106068: goto bounded_copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (f.ld32(r[12] + print::sink::kMode) == 1) {
        r[4] = f.ld32(r[12] + print::sink::kTarget);
        r[5] = r[14];
        r[6] = r[13];
        f.call(0x8c0fc7e0, libc_memmove, 0x8c10603a);
        goto copied;
    }
    if (f.ld32(r[12] + print::sink::kMode) == print::sink::kBoundedString) goto bounded;
    if (s32(r[13]) <= 0) goto done;
    r[11] = 0;
    goto next_char;
copied:
    f.st32(r[12] + print::sink::kTarget, f.ld32(r[12] + print::sink::kTarget) + r[13]);
    f.st32(r[12] + print::sink::kCount, f.ld32(r[12] + print::sink::kCount) + r[13]);
    goto done;
next_char:
    r[4] = f.ld8(r[14] + r[11]);
    r[5] = f.ld32(r[12] + print::sink::kTarget);
    f.call_reg(f.ld32(r[12] + print::sink::kPutChar), 0x8c106060);
put_done:
    if (r[0] == 0xffffffffu) goto done;
    f.st32(r[12] + print::sink::kCount, f.ld32(r[12] + print::sink::kCount) + 1);
    r[11] += 1;
    if (s32(r[11]) < s32(r[13])) {
        f.loop_head(0x8c10604c);
        goto next_char;
    }
    goto done;
bounded:
    r[11] = f.ld32(r[12] + print::sink::kPutChar) - f.ld32(r[12] + print::sink::kTarget);
    if (s32(r[13]) < s32(r[11])) r[11] = r[13];
    if (s32(r[11]) <= 0) {
        r[11] = 0;
        goto bounded_copied;
    }
    r[4] = f.ld32(r[12] + print::sink::kTarget);
    r[5] = r[14];
    r[6] = r[11];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c106068);
bounded_copied:
    f.st32(r[12] + print::sink::kTarget, f.ld32(r[12] + print::sink::kTarget) + r[11]);
    f.st32(r[12] + print::sink::kCount, f.ld32(r[12] + print::sink::kCount) + r[13]);
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Sink finish: the zero byte at the write position in string mode; r0 = the mode word.
TAVUN_FUNCTION(fn_8c106076) {
    Fn f(ctx, mem, resume_pc, 0x8c106076);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106076: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + print::sink::kMode);
    if (r[0] == 1 || r[0] == print::sink::kBoundedString) {
        r[1] = 0;
        f.st8(f.ld32(r[4] + print::sink::kTarget), r[1]);
    }
    return f.rts();
}

// Sink error test: 0 in string mode, else the stream's error bit.
TAVUN_FUNCTION(fn_8c106086) {
    Fn f(ctx, mem, resume_pc, 0x8c106086);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106086: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    const u32 mode = f.ld32(r[4] + print::sink::kMode);
    if (mode == 1 || mode == print::sink::kBoundedString) {
        r[0] = 0;
        return f.rts();
    }
    r[1] = f.ld32(r[4] + print::sink::kTarget);
    r[0] = f.ld8(r[1] + print::stream::kFlags) & print::stream::kError;
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c10601e, fn_8c10601e, 0x8c106076),
    TAVUN_ROW(0x8c106076, fn_8c106076, 0x8c106086),
    TAVUN_ROW(0x8c106086, fn_8c106086, 0x8c1060a0),
};

}  // namespace orvex::gen

// The stream player's entry points and the "SPSR" buffer number pool. The tail jumps load their
// target into r3 and jump, so the target runs with the caller's arguments and return address.
#include "gen/tavun_part_04/stream_entries.h"

#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_streams.h"
#include "gen/tavun_part_04/sound_stream_requests.h"
#include "gen/tavun_part_04/stream_buffers.h"
#include "gen/tavun_part_04/stream_part_settings.h"
#include "gen/tavun_part_04/stream_start.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kPool = 0x8c15b62c;  // `spsr_index_pool`: eight {in use, buffer number}
constexpr u32 kPoolEntries = 8;
constexpr u32 kFirstBuffer = 15;

template <u32 Self, u32 Target, GuestFn TargetFn>
void tail_jump(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[3] = Target;
    return f.jump(Target, TargetFn);
}
}  // namespace

TAVUN_FUNCTION(fn_8c05633c) { tail_jump<0x8c05633c, 0x8c032b94, fn_8c032b94>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056348) { tail_jump<0x8c056348, 0x8c059318, fn_8c059318>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05661c) { tail_jump<0x8c05661c, 0x8c04c5f8, fn_8c04c5f8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056664) { tail_jump<0x8c056664, 0x8c059540, fn_8c059540>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056670) { tail_jump<0x8c056670, 0x8c059618, fn_8c059618>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05667c) { tail_jump<0x8c05667c, 0x8c059710, fn_8c059710>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056688) { tail_jump<0x8c056688, 0x8c05987c, fn_8c05987c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056694) { tail_jump<0x8c056694, 0x8c0599e8, fn_8c0599e8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0566a0) { tail_jump<0x8c0566a0, 0x8c059a70, fn_8c059a70>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0566ac) { tail_jump<0x8c0566ac, 0x8c04ca04, fn_8c04ca04>(ctx, mem, resume_pc); }

// Stream start, its failure reported once more under this entry. Register r14 the code.
TAVUN_FUNCTION(fn_8c0565f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0565f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0565f0: goto entry;
    case 0x8c0565fc: goto started;
    case 0x8c05660c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c058e98, fn_8c058e98, 0x8c0565fc);
started:
    r[14] = r[0];
    if (r[14] != 0) sound::report(f, r[14], 0x8c05660c);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Part parameters with r7 = (signed byte) / 2 + 64 and five stacked words: the signed low bytes
// of this entry's three stacked words, -1 and 0.
TAVUN_FUNCTION(fn_8c056628) {
    constexpr u32 kArgs = 8 + 20;  // the caller's stacked words above the saves and the pushes
    Fn f(ctx, mem, resume_pc, 0x8c056628);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c056628: goto entry;
    case 0x8c056656: goto set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[7] = u32(s32(s8(r[7])) / 2 + 64);
    r[15] -= 20;
    f.st32(r[15] + 16, 0);
    f.st32(r[15] + 12, 0xffffffff);
    f.st32(r[15] + 8, u32(s32(s8(f.stack_word(kArgs + 8)))));
    f.st32(r[15] + 4, u32(s32(s8(f.stack_word(kArgs + 4)))));
    f.st32(r[15], u32(s32(s8(f.stack_word(kArgs)))));
    f.call(0x8c05942c, fn_8c05942c, 0x8c056656);
set:
    r[15] += 20;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pool set-up: cleared, then entry e holds buffer number 15 - e. Register r1 the entry index.
TAVUN_FUNCTION(fn_8c0566b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0566b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0566b8: goto entry;
    case 0x8c0566c6: goto cleared;
    case 0x8c0566cc: goto next_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kPool;
    r[5] = 0;
    r[6] = 8 * kPoolEntries;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0566c6);
cleared:
    r[1] = 0;
next_entry:
    f.st32(kPool + 8 * r[1] + 4, kFirstBuffer - r[1]);
    r[1] += 1;
    if (r[1] < kPoolEntries) {
        f.loop_head(0x8c0566cc);
        goto next_entry;
    }
    ctx.pr = f.pop();
    return f.rts();
}

// Pool take: the lowest free entry, marked taken. Register r1 the entry index.
TAVUN_FUNCTION(fn_8c0566de) {
    Fn f(ctx, mem, resume_pc, 0x8c0566de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0566de: goto entry;
    case 0x8c0566e2: goto next_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
next_entry:
    r[0] = kPool + 8 * r[1];
    if (f.ld32(r[0]) == 0) {
        f.st32(r[0], 1);
        return f.rts();
    }
    r[1] += 1;
    if (r[1] < kPoolEntries) {
        f.loop_head(0x8c0566e2);
        goto next_entry;
    }
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c056706) {
    Fn f(ctx, mem, resume_pc, 0x8c056706);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c056706: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = 0;
    f.st32(r[4], r[3]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05670c) {
    Fn f(ctx, mem, resume_pc, 0x8c05670c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05670c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + 4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05633c, fn_8c05633c, 0x8c056348),
    TAVUN_ROW(0x8c056348, fn_8c056348, 0x8c056354),
    TAVUN_ROW(0x8c0565f0, fn_8c0565f0, 0x8c05661c),
    TAVUN_ROW(0x8c05661c, fn_8c05661c, 0x8c056628),
    TAVUN_ROW(0x8c056628, fn_8c056628, 0x8c056664),
    TAVUN_ROW(0x8c056664, fn_8c056664, 0x8c056670),
    TAVUN_ROW(0x8c056670, fn_8c056670, 0x8c05667c),
    TAVUN_ROW(0x8c05667c, fn_8c05667c, 0x8c056688),
    TAVUN_ROW(0x8c056688, fn_8c056688, 0x8c056694),
    TAVUN_ROW(0x8c056694, fn_8c056694, 0x8c0566a0),
    TAVUN_ROW(0x8c0566a0, fn_8c0566a0, 0x8c0566ac),
    TAVUN_ROW(0x8c0566ac, fn_8c0566ac, 0x8c0566b8),
    TAVUN_ROW(0x8c0566b8, fn_8c0566b8, 0x8c0566de),
    TAVUN_ROW(0x8c0566de, fn_8c0566de, 0x8c056706),
    TAVUN_ROW(0x8c056706, fn_8c056706, 0x8c05670c),
    TAVUN_ROW(0x8c05670c, fn_8c05670c, 0x8c05671c),
};

}  // namespace orvex::gen

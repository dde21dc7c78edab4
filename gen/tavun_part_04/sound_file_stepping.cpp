// Sound-file player stepping. step_state: 0 idle, 1 requested, 2 decoding, 3 complete.
#include "gen/tavun_part_04/sound_file_stepping.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_readers.h"
#include "gen/tavun_part_04/sound_file_step_plan.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using sound::file_player::kRecordCount;
using sound::file_player::kRecordSize;
using sound::file_player::kTable;
using namespace sound::file_player::field;

namespace {

u32 word(Fn& f, u32 off) { return f.ld32(f.r[14] + off); }

}  // namespace

// Kind 0 counts encoded blocks, the other kinds sample frames; r14 = the player, r13 = the bytes.
TAVUN_FUNCTION(fn_8c04e27c) {
    Fn f(ctx, mem, resume_pc, 0x8c04e27c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e27c: goto entry;
    case 0x8c04e2a0: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    f.st32(r[14] + kChunkSource, r[5]);
    r[1] = r[13];
    if (f.ld16(r[14] + kKind) == 0) {
        r[0] = f.ld8(r[14] + kBlockBytes);
    } else {
        r[0] = u32(s32(f.ld8(r[14] + kSampleBits)) / 8) * f.ld8(r[14] + kChannelCount);
    }
    f.call(0x8c0fc218, libc_sdiv, 0x8c04e2a0);
counted:
    f.st32(r[14] + kChunkUnits, r[0]);
    f.st32(r[14] + 132, 0);
    f.st32(r[14] + kStepSamples, 0);
    f.st32(r[14] + kStepBytes, 0);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e2ce) {
    Fn f(ctx, mem, resume_pc, 0x8c04e2ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e2ce: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + kStepState) == 0) f.st32(r[4] + kStepState, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e2dc) {
    Fn f(ctx, mem, resume_pc, 0x8c04e2dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e2dc: goto entry;
    case 0x8c04e2ec: goto idle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = word(f, kChannel);
    f.call(0x8c057f78, fn_8c057f78, 0x8c04e2ec);
idle:
    f.st32(r[14] + kStepState, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e2f6) {
    Fn f(ctx, mem, resume_pc, 0x8c04e2f6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e2f6: goto entry;
    case 0x8c04e30c: goto acknowledged;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + kStepState) != 3) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = word(f, kChannel);
    f.call(0x8c057f8e, fn_8c057f8e, 0x8c04e30c);
acknowledged:
    f.st32(r[14] + kBufferPos, 0);
    f.st32(r[14] + kStepState, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the player. A request meeting a busy channel stays in state 1.
TAVUN_FUNCTION(fn_8c04e5bc) {
    Fn f(ctx, mem, resume_pc, 0x8c04e5bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e5bc: goto entry;
    case 0x8c04e5cc: goto channel_state;
    case 0x8c04e5dc: goto planned_by_owner;
    case 0x8c04e5e4: goto started;
    case 0x8c04e5f0: goto advanced;
    case 0x8c04e5f8: goto decode_state;
    case 0x8c04e600: goto accounted;
    case 0x8c04e608: goto acknowledged;
    case 0x8c04e618: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (word(f, kStepState) != 1) goto decoding;
    r[4] = word(f, kChannel);
    f.call(0x8c057f26, fn_8c057f26, 0x8c04e5cc);
channel_state:
    if (r[0] != 0) goto decoding;
    r[4] = word(f, kPlanCtx);
    r[5] = r[14] + kWritePos;
    r[6] = r[14] + kFreeSamples;
    r[7] = r[14] + kRemainingSamples;
    f.call_reg(word(f, kPlanFn), 0x8c04e5dc);
planned_by_owner:
    r[4] = r[14];
    f.call(0x8c04e3a2, fn_8c04e3a2, 0x8c04e5e4);
started:
    f.st32(r[14] + kStepState, 2);
decoding:
    if (word(f, kStepState) != 2) goto done;
    r[4] = word(f, kChannel);
    f.call(0x8c057fc0, fn_8c057fc0, 0x8c04e5f0);
advanced:
    r[4] = word(f, kChannel);
    f.call(0x8c057f26, fn_8c057f26, 0x8c04e5f8);
decode_state:
    if (r[0] != 3) goto done;
    r[4] = r[14];
    f.call(0x8c04e4d8, fn_8c04e4d8, 0x8c04e600);
accounted:
    r[4] = word(f, kChannel);
    f.call(0x8c057f8e, fn_8c057f8e, 0x8c04e608);
acknowledged:
    r[4] = word(f, kReportCtx);
    r[5] = word(f, kStepBytes);
    r[6] = word(f, kStepSamples);
    f.call_reg(word(f, kReportFn), 0x8c04e618);
reported:
    f.st32(r[14] + kStepState, 3);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Enters the kind's step routine with the same registers.
TAVUN_FUNCTION(fn_8c04e634) {
    Fn f(ctx, mem, resume_pc, 0x8c04e634);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e634: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    switch (s32(f.ld16(r[4] + kKind))) {
    case 0: return f.jump(0x8c04e5bc, fn_8c04e5bc);
    case 1: return f.jump(0x8c057e3c, fn_8c057e3c);
    case 2: return f.jump(0x8c05771c, fn_8c05771c);
    case 3: return f.jump(0x8c056dee, fn_8c056dee);
    case 4: return f.jump(0x8c05753c, fn_8c05753c);
    default: return f.rts();
    }
}

// r14 walks the table; only in_use exactly 1 is stepped.
TAVUN_FUNCTION(fn_8c04e676) {
    Fn f(ctx, mem, resume_pc, 0x8c04e676);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e676: goto entry;
    case 0x8c04e684: goto player;
    case 0x8c04e694: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTable;
player:
    if ((f.ld16(r[14] + kInUse) & 0xffff) == 1) {
        r[4] = r[14];
        f.call(0x8c04e634, fn_8c04e634, 0x8c04e694);
    }
next:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c04e684);
        goto player;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04e27c, fn_8c04e27c, 0x8c04e2ce),
    TAVUN_ROW(0x8c04e2ce, fn_8c04e2ce, 0x8c04e2dc),
    TAVUN_ROW(0x8c04e2dc, fn_8c04e2dc, 0x8c04e2f6),
    TAVUN_ROW(0x8c04e2f6, fn_8c04e2f6, 0x8c04e330),
    TAVUN_ROW(0x8c04e5bc, fn_8c04e5bc, 0x8c04e634),
    TAVUN_ROW(0x8c04e634, fn_8c04e634, 0x8c04e676),
    TAVUN_ROW(0x8c04e676, fn_8c04e676, 0x8c04e6d0),
};

}  // namespace orvex::gen

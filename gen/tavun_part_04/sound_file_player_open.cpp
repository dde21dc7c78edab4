// Sound-file player allocation and open. The kind-0 open parses the header through the sound
// library's ADX header parsers straight into the player's fields.
#include "gen/tavun_part_04/sound_file_player_open.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_02/sound_adx.h"
#include "gen/tavun_part_04/sound_file_open.h"
#include "gen/tavun_part_04/sound_file_probes.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using sound::file_player::kRecordCount;
using sound::file_player::kRecordSize;
using sound::file_player::kTable;
using namespace sound::file_player::field;

namespace {

void clear_record(Fn& f, u32 record, u32 ret) {
    f.r[4] = record;
    f.r[5] = 0;
    f.r[6] = kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, ret);
}
// Calls `fn` with r4 = r14, r5 = r13, r6 = r12 (player, data, bytes).
void open_with(Fn& f, u32 target, GuestFn fn, u32 ret) {
    f.r[4] = f.r[14];
    f.r[5] = f.r[13];
    f.r[6] = f.r[12];
    f.call(target, fn, ret);
}
void test_with(Fn& f, u32 target, GuestFn fn, u32 ret) {
    f.r[4] = f.r[13];
    f.call(target, fn, ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c04dee0) {
    Fn f(ctx, mem, resume_pc, 0x8c04dee0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dee0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5], f.ld32(r[4] + kBufferPos));
    f.st32(r[6], f.ld32(r[4] + kRingSamples) - f.ld32(r[4] + kBufferPos));
    f.st32(r[7], f.ld32(r[4] + kTotalSamples) - f.ld32(r[4] + kProducedTotal));
    r[0] = f.ld32(r[4] + kBuffer);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04defe) {
    Fn f(ctx, mem, resume_pc, 0x8c04defe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04defe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kBufferPos, f.ld32(r[4] + kBufferPos) + r[6]);
    f.st32(r[4] + kProducedTotal, f.ld32(r[4] + kProducedTotal) + r[6]);
    return f.rts();
}

// r14 = the record; r13, r12, r11, r10 keep the caller's r4 to r7.
TAVUN_FUNCTION(fn_8c04df10) {
    Fn f(ctx, mem, resume_pc, 0x8c04df10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04df10: goto entry;
    case 0x8c04df24: goto scan;
    case 0x8c04df40: goto cleared;
    case 0x8c04df48: goto channel_taken;
    case 0x8c04df54: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    r[14] = kTable;
scan:
    if ((f.ld16(r[14] + kInUse) & 0xffff) != 0) {
        r[14] += kRecordSize;
        if (r[14] < kTable + kRecordCount * kRecordSize) {
            f.loop_head(0x8c04df24);
            goto scan;
        }
        r[0] = 0;
        goto done;
    }
    clear_record(f, r[14], 0x8c04df40);
cleared:
    f.st16(r[14] + kInUse, 1);
    f.call(0x8c057e7e, fn_8c057e7e, 0x8c04df48);
channel_taken:
    f.st32(r[14] + kChannel, r[0]);
    if (r[0] == 0) {
        r[4] = r[14];
        f.call(0x8c04df9c, fn_8c04df9c, 0x8c04df54);
        goto released;
    }
    f.st32(r[14] + kOwnerWord, r[13]);
    f.st32(r[14] + kBuffer, r[12]);
    f.st32(r[14] + kRingSamples, r[11]);
    f.st32(r[14] + kChannelStride, r[10]);
    f.st32(r[14] + kPlanFn, 0x8c04dee0);
    f.st32(r[14] + kPlanCtx, r[14]);
    f.st32(r[14] + kReportFn, 0x8c04defe);
    f.st32(r[14] + kReportCtx, r[14]);
    r[0] = r[14];
    goto done;
released:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04df9c) {
    Fn f(ctx, mem, resume_pc, 0x8c04df9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04df9c: goto entry;
    case 0x8c04dfb0: goto freed;
    case 0x8c04dfbc: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kChannel);
    f.call(0x8c057f0e, fn_8c057f0e, 0x8c04dfb0);
freed:
    clear_record(f, r[14], 0x8c04dfbc);
cleared:
    f.st16(r[14] + kInUse, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the player, r13 = the data, r12 = the byte count; the header length in the halfword at
// r15.
TAVUN_FUNCTION(fn_8c04dfe4) {
    Fn f(ctx, mem, resume_pc, 0x8c04dfe4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dfe4: goto entry;
    case 0x8c04e024: goto basic_parsed;
    case 0x8c04e038: goto cutoff_parsed;
    case 0x8c04e04c: goto coefficients_set;
    case 0x8c04e080: goto loop_parsed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.st16(r[14] + sound::file_player::kOpened, 1);
    for (u32 off : {kBlockSamples, kTotalSamples, kSampleRate, kChannelCount, kBlockBytes, kSampleBits})
        f.push(r[14] + off);
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[15] + 24;
    r[7] = r[14] + kEncoding;
    f.call(0x8c033d82, fn_8c033d82, 0x8c04e024);
basic_parsed:
    r[15] += 24;
    if (s32(r[0]) < 0) goto failed;
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[14] + kCutoffHz;
    f.call(0x8c033e7c, fn_8c033e7c, 0x8c04e038);
cutoff_parsed:
    if (s32(r[0]) < 0) goto failed;
    r[4] = f.ld32(r[14] + kChannel);
    r[5] = f.ld32(r[14] + kSampleRate);
    r[6] = f.ld16(r[14] + kCutoffHz);
    f.call(0x8c057ef6, fn_8c057ef6, 0x8c04e04c);
coefficients_set:
    for (u32 off : {kLoopEndByte, kLoopEndSample, kLoopStartByte, kLoopStartSample, kLoopFlagLow})
        f.push(r[14] + off);
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[14] + kLoopAlignment;
    r[7] = r[14] + kLoopFlag;
    f.call(0x8c033ee2, fn_8c033ee2, 0x8c04e080);
loop_parsed:
    r[15] += 20;
    f.st32(r[14] + kStepChannels, f.ld8(r[14] + kChannelCount));
    f.st32(r[14] + kStepBlockBytes, f.ld8(r[14] + kBlockBytes));
    f.st32(r[14] + kStepBlockSamples, f.ld32(r[14] + kBlockSamples));
    f.st32(r[14] + kStepBuffer, f.ld32(r[14] + kBuffer));
    f.st32(r[14] + kStepRing, f.ld32(r[14] + kRingSamples));
    f.st32(r[14] + kStepStride, f.ld32(r[14] + kChannelStride));
    f.st16(r[14] + 124, f.ld16(r[14] + 72));
    f.st16(r[14] + 126, f.ld16(r[14] + 74));
    f.st32(r[14] + 128, r[14] + 76);
    f.st32(r[14] + kBufferPos, 0);
    f.st16(r[14] + kKind, 0);
    f.st32(r[14] + 76, 0);
    r[0] = f.ld16(r[15]);
    goto done;
failed:
    r[0] = 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the player, r13 = the data, r12 = the byte count.
TAVUN_FUNCTION(fn_8c04e0f2) {
    Fn f(ctx, mem, resume_pc, 0x8c04e0f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e0f2: goto entry;
    case 0x8c04e120: goto done;
    case 0x8c04e12c: goto kind2_tested;
    case 0x8c04e138: goto kind1_tested;
    case 0x8c04e144: goto kind3_tested;
    case 0x8c04e150: goto kind4_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[1] = ((f.ld8(r[13]) & 0xff) << 8) | (f.ld8(r[13] + 1) & 0xff);
    if (r[1] == 0x8000) {
        open_with(f, 0x8c04dfe4, fn_8c04dfe4, 0x8c04e120);
        goto done;
    }
    test_with(f, 0x8c057812, fn_8c057812, 0x8c04e12c);
kind2_tested:
    if (r[0] != 0) {
        open_with(f, 0x8c057638, fn_8c057638, 0x8c04e120);
        goto done;
    }
    test_with(f, 0x8c057e08, fn_8c057e08, 0x8c04e138);
kind1_tested:
    if (r[0] != 0) {
        open_with(f, 0x8c0579ec, fn_8c0579ec, 0x8c04e120);
        goto done;
    }
    test_with(f, 0x8c0569fe, fn_8c0569fe, 0x8c04e144);
kind3_tested:
    if (r[0] != 0) {
        open_with(f, 0x8c056aca, fn_8c056aca, 0x8c04e120);
        goto done;
    }
    test_with(f, 0x8c05702c, fn_8c05702c, 0x8c04e150);
kind4_tested:
    if (r[0] != 0) {
        open_with(f, 0x8c057122, fn_8c057122, 0x8c04e120);
        goto done;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e1e8) {
    Fn f(ctx, mem, resume_pc, 0x8c04e1e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e1e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kPlanFn, r[5]);
    f.st32(r[4] + kPlanCtx, r[6]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04dee0, fn_8c04dee0, 0x8c04defe),
    TAVUN_ROW(0x8c04defe, fn_8c04defe, 0x8c04df10),
    TAVUN_ROW(0x8c04df10, fn_8c04df10, 0x8c04df9c),
    TAVUN_ROW(0x8c04df9c, fn_8c04df9c, 0x8c04dfe4),
    TAVUN_ROW(0x8c04dfe4, fn_8c04dfe4, 0x8c04e0f2),
    TAVUN_ROW(0x8c04e0f2, fn_8c04e0f2, 0x8c04e1e8),
    TAVUN_ROW(0x8c04e1e8, fn_8c04e1e8, 0x8c04e1fc),
};

}  // namespace orvex::gen

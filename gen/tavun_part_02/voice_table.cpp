// The voice table's lifecycle. Creation and release work inside the voice critical section (its
// saved word at r15); messages go through the voice message routine with the format at r15. The
// play control and the parameter setters are reached through the call runtime until they are
// translated.
#include "gen/tavun_part_02/voice_table.h"

#include "gen/records/voice.h"
#include "gen/tavun_part_04/sound_file_players.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

constexpr u32 kStop = 0x8c036bec, kSetBits = 0x8c037a20, kSetRate = 0x8c037a78,
              kSetChannels = 0x8c03795c;

void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}
void section_enter(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e9c0, fn_8c04e9c0, ret);
}
void section_leave(Fn& f, u32 ret) {
    f.r[4] = f.r[15];
    f.call(0x8c04e9d8, fn_8c04e9d8, ret);
}
void clear(Fn& f, u32 address, u32 bytes, u32 ret) {
    f.r[4] = address;
    f.r[5] = 0;
    f.r[6] = bytes;
    f.call(0x8c0fc8a0, libc_memset, ret);
}
// Operation `op` of the object r4 (its table is the object's first word).
u32 operation(Fn& f, u32 op) { return f.ld32(f.ld32(f.r[4]) + op); }

}  // namespace

TAVUN_FUNCTION(fn_8c036804) {
    Fn f(ctx, mem, resume_pc, 0x8c036804);
    switch (f.at()) {
    case 0x8c036804: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// r14 walks the ADPCM silence buffer.
TAVUN_FUNCTION(fn_8c036808) {
    Fn f(ctx, mem, resume_pc, 0x8c036808);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036808: goto entry;
    case 0x8c03681e: goto hooked_in;
    case 0x8c03682a: goto table_cleared;
    case 0x8c036836: goto silence_cleared;
    case 0x8c03683e: goto fill;
    case 0x8c036858: goto factory_made;
    case 0x8c036866: goto started;
    case 0x8c03686e: goto emptied;
    case 0x8c03687a: goto unhooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kInitCount);
    if (r[1] != 0) {
        f.st32(kInitCount, r[1] + 1);
        goto done;
    }
    f.call(0x8c04e9b8, fn_8c04e9b8, 0x8c03681e);
hooked_in:
    clear(f, kTable, kRecordCount * kRecordSize, 0x8c03682a);
table_cleared:
    clear(f, kSilencePcm, kSilenceBytes, 0x8c036836);
silence_cleared:
    r[14] = kSilenceAdpcm;
fill:
    f.st32(r[14], 0x80808080);
    r[14] += 4;
    if (r[14] < kSilenceAdpcm + kSilenceBytes) {
        f.loop_head(0x8c03683e);
        goto fill;
    }
    if (f.ld32(kOutputFactory) != 0) goto factory_found;
    f.call(0x8c04deae, fn_8c04deae, 0x8c036858);
factory_made:
    f.st32(kOutputFactory, r[0]);
factory_found:
    r[4] = f.ld32(kOutputParam);
    f.call_reg(f.ld32(f.ld32(kOutputFactory) + kFactoryStartUp), 0x8c036866);
started:
    f.call(0x8c036804, fn_8c036804, 0x8c03686e);
emptied:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c04e9f0, fn_8c04e9f0, 0x8c03687a);
unhooked:
    f.st32(kInitCount, f.ld32(kInitCount) + 1);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 walks the table (stops, then releases), then the ADPCM silence buffer.
TAVUN_FUNCTION(fn_8c0368b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0368b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0368b0: goto entry;
    case 0x8c0368c8: goto stop_record;
    case 0x8c0368d4: goto stopped;
    case 0x8c0368e4: goto release_record;
    case 0x8c0368f0: goto released;
    case 0x8c036904: goto table_cleared;
    case 0x8c036910: goto silence_cleared;
    case 0x8c036918: goto fill;
    case 0x8c036934: goto shut;
    case 0x8c03693c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kInitCount);
    f.st32(kInitCount, r[1] - 1);
    if (r[1] != 1) goto done;
    r[14] = kTable;
stop_record:
    if ((f.ld8(r[14] + kInUse) & 0xff) == 1) {
        r[4] = r[14];
        f.call_reg(kStop, 0x8c0368d4);
    }
stopped:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c0368c8);
        goto stop_record;
    }
    r[14] = kTable;
release_record:
    if ((f.ld8(r[14] + kInUse) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c036b02, fn_8c036b02, 0x8c0368f0);
    }
released:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c0368e4);
        goto release_record;
    }
    clear(f, kTable, kRecordCount * kRecordSize, 0x8c036904);
table_cleared:
    clear(f, kSilencePcm, kSilenceBytes, 0x8c036910);
silence_cleared:
    r[14] = kSilenceAdpcm;
fill:
    f.st32(r[14], 0x80808080);
    r[14] += 4;
    if (r[14] < kSilenceAdpcm + kSilenceBytes) {
        f.loop_head(0x8c036918);
        goto fill;
    }
    f.call_reg(f.ld32(f.ld32(kOutputFactory) + kFactoryShutDown), 0x8c036934);
shut:
    f.call(0x8c04e9bc, fn_8c04e9bc, 0x8c03693c);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03696c) {
    Fn f(ctx, mem, resume_pc, 0x8c03696c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03696c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + kStateBits, 0);
    for (u32 off = kUnderrun; off <= kPaused; ++off) f.st8(r[4] + off, 0);
    f.st32(r[4] + kWritePos, 0);
    f.st32(r[4] + kPlayPos, 0);
    f.st32(r[4] + kFilled, 0);
    f.st32(r[4] + kStartThreshold, 0x2000);
    f.st32(r[4] + kStartThresholdSetting, 0x2000);
    f.st32(r[4] + kPlayedTotal, 0);
    f.st32(r[4] + kVolume, 0);
    f.st32(r[4] + kParam0A, 0);
    f.st32(r[4] + kParam0B, u32(-45));
    for (u32 off = kParam1A; off <= kBusy; off += 4) f.st32(r[4] + off, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0369bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0369bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0369bc: goto entry;
    case 0x8c0369cc: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kTable;
test:
    if ((f.ld8(r[0] + kInUse) & 0xff) == 0) return f.rts();
    r[0] += kRecordSize;
    if (r[0] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c0369cc);
        goto test;
    }
    r[0] = 0;
    return f.rts();
}

// r14 = the source array, r13 = the count, r12 = the record; the section's word at r15.
TAVUN_FUNCTION(fn_8c036a14) {
    Fn f(ctx, mem, resume_pc, 0x8c036a14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036a14: goto entry;
    case 0x8c036a34: goto refused;
    case 0x8c036a54: goto entered;
    case 0x8c036a5c: goto found;
    case 0x8c036a68: goto full_reported;
    case 0x8c036a70: goto failed;
    case 0x8c036a90: goto created;
    case 0x8c036a9c: goto no_output_reported;
    case 0x8c036aa8: goto defaulted;
    case 0x8c036ab4: goto bits_set;
    case 0x8c036ac0: goto rate_set;
    case 0x8c036acc: goto channels_set;
    case 0x8c036ad8: goto measured;
    case 0x8c036ae8: goto done_ok;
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
    if (s32(r[13]) < 1 || s32(r[13]) > 2) {
        message(f, kMsgBadCount, 0x8c036a34);
        goto refused;
    }
    if (r[14] == 0 || f.ld32(r[14]) == 0 || (r[13] == 2 && f.ld32(r[14] + 4) == 0)) {
        message(f, kMsgNullSource, 0x8c036a34);
        goto refused;
    }
    section_enter(f, 0x8c036a54);
entered:
    f.call(0x8c0369bc, fn_8c0369bc, 0x8c036a5c);
found:
    r[12] = r[0];
    if (r[12] == 0) {
        message(f, kMsgNoRecord, 0x8c036a68);
        goto full_reported;
    }
    f.st8(r[12] + kChannels, r[13]);
    f.st8(r[12] + kMaxChannels, r[13]);
    f.st32(r[12] + kSources, f.ld32(r[14]));
    if (r[13] == 2) f.st32(r[12] + kSources + 4, f.ld32(r[14] + 4));
    r[4] = r[13];
    f.call_reg(f.ld32(f.ld32(kOutputFactory) + kFactoryCreate), 0x8c036a90);
created:
    f.st32(r[12] + kOutput, r[0]);
    if (r[0] == 0) {
        message(f, kMsgNoOutput, 0x8c036a9c);
        goto no_output_reported;
    }
    r[4] = r[12];
    f.call(0x8c03696c, fn_8c03696c, 0x8c036aa8);
defaulted:
    r[4] = r[12];
    r[5] = 16;
    f.call_reg(kSetBits, 0x8c036ab4);
bits_set:
    r[4] = r[12];
    r[5] = 44100;
    f.call_reg(kSetRate, 0x8c036ac0);
rate_set:
    r[4] = r[12];
    r[5] = f.ld8(r[12] + kChannels) & 0xff;
    f.call_reg(kSetChannels, 0x8c036acc);
channels_set:
    r[4] = f.ld32(r[12] + kOutput);
    f.call_reg(operation(f, kOutCapacity), 0x8c036ad8);
measured:
    f.st32(r[12] + kCapacity, r[0]);
    f.st8(r[12] + kInUse, 1);
    section_leave(f, 0x8c036ae8);
done_ok:
    r[0] = r[12];
    goto done;
full_reported:
no_output_reported:
    r[15] += 4;
    section_leave(f, 0x8c036a70);
failed:
    r[0] = 0;
    goto done;
refused:
    r[15] += 4;
    r[0] = 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the voice; the section's word at r15.
TAVUN_FUNCTION(fn_8c036b02) {
    Fn f(ctx, mem, resume_pc, 0x8c036b02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036b02: goto entry;
    case 0x8c036b16: goto null_reported;
    case 0x8c036b22: goto entered;
    case 0x8c036b32: goto stopped;
    case 0x8c036b5a: goto destroyed;
    case 0x8c036b6a: goto cleared;
    case 0x8c036b76: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c036b16);
        goto null_reported;
    }
    section_enter(f, 0x8c036b22);
entered:
    if (f.ld8(r[14] + kStateBits) != 0) {
        r[4] = r[14];
        f.call_reg(kStop, 0x8c036b32);
    }
stopped:
    f.st8(r[14] + kInUse, 0);
    r[1] = f.ld8(r[14] + kMaxChannels) & 0xff;
    if (r[1] >= 1) f.st32(r[14] + kSources, 0);
    if (r[1] >= 2) f.st32(r[14] + kSources + 4, 0);
    r[4] = f.ld32(r[14] + kOutput);
    f.call_reg(operation(f, kOutDestroy), 0x8c036b5a);
destroyed:
    clear(f, r[14], kRecordSize, 0x8c036b6a);
cleared:
    section_leave(f, 0x8c036b76);
    goto done;
null_reported:
    r[15] += 4;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c036804, fn_8c036804, 0x8c036808),
    TAVUN_ROW(0x8c036808, fn_8c036808, 0x8c0368b0),
    TAVUN_ROW(0x8c0368b0, fn_8c0368b0, 0x8c03696c),
    TAVUN_ROW(0x8c03696c, fn_8c03696c, 0x8c0369bc),
    TAVUN_ROW(0x8c0369bc, fn_8c0369bc, 0x8c036a14),
    TAVUN_ROW(0x8c036a14, fn_8c036a14, 0x8c036b02),
    TAVUN_ROW(0x8c036b02, fn_8c036b02, 0x8c036b9a),
};

}  // namespace orvex::gen

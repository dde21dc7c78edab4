// The stream output's buffer transfers. Byte offsets and counts are samples x bits / 8,
// truncating. r14 = the output, r13 = the channel.
#include "gen/tavun_part_04/stream_output_transfers.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_04/sound_transfer_completion.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

constexpr u32 kMarks = 0x8c15965c;  // output_transfer_marks

void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}
u32 field(Fn& f, u32 off) { return f.ld32(f.r[14] + off); }
u32 bytes_of(Fn& f, u32 samples) { return u32(s32(samples * field(f, kBits)) / 8); }

// A writer through handle field `block`: r12 = the position, r11 = the bytes. With `marks`, the
// three marks are stored.
template <u32 Base>
void writer(Fn& f, u32 block, bool marks) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x30: goto set_up;
    case Base + 0x3c: goto set_up_reported;
    case Base + 0x58: goto started;
    case Base + 0x64: goto start_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = marks ? f.stack_word(0) : 0;
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = marks ? bytes_of(f, r[1]) : 32;
    if (marks) f.st32(kMarks, 0);
    f.push(0);
    r[4] = field(f, block + 4 * r[13]);
    r[5] = r[7];
    r[6] = r[11];
    r[7] = 0;
    f.call(0x8c01bb58, fn_8c01bb58, Base + 0x30);
set_up:
    r[15] += 4;
    if (r[0] != 0) {
        message(f, 0x8c10cd9c, Base + 0x3c);
        goto set_up_reported;
    }
    if (marks) f.st32(kMarks + 4, 0);
    r[4] = field(f, block + 4 * r[13]);
    r[5] = field(f, kBufferAddr + 4 * r[13]) + bytes_of(f, r[12]);
    f.call(0x8c0320dc, fn_8c0320dc, Base + 0x58);
started:
    if (r[0] == 0) goto marked;
    message(f, 0x8c10cdcc, Base + 0x64);
start_reported:
    r[15] += 4;
marked:
    if (marks) f.st32(kMarks + 8, 0);
    goto done;
set_up_reported:
    r[15] += 4;
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c04d910) {
    Fn f(ctx, mem, resume_pc, 0x8c04d910);
    writer<0x8c04d910>(f, kBlockA, true);
}

TAVUN_FUNCTION(fn_8c04d9b8) {
    Fn f(ctx, mem, resume_pc, 0x8c04d9b8);
    writer<0x8c04d9b8>(f, kBlockB, false);
}

TAVUN_FUNCTION(fn_8c04da42) {
    Fn f(ctx, mem, resume_pc, 0x8c04da42);
    switch (f.at()) {
    case 0x8c04da42: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// r14 = the output, r13 = the channel, r12 = the position, r11 = the source.
TAVUN_FUNCTION(fn_8c04da46) {
    Fn f(ctx, mem, resume_pc, 0x8c04da46);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04da46: goto entry;
    case 0x8c04da68: goto written;
    case 0x8c04da78: goto length_known;
    case 0x8c04da88: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.push(r[1]);
    f.call(0x8c04d910, fn_8c04d910, 0x8c04da68);
written:
    r[15] += 4;
    if (r[12] != 0) goto done;
    r[1] = field(f, kBufferBytes);
    r[0] = field(f, kBits);
    f.call(0x8c0fc218, libc_sdiv, 0x8c04da78);
length_known:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[0] << 3;
    r[7] = r[11];
    f.call(0x8c04d9b8, fn_8c04d9b8, 0x8c04da88);
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// The section's word at r15, the state read into r15 + 4.
TAVUN_FUNCTION(fn_8c04da96) {
    Fn f(ctx, mem, resume_pc, 0x8c04da96);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04da96: goto entry;
    case 0x8c04daaa: goto entered;
    case 0x8c04dab2: goto polled;
    case 0x8c04daba: goto left;
    case 0x8c04dac8: goto state_read;
    case 0x8c04dad4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[15];
    f.call(0x8c04e9c0, fn_8c04e9c0, 0x8c04daaa);
entered:
    f.call(0x8c03205c, fn_8c03205c, 0x8c04dab2);
polled:
    r[4] = r[15];
    f.call(0x8c04e9d8, fn_8c04e9d8, 0x8c04daba);
left:
    r[4] = field(f, kBlockA + 4 * r[13]);
    r[5] = r[15] + 4;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c04dac8);
state_read:
    if (r[0] == 0) goto answer;
    message(f, 0x8c10ce00, 0x8c04dad4);
reported:
    r[15] += 4;
answer:
    r[0] = f.ld32(r[15] + 4);
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r12 = the result.
TAVUN_FUNCTION(fn_8c04dae0) {
    Fn f(ctx, mem, resume_pc, 0x8c04dae0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dae0: goto entry;
    case 0x8c04db20: goto copied;
    case 0x8c04db2c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[5] = r[6];
    r[6] = bytes_of(f, r[1]);
    r[4] = field(f, kBufferAddr + 4 * r[13]) + bytes_of(f, r[7]);
    f.call(0x8c055908, fn_8c055908, 0x8c04db20);
copied:
    r[12] = r[0];
    if (r[12] == 0) goto done;
    message(f, 0x8c10ce38, 0x8c04db2c);
reported:
    r[15] += 4;
done:
    r[0] = r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04d910, fn_8c04d910, 0x8c04d9b8),
    TAVUN_ROW(0x8c04d9b8, fn_8c04d9b8, 0x8c04da42),
    TAVUN_ROW(0x8c04da42, fn_8c04da42, 0x8c04da46),
    TAVUN_ROW(0x8c04da46, fn_8c04da46, 0x8c04da96),
    TAVUN_ROW(0x8c04da96, fn_8c04da96, 0x8c04dae0),
    TAVUN_ROW(0x8c04dae0, fn_8c04dae0, 0x8c04db68),
};

}  // namespace orvex::gen

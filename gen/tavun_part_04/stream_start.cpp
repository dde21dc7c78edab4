// Stream start. A nonzero code is reported under 0x8c058e98 and returned.
#include "gen/tavun_part_04/stream_start.h"

#include "gen/fpu.h"
#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;
constexpr u32 kPitchK1 = 0x8c0590f8, kPitchK2 = 0x8c059100;
constexpr u32 kLog = 0x8c108900;
constexpr u32 kNoOption = 0xffff;
}  // namespace

// Pitch bytes: h = log2(K1 / x) x K2 truncated and saturated; A = (h + 127) / 256 toward zero,
// B = -h. Frame: log(y) at [sp].
TAVUN_FUNCTION(fn_8c059094) {
    Fn f(ctx, mem, resume_pc, 0x8c059094);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059094: goto entry;
    case 0x8c0590b4: goto first_log;
    case 0x8c0590c4: goto second_log;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    f.st8(r[13], 0);
    f.st8(r[14], 0);
    f.fld(1, kPitchK1);
    fpu::fdiv(ctx, 4, 1);
    ctx.fr[4] = ctx.fr[1];
    f.call(kLog, fn_8c108900, 0x8c0590b4);
first_log:
    f.fst(0, r[15]);
    ctx.fr[4] = 2.0f;
    f.call(kLog, fn_8c108900, 0x8c0590c4);
second_log:
    f.fld(1, r[15]);
    fpu::fdiv(ctx, 0, 1);
    f.fld(2, kPitchK2);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[1] = ctx.fpul;
    r[2] = r[1] + 127;
    f.st8(r[14], u32((s32(r[2]) < 0 ? s32(r[2] + 255) : s32(r[2])) >> 8));
    f.st8(r[13], 0 - r[1]);
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stream start. Registers: r14 the slot, r13 the format, r12 the rate, r11 the record, r10 the
// format code, r9 the part, r8 the code; frame [sp] pitch byte A, [sp+4] pitch byte B.
TAVUN_FUNCTION(fn_8c058e98) {
    Fn f(ctx, mem, resume_pc, 0x8c058e98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058e98: goto entry;
    case 0x8c058ee0: goto pitched;
    case 0x8c058f3c: goto next_part;
    case 0x8c059034: goto submitted;
    case 0x8c059070: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[8] = f.ld32(sound::kSystemPointer) == 0 ? 0x0d000001 : r[4] == 0 ? 0x07000103 : 0;
    if (r[8] != 0) goto report;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6] & 0xffff;
    r[4] = r[15];
    r[5] = r[15] + 4;
    ctx.fpul = r[12];
    fpu::float_(ctx, 4);
    f.call(0x8c059094, fn_8c059094, 0x8c058ee0);
pitched:
    r[11] = f.ld32(f.ld32(sound::kSystemPointer) + sound::kHandleRecords) +
            hr::kRecordSize * f.ld8(r[14]);
    f.st32(r[11] + hr::kDataFormat, r[13]);
    f.st32(r[11] + hr::kRate, r[12]);
    r[8] = 0x03000001;
    if (s32(f.ld8(r[11] + hr::kPartsInUse)) > 4) goto report;
    if (r[13] == 1) {
        r[10] = 0x00;
    } else if (r[13] == 0) {
        r[10] = 0x10;
    } else if (r[13] == 2) {
        r[10] = 0x30;
    } else {
        goto report;
    }
    r[8] = 0;
    r[9] = 0;
next_part:
    if (s32(r[9]) >= s32(f.ld8(r[11] + hr::kPartsInUse))) goto report;
    {
        const u32 params = r[11] + hr::kPartParams + 32 * r[9];
        const u32 option = f.ld16(r[11] + hr::kOptionValue + 2 * r[9]) & 0xffff;
        f.st32(rb::kRequest33, 33);
        f.st8(rb::kRequest33 + 4, f.ld8(r[11] + hr::kPartChannel + r[9]) | r[10]);
        f.st8(rb::kRequest33 + 5, f.ld8(r[11] + hr::kPartBlock + r[9]));
        f.st8(rb::kRequest33 + 6, f.ld32(params) << 1);
        f.st8(rb::kRequest33 + 7, f.ld32(params + 4));
        f.st8(rb::kRequest33 + 8, f.ld8(r[15]));
        f.st8(rb::kRequest33 + 9, f.ld8(r[15] + 4));
        f.st8(rb::kRequest33 + 10, f.ld32(params + 8));
        f.st8(rb::kRequest33 + 11, f.ld32(params + 16));
        f.st8(rb::kRequest33 + 12, f.ld32(params + 20));
        f.st8(rb::kRequest33 + 13, 0);
        f.st8(rb::kRequest33 + 14, option == kNoOption ? 0 : option);
        f.st8(rb::kRequest33 + 15, option == kNoOption ? 0 : option >> 8);
        f.st8(rb::kRequest33 + 16,
              option == kNoOption ? 0x80 : f.ld8(r[11] + hr::kOptionByte + r[9]));
    }
    r[4] = rb::kRequest33;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c059034);
submitted:
    r[8] = r[0];
    if (r[8] != 0) goto report;
    f.st32(r[11] + hr::kPartReady + 4 * r[9], 0);
    r[9] += 1;
    f.loop_head(0x8c058f3c);
    goto next_part;
report:
    if (r[8] != 0) sound::report(f, r[8], 0x8c059070);
reported:
    r[0] = r[8];
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058e98, fn_8c058e98, 0x8c059094),
    TAVUN_ROW(0x8c059094, fn_8c059094, 0x8c059104),
};

}  // namespace orvex::gen

// Expansion-area probe and shutdown. Every access to the area goes through the kernel's G2-safe
// copies, one element per call, with the copy's two stacked step modes at r15 and r15 + 4 and
// the value travelling through a frame word above them.
#include "gen/tavun_part_04/expansion_probe.h"

#include "gen/records/g2.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace g2;

namespace {

constexpr u32 kErrorStatus = kernel::kSbIsterr;
constexpr u32 kAccessTimeOut = 1u << 27;
constexpr u32 kTypeByte = 0xa0600004;
constexpr u32 kClassByte = 0xa0600000;
constexpr u32 kIdentification = 0x53504147;  // "GAPS"
constexpr u32 kDevices[4] = {0xa1000400, 0xa1000800, 0xa1001400, 0xa1001800};
constexpr u32 kAbsent = u32(-1), kFound = u32(-1), kReset = u32(-2);

// The frame below the saved registers: the copy's source and destination step modes, then the
// value word.
constexpr u32 kFrameSourceMode = 0, kFrameDestMode = 4, kFrameValue = 8, kFrameSize = 12;

constexpr u32 command_word(u32 base) { return ((base & 0xff00) << 8) | 0x5a00a500; }

constexpr u32 class_high(u32 byte) {
    switch (byte >> 6) {
    case 0: return 1;
    case 1: return 2;
    default: return kAbsent;
    }
}
constexpr u32 class_low(u32 byte) {
    switch (byte & 15) {
    case 0: return 1;
    case 2: return 2;
    case 6: return 3;
    case 13: return 4;
    default: return kAbsent;
    }
}

// The copy arguments: one element of `size` bytes, both step modes `mode`.
void copy_arguments(Fn& f, u32 source, u32 dest, u32 size, u32 mode) {
    u32* r = f.r;
    f.st32(r[15] + kFrameSourceMode, mode);
    f.st32(r[15] + kFrameDestMode, mode);
    r[4] = source;
    r[5] = dest;
    r[6] = size;
    r[7] = 1;
}

// One device write at SR.IMASK 15: `value` to D + `offset` (D in r4); r0 = 1 when the copy
// returned 0. The entry SR waits in r14 across the copy.
template <u32 Self, u32 Offset, u32 (*Value)(u32)>
void device_write(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kCopied = Self + 0x2e;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kCopied: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[14] = ctx.architectural_sr();
    kernel::set_imask(ctx, 15);
    f.st32(r[15] + kFrameValue, Value(r[4]));
    copy_arguments(f, r[15] + kFrameValue, r[4] + Offset, 4, 1);
    f.call(0x8c03a60c, fn_8c03a60c, kCopied);
copied:
    kernel::set_sr(ctx, r[14]);
    r[0] = r[0] == 0;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

constexpr u32 zero(u32) { return 0; }

}  // namespace

// r14 = the probe record, r13 = the device index; the type byte lands at frame +8, the class
// byte at frame +9.
TAVUN_FUNCTION(fn_8c052670) {
    Fn f(ctx, mem, resume_pc, 0x8c052670);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052670: goto entry;
    case 0x8c052690: goto cleared;
    case 0x8c0526b0: goto type_read;
    case 0x8c0526c8: goto class_read;
    case 0x8c052730: goto device;
    case 0x8c052738: goto checked;
    case 0x8c052744: goto first_written;
    case 0x8c052750: goto initialised;
    case 0x8c052780: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[14] = kProbeState;
    if (f.ld32(r[14] + kProbeDone) != 0) goto refused;
    f.call(0x8c0528f4, fn_8c0528f4, 0x8c052690);
cleared:
    copy_arguments(f, kTypeByte, r[15] + kFrameValue, 1, 0);
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c0526b0);
type_read:
    if (r[0] != 0) goto refused;
    copy_arguments(f, kClassByte, r[15] + kFrameValue + 1, 1, 0);
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c0526c8);
class_read:
    if (r[0] != 0) goto refused;
    r[1] = f.ld8(r[15] + kFrameValue) & 0xff;
    if (r[1] == 16) {
        f.st32(r[14] + kType16Flag, kFound);
        r[2] = f.ld8(r[15] + kFrameValue + 1) & 0xff;
        f.st32(r[14] + kClassHigh, class_high(r[2]));
        f.st32(r[14] + kClassLow, class_low(r[2]));
    }
    if (r[1] == 18) f.st32(r[14] + kType18Flag, kFound);
    r[13] = 0;
device:
    r[4] = kDevices[r[13]];
    f.call(0x8c052958, fn_8c052958, 0x8c052738);
checked:
    if (r[0] != 1) goto next;
    r[4] = kDevices[r[13]];
    f.call(0x8c0529d2, fn_8c0529d2, 0x8c052744);
first_written:
    r[4] = kDevices[r[13]];
    f.call(0x8c052a28, fn_8c052a28, 0x8c052750);
initialised:
    f.st32(r[14] + kDeviceFlags + 4 * r[13], kFound);
next:
    r[13] += 1;
    if (r[13] != 4) {
        f.loop_head(0x8c052730);
        goto device;
    }
    f.call(0x8c0528f4, fn_8c0528f4, 0x8c052780);
done:
    f.st32(r[14] + kProbeDone, kFound);
    r[0] = 0;
    goto out;
refused:
    r[0] = u32(-1);
out:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the probe record, r13 = the device index.
TAVUN_FUNCTION(fn_8c05279a) {
    Fn f(ctx, mem, resume_pc, 0x8c05279a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05279a: goto entry;
    case 0x8c0527b0: goto device;
    case 0x8c0527c0: goto first_written;
    case 0x8c0527cc: goto next;
    case 0x8c0527e0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = kProbeState;
    if (f.ld32(r[14] + kProbeDone) != kFound) {
        r[0] = u32(-1);
        goto out;
    }
    r[13] = 0;
device:
    if (f.ld32(r[14] + kDeviceFlags + 4 * r[13]) != kFound) goto next;
    r[4] = kDevices[r[13]];
    f.call(0x8c0529d2, fn_8c0529d2, 0x8c0527c0);
first_written:
    r[4] = kDevices[r[13]];
    f.call(0x8c052a28, fn_8c052a28, 0x8c0527cc);
next:
    r[13] += 1;
    if (r[13] != 4) {
        f.loop_head(0x8c0527b0);
        goto device;
    }
    f.call(0x8c0528f4, fn_8c0528f4, 0x8c0527e0);
cleared:
    f.st32(r[14] + kProbeDone, 0);
    f.st32(r[14] + kClassHigh, kReset);
    f.st32(r[14] + kClassLow, kReset);
    f.st32(r[14] + kType16Flag, 0);
    f.st32(r[14] + kType18Flag, 0);
    f.st32(r[14] + kDeviceFlags, 0);
    f.st32(r[14] + kDeviceFlags + 4, 0);
    f.st32(r[14] + kDeviceFlags + 8, 0);
    f.st32(r[14] + kDeviceFlags + 12, 0);
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// At SR.IMASK 15: the error status written back with bit 27 set clears every error bit that was
// set. r0 is left holding the restored SR.
TAVUN_FUNCTION(fn_8c0528f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0528f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0528f4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = ctx.architectural_sr();
    kernel::set_imask(ctx, 15);
    r[1] = f.ld32(kErrorStatus) | kAccessTimeOut;
    f.st32(kErrorStatus, r[1]);
    kernel::set_sr(ctx, r[0]);
    return f.rts();
}

// r14 = the device base.
TAVUN_FUNCTION(fn_8c052958) {
    Fn f(ctx, mem, resume_pc, 0x8c052958);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052958: goto entry;
    case 0x8c052966: goto cleared;
    case 0x8c052986: goto word_read;
    case 0x8c0529b0: goto timed_out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[14] = r[4];
    f.call(0x8c0528f4, fn_8c0528f4, 0x8c052966);
cleared:
    f.st32(r[15] + kFrameValue, 0);
    copy_arguments(f, r[14], r[15] + kFrameValue, 4, 1);
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c052986);
word_read:
    if (r[0] != 0) goto absent;
    r[2] = ctx.architectural_sr();
    kernel::set_imask(ctx, 15);
    r[1] = f.ld32(kErrorStatus);
    kernel::set_sr(ctx, r[2]);
    if ((r[1] & kAccessTimeOut) != 0) {
        f.call(0x8c0528f4, fn_8c0528f4, 0x8c0529b0);
        goto absent;
    }
    r[0] = f.ld32(r[15] + kFrameValue) == kIdentification;
    goto out;
timed_out:
absent:
    r[0] = 0;
out:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0529d2) { device_write<0x8c0529d2, 0x14, zero>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c052a28) { device_write<0x8c052a28, 0x18, command_word>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c052670, fn_8c052670, 0x8c05279a), TAVUN_ROW(0x8c05279a, fn_8c05279a, 0x8c0528f4),
    TAVUN_ROW(0x8c0528f4, fn_8c0528f4, 0x8c052958), TAVUN_ROW(0x8c052958, fn_8c052958, 0x8c0529d2),
    TAVUN_ROW(0x8c0529d2, fn_8c0529d2, 0x8c052a28), TAVUN_ROW(0x8c052a28, fn_8c052a28, 0x8c052aa8),
};

}  // namespace orvex::gen

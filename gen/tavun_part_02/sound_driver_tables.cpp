// One-shot parameter requests and the driver slot table readers. Signed parameters travel as
// value + 128 in one byte. None of these routines masks interrupts.
#include "gen/tavun_part_02/sound_driver_tables.h"

#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace ds = sound::data_slot;

namespace {
constexpr u32 kRequest21 = kRequest21Block;
constexpr u32 kRequest22 = kRequest22Block;
constexpr u32 kByteRead = 0x8c04bd90;
constexpr u32 kHalfRead = 0x8c04bdcc;
constexpr u32 kWordRead = 0x8c04bd40;
constexpr u32 kFlagsRead = 0x8c04be14;

// Sender: r14 = code. False when a check refused the request.
bool sender_build(Fn& f, u32 block, u32 code) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(f.c.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        return false;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        return false;
    }
    f.st32(block, code);
    f.st8(block + 4, f.ld8(r[4] + ds::kIndex));
    f.st8(block + 5, u32(s32(s8(r[5])) + 128));
    r[4] = block;
    return true;
}
void sender_leave(Fn& f) {
    u32* r = f.r;
    r[0] = r[14];
    f.c.pr = f.pop();
    r[14] = f.pop();
}

// Reader frame: r14 = code, r13 = slot; the caller's r5 at r15 + 4, the scratch at r15.
void reader_enter(Fn& f) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    f.push(r[5]);
    r[15] -= 4;
    r[13] = r[4];
    r[14] = 0;
}
// The checks every reader makes (the +2 reader also refuses -1 for the slot and the
// destination); true when a code ends the work.
bool reader_refused(Fn& f, bool minus_one = false) {
    u32* r = f.r;
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
    } else if (r[13] == 0) {
        r[14] = kErrNullHandle;
    } else if (minus_one && r[13] == 0xffffffff) {
        r[14] = kErrBadHandle;
    } else if (f.ld32(r[15] + 4) == 0) {
        r[14] = kErrNullResult;
    } else if (minus_one && f.ld32(r[15] + 4) == 0xffffffff) {
        r[14] = kErrBadSecond;
    }
    return r[14] != 0;
}
// r4 = the slot's entry field in sound RAM, r5 = the scratch.
void reader_args(Fn& f, u32 field) {
    u32* r = f.r;
    r[1] = f.ld32(f.ld32(kSystemPointer) + kDriverTableOffset);
    r[4] = r[1] + 0x200 + 64 * u32(s32(s8(f.ld8(r[13] + ds::kIndex)))) + field;
    r[5] = r[15];
}
u32 destination(Fn& f) { return f.ld32(f.r[15] + 4); }
void reader_leave(Fn& f) {
    u32* r = f.r;
    r[0] = r[14];
    r[15] += 8;
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}
// A parameter byte: the scratch byte less 128.
void store_parameter(Fn& f) { f.st8(destination(f), f.ld8(f.r[15]) - 128); }
}  // namespace

TAVUN_FUNCTION(fn_8c032db0) {
    Fn f(ctx, mem, resume_pc, 0x8c032db0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032db0: goto entry;
    case 0x8c032df8: goto queued;
    case 0x8c032e0e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!sender_build(f, kRequest22, 22)) goto done;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c032df8);
queued:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c032e0e);
reported:
    sender_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032e28) {
    Fn f(ctx, mem, resume_pc, 0x8c032e28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032e28: goto entry;
    case 0x8c032e70: goto queued;
    case 0x8c032e86: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!sender_build(f, kRequest21, 21)) goto done;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c032e70);
queued:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c032e86);
reported:
    sender_leave(f);
    return f.rts();
}

// Zero reader: 0 at r5 when r5 is not 0; a null r5 is no error here.
TAVUN_FUNCTION(fn_8c032ea0) {
    Fn f(ctx, mem, resume_pc, 0x8c032ea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032ea0: goto entry;
    case 0x8c032ede: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
    } else if (r[13] == 0) {
        r[14] = kErrNullHandle;
    } else if (destination(f) != 0) {
        f.st32(destination(f), 0);
    }
    if (r[14] != 0) report(f, r[14], 0x8c032ede);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032ef4) {
    Fn f(ctx, mem, resume_pc, 0x8c032ef4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032ef4: goto entry;
    case 0x8c032f44: goto read;
    case 0x8c032f62: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 12);
    f.call(kByteRead, fn_8c04bd90, 0x8c032f44);
read:
    store_parameter(f);
done:
    if (r[14] != 0) report(f, r[14], 0x8c032f62);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c032f7c) {
    Fn f(ctx, mem, resume_pc, 0x8c032f7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032f7c: goto entry;
    case 0x8c032fec: goto read;
    case 0x8c03300e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f, true)) goto done;
    reader_args(f, 2);
    f.call(kHalfRead, fn_8c04bdcc, 0x8c032fec);
read:
    f.st32(destination(f), f.ld16(r[15]) & 0xffff);
done:
    if (r[14] != 0) report(f, r[14], 0x8c03300e);
reported:
    reader_leave(f);
    return f.rts();
}

// Flags: the driver's byte with bits 2-5 replaced by whether the slot's parameters 0, 7, 1
// and 6 are ramping.
TAVUN_FUNCTION(fn_8c033028) {
    Fn f(ctx, mem, resume_pc, 0x8c033028);
    u32* r = f.r;
    struct RampBit {
        u32 step_offset;
        u32 bit;
    };
    static constexpr RampBit kBits[] = {{68, 0x04}, {72, 0x10}, {96, 0x08}, {92, 0x20}};
    switch (f.at()) {
    case 0x8c033028: goto entry;
    case 0x8c033078: goto read;
    case 0x8c0330fa: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 0);
    f.call(kFlagsRead, fn_8c04be14, 0x8c033078);
read:
    f.st32(destination(f), f.ld8(r[15]) & 0xff);
    for (const RampBit& b : kBits) {
        r[1] = f.ld32(destination(f));
        r[1] = f.ld32(r[13] + b.step_offset) != 0 ? (r[1] | b.bit) : (r[1] & ~b.bit);
        f.st32(destination(f), r[1]);
    }
done:
    if (r[14] != 0) report(f, r[14], 0x8c0330fa);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033114) {
    Fn f(ctx, mem, resume_pc, 0x8c033114);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033114: goto entry;
    case 0x8c033164: goto read;
    case 0x8c033182: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 10);
    f.call(kByteRead, fn_8c04bd90, 0x8c033164);
read:
    store_parameter(f);
done:
    if (r[14] != 0) report(f, r[14], 0x8c033182);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03319c) {
    Fn f(ctx, mem, resume_pc, 0x8c03319c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03319c: goto entry;
    case 0x8c0331ec: goto read;
    case 0x8c03320a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 7);
    f.call(kByteRead, fn_8c04bd90, 0x8c0331ec);
read:
    store_parameter(f);
done:
    if (r[14] != 0) report(f, r[14], 0x8c03320a);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033224) {
    Fn f(ctx, mem, resume_pc, 0x8c033224);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033224: goto entry;
    case 0x8c033274: goto read;
    case 0x8c033296: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 16);
    f.call(kWordRead, fn_8c04bd40, 0x8c033274);
read:
    f.st16(destination(f), f.ld32(r[15]) - 0x8000);
done:
    if (r[14] != 0) report(f, r[14], 0x8c033296);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0332b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0332b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0332b0: goto entry;
    case 0x8c0332f8: goto read;
    case 0x8c033312: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 32);
    f.call(0x8c03293c, fn_8c03293c, 0x8c0332f8);
read:
    f.st32(destination(f), f.ld32(r[15]));
done:
    if (r[14] != 0) report(f, r[14], 0x8c033312);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033328) {
    Fn f(ctx, mem, resume_pc, 0x8c033328);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033328: goto entry;
    case 0x8c033370: goto read;
    case 0x8c03338a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    reader_enter(f);
    if (reader_refused(f)) goto done;
    reader_args(f, 5);
    f.call(kByteRead, fn_8c04bd90, 0x8c033370);
read:
    store_parameter(f);
done:
    if (r[14] != 0) report(f, r[14], 0x8c03338a);
reported:
    reader_leave(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c032db0, fn_8c032db0, 0x8c032e28),
    TAVUN_ROW(0x8c032e28, fn_8c032e28, 0x8c032ea0),
    TAVUN_ROW(0x8c032ea0, fn_8c032ea0, 0x8c032ef4),
    TAVUN_ROW(0x8c032ef4, fn_8c032ef4, 0x8c032f7c),
    TAVUN_ROW(0x8c032f7c, fn_8c032f7c, 0x8c033028),
    TAVUN_ROW(0x8c033028, fn_8c033028, 0x8c033114),
    TAVUN_ROW(0x8c033114, fn_8c033114, 0x8c03319c),
    TAVUN_ROW(0x8c03319c, fn_8c03319c, 0x8c033224),
    TAVUN_ROW(0x8c033224, fn_8c033224, 0x8c0332b0),
    TAVUN_ROW(0x8c0332b0, fn_8c0332b0, 0x8c033328),
    TAVUN_ROW(0x8c033328, fn_8c033328, 0x8c0333a0),
};

}  // namespace orvex::gen

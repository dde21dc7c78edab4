// The debug console's keyboard consoles. A scan looks for a keyboard on four peripheral ports,
// then handles only the first held key (highest slot first): a new key gives an event at once, a
// held one repeats after the delay at the repeat rate. Registers: the scans keep the record in
// r14 and their counters (console, port, key slot) in r13 or r14.
#include "gen/tavun_part_02/keyboard_console.h"

#include "gen/records/keyboard_console.h"
#include "gen/tavun_part_01/keyboard_cache.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace kc = keyboard_console;

constexpr u32 kMemset = 0x8c0fc8a0;

// Clear: the records, then the rings, filled with 0. Two copies of the routine exist.
template <u32 Self>
void clear_consoles(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0c: goto records_cleared;
    case Self + 0x16: goto rings_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    r[4] = kc::kRecords;
    r[5] = 0;
    r[6] = kc::kRecordSize * kc::kRecordCount;
    f.call(kMemset, libc_memset, Self + 0x0c);
records_cleared:
    r[4] = kc::kRings;
    r[5] = 0;
    r[6] = kc::kRingBytes * kc::kRecordCount;
    f.call(kMemset, libc_memset, Self + 0x16);
rings_cleared:
    f.c.pr = f.pop();
    return f.rts();
}

u32 sbyte(u32 v) { return u32(s32(s8(u8(v)))); }

// The key r2 of the record r14 handled as the first held key of a scan; input record in r1.
void handle_key(Fn& f) {
    u32* r = f.r;
    const u32 rec = r[14];
    r[3] = f.ld32(rec + kc::kKeyHead);
    r[5] = f.ld32(rec + kc::kKeyRingSize) - 1;
    if (((r[3] + 1) & r[5]) == f.ld32(rec + kc::kKeyTail)) return;
    r[7] = 0;  // an event is due
    if (sbyte(r[2]) != f.ld8(rec + kc::kLastKey)) {
        f.st8(rec + kc::kHoldCount, 0);
        f.st8(rec + kc::kRepeating, 0);
        r[7] = 1;
    } else {
        f.st8(rec + kc::kHoldCount, f.ld8(rec + kc::kHoldCount) + 1);
        if (f.ld8(rec + kc::kHoldCount) > f.ld8(rec + kc::kRepeatDelay))
            f.st8(rec + kc::kRepeating, 1);
    }
    if (f.ld8(rec + kc::kRepeating) == 0) {
        f.st8(rec + kc::kRepeatCount, 0);
    } else {
        f.st8(rec + kc::kRepeatCount, f.ld8(rec + kc::kRepeatCount) + 1);
        if (f.ld8(rec + kc::kRepeatCount) >= f.ld8(rec + kc::kRepeatRate)) {
            r[7] = 1;
            f.st8(rec + kc::kRepeatCount, 0);
        }
    }
    if (r[7] == 0) return;
    r[6] = f.ld8(r[1] + kc::kInputModifiers) & 0xff;
    r[6] = ((r[6] & 0xf8) | ((r[6] << 4) & 0x70)) & 0xff;
    r[0] = f.ld32(f.ld32(rec + kc::kKeymapPair) + ((r[6] & kc::kShiftBit) ? 4 : 0));
    r[0] = f.ld8(r[0] + (r[2] & 0xff)) & 0xff;
    f.st16(f.ld32(rec + kc::kKeyRing) + 2 * r[3], (r[6] << 8) | r[0]);
    f.st32(rec + kc::kKeyHead, (r[3] + 1) & r[5]);
    f.st8(rec + kc::kLastKey, r[2]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c02fac0) {
    Fn f(ctx, mem, resume_pc, 0x8c02fac0);
    clear_consoles<0x8c02fac0>(f);
}

TAVUN_FUNCTION(fn_8c02fef2) {
    Fn f(ctx, mem, resume_pc, 0x8c02fef2);
    clear_consoles<0x8c02fef2>(f);
}

TAVUN_FUNCTION(fn_8c02fb92) {
    Fn f(ctx, mem, resume_pc, 0x8c02fb92);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02fb92: goto entry;
    case 0x8c02fba0: goto next_console;
    case 0x8c02fbb6: goto scanned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
next_console:
    r[4] = kc::kRecords + kc::kRecordSize * r[14];
    if (f.ld8(r[4] + kc::kInUse) != 0) f.call(0x8c02fbd2, fn_8c02fbd2, 0x8c02fbb6);
scanned:
    r[14] += 1;
    if (s32(r[14]) < s32(kc::kRecordCount)) {
        f.loop_head(0x8c02fba0);
        goto next_console;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02fbd2) {
    Fn f(ctx, mem, resume_pc, 0x8c02fbd2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02fbd2: goto entry;
    case 0x8c02fbe4: goto find;
    case 0x8c02fbf0: goto asked;
    case 0x8c02fc1c: goto key_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
find:
    r[4] = f.ld32(kc::kPorts + 4 * r[13]);
    f.call(0x8c020d9a, fn_8c020d9a, 0x8c02fbf0);
asked:
    if (r[0] != 0) goto connected;
    r[13] += 1;
    if (s32(r[13]) < 4) {
        f.loop_head(0x8c02fbe4);
        goto find;
    }
    f.st8(r[14] + kc::kConnected, 0);
    f.st32(r[14] + kc::kInputRecord, 0);
    goto leave;
connected:
    f.st32(r[14] + kc::kInputRecord, r[0]);
    f.st8(r[14] + kc::kConnected, 1);
    r[13] = 0;
key_slot:
    r[1] = f.ld32(r[14] + kc::kInputRecord);
    r[2] = f.ld8(r[1] + kc::kInputLastKeySlot - r[13]) & 0xff;
    if (r[2] > 1) {
        handle_key(f);
        goto leave;
    }
    r[13] += 1;
    if (s32(r[13]) < s32(kc::kKeySlots)) {
        f.loop_head(0x8c02fc1c);
        goto key_slot;
    }
    f.st8(r[14] + kc::kHoldCount, 0);
    f.st8(r[14] + kc::kRepeating, 0);
    f.st8(r[14] + kc::kLastKey, 0);
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02fdc2) {
    Fn f(ctx, mem, resume_pc, 0x8c02fdc2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02fdc2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kc::kUnitSlots + 4 * r[4]);
    r[0] = 0;
    if (s32(r[1]) < 0) return f.rts();
    r[2] = kc::kRecords + kc::kRecordSize * r[1];
    if (f.ld8(r[2] + kc::kInUse) != 0) return f.rts();
    f.st8(r[2] + kc::kInUse, 1);
    f.st8(r[2] + kc::kRepeatRate, kc::kOpenRepeatRate);
    f.st8(r[2] + kc::kRepeatDelay, kc::kOpenRepeatDelay);
    f.st8(r[2] + kc::kRepeatCount, 0);
    f.st8(r[2] + kc::kHoldCount, 0);
    f.st8(r[2] + kc::kRepeating, 1);
    f.st32(r[2] + kc::kUnitId, r[4]);
    f.st32(r[2] + kc::kKeyHead, 0);
    f.st32(r[2] + kc::kKeyTail, 0);
    f.st32(r[2] + kc::kKeyRingSize, kc::kOpenRingSize);
    f.st32(r[2] + kc::kKeyRing, kc::kRings + kc::kRingBytes * r[1]);
    f.st8(r[2] + kc::kLastKey, kc::kOpenLastKey);
    f.st32(r[2] + kc::kKeymapPair, kc::kDefaultKeymap);
    r[0] = r[2];
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02fe70) {
    Fn f(ctx, mem, resume_pc, 0x8c02fe70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02fe70: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + kc::kInUse, 0);
    return f.rts();
}

// The tail index is stored incremented first and masked second (the scan may run in between).
TAVUN_FUNCTION(fn_8c02fe80) {
    Fn f(ctx, mem, resume_pc, 0x8c02fe80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02fe80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kc::kKeyTail);
    r[0] = 0;
    if (f.ld32(r[4] + kc::kKeyHead) == r[1]) return f.rts();
    r[0] = f.ld16(f.ld32(r[4] + kc::kKeyRing) + 2 * r[1]);
    r[1] += 1;
    f.st32(r[4] + kc::kKeyTail, r[1]);
    f.st32(r[4] + kc::kKeyTail, r[1] & (f.ld32(r[4] + kc::kKeyRingSize) - 1));
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c02fac0, fn_8c02fac0, 0x8c02fae0),
    TAVUN_ROW(0x8c02fb92, fn_8c02fb92, 0x8c02fbd2),
    TAVUN_ROW(0x8c02fbd2, fn_8c02fbd2, 0x8c02fdc2),
    TAVUN_ROW(0x8c02fdc2, fn_8c02fdc2, 0x8c02fe60),
    TAVUN_ROW(0x8c02fe70, fn_8c02fe70, 0x8c02fe80),
    TAVUN_ROW(0x8c02fe80, fn_8c02fe80, 0x8c02fec2),
    TAVUN_ROW(0x8c02fef2, fn_8c02fef2, 0x8c02ff12),
};

}  // namespace orvex::gen

// Input records: channel, field readers, control writers, state-word clear and channel hook.
// Each reader compares its selector with 0, 1, 2, 3, 4, 7 and 8 in this order and returns the
// field sign-extended from 16 bits, or 0 for any other selector; no channel is range-checked.
#include "gen/tavun_part_06/input_records.h"

#include "gen/records/input.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// Offset of the field a reader's selector names, or -1 for a selector without a field.
int field_offset(u32 selector) {
    switch (selector) {
    case input::kSelectPrevious: return int(input::kPrevious);
    case input::kSelectState: return int(input::kState);
    case input::kSelectPress: return int(input::kPressEdges);
    case input::kSelectRelease: return int(input::kReleaseEdges);
    case input::kSelectControl: return int(input::kControl);
    case input::kSelectRepeat: return int(input::kRepeat);
    case input::kSelectChord: return int(input::kChord);
    default: return -1;
    }
}

// The reader's body on the record in r1: r0 = the selected field, or 0.
void read_field(Fn& f) {
    u32* r = f.r;
    const int offset = field_offset(r[5]);
    r[0] = offset < 0 ? 0 : f.ld16(r[1] + u32(offset));
}

}  // namespace

// Channel hook: pushes r4 and pops it again, with 5 in the pushed slot for channel 1; r0 = r4.
// The slot below the caller's stack pointer keeps what was pushed.
TAVUN_FUNCTION(fn_8c07a1d0) {
    Fn f(ctx, mem, resume_pc, 0x8c07a1d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a1d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    if (r[4] == 1) f.st32(r[15], 5);
    r[0] = r[4];
    r[15] += 4;
    return f.rts();
}

// Input channel: r0 = (r4 AND 3) + 4 when bit 9 (computer control) is set, else r4 AND 3.
// An 8-byte frame: +4 the descriptor, +0 the channel as it is formed.
TAVUN_FUNCTION(fn_8c07a3e2) {
    Fn f(ctx, mem, resume_pc, 0x8c07a3e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a3e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15], r[4] & 3);
    if (r[4] & 0x200) f.st32(r[15], f.ld32(r[15]) + 4);
    r[0] = f.ld32(r[15]);
    r[15] += 8;
    return f.rts();
}

// State-word clear: zero +0x000 to +0x00a and the six hold counters, lowest address first;
// the chord word, the logs and the fields from +0x21e on keep their values. r1 = the record.
TAVUN_FUNCTION(fn_8c07a40c) {
    Fn f(ctx, mem, resume_pc, 0x8c07a40c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a40c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = input::live_record(r[4]);
    for (u32 offset = input::kControl; offset <= input::kRepeat; offset += 2) f.st16(r[1] + offset, 0);
    for (u32 k = 0; k < input::kHoldCounters; ++k) f.st16(r[1] + input::kHoldFrames + 2 * k, 0);
    return f.rts();
}

// Live-record reader: the channel hook, then the field of record r4 (r1 = the record).
TAVUN_FUNCTION(fn_8c07a47e) {
    Fn f(ctx, mem, resume_pc, 0x8c07a47e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a47e: goto entry;
    case 0x8c07a486: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c07a1d0, fn_8c07a1d0, 0x8c07a486);
hooked:
    r[1] = input::live_record(r[4]);
    read_field(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Raw-record reader: the field of record 16 + r4 (r1 = the record); no hook.
TAVUN_FUNCTION(fn_8c07a52a) {
    Fn f(ctx, mem, resume_pc, 0x8c07a52a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a52a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = input::raw_record(r[4]);
    read_field(f);
    return f.rts();
}

// Board-input reader: the field of record 8 + r4 (r1 = the record); no hook.
TAVUN_FUNCTION(fn_8c07c7c2) {
    Fn f(ctx, mem, resume_pc, 0x8c07c7c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07c7c2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = input::board_record(r[4]);
    read_field(f);
    return f.rts();
}

namespace {

enum class ControlWrite { set, add_bits, clear_bits };

// The control writers: r5 cut to 16 bits, the channel hook, then the store into the control
// word of live record r4 (r1 = the record, r2 = the stored word).
template <u32 Self, ControlWrite Kind>
void write_control(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 10: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] &= 0xffff;
    f.call(0x8c07a1d0, fn_8c07a1d0, Self + 10);
hooked:
    r[1] = input::live_record(r[4]) + input::kControl;
    if (Kind == ControlWrite::set) {
        r[2] = r[5];
    } else {
        r[2] = f.ld16(r[1]) & 0xffff;
        r[2] = Kind == ControlWrite::add_bits ? r[2] | r[5] : r[2] & ~r[5];
    }
    f.st16(r[1], r[2]);
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07bb6c) { write_control<0x8c07bb6c, ControlWrite::set>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07bba4) { write_control<0x8c07bba4, ControlWrite::add_bits>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07bbe0) { write_control<0x8c07bbe0, ControlWrite::clear_bits>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07a1d0, fn_8c07a1d0, 0x8c07a1e4),
    TAVUN_ROW(0x8c07a3e2, fn_8c07a3e2, 0x8c07a40c),
    TAVUN_ROW(0x8c07a40c, fn_8c07a40c, 0x8c07a47e),
    TAVUN_ROW(0x8c07a47e, fn_8c07a47e, 0x8c07a52a),
    TAVUN_ROW(0x8c07a52a, fn_8c07a52a, 0x8c07a5ba),
    TAVUN_ROW(0x8c07bb6c, fn_8c07bb6c, 0x8c07bba4),
    TAVUN_ROW(0x8c07bba4, fn_8c07bba4, 0x8c07bbe0),
    TAVUN_ROW(0x8c07bbe0, fn_8c07bbe0, 0x8c07bc1c),
    TAVUN_ROW(0x8c07c7c2, fn_8c07c7c2, 0x8c07c854),
};

}  // namespace orvex::gen

// The stream output's volume, pan and output parameters. The conversions are written as the
// truncating integer arithmetic they describe. Each sender walks the parts in use with r11 and
// sends r10 and r9 as the part's values; r14 = the record, r13 and r12 the two settings.
#include "gen/tavun_part_04/stream_output_levels.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_04/stream_entries.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

s32 clamp(s32 v, s32 lo, s32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

s32 volume_level(s32 v) {
    if (v >= 0) return 127;
    if (v <= -959) return -127;
    const s32 q = (128 - 255 * v) / -959;
    return clamp(q * 255 / 168, -127, 127);
}
s32 param0_level(s32 b) { return b >= 0 ? 127 : (b < -42 ? -127 : b * 256 / 45 + 127); }
s32 param2_level(s32 b) { return b >= 0 ? 127 : (b < -42 ? -127 : 3 * b); }

void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}

struct Sender {
    u32 target;
    GuestFn fn;
    u32 format;       // the message of a refusing part
    bool stop;        // the first refusal ends the walk, nothing stored
    void (*prepare)(Fn&);  // r10, r9 from r13, r12
    void (*store)(Fn&);
};

// Every part in use gets r10 and r9 through `s.fn`.
template <u32 Base>
void send_all(Fn& f, const Sender& s) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x20: goto part;
    case Base + 0x30: goto sent;
    case Base + 0x40: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    s.prepare(f);
    r[11] = 0;
part:
    if (s32(r[11]) >= s32(f.ld32(r[14] + kChannels))) {
        s.store(f);
        goto done;
    }
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[11];
    r[6] = r[10];
    r[7] = r[9];
    f.call(s.target, s.fn, Base + 0x30);
sent:
    if (r[0] == 0) goto next;
    message(f, s.format, Base + 0x40);
reported:
    r[15] += 4;
    if (s.stop) goto done;
next:
    r[11] += 1;
    f.loop_head(Base + 0x20);
    goto part;
done:
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
}

constexpr Sender kVolumeSender = {
    0x8c0566a0, fn_8c0566a0, 0x8c10cc9c, true,
    [](Fn& f) {
        f.r[10] = u32(volume_level(s32(f.r[13])));
        f.r[9] = 0;
    },
    [](Fn& f) { f.st32(f.r[14] + stream_output::kVolume, f.r[13]); }};

constexpr Sender kParam0Sender = {
    0x8c056670, fn_8c056670, 0x8c10ccfc, false,
    [](Fn& f) {
        f.r[10] = f.r[13];
        f.r[9] = u32(param0_level(s32(f.r[12])));
    },
    [](Fn& f) {
        f.st32(f.r[14] + kParam0A, f.r[13]);
        f.st32(f.r[14] + kParam0B, f.r[12]);
    }};

constexpr Sender kParam1Sender = {
    0x8c056688, fn_8c056688, 0x8c10cd30, false,
    [](Fn& f) {
        f.r[13] = u32(clamp(s32(f.r[13]), -96, 96));
        f.r[12] = u32(clamp(s32(f.r[12]), -99, 99));
        f.r[10] = u32(s32(f.r[13]) * 256 + s32(f.r[12]) * 256 / 100);
        f.r[9] = 0;
    },
    [](Fn& f) {
        f.st32(f.r[14] + kParam1A, f.r[13]);
        f.st32(f.r[14] + kParam1B, f.r[12]);
    }};

constexpr Sender kParam2Sender = {
    0x8c056664, fn_8c056664, 0x8c10cd64, false,
    [](Fn& f) {
        f.r[10] = u32(param2_level(s32(f.r[13])));
        f.r[9] = 0;
    },
    [](Fn& f) { f.st32(f.r[14] + kParam2Level, f.r[13]); }};

}  // namespace

TAVUN_FUNCTION(fn_8c04d5c0) {
    Fn f(ctx, mem, resume_pc, 0x8c04d5c0);
    send_all<0x8c04d5c0>(f, kVolumeSender);
}

TAVUN_FUNCTION(fn_8c04d6bc) {
    Fn f(ctx, mem, resume_pc, 0x8c04d6bc);
    send_all<0x8c04d6bc>(f, kParam0Sender);
}

TAVUN_FUNCTION(fn_8c04d762) {
    Fn f(ctx, mem, resume_pc, 0x8c04d762);
    send_all<0x8c04d762>(f, kParam1Sender);
}

TAVUN_FUNCTION(fn_8c04d800) {
    Fn f(ctx, mem, resume_pc, 0x8c04d800);
    send_all<0x8c04d800>(f, kParam2Sender);
}

// Part r13 only; the pan is stored whatever the part answers. r12 = the pan.
TAVUN_FUNCTION(fn_8c04d65e) {
    Fn f(ctx, mem, resume_pc, 0x8c04d65e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d65e: goto entry;
    case 0x8c04d680: goto sent;
    case 0x8c04d690: goto reported;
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
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    r[6] = u32(s32(r[12]) * 127 / 15);
    r[7] = 0;
    f.call(0x8c05667c, fn_8c05667c, 0x8c04d680);
sent:
    if (r[0] == 0) goto store;
    message(f, 0x8c10cccc, 0x8c04d690);
reported:
    r[15] += 4;
store:
    f.st32(r[14] + kPan + 4 * r[13], r[12]);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Continues in the kind's setter with the values moved into place.
TAVUN_FUNCTION(fn_8c04d870) {
    Fn f(ctx, mem, resume_pc, 0x8c04d870);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d870: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    switch (r[5]) {
    case 0:
        r[5] = r[6];
        r[6] = r[7];
        return f.jump(0x8c04d6bc, fn_8c04d6bc);
    case 1:
        r[5] = r[6];
        r[6] = r[7];
        return f.jump(0x8c04d762, fn_8c04d762);
    case 2:
        r[5] = r[6];
        return f.jump(0x8c04d800, fn_8c04d800);
    default:
        return f.rts();
    }
}

TAVUN_FUNCTION(fn_8c04d8a8) {
    Fn f(ctx, mem, resume_pc, 0x8c04d8a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d8a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    switch (r[5]) {
    case 0:
        f.st32(r[6], f.ld32(r[4] + kParam0A));
        f.st32(r[7], f.ld32(r[4] + kParam0B));
        break;
    case 1:
        f.st32(r[6], f.ld32(r[4] + kParam1A));
        f.st32(r[7], f.ld32(r[4] + kParam1B));
        break;
    case 2:
        f.st32(r[6], f.ld32(r[4] + kParam2Level));
        f.st32(r[7], 0);
        break;
    default:
        f.st32(r[6], 0);
        f.st32(r[7], 0);
        break;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04d5c0, fn_8c04d5c0, 0x8c04d658),
    TAVUN_ROW(0x8c04d65e, fn_8c04d65e, 0x8c04d6b0),
    TAVUN_ROW(0x8c04d6bc, fn_8c04d6bc, 0x8c04d754),
    TAVUN_ROW(0x8c04d762, fn_8c04d762, 0x8c04d7f2),
    TAVUN_ROW(0x8c04d800, fn_8c04d800, 0x8c04d86a),
    TAVUN_ROW(0x8c04d870, fn_8c04d870, 0x8c04d8a8),
    TAVUN_ROW(0x8c04d8a8, fn_8c04d8a8, 0x8c04d910),
};

}  // namespace orvex::gen

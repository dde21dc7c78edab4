// Sound object parameters and queries. The object keeps its own volume and pans (handed to
// the voice set again when a stream starts); the forwarders replace r4 by the object's voice
// set or stream slot and jump on, keeping pr. Nothing here takes the critical section.
#include "gen/tavun_part_01/sound_object_params.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kPanChannelTooHigh = 0x8c109504;  // message text of the program image

// A forwarder at `Self`: r4 := the object's voice set, then the jump at Self + 2 to the voice
// module routine `target`.
template <u32 Self>
void to_voice_module(Fn& f, u32 target) {
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = f.ld32(f.r[4] + kVoice);
    f.jump_reg(Self + 2, target);
}

// A query of the stream from state 2 on, else r0 = 0.
template <u32 Self>
void stream_query(Fn& f, u32 target, GuestFn fn) {
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(s8(f.ld8(f.r[4] + kState))) < 2) {
        f.r[0] = 0;
        return f.rts();
    }
    f.r[4] = f.ld32(f.r[4] + kStream);
    f.jump(target, fn);
}

// A signed field read: r0 = the field at `field` of `bytes` bytes, sign-extended.
template <u32 Self>
void field_query(Fn& f, u32 field, u32 bytes) {
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = bytes == 1 ? u32(s32(s8(f.ld8(f.r[4] + field)))) : u32(s32(s16(f.ld16(f.r[4] + field))));
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c01ded2) {
    Fn f(ctx, mem, resume_pc, 0x8c01ded2);
    field_query<0x8c01ded2>(f, kState, 1);
}

TAVUN_FUNCTION(fn_8c01e214) {
    Fn f(ctx, mem, resume_pc, 0x8c01e214);
    field_query<0x8c01e214>(f, kVolume, 2);
}

TAVUN_FUNCTION(fn_8c01e448) {
    Fn f(ctx, mem, resume_pc, 0x8c01e448);
    field_query<0x8c01e448>(f, kStatus, 2);
}

TAVUN_FUNCTION(fn_8c01e158) {
    Fn f(ctx, mem, resume_pc, 0x8c01e158);
    stream_query<0x8c01e158>(f, 0x8c0349e6, fn_8c0349e6);
}

TAVUN_FUNCTION(fn_8c01e176) {
    Fn f(ctx, mem, resume_pc, 0x8c01e176);
    stream_query<0x8c01e176>(f, 0x8c0349f2, fn_8c0349f2);
}

// Pan: a channel at or above the object's count is reported, a negative one ignored; the
// object keeps the unclamped value.
TAVUN_FUNCTION(fn_8c01e1d0) {
    Fn f(ctx, mem, resume_pc, 0x8c01e1d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e1d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[5]) >= s32(s8(f.ld8(r[4] + kChannels)))) {
        r[4] = kPanChannelTooHigh;
        return f.jump(0x8c0340d2, fn_8c0340d2);
    }
    if (s32(r[5]) < 0) return f.rts();
    f.st16(r[4] + kChannelValues + 2 * r[5], r[6]);
    r[4] = f.ld32(r[4] + kVoice);
    return f.jump(0x8c0342ae, fn_8c0342ae);
}

TAVUN_FUNCTION(fn_8c01e202) {
    Fn f(ctx, mem, resume_pc, 0x8c01e202);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e202: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kVolume, r[5]);
    r[4] = f.ld32(r[4] + kVoice);
    return f.jump(0x8c0342a8, fn_8c0342a8);
}

TAVUN_FUNCTION(fn_8c01e36e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e36e);
    switch (f.at()) {
    case 0x8c01e36e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(f.r[4] + kStallAction, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01e44e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e44e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e44e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kStatus, 0);
    f.st32(r[4] + kLastProgress, 0);
    f.st16(r[4] + kStallCount, 0);
    f.st16(r[4] + kUnderrunCount, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01e56e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e56e);
    to_voice_module<0x8c01e56e>(f, 0x8c037c38);
}

TAVUN_FUNCTION(fn_8c01e584) {
    Fn f(ctx, mem, resume_pc, 0x8c01e584);
    to_voice_module<0x8c01e584>(f, 0x8c037b6c);
}

TAVUN_FUNCTION(fn_8c01e58e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e58e);
    to_voice_module<0x8c01e58e>(f, 0x8c037d16);
}

TAVUN_FUNCTION(fn_8c01e598) {
    Fn f(ctx, mem, resume_pc, 0x8c01e598);
    to_voice_module<0x8c01e598>(f, 0x8c037dd4);
}

TAVUN_FUNCTION(fn_8c01e5a2) {
    Fn f(ctx, mem, resume_pc, 0x8c01e5a2);
    to_voice_module<0x8c01e5a2>(f, 0x8c037e24);
}

TAVUN_FUNCTION(fn_8c01e5ac) {
    Fn f(ctx, mem, resume_pc, 0x8c01e5ac);
    to_voice_module<0x8c01e5ac>(f, 0x8c037bd8);
}

TAVUN_FUNCTION(fn_8c01e5b6) {
    Fn f(ctx, mem, resume_pc, 0x8c01e5b6);
    to_voice_module<0x8c01e5b6>(f, 0x8c037d56);
}

TAVUN_FUNCTION(fn_8c01e5c0) {
    Fn f(ctx, mem, resume_pc, 0x8c01e5c0);
    switch (f.at()) {
    case 0x8c01e5c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c0340c8, fn_8c0340c8);
}

TAVUN_FUNCTION(fn_8c01e682) {
    Fn f(ctx, mem, resume_pc, 0x8c01e682);
    switch (f.at()) {
    case 0x8c01e682: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = f.ld32(f.r[4] + kStream);
    return f.jump(0x8c0349a6, fn_8c0349a6);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01ded2, fn_8c01ded2, 0x8c01def2),
    TAVUN_ROW(0x8c01e158, fn_8c01e158, 0x8c01e176),
    TAVUN_ROW(0x8c01e176, fn_8c01e176, 0x8c01e1d0),
    TAVUN_ROW(0x8c01e1d0, fn_8c01e1d0, 0x8c01e202),
    TAVUN_ROW(0x8c01e202, fn_8c01e202, 0x8c01e214),
    TAVUN_ROW(0x8c01e214, fn_8c01e214, 0x8c01e28e),
    TAVUN_ROW(0x8c01e36e, fn_8c01e36e, 0x8c01e384),
    TAVUN_ROW(0x8c01e448, fn_8c01e448, 0x8c01e44e),
    TAVUN_ROW(0x8c01e44e, fn_8c01e44e, 0x8c01e4c0),
    TAVUN_ROW(0x8c01e56e, fn_8c01e56e, 0x8c01e584),
    TAVUN_ROW(0x8c01e584, fn_8c01e584, 0x8c01e58e),
    TAVUN_ROW(0x8c01e58e, fn_8c01e58e, 0x8c01e598),
    TAVUN_ROW(0x8c01e598, fn_8c01e598, 0x8c01e5a2),
    TAVUN_ROW(0x8c01e5a2, fn_8c01e5a2, 0x8c01e5ac),
    TAVUN_ROW(0x8c01e5ac, fn_8c01e5ac, 0x8c01e5b6),
    TAVUN_ROW(0x8c01e5b6, fn_8c01e5b6, 0x8c01e5c0),
    TAVUN_ROW(0x8c01e5c0, fn_8c01e5c0, 0x8c01e5cc),
    TAVUN_ROW(0x8c01e682, fn_8c01e682, 0x8c01e68c),
};

}  // namespace orvex::gen

// Accessors of a `SoundStreamSlot`. A forwarder hands the slot's player (word +4) in r4 to a
// getter of the stream player by a tail jump, whose result is the forwarder's.
#include "gen/tavun_part_02/sound_stream_slot_access.h"

#include "gen/records/sound_stream_slot.h"
#include "gen/units.h"

namespace orvex::gen {

namespace ss = sound::stream_slot;

namespace {
void forward(Fn& f, u32 self, u32 getter) {
    f.r[4] = f.ld32(f.r[4] + ss::kPlayer);
    f.r[3] = getter;
    f.jump_reg(self + 4, getter);
}
}  // namespace

TAVUN_FUNCTION(fn_8c03499a) {
    Fn f(ctx, mem, resume_pc, 0x8c03499a);
    switch (f.at()) {
    case 0x8c03499a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + ss::kSamplesTotal);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034a82) {
    Fn f(ctx, mem, resume_pc, 0x8c034a82);
    switch (f.at()) {
    case 0x8c034a82: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + ss::kHeaderBytes);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03499e) {
    Fn f(ctx, mem, resume_pc, 0x8c03499e);
    switch (f.at()) {
    case 0x8c03499e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kSamplePosition, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349ba) {
    Fn f(ctx, mem, resume_pc, 0x8c0349ba);
    switch (f.at()) {
    case 0x8c0349ba: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kMark, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0349c2);
    switch (f.at()) {
    case 0x8c0349c2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kMarkCount, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349ce) {
    Fn f(ctx, mem, resume_pc, 0x8c0349ce);
    switch (f.at()) {
    case 0x8c0349ce: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kMarkBytes, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349a6) {
    Fn f(ctx, mem, resume_pc, 0x8c0349a6);
    switch (f.at()) {
    case 0x8c0349a6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kChannelCallback, f.r[5]);
    f.st32(f.r[4] + ss::kChannelArgument, f.r[6]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0349b0);
    switch (f.at()) {
    case 0x8c0349b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ss::kMarkCallback, f.r[5]);
    f.st32(f.r[4] + ss::kMarkArgument, f.r[6]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0349da) {
    Fn f(ctx, mem, resume_pc, 0x8c0349da);
    switch (f.at()) {
    case 0x8c0349da: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c0349da, 0x8c04e200);
}

TAVUN_FUNCTION(fn_8c0349e6) {
    Fn f(ctx, mem, resume_pc, 0x8c0349e6);
    switch (f.at()) {
    case 0x8c0349e6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c0349e6, 0x8c04e206);
}

TAVUN_FUNCTION(fn_8c0349f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0349f2);
    switch (f.at()) {
    case 0x8c0349f2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c0349f2, 0x8c04e20a);
}

TAVUN_FUNCTION(fn_8c0349fe) {
    Fn f(ctx, mem, resume_pc, 0x8c0349fe);
    switch (f.at()) {
    case 0x8c0349fe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c0349fe, 0x8c04e212);
}

TAVUN_FUNCTION(fn_8c034a0a) {
    Fn f(ctx, mem, resume_pc, 0x8c034a0a);
    switch (f.at()) {
    case 0x8c034a0a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a0a, 0x8c04e24e);
}

TAVUN_FUNCTION(fn_8c034a22) {
    Fn f(ctx, mem, resume_pc, 0x8c034a22);
    switch (f.at()) {
    case 0x8c034a22: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a22, 0x8c04e256);
}

TAVUN_FUNCTION(fn_8c034a3a) {
    Fn f(ctx, mem, resume_pc, 0x8c034a3a);
    switch (f.at()) {
    case 0x8c034a3a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a3a, 0x8c04e262);
}

TAVUN_FUNCTION(fn_8c034a52) {
    Fn f(ctx, mem, resume_pc, 0x8c034a52);
    switch (f.at()) {
    case 0x8c034a52: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a52, 0x8c04e268);
}

TAVUN_FUNCTION(fn_8c034a5e) {
    Fn f(ctx, mem, resume_pc, 0x8c034a5e);
    switch (f.at()) {
    case 0x8c034a5e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a5e, 0x8c04e26c);
}

TAVUN_FUNCTION(fn_8c034a6a) {
    Fn f(ctx, mem, resume_pc, 0x8c034a6a);
    switch (f.at()) {
    case 0x8c034a6a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a6a, 0x8c04e270);
}

TAVUN_FUNCTION(fn_8c034a76) {
    Fn f(ctx, mem, resume_pc, 0x8c034a76);
    switch (f.at()) {
    case 0x8c034a76: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a76, 0x8c04e274);
}

TAVUN_FUNCTION(fn_8c034a88) {
    Fn f(ctx, mem, resume_pc, 0x8c034a88);
    switch (f.at()) {
    case 0x8c034a88: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    forward(f, 0x8c034a88, 0x8c04e20e);
}

TAVUN_FUNCTION(fn_8c034a94) {
    Fn f(ctx, mem, resume_pc, 0x8c034a94);
    switch (f.at()) {
    case 0x8c034a94: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.r[4] + ss::kHeaderCopy;
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03499a, fn_8c03499a, 0x8c03499e),
    TAVUN_ROW(0x8c03499e, fn_8c03499e, 0x8c0349a6),
    TAVUN_ROW(0x8c0349a6, fn_8c0349a6, 0x8c0349b0),
    TAVUN_ROW(0x8c0349b0, fn_8c0349b0, 0x8c0349ba),
    TAVUN_ROW(0x8c0349ba, fn_8c0349ba, 0x8c0349c2),
    TAVUN_ROW(0x8c0349c2, fn_8c0349c2, 0x8c0349ce),
    TAVUN_ROW(0x8c0349ce, fn_8c0349ce, 0x8c0349da),
    TAVUN_ROW(0x8c0349da, fn_8c0349da, 0x8c0349e6),
    TAVUN_ROW(0x8c0349e6, fn_8c0349e6, 0x8c0349f2),
    TAVUN_ROW(0x8c0349f2, fn_8c0349f2, 0x8c0349fe),
    TAVUN_ROW(0x8c0349fe, fn_8c0349fe, 0x8c034a0a),
    TAVUN_ROW(0x8c034a0a, fn_8c034a0a, 0x8c034a22),
    TAVUN_ROW(0x8c034a22, fn_8c034a22, 0x8c034a3a),
    TAVUN_ROW(0x8c034a3a, fn_8c034a3a, 0x8c034a52),
    TAVUN_ROW(0x8c034a52, fn_8c034a52, 0x8c034a5e),
    TAVUN_ROW(0x8c034a5e, fn_8c034a5e, 0x8c034a6a),
    TAVUN_ROW(0x8c034a6a, fn_8c034a6a, 0x8c034a76),
    TAVUN_ROW(0x8c034a76, fn_8c034a76, 0x8c034a82),
    TAVUN_ROW(0x8c034a82, fn_8c034a82, 0x8c034a88),
    TAVUN_ROW(0x8c034a88, fn_8c034a88, 0x8c034a94),
    TAVUN_ROW(0x8c034a94, fn_8c034a94, 0x8c034af4),
};

}  // namespace orvex::gen

// The sound-file players' table initialisation and accessors.
#include "gen/tavun_part_04/sound_file_players.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::file_player;

namespace {

// r0 = the field at `Offset` of the player r4, `Bits` wide, sign-extended.
template <u32 Base, u32 Offset, int Bits>
void getter(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if constexpr (Bits == 8) {
        f.r[0] = f.ld8(f.r[4] + Offset);
    } else if constexpr (Bits == 16) {
        f.r[0] = f.ld16(f.r[4] + Offset);
    } else {
        f.r[0] = f.ld32(f.r[4] + Offset);
    }
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c04decc) {
    Fn f(ctx, mem, resume_pc, 0x8c04decc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04decc: goto entry;
    case 0x8c04ded4: goto channels_cleared;
    case 0x8c04dedc: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c057e74, fn_8c057e74, 0x8c04ded4);
channels_cleared:
    r[4] = kTable;
    r[5] = 0;
    r[6] = kRecordCount * kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04dedc);
cleared:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04deae) {
    Fn f(ctx, mem, resume_pc, 0x8c04deae);
    switch (f.at()) {
    case 0x8c04deae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kDefaultOutputFactory;
    return f.rts();
}

// 4 bits for ADPCM of kinds 1 and 2, 8 for 8-bit PCM of kind 2, else 16 (kinds 3 and 4 too).
TAVUN_FUNCTION(fn_8c04e212) {
    Fn f(ctx, mem, resume_pc, 0x8c04e212);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e212: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + field::kKind);
    r[2] = f.ld16(r[4] + field::kSampleFormat);
    r[0] = 16;
    if (r[1] == 1 && r[2] == 2) r[0] = 4;
    if (r[1] == 2 && r[2] == 2) r[0] = 4;
    if (r[1] == 2 && r[2] == 1) r[0] = 8;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04e1fc) {
    Fn f(ctx, mem, resume_pc, 0x8c04e1fc);
    getter<0x8c04e1fc, field::kBuffer, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e200) {
    Fn f(ctx, mem, resume_pc, 0x8c04e200);
    getter<0x8c04e200, field::kKind, 16>(f);
}

TAVUN_FUNCTION(fn_8c04e206) {
    Fn f(ctx, mem, resume_pc, 0x8c04e206);
    getter<0x8c04e206, field::kSampleRate, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e20a) {
    Fn f(ctx, mem, resume_pc, 0x8c04e20a);
    getter<0x8c04e20a, field::kChannelCount, 8>(f);
}

TAVUN_FUNCTION(fn_8c04e20e) {
    Fn f(ctx, mem, resume_pc, 0x8c04e20e);
    getter<0x8c04e20e, field::kSampleBits, 8>(f);
}

TAVUN_FUNCTION(fn_8c04e24e) {
    Fn f(ctx, mem, resume_pc, 0x8c04e24e);
    getter<0x8c04e24e, field::kBlockSamples, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e252) {
    Fn f(ctx, mem, resume_pc, 0x8c04e252);
    getter<0x8c04e252, field::kBlockBytes, 8>(f);
}

TAVUN_FUNCTION(fn_8c04e256) {
    Fn f(ctx, mem, resume_pc, 0x8c04e256);
    getter<0x8c04e256, field::kTotalSamples, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e25a) {
    Fn f(ctx, mem, resume_pc, 0x8c04e25a);
    getter<0x8c04e25a, field::kCutoffHz, 16>(f);
}

TAVUN_FUNCTION(fn_8c04e25e) {
    Fn f(ctx, mem, resume_pc, 0x8c04e25e);
    getter<0x8c04e25e, field::kLoopAlignment, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e262) {
    Fn f(ctx, mem, resume_pc, 0x8c04e262);
    getter<0x8c04e262, field::kLoopFlag, 16>(f);
}

TAVUN_FUNCTION(fn_8c04e268) {
    Fn f(ctx, mem, resume_pc, 0x8c04e268);
    getter<0x8c04e268, field::kLoopStartSample, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e26c) {
    Fn f(ctx, mem, resume_pc, 0x8c04e26c);
    getter<0x8c04e26c, field::kLoopStartByte, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e270) {
    Fn f(ctx, mem, resume_pc, 0x8c04e270);
    getter<0x8c04e270, field::kLoopEndSample, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e274) {
    Fn f(ctx, mem, resume_pc, 0x8c04e274);
    getter<0x8c04e274, field::kLoopEndByte, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e278) {
    Fn f(ctx, mem, resume_pc, 0x8c04e278);
    getter<0x8c04e278, field::kStepState, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e330) {
    Fn f(ctx, mem, resume_pc, 0x8c04e330);
    getter<0x8c04e330, field::kStepBytes, 32>(f);
}

TAVUN_FUNCTION(fn_8c04e336) {
    Fn f(ctx, mem, resume_pc, 0x8c04e336);
    getter<0x8c04e336, field::kStepSamples, 32>(f);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04deae, fn_8c04deae, 0x8c04decc),
    TAVUN_ROW(0x8c04decc, fn_8c04decc, 0x8c04dee0),
    TAVUN_ROW(0x8c04e1fc, fn_8c04e1fc, 0x8c04e200),
    TAVUN_ROW(0x8c04e200, fn_8c04e200, 0x8c04e206),
    TAVUN_ROW(0x8c04e206, fn_8c04e206, 0x8c04e20a),
    TAVUN_ROW(0x8c04e20a, fn_8c04e20a, 0x8c04e20e),
    TAVUN_ROW(0x8c04e20e, fn_8c04e20e, 0x8c04e212),
    TAVUN_ROW(0x8c04e212, fn_8c04e212, 0x8c04e24e),
    TAVUN_ROW(0x8c04e24e, fn_8c04e24e, 0x8c04e252),
    TAVUN_ROW(0x8c04e252, fn_8c04e252, 0x8c04e256),
    TAVUN_ROW(0x8c04e256, fn_8c04e256, 0x8c04e25a),
    TAVUN_ROW(0x8c04e25a, fn_8c04e25a, 0x8c04e25e),
    TAVUN_ROW(0x8c04e25e, fn_8c04e25e, 0x8c04e262),
    TAVUN_ROW(0x8c04e262, fn_8c04e262, 0x8c04e268),
    TAVUN_ROW(0x8c04e268, fn_8c04e268, 0x8c04e26c),
    TAVUN_ROW(0x8c04e26c, fn_8c04e26c, 0x8c04e270),
    TAVUN_ROW(0x8c04e270, fn_8c04e270, 0x8c04e274),
    TAVUN_ROW(0x8c04e274, fn_8c04e274, 0x8c04e278),
    TAVUN_ROW(0x8c04e278, fn_8c04e278, 0x8c04e27c),
    TAVUN_ROW(0x8c04e330, fn_8c04e330, 0x8c04e336),
    TAVUN_ROW(0x8c04e336, fn_8c04e336, 0x8c04e340),
};

}  // namespace orvex::gen

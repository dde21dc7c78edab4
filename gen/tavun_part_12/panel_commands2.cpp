// Command handlers of the scene command lists, second group, and the command-list reset. Each
// handler takes r4 = the entry and r5 = the CommandListRecord and returns the next entry in r0.
#include "gen/tavun_part_12/panel_commands2.h"

#include "gen/fpu.h"
#include "gen/records/command_list.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cl = command_list;
constexpr u32 kFullHeight = 480;
constexpr u32 kFullWidth = 640;
constexpr u32 kMarkBytes = 6;
}  // namespace

// Kind-1 panel set-up: operands in entry order, kind 1 shown, then the full-screen mark of the
// slot (shade, open byte, the top raised) when the panel covers 640 x 480 with bytes_c8 all 0.
TAVUN_FUNCTION(fn_8c0d6d30) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6d30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6d30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kGraphic, 0);
    f.st16(r[5] + cl::kBoxY, f.ld16(r[4] + 4));
    f.st16(r[5] + cl::kBox36, f.ld16(r[4] + 6));
    f.st16(r[5] + cl::kBoxX, f.ld16(r[4] + 8));
    f.st16(r[5] + cl::kBox3a, f.ld16(r[4] + 10));
    f.st16(r[5] + cl::kWord30, f.ld16(r[4] + 12));
    f.st16(r[5] + cl::kWord32, f.ld16(r[4] + 14));
    f.st32(r[5] + cl::kPosX, fpu::bits(float(s32(f.ld16(r[4] + 16)))));
    f.st32(r[5] + cl::kPosY, fpu::bits(float(s32(f.ld16(r[4] + 18)))));
    f.st16(r[5] + cl::kScaleX, f.ld16(r[4] + 20));
    f.st16(r[5] + cl::kScaleY, f.ld16(r[4] + 22));
    f.st8(r[5] + cl::kShade, f.ld8(r[4] + 24));
    f.st32(r[5] + cl::kValueC4, f.ld16(r[4] + 26));
    for (u32 k = 0; k < kMarkBytes; ++k) f.st8(r[5] + cl::kBytesC8 + k, f.ld8(r[4] + 28 + 2 * k));
    f.st32(r[5] + cl::kValueB0, f.ld16(r[4] + 40));
    f.st16(r[5] + cl::kWidth, f.ld16(r[4] + 42));
    f.st16(r[5] + cl::kHeight, f.ld16(r[4] + 44));
    f.st16(r[5] + cl::kWord3c, f.ld16(r[4] + 46));
    f.st16(r[5] + cl::kWord3e, f.ld16(r[4] + 48));
    f.st8(r[5] + cl::kKind, 1);
    f.st8(r[5] + cl::kFlag44, 0);
    f.st8(r[5] + cl::kFlag45, 0);
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) & ~cl::kHidden);
    r[1] = f.ld8(r[5] + cl::kSlot) & 0xff;
    r[2] = cl::kSlotStates + 2 * r[1];
    if (s32(f.ld16(r[5] + cl::kWord3c)) < s32(kFullHeight)) goto running;
    if (s32(f.ld16(r[5] + cl::kWord3e)) < s32(kFullWidth)) goto running;
    for (u32 k = 0; k < kMarkBytes; ++k)
        if ((f.ld8(r[5] + cl::kBytesC8 + k) & 0xff) != 0) goto running;
    f.st8(r[2] + 1, f.ld8(r[5] + cl::kShade));
    f.st8(r[2], 1);
    if (r[1] > (f.ld8(cl::kTopSlot) & 0xff)) f.st8(cl::kTopSlot, r[1]);
running:
    f.st8(cl::kRunning, 1);
    r[0] = r[4] + 50;
    return f.rts();
}

// Kind-2 panel set-up: operands in entry order, kind 2, half_size = word_32 >> 1 (signed) and
// the centre position from the box and half_size read back zero-extended.
TAVUN_FUNCTION(fn_8c0d6fa4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6fa4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6fa4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kGraphic, 0);
    f.st16(r[5] + cl::kBoxY, f.ld16(r[4] + 4));
    f.st16(r[5] + cl::kBox36, f.ld16(r[4] + 6));
    f.st16(r[5] + cl::kBoxX, f.ld16(r[4] + 8));
    f.st16(r[5] + cl::kBox3a, f.ld16(r[4] + 10));
    f.st16(r[5] + cl::kWord30, f.ld16(r[4] + 12));
    f.st16(r[5] + cl::kWord32, f.ld16(r[4] + 14));
    f.st16(r[5] + cl::kScaleX, f.ld16(r[4] + 20));
    f.st16(r[5] + cl::kScaleY, f.ld16(r[4] + 22));
    f.st8(r[5] + cl::kShade, f.ld8(r[4] + 24));
    for (u32 k = 0; k < 3; ++k) f.st8(r[5] + cl::kColour + k, f.ld8(r[4] + 26 + 2 * k));
    f.st16(r[5] + cl::kWord3c, f.ld16(r[4] + 32));
    f.st16(r[5] + cl::kWord3e, f.ld16(r[4] + 34));
    f.st8(r[5] + cl::kKind, 2);
    f.st8(r[5] + cl::kFlag44, 0);
    f.st8(r[5] + cl::kFlag45, 0);
    f.st16(r[5] + cl::kHalfSize, u32(s32(f.ld16(r[5] + cl::kWord32)) >> 1));
    r[1] = f.ld16(r[5] + cl::kHalfSize) & 0xffff;
    f.st32(r[5] + cl::kPosX, fpu::bits(float(s32(f.ld16(r[5] + cl::kBoxX) + r[1]))));
    r[1] = f.ld16(r[5] + cl::kHalfSize) & 0xffff;
    f.st32(r[5] + cl::kPosY, fpu::bits(float(s32(f.ld16(r[5] + cl::kBoxY) + r[1]))));
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) & ~cl::kHidden);
    f.st8(cl::kRunning, 1);
    r[0] = r[4] + 36;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d712e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d712e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d712e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + cl::kFlag44, f.ld8(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d7158) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7158);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7158: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + cl::kFlag45, f.ld8(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d7182) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7182);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7182: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + cl::kByteC0, f.ld8(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d71ae) {
    Fn f(ctx, mem, resume_pc, 0x8c0d71ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d71ae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] + 4;
    return f.rts();
}

// The record's scene object (graphic >> 12, counted from 1) gets bit 0x02; graphic 0 reaches
// the byte before the table, as the guest does.
TAVUN_FUNCTION(fn_8c0d71c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d71c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d71c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (f.ld32(r[5] + cl::kGraphic) >> cl::kGraphicShift) - 1;
    f.st8(cl::kObjectFlags + r[1], f.ld8(cl::kObjectFlags + r[1]) | 0x02);
    r[0] = r[4] + 2;
    return f.rts();
}

// Scene object n (+2, counted from 1): bit 0x01 set, then bit 0x80 cleared.
TAVUN_FUNCTION(fn_8c0d7200) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7200);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7200: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + 2) - 1;
    f.st8(cl::kObjectFlags + r[1], f.ld8(cl::kObjectFlags + r[1]) | 0x01);
    f.st8(cl::kObjectFlags + r[1], f.ld8(cl::kObjectFlags + r[1]) & 0x7f);
    r[0] = r[4] + 4;
    return f.rts();
}

// Wait n frames (+2): stops every frame; moves past its entry in the last one.
TAVUN_FUNCTION(fn_8c0d7248) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7248);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7248: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(r[5] + cl::kFlags) & cl::kWaiting) == 0) {
        f.st16(r[5] + cl::kWaitCount, f.ld16(r[4] + 2));
        f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) | cl::kWaiting);
    }
    if ((f.ld16(r[5] + cl::kWaitCount) & 0xffff) == 1) {
        f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) & ~cl::kWaiting);
        f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) | cl::kStop);
        r[0] = r[4] + 4;
        f.st32(r[5] + cl::kCursor, r[0]);
        return f.rts();
    }
    f.st16(r[5] + cl::kWaitCount, f.ld16(r[5] + cl::kWaitCount) - 1);
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) | cl::kStop);
    f.st32(r[5] + cl::kCursor, r[4]);
    r[0] = r[4];
    return f.rts();
}

// Command-list reset: the open bytes of 80 slots, then the 128 sound entries (r1 counts), then
// the top slot and the running byte.
TAVUN_FUNCTION(fn_8c0d72d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0d72d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d72d6: goto entry;
    case 0x8c0d72e0: goto clear_open;
    case 0x8c0d72f4: goto clear_sound;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
clear_open:
    f.st8(cl::kSlotStates + 2 * r[1], 0);
    r[1] += 1;
    if (r[1] < cl::kTaskCount) {
        f.loop_head(0x8c0d72e0);
        goto clear_open;
    }
    r[1] = 0;
clear_sound:
    f.st8(cl::kSoundEntries + r[1], cl::kNoSound);
    r[1] += 1;
    if (r[1] < cl::kSoundEntryCount) {
        f.loop_head(0x8c0d72f4);
        goto clear_sound;
    }
    f.st8(cl::kTopSlot, 0);
    f.st8(cl::kRunning, 0);
    return f.rts();
}

// Fade out the record's kept sound (mode 1, the entry sign-extended; 0xff does nothing there).
TAVUN_FUNCTION(fn_8c0d7330) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7330);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7330: goto entry;
    case 0x8c0d7344: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 1;
    r[5] = f.ld8(r[5] + cl::kSoundEntry);
    f.call(0x8c0a1cb0, fn_8c0a1cb0, 0x8c0d7344);
released:
    r[0] = r[14] + 2;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d6d30, fn_8c0d6d30, 0x8c0d6fa4),
    TAVUN_ROW(0x8c0d6fa4, fn_8c0d6fa4, 0x8c0d712e),
    TAVUN_ROW(0x8c0d712e, fn_8c0d712e, 0x8c0d7158),
    TAVUN_ROW(0x8c0d7158, fn_8c0d7158, 0x8c0d7182),
    TAVUN_ROW(0x8c0d7182, fn_8c0d7182, 0x8c0d71ae),
    TAVUN_ROW(0x8c0d71ae, fn_8c0d71ae, 0x8c0d71c8),
    TAVUN_ROW(0x8c0d71c8, fn_8c0d71c8, 0x8c0d7200),
    TAVUN_ROW(0x8c0d7200, fn_8c0d7200, 0x8c0d7248),
    TAVUN_ROW(0x8c0d7248, fn_8c0d7248, 0x8c0d72d6),
    TAVUN_ROW(0x8c0d72d6, fn_8c0d72d6, 0x8c0d7330),
    TAVUN_ROW(0x8c0d7330, fn_8c0d7330, 0x8c0d7356),
};

}  // namespace orvex::gen

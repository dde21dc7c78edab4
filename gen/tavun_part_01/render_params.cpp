// Render parameter setters. Each sets its group's updating bit, writes the group, sets its
// dirty bit and clears the updating bit, one read-modify-write at a time, so the render-state
// apply at a render start never takes a half-written group.
#include "gen/tavun_part_01/render_params.h"

#include "gen/fpu.h"
#include "gen/records/frame_scheduler.h"
#include "gen/tavun_part_03/render_state_apply.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;

constexpr u32 kUpdating = fs::kParamsBlock + fs::kUpdating;
constexpr u32 kDirty = fs::kParamsBlock + fs::kDirty;
constexpr u32 kBorderColour = 0x8c043e00;

void set_bits(Fn& f, u32 word, u32 bits) { f.st32(word, f.ld32(word) | bits); }
void clear_bits(Fn& f, u32 word, u32 bits) { f.st32(word, f.ld32(word) & ~bits); }

// One group: updating on, the fields (lowest offset first), dirty on, updating off. r4 ends as
// the block, r5 as the group bits.
template <typename Write>
void update_group(Fn& f, u32 bits, Write write) {
    set_bits(f, kUpdating, bits);
    write();
    set_bits(f, kDirty, bits);
    clear_bits(f, kUpdating, bits);
    f.r[4] = fs::kParamsBlock;
    f.r[5] = bits;
}

u32 field(u32 offset) { return fs::kParamsBlock + offset; }

}  // namespace

// Border colour: pr kept on the stack around the call.
TAVUN_FUNCTION(fn_8c02b6e0) {
    Fn f(ctx, mem, resume_pc, 0x8c02b6e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b6e0: goto entry;
    case 0x8c02b6ea: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.stack_word(0);
    f.push(ctx.pr);
    f.call(kBorderColour, fn_8c043e00, 0x8c02b6ea);
written:
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b720) {
    Fn f(ctx, mem, resume_pc, 0x8c02b720);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b720: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
    update_group(f, 0x04, [&] {
        f.st32(field(fs::kShadowMode), s32(r[1]) >= 0 ? 1 : 0);
        f.st32(field(fs::kShadowScale), s32(r[1]) > 255 ? 255 : r[1]);
    });
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b7a0) {
    Fn f(ctx, mem, resume_pc, 0x8c02b7a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b7a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_bits(f, kUpdating, 0x30);
    f.st32(field(fs::kFogClampMax), f.stack_word(0));
    f.st32(field(fs::kFogClampMin), f.stack_word(4));
    set_bits(f, kDirty, 0x20);
    set_bits(f, kDirty, 0x10);
    clear_bits(f, kUpdating, 0x20);
    clear_bits(f, kUpdating, 0x10);
    r[4] = fs::kParamsBlock;
    r[5] = 0x10;
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b840) {
    Fn f(ctx, mem, resume_pc, 0x8c02b840);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b840: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    update_group(f, 0x02, [&] { f.st32(field(fs::kCullValue), fpu::bits(ctx.fr[4])); });
    r[0] = 120;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b8a0) {
    Fn f(ctx, mem, resume_pc, 0x8c02b8a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b8a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
    update_group(f, 0x40, [&] { f.st32(field(fs::kPtAlphaRef), r[1]); });
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b900) {
    Fn f(ctx, mem, resume_pc, 0x8c02b900);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b900: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
    r[2] = r[5];
    update_group(f, 0x80, [&] {
        f.st32(field(fs::kYCoeffLow), r[1]);
        f.st32(field(fs::kYCoeffHigh), r[2]);
    });
    r[0] = 0;
    return f.rts();
}

// Work-area sizes: r1 = the large entries, r2 = the result; r8, r9 and r11-r14 are saved.
TAVUN_FUNCTION(fn_8c02b960) {
    constexpr u32 kSmall = 44, kLarge = 48, kBytes = 52;
    Fn f(ctx, mem, resume_pc, 0x8c02b960);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b960: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 11; --k) f.push(r[k]);
    f.push(r[9]);
    f.push(r[8]);
    f.st32(r[4] + kSmall, 0);
    f.st32(r[4] + kLarge, 0);
    f.st32(r[4] + kBytes, 0);
    r[1] = 0;
    for (u32 k = 0; k < 4; ++k) r[1] += (f.ld32(r[4] + 12 + 4 * k) + 15) >> 4;
    r[1] += (f.ld32(r[4] + 28) + 7) >> 3;
    r[1] += (f.ld32(r[4] + 32) + 3) >> 2;
    r[1] += (f.ld32(r[4] + 36) + 1) >> 1;
    r[1] += f.ld32(r[4] + 40);
    f.st32(r[4] + kLarge, r[1]);
    r[2] = 0;
    for (u32 k = 0; k < 3; ++k) {
        r[3] = f.ld32(r[4] + 4 * k);
        if (r[3] != 0)
            f.st32(r[4] + kSmall, f.ld32(r[4] + kSmall) + r[3]);
        else
            r[2] = 18;
    }
    f.st32(r[4] + kSmall, f.ld32(r[4] + kSmall) + f.ld32(r[4] + kLarge) + 1);
    f.st32(r[4] + kBytes, 24 * f.ld32(r[4] + kSmall) + 76 * f.ld32(r[4] + kLarge));
    r[0] = r[2];
    r[8] = f.pop();
    r[9] = f.pop();
    for (u32 k = 11; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02b6e0, fn_8c02b6e0, 0x8c02b6ee),
    TAVUN_ROW(0x8c02b720, fn_8c02b720, 0x8c02b768),
    TAVUN_ROW(0x8c02b7a0, fn_8c02b7a0, 0x8c02b83a),
    TAVUN_ROW(0x8c02b840, fn_8c02b840, 0x8c02b878),
    TAVUN_ROW(0x8c02b8a0, fn_8c02b8a0, 0x8c02b8d8),
    TAVUN_ROW(0x8c02b900, fn_8c02b900, 0x8c02b93c),
    TAVUN_ROW(0x8c02b960, fn_8c02b960, 0x8c02ba88),
};

}  // namespace orvex::gen

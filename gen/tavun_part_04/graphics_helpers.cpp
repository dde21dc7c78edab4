// Graphics-library helpers. The texture-memory allocators and the view conversion are reached
// through the call runtime by address until they are translated.
#include "gen/tavun_part_04/graphics_helpers.h"

#include <bit>
#include <cmath>

#include "gen/tavun_part_03/vram_pool.h"
#include "gen/tavun_part_04/graphics_byte_order.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kAllocate = 0x8c040960;            // allocation front end: flags, size, result word
constexpr u32 kAllocatePositioned = 0x8c058ac0;  // positioned allocation: flags, size, owner word
constexpr u32 kTo32BitView = 0x8c058b00;         // 64-bit-view offset to 32-bit-view offset
constexpr u32 kInvalidArgument = 0xeeee;

// Frame words of the blend (24 bytes): the intermediate values it keeps.
constexpr u32 kFrameS = 0, kFrameT = 4, kFrameDot = 8, kFrameLength2 = 12, kFrameLength = 16,
              kFrameScale = 20;

// The request size rounded up to a multiple of 32, doubled: one half per bank.
u32 pair_size(u32 size) { return ((size & 31) ? (size + 32) & ~31u : size) << 1; }

}  // namespace

// Single precision throughout (the mode set at boot); the dot products and the squared length
// are multiply-accumulate chains starting with component 1. r0 is left holding 12.
TAVUN_FUNCTION(fn_8c052aa8) {
    Fn f(ctx, mem, resume_pc, 0x8c052aa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052aa8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        const auto ld = [&](u32 a) { return std::bit_cast<float>(f.ld32(a)); };
        const auto keep = [&](u32 offset, float v) {
            f.st32(r[15] + offset, std::bit_cast<u32>(v));
        };
        r[15] -= 24;
        const float t = ctx.fr[4];
        const float s = 1.0f - t;
        keep(kFrameS, s);
        keep(kFrameT, t);
        const float a[4] = {ld(r[4]), ld(r[4] + 4), ld(r[4] + 8), ld(r[4] + 12)};
        const float b[4] = {ld(r[5]), ld(r[5] + 4), ld(r[5] + 8), ld(r[5] + 12)};
        float d = a[1] * b[1];
        d = std::fma(a[0], b[0], d);
        d = std::fma(a[2], b[2], d);
        d = std::fma(a[3], b[3], d);
        keep(kFrameDot, d);
        float q[4];
        for (u32 k = 0; k < 4; ++k) q[k] = d > 0.0f ? s * a[k] + t * b[k] : s * a[k] - t * b[k];
        float m = q[1] * q[1];
        m = std::fma(q[0], q[0], m);
        m = std::fma(q[2], q[2], m);
        m = std::fma(q[3], q[3], m);
        keep(kFrameLength2, m);
        const float length = std::sqrt(m);
        keep(kFrameLength, length);
        const float scale = 1.0f / length;
        keep(kFrameScale, scale);
        const auto out = [&](u32 k) { f.st32(r[6] + 4 * k, std::bit_cast<u32>(q[k] * scale)); };
        out(0);
        out(1);
        out(2);
        out(3);
        r[15] += 24;
        r[0] = 12;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c052ba0) {
    Fn f(ctx, mem, resume_pc, 0x8c052ba0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052ba0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = kInvalidArgument;
        return f.rts();
    }
    f.st32(r[4], 16);
    f.st32(r[4] + 4, 0x05030002);
    f.st32(r[4] + 8, 0x08000000);
    r[0] = 0;
    return f.rts();
}

// r13 = out0, r14 = out1; the block's 64-bit-view offset lands in the frame word at r15.
TAVUN_FUNCTION(fn_8c052be0) {
    Fn f(ctx, mem, resume_pc, 0x8c052be0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052be0: goto entry;
    case 0x8c052c08: goto allocated;
    case 0x8c052c14: goto bank0;
    case 0x8c052c22: goto bank1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[13] = r[5];
    r[14] = r[6];
    r[5] = pair_size(r[4]);
    r[4] = 2;
    r[6] = r[15];
    f.call(kAllocate, fn_8c040960, 0x8c052c08);
allocated:
    if (r[0] != 0) goto out;
    r[4] = f.ld32(r[15]);
    f.call(kTo32BitView, fn_8c058b00, 0x8c052c14);
bank0:
    f.st32(r[13], r[0]);
    r[4] = f.ld32(r[15]) + 4;
    f.call(kTo32BitView, fn_8c058b00, 0x8c052c22);
bank1:
    f.st32(r[14], r[0]);
    r[0] = 0;
out:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r13 = out0 (the allocator's owner word), r14 = out1, r12 = the block's 64-bit-view offset.
TAVUN_FUNCTION(fn_8c052c60) {
    Fn f(ctx, mem, resume_pc, 0x8c052c60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052c60: goto entry;
    case 0x8c052c88: goto allocated;
    case 0x8c052c96: goto bank0;
    case 0x8c052ca4: goto bank1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[5];
    r[14] = r[6];
    f.st32(r[13], 0);
    r[5] = pair_size(r[4]);
    r[4] = 2;
    r[6] = r[13];
    f.call(kAllocatePositioned, fn_8c058ac0, 0x8c052c88);
allocated:
    if (r[0] != 0) goto out;
    r[12] = f.ld32(r[13]);
    r[4] = r[12];
    f.call(kTo32BitView, fn_8c058b00, 0x8c052c96);
bank0:
    f.st32(r[13], r[0]);
    r[4] = r[12] + 4;
    f.call(kTo32BitView, fn_8c058b00, 0x8c052ca4);
bank1:
    f.st32(r[14], r[0]);
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c052aa8, fn_8c052aa8, 0x8c052ba0),
    TAVUN_ROW(0x8c052ba0, fn_8c052ba0, 0x8c052be0),
    TAVUN_ROW(0x8c052be0, fn_8c052be0, 0x8c052c60),
    TAVUN_ROW(0x8c052c60, fn_8c052c60, 0x8c052ce0),
};

}  // namespace orvex::gen

// TA-list buffer layout. Registers across the calls: r8 = the set-up record C, r9 = the buffer,
// r10 = the list type, r11 = the running address, r12 = the buffer size, r13 = the pass, r14 =
// the pass entry. The five float sums (shared layout) or weights (per-pass layout) lie in the
// frame at r15. A list's share is weight x size / K bytes in whole 32-byte blocks, K the float
// of the image at 0x8c04618c.
#include "gen/tavun_part_03/list_buffer_layout.h"

#include <bit>
#include <cmath>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ps = gfx_pass_state;

constexpr u32 S = ps::kBase;
constexpr u32 kRatio = 0x8c04618c;
constexpr u32 kTaInput = 0x10000000;
// Set-up record words, and its pass entries (56 bytes from +56).
constexpr u32 kFlags = 4, kBufferRecord = 36, kBuffers = 40, kAreaBase = 44, kAreaSize = 48, kPasses = 52,
              kPassEntries = 56, kPassEntrySize = 56;
constexpr u32 kPassAreaBase = 4, kPassAreaSize = 8, kDirectList = 12, kWeights = 16;
constexpr u32 kDirectMode = 0x10, kPerPass = 0x40;
constexpr u32 kFrame = 20;

float as_float(u32 v) { return std::bit_cast<float>(v); }
u32 as_word(float v) { return std::bit_cast<u32>(v); }
// The unsigned conversions the guest makes through signed ones.
float from_unsigned(u32 n) { return float(double(n)); }
u32 to_unsigned(float v) { return v >= 2147483648.0f ? u32(s32(v - 4294967296.0f)) : u32(s32(v)); }
u32 share(Fn& f, float weight, u32 bytes) {
    return to_unsigned(weight * from_unsigned(bytes) / as_float(f.ld32(kRatio))) & ~31u;
}
u32 list_word(u32 buffer, u32 pass, u32 type) {
    return S + ps::kBufferLists + ps::kBufferBytes * buffer + ps::kListRowBytes * pass + 4 * type;
}
u32 pass_entry(Fn& f, u32 pass) { return f.r[8] + kPassEntries + kPassEntrySize * pass; }
bool direct_mode(Fn& f) { return (f.ld32(f.r[8] + kFlags) & kDirectMode) != 0; }

}  // namespace

TAVUN_FUNCTION(fn_8c045fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c045fe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045fe0: goto entry;
    case 0x8c046010: goto area_mapped;
    case 0x8c046030: goto divided;
    case 0x8c046040: goto clear_buffer;
    case 0x8c046050: goto clear_pass;
    case 0x8c046080: goto shared_pass;
    case 0x8c0460c0: goto shared_list;
    case 0x8c0460d0: goto shared_direct_mapped;
    case 0x8c046100: goto per_pass;
    case 0x8c046120: goto pass_mapped;
    case 0x8c046130: goto pass_divided;
    case 0x8c046160: goto per_pass_list;
    case 0x8c046170: goto per_pass_direct_mapped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[8] = r[4];
    f.st32(S + ps::kLayoutPassCount, f.ld32(r[8] + kPasses));
    r[4] = f.ld32(r[8] + kAreaBase);
    f.call(0x8c039dc8, fn_8c039dc8, 0x8c046010);
area_mapped:
    r[11] = (r[0] + 31) & ~31u;
    r[12] = f.ld32(r[8] + kAreaSize);
    if (direct_mode(f)) {
        f.st32(f.ld32(r[8] + kBufferRecord) + 20, 1);
        f.st32(S + ps::kBufferCount, 1);
    } else {
        f.st32(f.ld32(r[8] + kBufferRecord) + 20, f.ld32(r[8] + kBuffers));
        f.st32(S + ps::kBufferCount, f.ld32(r[8] + kBuffers));
        r[1] = r[12];
        r[0] = f.ld32(r[8] + kBuffers);
        f.call(0x8c0fc2cc, libc_udiv, 0x8c046030);
    divided:
        r[12] = r[0] & ~31u;
    }
    // The tables cleared: buffer b's row address, its rows of the N passes.
    r[9] = 0;
clear_buffer:
    if (r[9] < f.ld32(S + ps::kBufferCount)) {
        f.st32(S + ps::kBufferRows + 4 * r[9], S + ps::kBufferLists + ps::kBufferBytes * r[9]);
        r[13] = 0;
    clear_pass:
        if (r[13] < f.ld32(S + ps::kLayoutPassCount)) {
            for (u32 t = 0; t < 5; ++t) f.st32(list_word(r[9], r[13], t), 0);
            r[13] += 1;
            f.loop_head(0x8c046050);
            goto clear_pass;
        }
        r[9] += 1;
        f.loop_head(0x8c046040);
        goto clear_buffer;
    }
    if ((f.ld32(r[8] + kFlags) & kPerPass) != 0) goto per_pass_layout;

    // Shared layout: the weights averaged over all passes.
    f.st32(S + ps::kLayoutMode, 0);
    for (u32 t = 0; t < 5; ++t) f.st32(r[15] + 4 * t, as_word(0.0f));
    r[13] = 0;
shared_pass:
    if (r[13] < f.ld32(S + ps::kLayoutPassCount)) {
        r[14] = pass_entry(f, r[13]);
        f.st32(S + ps::kPassDirectList + 4 * r[13], f.ld32(r[14] + kDirectList));
        for (u32 t = 0; t < 5; ++t) {
            if (direct_mode(f) && f.ld32(r[14] + kDirectList) == t) continue;
            f.st32(r[15] + 4 * t, as_word(as_float(f.ld32(r[15] + 4 * t)) + as_float(f.ld32(r[14] + kWeights + 4 * t))));
        }
        r[13] += 1;
        f.loop_head(0x8c046080);
        goto shared_pass;
    }
    for (u32 t = 0; t < 5; ++t)
        f.st32(r[15] + 4 * t,
               as_word(as_float(f.ld32(r[15] + 4 * t)) / from_unsigned(f.ld32(S + ps::kLayoutPassCount))));
    r[9] = 0;
    r[10] = 0;
shared_list:
    if (r[9] < f.ld32(S + ps::kBufferCount)) {
        if (direct_mode(f) && f.ld32(pass_entry(f, 0) + kDirectList) == r[10]) {
            r[4] = kTaInput;
            f.call(0x8c039dc8, fn_8c039dc8, 0x8c0460d0);
        shared_direct_mapped:
            f.st32(list_word(r[9], 0, r[10]), r[0]);
            f.st32(list_word(r[9], 1, r[10]), r[11]);
        } else {
            f.st32(list_word(r[9], 0, r[10]), r[11]);
        }
        f.st32(S + ps::kBufferListBases + ps::kListRowBytes * r[9] + 4 * r[10], r[11]);
        r[1] = share(f, as_float(f.ld32(r[15] + 4 * r[10])), r[12]);
        f.st32(S + ps::kPassListSizes + 4 * r[10], r[1]);
        r[11] += r[1];
        r[10] += 1;
        if (r[10] == 5) {
            r[10] = 0;
            r[9] += 1;
        }
        f.loop_head(0x8c0460c0);
        goto shared_list;
    }
    for (u32 t = 0; t < 5; ++t) f.st32(S + ps::kCurrentLists + 4 * t, f.ld32(list_word(0, 0, t)));
    goto done;

per_pass_layout:
    f.st32(S + ps::kLayoutMode, 1);
    r[13] = 0;
per_pass:
    if (r[13] >= f.ld32(S + ps::kLayoutPassCount)) goto done;
    r[14] = pass_entry(f, r[13]);
    f.st32(S + ps::kPassDirectList + 4 * r[13], f.ld32(r[14] + kDirectList));
    for (u32 t = 0; t < 5; ++t) {
        const bool skipped = direct_mode(f) && f.ld32(r[14] + kDirectList) == t;
        f.st32(r[15] + 4 * t, skipped ? as_word(0.0f) : f.ld32(r[14] + kWeights + 4 * t));
    }
    r[4] = f.ld32(r[14] + kPassAreaBase);
    f.call(0x8c039dc8, fn_8c039dc8, 0x8c046120);
pass_mapped:
    r[11] = r[0];
    r[12] = f.ld32(r[14] + kPassAreaSize);
    if (!direct_mode(f)) {
        r[1] = r[12];
        r[0] = f.ld32(r[8] + kBuffers);
        f.call(0x8c0fc2cc, libc_udiv, 0x8c046130);
    pass_divided:
        r[12] = r[0];
    }
    r[12] &= ~31u;
    for (u32 t = 0; t < 5; ++t)
        f.st32(S + ps::kPassListSizes + ps::kListRowBytes * r[13] + 4 * t,
               share(f, as_float(f.ld32(r[15] + 4 * t)), r[12]));
    r[9] = 0;
    r[10] = 0;
per_pass_list:
    if (r[9] < f.ld32(S + ps::kBufferCount)) {
        if (direct_mode(f) && f.ld32(r[14] + kDirectList) == r[10]) {
            r[4] = kTaInput;
            f.call(0x8c039dc8, fn_8c039dc8, 0x8c046170);
        per_pass_direct_mapped:
            f.st32(list_word(r[9], r[13], r[10]), r[0]);
        } else {
            f.st32(list_word(r[9], r[13], r[10]), r[11]);
            r[11] += f.ld32(S + ps::kPassListSizes + ps::kListRowBytes * r[13] + 4 * r[10]);
        }
        r[10] += 1;
        if (r[10] == 5) {
            r[10] = 0;
            r[9] += 1;
        }
        f.loop_head(0x8c046160);
        goto per_pass_list;
    }
    for (u32 t = 0; t < 5; ++t)
        f.st32(S + ps::kCurrentLists + ps::kListRowBytes * r[13] + 4 * t, f.ld32(list_word(0, r[13], t)));
    r[13] += 1;
    f.loop_head(0x8c046100);
    goto per_pass;

done:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c045fe0, fn_8c045fe0, 0x8c046570),
};

}  // namespace orvex::gen

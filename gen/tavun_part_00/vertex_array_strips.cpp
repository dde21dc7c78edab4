// Vertex-array strips and fog settings. A strip is begun, its header written, one 32-byte
// block per vertex filled from its last word down to +0 and sent with pref, and committed, in
// one call.
#include "gen/tavun_part_00/vertex_array_strips.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_01/fog_staging.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kVertexWord = 0xe0000000, kEndWord = 0xf0000000;
constexpr u32 kFogColour = 0x8c025de0, kFogTable = 0x8c025e20;  // graphics library
constexpr u32 kFogEntries = 128;

struct Format {
    u32 words;  // per element: X, Y, Z, (U, V,) colour(, offset colour)
    u32 opaque_mode, translucent_mode;
    u32 opaque_writer, translucent_writer;
    GuestFn opaque_fn, translucent_fn;
};
constexpr Format kPlain{4, 0x00080002, 0x02100002, 0x8c0239d8, 0x8c023a0a, fn_8c0239d8, fn_8c023a0a};
constexpr Format kTextured{6, 0x0008000a, 0x0210000a, 0x8c023a36, 0x8c023a6e, fn_8c023a36, fn_8c023a6e};
constexpr Format kOffset{7, 0x0210000e, 0x0210000e, 0x8c023a36, 0x8c023a6e, fn_8c023a36, fn_8c023a6e};

// The block offset of element word k.
u32 block_offset(const Format& fmt, u32 k) { return fmt.words == 4 && k == 3 ? 24 : 4 + 4 * k; }

// r8 up to r10 saved with pr; the array, the count and the list flag wait on the stack at
// [r15 + 8], [r15 + 4] and [r15]; r1 the write position, r2 the element, r3 the elements left.
template <u32 Self>
void strip(Ctx& ctx, Memory& mem, u32 resume_pc, const Format& fmt) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    const u32 saved = fmt.words - 4;  // r8 .. r8 + saved - 1
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x1a: goto begun;
    case Self + 0x22: goto written;
    case Self + 0x26: goto written;
    case Self + 0x2a: goto vertex;
    case Self + 0x7a: goto committed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = saved; k > 0; --k) f.push(r[8 + k - 1]);
    f.push(ctx.pr);
    f.push(r[4]);
    f.push(r[5]);
    f.push(r[6]);
    r[4] = r[6] == 0 ? fmt.opaque_mode : fmt.translucent_mode;
    f.call(0x8c023f88, fn_8c023f88, Self + 0x1a);
begun:
    if (f.ld32(r[15]) == 0) f.call(fmt.opaque_writer, fmt.opaque_fn, Self + 0x22);
    else f.call(fmt.translucent_writer, fmt.translucent_fn, Self + 0x26);
written:
    r[1] = r[0];
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[15] + 4);
vertex:
    {
        u32 words[7];
        for (u32 k = 0; k < fmt.words; ++k) words[k] = f.ld32(r[2] + 4 * k);
        r[2] += 4 * fmt.words;
        f.m.pref(r[2]);
        for (u32 k = fmt.words; k > 0; --k) f.st32(r[1] + block_offset(fmt, k - 1), words[k - 1]);
        f.st32(r[1], r[3] == 1 ? kEndWord : kVertexWord);
        f.m.pref(r[1]);
    }
    r[1] += 32;
    r[3] -= 1;
    if (s32(r[3]) > 0) {
        f.loop_head(Self + 0x2a);
        goto vertex;
    }
    r[4] = r[1];
    f.call(0x8c023f3e, fn_8c023f3e, Self + 0x7a);
committed:
    r[15] += 12;
    ctx.pr = f.pop();
    for (u32 k = 0; k < saved; ++k) r[8 + k] = f.pop();
    f.rts();
}

template <u32 Self, u32 Fog>
void fog_mode(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = Fog;
    f.jump(0x8c010704, fn_8c010704);
}

// The colour goes to the library as the word at the stack top.
template <u32 Self>
void fog_colour(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0xc: goto set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(f.r[4]);
    f.push(f.r[4]);
    f.call(kFogColour, fn_8c025de0, Self + 0xc);
set:
    f.r[15] += 8;
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c013554) { strip<0x8c013554>(ctx, mem, resume_pc, kPlain); }
TAVUN_FUNCTION(fn_8c0136a0) { strip<0x8c0136a0>(ctx, mem, resume_pc, kTextured); }
TAVUN_FUNCTION(fn_8c0135f0) { strip<0x8c0135f0>(ctx, mem, resume_pc, kOffset); }
TAVUN_FUNCTION(fn_8c013756) { fog_mode<0x8c013756, 0x00000000>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01375c) { fog_mode<0x8c01375c, 0x00800000>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c013764) { fog_colour<0x8c013764>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01377a) { fog_colour<0x8c01377a>(ctx, mem, resume_pc); }

// r14 walks the 512-byte table at r15.
TAVUN_FUNCTION(fn_8c013796) {
    Fn f(ctx, mem, resume_pc, 0x8c013796);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013796: goto entry;
    case 0x8c0137a4: goto entry_word;
    case 0x8c0137b2: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4 * kFogEntries;
    r[14] = r[15];
entry_word:
    f.st32(r[14], fpu::bits(ctx.fr[4]));
    r[14] += 4;
    if (r[14] < r[15] + 4 * kFogEntries) {
        f.loop_head(0x8c0137a4);
        goto entry_word;
    }
    r[4] = r[15];
    f.call(kFogTable, fn_8c025e20, 0x8c0137b2);
sent:
    r[15] += 4 * kFogEntries;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c013554, fn_8c013554, 0x8c0135e2),
    TAVUN_ROW(0x8c0135f0, fn_8c0135f0, 0x8c01367a),
    TAVUN_ROW(0x8c0136a0, fn_8c0136a0, 0x8c01373a),
    TAVUN_ROW(0x8c013756, fn_8c013756, 0x8c01375c),
    TAVUN_ROW(0x8c01375c, fn_8c01375c, 0x8c013764),
    TAVUN_ROW(0x8c013764, fn_8c013764, 0x8c01377a),
    TAVUN_ROW(0x8c01377a, fn_8c01377a, 0x8c013790),
    TAVUN_ROW(0x8c013796, fn_8c013796, 0x8c0137be),
};

}  // namespace orvex::gen

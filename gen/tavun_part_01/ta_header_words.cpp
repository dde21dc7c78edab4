// Polygon header words and the TA write cursor. C is the current render context.
#include "gen/tavun_part_01/ta_header_words.h"

#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;

namespace {
constexpr u32 kTaListWord = 0x8c13da3c;
constexpr u32 kRenderFlags = 0x8c13d670;
// RenderContext fields.
constexpr u32 kPcw = 0, kTsp = 8, kTcw = 12, kVertexType = 24, kTextureSet = 40;

u32 context(Fn& f) { return f.ld32(kCurrentRenderContext); }

// The header of texture-set entry n.
u32 set_entry_header(Fn& f, u32 n) {
    return f.ld32(f.ld32(f.ld32(context(f) + kTextureSet)) + 12 * n + 8);
}

// B(h): the size codes into tsp, the control word into tcw; r0 = the format codes.
void bind(Fn& f, u32 h) {
    u32* r = f.r;
    r[1] = context(f);
    f.st32(r[1] + kTsp, (f.ld32(r[1] + kTsp) & 0xffffffc0) | (f.ld32(h + kHeaderSizeBits) & 0x3f));
    f.st32(r[1] + kTcw, f.ld32(h + kHeaderTcw));
    r[0] = f.ld32(f.ld32(h + kHeaderRecord) + kRecordDescriptor) >> 16;
}
}  // namespace

TAVUN_FUNCTION(fn_8c023f3e) {
    Fn f(ctx, mem, resume_pc, 0x8c023f3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023f3e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.ld32(kTaListWord), r[4]);
    return f.rts();
}

// PCW bits 0-7 and 25 and TSP bit 20 from the vertex type; PCW bit 7 (shadow) from the render
// flags: bit 10 sets it, else bit 12 sets it for opaque, non-alpha types only.
TAVUN_FUNCTION(fn_8c023f88) {
    Fn f(ctx, mem, resume_pc, 0x8c023f88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023f88: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = context(f);
    r[2] = (f.ld32(r[1] + kPcw) & 0xfdffff00) | (r[4] & 0x020000ff);
    r[3] = (f.ld32(r[1] + kTsp) & 0xffefffff) | (r[4] & 0x00100000);
    r[0] = f.ld32(kRenderFlags);
    if (r[0] & 0x400) {
        r[2] |= 0x80;
    } else if ((r[0] & 0x1000) && (r[4] & 0x02100000) == 0) {
        r[2] |= 0x80;
    } else {
        r[2] &= ~0x80u;
    }
    f.st32(r[1] + kPcw, r[2]);
    f.st32(r[1] + kTsp, r[3]);
    f.st32(r[1] + kVertexType, r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023fd8) {
    Fn f(ctx, mem, resume_pc, 0x8c023fd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023fd8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    bind(f, set_entry_header(f, r[4]));
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024008) {
    Fn f(ctx, mem, resume_pc, 0x8c024008);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024008: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    bind(f, f.ld32(kHeaderPoolBase) + kHeaderSize * r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02403c) {
    Fn f(ctx, mem, resume_pc, 0x8c02403c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02403c: goto entry;
    case 0x8c024048: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c024048);
found:
    if (r[0] != 0xffffffff) bind(f, f.ld32(kHeaderPoolBase) + kHeaderSize * r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

// TSP bits 8-18 are replaced as a whole: D adjust and clamp/flip from r4, super-sample and
// filter from r5.
TAVUN_FUNCTION(fn_8c0240a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0240a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0240a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    bind(f, set_entry_header(f, r[5] & 0x1fff));
    r[1] = context(f);
    r[2] = (f.ld32(r[1] + kTsp) & 0xfff800ff) | ((r[4] & 0xf000) << 3) | (r[4] & 0x0f00) |
           ((r[5] & 0x2000) >> 1) | ((r[5] & 0xc000) >> 1);
    f.st32(r[1] + kTsp, r[2]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c023f3e, fn_8c023f3e, 0x8c023f88),
    TAVUN_ROW(0x8c023f88, fn_8c023f88, 0x8c023fd8),
    TAVUN_ROW(0x8c023fd8, fn_8c023fd8, 0x8c024008),
    TAVUN_ROW(0x8c024008, fn_8c024008, 0x8c02403c),
    TAVUN_ROW(0x8c02403c, fn_8c02403c, 0x8c0240a8),
    TAVUN_ROW(0x8c0240a8, fn_8c0240a8, 0x8c024198),
};

}  // namespace orvex::gen

// Screen triangles: a render object and three vertex blocks on the stack, handed to the
// graphics library. The render object's colour fields keep whatever the stack holds.
#include "gen/tavun_part_00/screen_triangles.h"

#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_01/background_plane.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace th = ta_header;

namespace {
constexpr u32 kObjectHeader = 0x8c02a4c0, kPrimitive = 0x8c02a600;  // graphics library
constexpr u32 kFrame = 300;
constexpr u32 kVertices = 12, kVertexSize = 32, kObject = 108, kHeader = kObject + 144;
constexpr u32 kVertex = 0xe0000000, kEndOfStrip = 0xf0000000;
constexpr u32 kZero = 0;  // 0.0f

// Vertex block k: marker, the corner's X and Y, and Z; colours and texture words follow.
u32 corner(Fn& f, u32 k, u32 z) {
    const u32 v = f.r[15] + kVertices + kVertexSize * k;
    const u32 x = k == 1 ? f.ld32(th::kViewBlock + th::kViewWidth) : kZero;
    const u32 y = k == 2 ? f.ld32(th::kViewBlock + th::kViewHeight) : kZero;
    f.st32(v, k == 2 ? kEndOfStrip : kVertex);
    f.st32(v + 4, x);
    f.st32(v + 8, y);
    f.st32(v + 12, z);
    return v;
}
void pointers(Fn& f) {
    for (u32 k = 0; k < 3; ++k) f.st32(f.r[15] + 4 * k, f.r[15] + kVertices + kVertexSize * k);
}

// The header and vertex words from `vertex_words`, the pointer array, then both library
// calls; r13 or r14 (`Saved`) is pushed with pr.
template <u32 Self, u32 Saved, u32 Handler, class VertexWords>
void triangle(Ctx& ctx, Memory& mem, u32 resume_pc, VertexWords vertex_words) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x70: goto header_taken;
    case Self + 0x7c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[Saved]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    vertex_words(f);
    pointers(f);
    r[4] = r[15] + kObject;
    f.call(kObjectHeader, fn_8c02a4c0, Self + 0x70);
header_taken:
    r[4] = r[15];
    r[5] = Handler;
    r[6] = 32;
    f.call(kPrimitive, fn_8c02a600, Self + 0x7c);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[Saved] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c010978) {
    triangle<0x8c010978, 13, 0>(ctx, mem, resume_pc, [](Fn& f) {
        u32* r = f.r;
        f.st32(r[15] + kHeader, 0x808c0002);
        f.st32(r[15] + kHeader + 4, 0xc0000000);
        f.st32(r[15] + kHeader + 8, 0x208004c0);
        for (u32 k = 0; k < 3; ++k) f.st32(corner(f, k, f.ld32(0x8c010a20)) + 24, r[4 + k]);
    });
}

TAVUN_FUNCTION(fn_8c010a38) {
    triangle<0x8c010a38, 14, 3>(ctx, mem, resume_pc, [](Fn& f) {
        u32* r = f.r;
        const u32 m = f.ld32(rc::kCurrent);
        f.st32(r[15] + kHeader, 0x808c000e);
        f.st32(r[15] + kHeader + 4, 0xc0000000);
        f.st32(r[15] + kHeader + 8, 0x208004c0 | (f.ld32(m + rc::kTsp) & 0x3f));
        f.st32(r[15] + kHeader + 12, f.ld32(m + rc::kTcw));
        for (u32 k = 0; k < 3; ++k) {
            const u32 v = corner(f, k, f.ld32(0x8c010b9c));
            for (u32 w = 0; w < 4; ++w) f.st32(v + 16 + 4 * w, f.ld32(r[4] + 28 * k + 12 + 4 * w));
        }
    });
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c010978, fn_8c010978, 0x8c010a06),
    TAVUN_ROW(0x8c010a38, fn_8c010a38, 0x8c010b18),
};

}  // namespace orvex::gen

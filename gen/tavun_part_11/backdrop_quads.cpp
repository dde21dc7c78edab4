// The quad routines of the backdrop effect. Vertices 0 and 3 form one diagonal pair, 1 and 2
// the other; a pick takes the smaller coordinate of each pair (a tie or NaN the second one),
// or with modes 0 and 2 the other two. Their loops keep their counters in the frame and poll at
// their heads. Stores carry the function's own address.
#include "gen/tavun_part_11/backdrop_quads.h"

#include "gen/fpu.h"
#include "gen/records/backdrop.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace backdrop;

namespace {

// Vertex writer: pr, then 32 bytes.
constexpr u32 kWriterFrame = 32;

// Pick: 20 bytes.
constexpr u32 kPickFrame = 20;
constexpr u32 kPickInvert = 3, kPickIndex = 4, kPickQuad = 8, kPickSelection = 12;
constexpr u32 kPickMode = 19;

// Colour step: pr, then 40 bytes.
constexpr u32 kStepFrame = 40;
constexpr u32 kStepResult = 3, kStepPicks = 4, kStepValues = 8, kStepAmounts = 16;
constexpr u32 kStepChannel = 20, kStepVertex = 24, kStepAmountWord = 28, kStepMode = 34;
constexpr u32 kStepDirection = 35, kStepQuad = 36;

// Reflect copy: pr, then 48 bytes.
constexpr u32 kCopyFrame = 48;
constexpr u32 kCopyPicked = 4, kCopyOthers = 12, kCopySelectionSlot = 20;
constexpr u32 kCopyPickedCount = 24, kCopyOtherCount = 28, kCopyVertex = 32, kCopyMode = 39;
constexpr u32 kCopySource = 40, kCopyDestination = 44;

constexpr u32 vertex(u32 quad, u32 i) { return quad + kVertexSize * i; }

// The colour step's channel index, from its frame.
u32 channel(Fn& f) { return f.ld32(f.r[15] + kStepChannel); }

}  // namespace

// Frame: pr, then 32 bytes: +0 the vertex, +16 r4, +20 fr6, +24 fr5, +28 fr4.
TAVUN_FUNCTION(fn_8c0c64fe) {
    Fn f(ctx, mem, resume_pc, 0x8c0c64fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c64fe: goto entry;
    case 0x8c0c6540: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kWriterFrame;
    f.fst(4, r[15] + 28);
    f.fst(5, r[15] + 24);
    f.fst(6, r[15] + 20);
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + kVertexX, f.ld32(r[15] + 28));
    f.st32(r[15] + kVertexY, f.ld32(r[15] + 24));
    f.st32(r[15] + kVertexZ, f.ld32(r[15] + 20));
    f.st32(r[15] + kVertexColour, f.ld32(r[15] + 16));
    r[1] = f.ld32(r[15] + kWriterFrame + 4);
    r[2] = r[15];
    r[0] = kVertexSize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0c6540);
copied:
    r[15] += kWriterFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: 20 bytes (see above). Writes 1 into the bytes of the two picked vertices, then with
// modes 0 and 2 inverts all four bytes.
TAVUN_FUNCTION(fn_8c0c6550) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6550);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c6550: goto entry;
    case 0x8c0c6660: goto invert;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kPickFrame;
    f.st8(r[15] + kPickMode, r[4]);
    f.st32(r[15] + kPickSelection, r[5]);
    f.st32(r[15] + kPickQuad, r[6]);
    f.st8(r[15] + kPickInvert, 0);
    r[1] = f.ld8(r[15] + kPickMode);
    if (r[1] == 0 || r[1] == 2) f.st8(r[15] + kPickInvert, 1);
    if (r[1] <= 3) {
        const u32 offset = r[1] <= 1 ? kVertexY : kVertexX;
        r[2] = f.ld32(r[15] + kPickQuad);
        f.fld(0, vertex(r[2], 0) + offset);
        f.fld(1, vertex(r[2], 3) + offset);
        fpu::fcmp_gt(ctx, 0, 1);  // T = vertex 3 > vertex 0
        f.st8(f.ld32(r[15] + kPickSelection) + (ctx.t ? 0 : 3), 1);
        r[2] = f.ld32(r[15] + kPickQuad);
        f.fld(0, vertex(r[2], 1) + offset);
        f.fld(1, vertex(r[2], 2) + offset);
        fpu::fcmp_gt(ctx, 0, 1);
        f.st8(f.ld32(r[15] + kPickSelection) + (ctx.t ? 1 : 2), 1);
    }
    if (f.ld8(r[15] + kPickInvert) == 0) goto done;
    f.st32(r[15] + kPickIndex, 0);
invert:
    r[1] = f.ld32(r[15] + kPickIndex);
    if (s32(r[1]) < 4) {
        r[2] = f.ld32(r[15] + kPickSelection) + r[1];
        f.st8(r[2], f.ld8(r[2]) == 0 ? 1 : 0);
        f.st32(r[15] + kPickIndex, f.ld32(r[15] + kPickIndex) + 1);
        f.loop_head(0x8c0c6660);
        goto invert;
    }
done:
    r[15] += kPickFrame;
    return f.rts();
}

// Frame: pr, then 40 bytes (see above). r0 = the result byte, sign-extended.
TAVUN_FUNCTION(fn_8c0c66a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0c66a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c66a8: goto entry;
    case 0x8c0c66d0: goto copied;
    case 0x8c0c66e0: goto amounts;
    case 0x8c0c6700: goto picked;
    case 0x8c0c6710: goto vertices;
    case 0x8c0c6730: goto extract;
    case 0x8c0c6760: goto add;
    case 0x8c0c6790: goto subtract;
    case 0x8c0c67c0: goto rebuild;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kStepFrame;
    f.st32(r[15] + kStepQuad, r[4]);
    f.st8(r[15] + kStepDirection, r[5]);
    f.st8(r[15] + kStepMode, r[6]);
    f.st32(r[15] + kStepAmountWord, r[7]);
    r[1] = r[15] + kStepPicks;
    r[2] = backdrop::kStepSelection;
    r[0] = 4;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0c66d0);
copied:
    f.st8(r[15] + kStepResult, 0);
    f.st32(r[15] + kStepChannel, 0);
amounts:
    if (s32(channel(f)) < 4) {
        r[1] = channel(f);
        f.st8(r[15] + kStepAmounts + r[1], f.ld32(r[15] + kStepAmountWord) >> (8 * r[1]));
        f.st32(r[15] + kStepChannel, channel(f) + 1);
        f.loop_head(0x8c0c66e0);
        goto amounts;
    }
    r[4] = f.ld8(r[15] + kStepMode);
    r[5] = r[15] + kStepPicks;
    r[6] = f.ld32(r[15] + kStepQuad);
    f.call(0x8c0c6550, fn_8c0c6550, 0x8c0c6700);
picked:
    f.st32(r[15] + kStepVertex, 0);
vertices:
    r[1] = f.ld32(r[15] + kStepVertex);
    if (s32(r[1]) >= 4) goto finished;
    if (f.ld8(r[15] + kStepPicks + r[1]) == 0) goto next_vertex;
    f.st32(r[15] + kStepChannel, 0);
extract:
    if (s32(channel(f)) < 4) {
        r[3] = vertex(f.ld32(r[15] + kStepQuad), f.ld32(r[15] + kStepVertex)) + kVertexColour;
        r[1] = channel(f);
        f.st16(r[15] + kStepValues + 2 * r[1], (f.ld32(r[3]) >> (8 * r[1])) & 0xff);
        f.st32(r[15] + kStepChannel, channel(f) + 1);
        f.loop_head(0x8c0c6730);
        goto extract;
    }
    f.st32(r[15] + kStepChannel, 0);
    if (s32(s8(f.ld8(r[15] + kStepDirection))) <= 0) goto subtract;
add:
    if (s32(channel(f)) < 4) {
        r[1] = channel(f);
        r[2] = r[15] + kStepValues + 2 * r[1];
        f.st16(r[2], f.ld16(r[2]) + (f.ld8(r[15] + kStepAmounts + r[1]) & 0xff));
        if (f.ld16(r[2]) & 0xff00) {
            f.st16(r[2], 255);
            f.st8(r[15] + kStepResult, 1);
        }
        f.st32(r[15] + kStepChannel, channel(f) + 1);
        f.loop_head(0x8c0c6760);
        goto add;
    }
    goto colour;
subtract:
    if (s32(channel(f)) < 4) {
        r[1] = channel(f);
        r[2] = r[15] + kStepValues + 2 * r[1];
        f.st16(r[2], f.ld16(r[2]) - (f.ld8(r[15] + kStepAmounts + r[1]) & 0xff));
        if (f.ld16(r[2]) & 0xff00) {
            f.st16(r[2], 0);
            f.st8(r[15] + kStepResult, 1);
        }
        f.st32(r[15] + kStepChannel, channel(f) + 1);
        f.loop_head(0x8c0c6790);
        goto subtract;
    }
colour:
    r[3] = vertex(f.ld32(r[15] + kStepQuad), f.ld32(r[15] + kStepVertex)) + kVertexColour;
    f.st32(r[3], 0);
    f.st32(r[15] + kStepChannel, 0);
rebuild:
    if (s32(channel(f)) < 4) {
        r[3] = vertex(f.ld32(r[15] + kStepQuad), f.ld32(r[15] + kStepVertex)) + kVertexColour;
        r[1] = channel(f);
        r[2] = (f.ld16(r[15] + kStepValues + 2 * r[1]) & 0xffff) << (8 * r[1]);
        f.st32(r[3], f.ld32(r[3]) + r[2]);
        f.st32(r[15] + kStepChannel, channel(f) + 1);
        f.loop_head(0x8c0c67c0);
        goto rebuild;
    }
next_vertex:
    f.st32(r[15] + kStepVertex, f.ld32(r[15] + kStepVertex) + 1);
    f.loop_head(0x8c0c6710);
    goto vertices;
finished:
    r[0] = f.ld8(r[15] + kStepResult);
    r[15] += kStepFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: pr, then 48 bytes (see above). With mode 1 the picked vertices (smaller y of each
// pair) are reflected about the unpicked ones; the lists fill only in mode 1.
TAVUN_FUNCTION(fn_8c0c6894) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6894);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c6894: goto entry;
    case 0x8c0c68d0: goto copied;
    case 0x8c0c6900: goto picked;
    case 0x8c0c6910: goto sort;
    case 0x8c0c6960: goto write;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kCopyFrame;
    f.st32(r[15] + kCopyDestination, r[4]);
    f.st32(r[15] + kCopySource, r[5]);
    f.st8(r[15] + kCopyMode, r[6]);
    f.st32(r[15] + kCopyPickedCount, 0);
    f.st32(r[15] + kCopyOtherCount, 0);
    r[1] = r[15] + kCopySelectionSlot;
    r[2] = kCopySelection;
    r[0] = 4;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0c68d0);
copied:
    if (f.ld8(r[15] + kCopyMode) != 1) goto copy;
    r[4] = 1;
    r[5] = r[15] + kCopySelectionSlot;
    r[6] = f.ld32(r[15] + kCopySource);
    f.call(0x8c0c6550, fn_8c0c6550, 0x8c0c6900);
picked:
    f.st32(r[15] + kCopyVertex, 0);
sort:
    r[1] = f.ld32(r[15] + kCopyVertex);
    if (s32(r[1]) < 4) {
        const bool is_picked = f.ld8(r[15] + kCopySelectionSlot + r[1]) != 0;
        const u32 count = is_picked ? kCopyPickedCount : kCopyOtherCount;
        const u32 list = is_picked ? kCopyPicked : kCopyOthers;
        r[2] = f.ld32(r[15] + count);
        r[3] = f.ld32(vertex(f.ld32(r[15] + kCopySource), r[1]) + kVertexY);
        f.st32(r[15] + list + 4 * r[2], r[3]);
        f.st32(r[15] + count, r[2] + 1);
        f.st32(r[15] + kCopyVertex, f.ld32(r[15] + kCopyVertex) + 1);
        f.loop_head(0x8c0c6910);
        goto sort;
    }
    f.st32(r[15] + kCopyPickedCount, 0);
    f.st32(r[15] + kCopyOtherCount, 0);
copy:
    f.st32(r[15] + kCopyVertex, 0);
write:
    r[1] = f.ld32(r[15] + kCopyVertex);
    if (s32(r[1]) < 4) {
        r[2] = vertex(f.ld32(r[15] + kCopySource), r[1]);
        r[3] = vertex(f.ld32(r[15] + kCopyDestination), r[1]);
        f.st32(r[3] + kVertexX, f.ld32(r[2] + kVertexX));
        if (f.ld8(r[15] + kCopySelectionSlot + r[1]) == 1) {
            r[0] = f.ld32(r[15] + kCopyOtherCount);
            f.fld(0, r[15] + kCopyOthers + 4 * r[0]);
            fpu::fadd(ctx, 0, 0);
            f.fld(1, r[15] + kCopyPicked + 4 * r[0]);
            fpu::fsub(ctx, 1, 0);
            f.fst(0, r[3] + kVertexY);
            f.st32(r[15] + kCopyOtherCount, r[0] + 1);
        } else {
            f.st32(r[3] + kVertexY, f.ld32(r[2] + kVertexY));
        }
        f.st32(r[3] + kVertexZ, f.ld32(r[2] + kVertexZ));
        f.st32(r[3] + kVertexColour, f.ld32(r[2] + kVertexColour));
        f.st32(r[15] + kCopyVertex, f.ld32(r[15] + kCopyVertex) + 1);
        f.loop_head(0x8c0c6960);
        goto write;
    }
    r[15] += kCopyFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c64fe, fn_8c0c64fe, 0x8c0c6550),
    TAVUN_ROW(0x8c0c6550, fn_8c0c6550, 0x8c0c66a8),
    TAVUN_ROW(0x8c0c66a8, fn_8c0c66a8, 0x8c0c6894),
    TAVUN_ROW(0x8c0c6894, fn_8c0c6894, 0x8c0c6a8a),
};

}  // namespace orvex::gen

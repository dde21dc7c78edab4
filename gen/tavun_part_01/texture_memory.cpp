// Texture-memory service entry points: one graphics-library call each.
#include "gen/tavun_part_01/texture_memory.h"

#include "gen/records/texture.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_01/texture_objects.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;

namespace {
constexpr u32 kAreaSet = 0x8c040a40;
constexpr u32 kAreaClear = 0x8c041c00;
constexpr u32 kAllocate = 0x8c040960;
constexpr u32 kBlockFree = 0x8c041a60;
constexpr u32 kTransfer = 0x8c040ec0;
constexpr u32 kFrameworkFlags = 0x8c13d7f4;
constexpr u32 kNoRoom = 3;

// 1 when the library answered 0, else -1; then the frame's pr is popped.
void answer(Fn& f) {
    f.r[0] = f.r[0] == 0 ? 1 : 0xffffffff;
    f.c.pr = f.pop();
}
}  // namespace

TAVUN_FUNCTION(fn_8c024b2c) {
    Fn f(ctx, mem, resume_pc, 0x8c024b2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024b2c: goto entry;
    case 0x8c024b3c: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    f.call(0x8c029e20, fn_8c029e20, 0x8c024b3c);
called:
    answer(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024b50) {
    Fn f(ctx, mem, resume_pc, 0x8c024b50);
    switch (f.at()) {
    case 0x8c024b50: goto entry;
    case 0x8c024b5a: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c026d50, fn_8c026d50, 0x8c024b5a);
called:
    answer(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024b6a) {
    Fn f(ctx, mem, resume_pc, 0x8c024b6a);
    switch (f.at()) {
    case 0x8c024b6a: goto entry;
    case 0x8c024b74: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kAreaSet, fn_8c040a40, 0x8c024b74);
called:
    answer(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024b84) {
    Fn f(ctx, mem, resume_pc, 0x8c024b84);
    switch (f.at()) {
    case 0x8c024b84: goto entry;
    case 0x8c024b8e: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kAreaClear, fn_8c041c00, 0x8c024b8e);
called:
    answer(f);
    return f.rts();
}

// Allocation: r4 = mode (framework flag bit 8), r5 = count, r6 = the stack word for the offset.
TAVUN_FUNCTION(fn_8c024b9e) {
    Fn f(ctx, mem, resume_pc, 0x8c024b9e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024b9e: goto entry;
    case 0x8c024bd0: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[5] = r[4];
    r[4] = (f.ld32(kFrameworkFlags) & 0x100) ? 1 : 0;
    r[6] = r[15];
    f.call(kAllocate, fn_8c040960, 0x8c024bd0);
called:
    r[0] = r[0] == kNoRoom ? 0 : f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024c04) {
    Fn f(ctx, mem, resume_pc, 0x8c024c04);
    switch (f.at()) {
    case 0x8c024c04: goto entry;
    case 0x8c024c0e: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kBlockFree, fn_8c041a60, 0x8c024c0e);
called:
    answer(f);
    return f.rts();
}

// Raw transfer with no completion callback (r7 = 0): the data is in place on return.
TAVUN_FUNCTION(fn_8c024c1e) {
    Fn f(ctx, mem, resume_pc, 0x8c024c1e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024c1e: goto entry;
    case 0x8c024c2a: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[7] = 0;
    f.call(kTransfer, fn_8c040ec0, 0x8c024c2a);
called:
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024b2c, fn_8c024b2c, 0x8c024b50),
    TAVUN_ROW(0x8c024b50, fn_8c024b50, 0x8c024b6a),
    TAVUN_ROW(0x8c024b6a, fn_8c024b6a, 0x8c024b84),
    TAVUN_ROW(0x8c024b84, fn_8c024b84, 0x8c024b9e),
    TAVUN_ROW(0x8c024b9e, fn_8c024b9e, 0x8c024c04),
    TAVUN_ROW(0x8c024c04, fn_8c024c04, 0x8c024c1e),
    TAVUN_ROW(0x8c024c1e, fn_8c024c1e, 0x8c024c38),
};

}  // namespace orvex::gen

// The debug UI ring buffer. Push and pop each store index + 1 and then the old index modulo the
// capacity, so both indices keep the value the last reset gave them: every push fills the same
// slot and every pop reads it. A ring without a buffer takes no push.
#include "gen/records/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_objects;

u32 ring(Fn& f, u32 field_offset) { return f.ld32(f.r[14] + field_offset); }

}  // namespace

// Initialise: r14 = the ring.
TAVUN_FUNCTION(fn_8c02bda2) {
    Fn f(ctx, mem, resume_pc, 0x8c02bda2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bda2: goto entry;
    case 0x8c02bdac: goto head_built;
    case 0x8c02bdb4: goto tagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c02bdac);
head_built:
    r[4] = r[14];
    r[5] = ui::kTypeRing;
    r[6] = ui::kNameRing;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02bdb4);
tagged:
    f.st32(r[14] + ui::kBuffer, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Destroy: the buffer freed, then the head re-tagged by a jump.
TAVUN_FUNCTION(fn_8c02bdd8) {
    Fn f(ctx, mem, resume_pc, 0x8c02bdd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bdd8: goto entry;
    case 0x8c02bde0: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    f.push(ctx.pr);
    f.call(0x8c02be1c, fn_8c02be1c, 0x8c02bde0);
freed:
    ctx.pr = f.pop();
    r[4] = f.pop();
    ctx.pc = 0x8c02bde4;  // the jump site
    return f.jump(0x8c02baba, fn_8c02baba);
}

// Free the buffer: r14 = the ring.
TAVUN_FUNCTION(fn_8c02be1c) {
    Fn f(ctx, mem, resume_pc, 0x8c02be1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02be1c: goto entry;
    case 0x8c02be2c: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + ui::kBuffer) == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = ring(f, ui::kBuffer);
    f.call_reg(ui::kHeapRelease, 0x8c02be2c);
released:
    f.st32(r[14] + ui::kBuffer, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Set up: r14 = the ring, r13 = the element size, r12 = the capacity.
TAVUN_FUNCTION(fn_8c02be38) {
    Fn f(ctx, mem, resume_pc, 0x8c02be38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02be38: goto entry;
    case 0x8c02be48: goto freed;
    case 0x8c02be58: goto allocated;
    case 0x8c02be60: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(0x8c02be1c, fn_8c02be1c, 0x8c02be48);
freed:
    f.st32(r[14] + ui::kElementSize, r[13]);
    f.st32(r[14] + ui::kRingCapacity, r[12]);
    r[4] = r[13] * r[12];
    f.call_reg(ui::kHeapAllocate, 0x8c02be58);
allocated:
    f.st32(r[14] + ui::kBuffer, r[0]);
    r[4] = r[14];
    f.call(0x8c02be64, fn_8c02be64, 0x8c02be60);
reset:
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// Reset: without a buffer it ends in the empty routine beside it.
TAVUN_FUNCTION(fn_8c02be64) {
    Fn f(ctx, mem, resume_pc, 0x8c02be64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02be64: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + ui::kBuffer) == 0) {
        ctx.pc = 0x8c02be68;  // the branch site
        return f.jump(0x8c02be72, fn_8c02be72);
    }
    f.st32(r[4] + ui::kFill, 0);
    f.st32(r[4] + ui::kWriteIndex, 0);
    f.st32(r[4] + ui::kReadIndex, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02be72) {
    Fn f(ctx, mem, resume_pc, 0x8c02be72);
    switch (f.at()) {
    case 0x8c02be72: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Pop into r5: r14 = the ring.
TAVUN_FUNCTION(fn_8c02be76) {
    Fn f(ctx, mem, resume_pc, 0x8c02be76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02be76: goto entry;
    case 0x8c02bea4: goto copied;
    case 0x8c02beb8: goto wrapped;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + ui::kBuffer) == 0 || f.ld32(r[4] + ui::kFill) == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[5];
    r[5] = ring(f, ui::kBuffer) + ring(f, ui::kReadIndex) * ring(f, ui::kElementSize);
    r[6] = u32(s32(ring(f, ui::kElementSize)) / 4);
    f.call(0x8c022b14, fn_8c022b14, 0x8c02bea4);
copied:
    r[1] = ring(f, ui::kReadIndex);
    f.st32(r[14] + ui::kReadIndex, r[1] + 1);
    r[0] = ring(f, ui::kRingCapacity);
    f.call(0x8c0fc374, libc_smod, 0x8c02beb8);
wrapped:
    f.st32(r[14] + ui::kReadIndex, r[0]);
    f.st32(r[14] + ui::kFill, ring(f, ui::kFill) - 1);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Push from r5: r14 = the ring.
TAVUN_FUNCTION(fn_8c02bece) {
    Fn f(ctx, mem, resume_pc, 0x8c02bece);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bece: goto entry;
    case 0x8c02bf0c: goto copied;
    case 0x8c02bf20: goto wrapped;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld32(r[4] + ui::kFill)) >= s32(f.ld32(r[4] + ui::kRingCapacity))) return f.rts();
    if (f.ld32(r[4] + ui::kBuffer) == 0) return f.rts();  // no buffer: nothing is stored
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = ring(f, ui::kBuffer) + ring(f, ui::kWriteIndex) * ring(f, ui::kElementSize);
    r[6] = u32(s32(ring(f, ui::kElementSize)) / 4);
    f.call(0x8c022b14, fn_8c022b14, 0x8c02bf0c);
copied:
    r[1] = ring(f, ui::kWriteIndex);
    f.st32(r[14] + ui::kWriteIndex, r[1] + 1);
    r[0] = ring(f, ui::kRingCapacity);
    f.call(0x8c0fc374, libc_smod, 0x8c02bf20);
wrapped:
    f.st32(r[14] + ui::kWriteIndex, r[0]);
    f.st32(r[14] + ui::kFill, ring(f, ui::kFill) + 1);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02bda2, fn_8c02bda2, 0x8c02bdc2),
    TAVUN_ROW(0x8c02bdd8, fn_8c02bdd8, 0x8c02bde8),
    TAVUN_ROW(0x8c02be1c, fn_8c02be1c, 0x8c02be38),
    TAVUN_ROW(0x8c02be38, fn_8c02be38, 0x8c02be64),
    TAVUN_ROW(0x8c02be64, fn_8c02be64, 0x8c02be72),
    TAVUN_ROW(0x8c02be72, fn_8c02be72, 0x8c02be76),
    TAVUN_ROW(0x8c02be76, fn_8c02be76, 0x8c02bece),
    TAVUN_ROW(0x8c02bece, fn_8c02bece, 0x8c02bf44),
};

}  // namespace orvex::gen

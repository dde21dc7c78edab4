// The life of a base debug UI object. Construction stores the class word and leaves it alone
// afterwards; the base initialisation writes the header, the child list, the defaults and
// attaches. Attach writes frame = 0 where it finds no frame-kind object (no parent, a parent
// without child list, no frame-kind ancestor), so a reused block never keeps an earlier
// object's frame and its notifications go nowhere. Destruction neither detaches the object
// nor touches its children.
#include "gen/tavun_part_00/debug_ui_tree.h"

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kPrint = 0x8c01b49c;

u32 items(Fn& f, u32 list) { return f.ld32(list + ui::kItems); }

}  // namespace

// Allocation and release entries.
TAVUN_FUNCTION(fn_8c0169a4) {
    debug_ui_lifetime::allocation_entry<0x8c0169a4>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0169aa) {
    debug_ui_lifetime::release_entry<0x8c0169aa>(ctx, mem, resume_pc);
}

// Header-only initialisation: kind 1 and the default name; r0 = the object from the set-up.
TAVUN_FUNCTION(fn_8c0169dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0169dc);
    switch (f.at()) {
    case 0x8c0169dc: goto entry;
    case 0x8c0169e6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c0169e6);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0169f0) {
    debug_ui_lifetime::constructor<0x8c0169f0, 0x8c0169fe, ui::kObjectClass>(ctx, mem, resume_pc, 0x8c0169dc,
                                                                  fn_8c0169dc);
}

TAVUN_FUNCTION(fn_8c016a72) {
    debug_ui_lifetime::constructor<0x8c016a72, 0x8c016a80, ui::kObjectClass>(ctx, mem, resume_pc, 0x8c016a06,
                                                                  fn_8c016a06);
}

// Base initialisation: r14 the object, r13 the parent.
TAVUN_FUNCTION(fn_8c016a06) {
    Fn f(ctx, mem, resume_pc, 0x8c016a06);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016a06: goto entry;
    case 0x8c016a14: goto header;
    case 0x8c016a20: goto named;
    case 0x8c016a28: goto allocated;
    case 0x8c016a32: goto listed;
    case 0x8c016a62: goto attached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c016a14);
header:
    r[4] = r[14];
    r[5] = ui::kKindObject;
    r[6] = ui::kObjectName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c016a20);
named:
    r[4] = ui::kListBytes;
    f.call(0x8c0169a4, fn_8c0169a4, 0x8c016a28);
allocated:
    if (r[0] != 0) {
        r[4] = r[0];
        f.call(0x8c02bb60, fn_8c02bb60, 0x8c016a32);
    }
listed:
    f.st32(r[14] + ui::kChildren, r[0]);
    f.st32(r[14] + ui::kContextMenu, 0);
    f.st32(r[14] + ui::kDock, 0);
    f.st32(r[14] + ui::kPointerShape, 0);
    f.st32(r[14] + ui::kBorder, 0);
    f.st32(r[14] + ui::kWord92, 0);
    f.st32(r[14] + ui::kWord96, 0);
    f.st32(r[14] + ui::kWord100, 1);
    f.st32(r[14] + ui::kEnabled, 1);
    f.st32(r[14] + ui::kVisible, 1);
    f.st32(r[14] + ui::kOrder, 0);
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c016b16, fn_8c016b16, 0x8c016a62);
attached:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Destructor body: r14 the object; the child list destroyed with flags 1, then the header.
TAVUN_FUNCTION(fn_8c016a88) {
    Fn f(ctx, mem, resume_pc, 0x8c016a88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016a88: goto entry;
    case 0x8c016aa4: goto list_gone;
    case 0x8c016ab0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[2] = f.ld32(r[14] + ui::kChildren);
    if (r[2] == 0) goto header;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[2], ui::kSlotDestroy, 0x8c016aa4);
list_gone:
    f.st32(r[14] + ui::kChildren, 0);
header:
    r[4] = r[14];
    f.call(0x8c02baba, fn_8c02baba, 0x8c016ab0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Deleting destructor: any nonzero flags free the memory.
TAVUN_FUNCTION(fn_8c016abe) {
    debug_ui_lifetime::deleting_destructor<0x8c016abe, 0x8c016a88, 0x8c0169aa>(
        ctx, mem, resume_pc, fn_8c016a88, fn_8c0169aa);
}

TAVUN_FUNCTION(fn_8c016b04) {
    debug_ui_lifetime::destructor<0x8c016b04, 0x8c016a88>(ctx, mem, resume_pc, fn_8c016a88);
}

// Attach: r14 the object, r13 the parent, r2 walks the ancestors; the sort by a tail jump once
// a frame was found.
TAVUN_FUNCTION(fn_8c016b16) {
    Fn f(ctx, mem, resume_pc, 0x8c016b16);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016b16: goto entry;
    case 0x8c016b36: goto appended;
    case 0x8c016b4e: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.st32(r[14] + ui::kParent, r[13]);
    if (r[13] == 0) goto no_frame;
    r[4] = f.ld32(r[13] + ui::kChildren);
    if (r[4] == 0) goto no_frame;
    r[5] = r[14];
    f.call(0x8c02bc42, fn_8c02bc42, 0x8c016b36);
appended:
    if (f.ld32(r[14] + ui::kKind) == ui::kKindFrame) {
        f.st32(r[14] + ui::kFrame, r[14]);
        goto sort;
    }
    r[2] = r[13];
walk:
    if (r[2] == 0) goto no_frame;
    if (f.ld32(r[2] + ui::kKind) == ui::kKindFrame) {
        f.st32(r[14] + ui::kFrame, r[2]);
        goto sort;
    }
    r[2] = f.ld32(r[2] + ui::kParent);
    f.loop_head(0x8c016b4e);
    goto walk;
sort:
    r[4] = r[14];
    r[5] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c016b6e;
    return f.jump(0x8c016b8c, fn_8c016b8c);
no_frame:
    f.st32(r[14] + ui::kFrame, 0);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Sort by order: r14 the parent, r13 the count read once, r12 i, r11 j. Pairs out of order
// are exchanged through the list's swap; the list and its items are re-read for each test.
TAVUN_FUNCTION(fn_8c016b8c) {
    Fn f(ctx, mem, resume_pc, 0x8c016b8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016b8c: goto entry;
    case 0x8c016ba6: goto outer;
    case 0x8c016bb0: goto inner;
    case 0x8c016bd8: goto swapped;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kCount);
    r[12] = 0;
outer:
    if (s32(r[12]) >= s32(r[13])) goto done;
    r[11] = r[12];
inner:
    if (s32(r[11]) >= s32(r[13])) goto next_i;
    r[1] = items(f, f.ld32(r[14] + ui::kChildren));
    r[2] = f.ld32(f.ld32(r[1] + 4 * r[11]) + ui::kOrder);
    r[1] = items(f, f.ld32(r[14] + ui::kChildren));
    r[3] = f.ld32(f.ld32(r[1] + 4 * r[12]) + ui::kOrder);
    if (s32(r[2]) < s32(r[3])) {
        r[4] = f.ld32(r[14] + ui::kChildren);
        r[5] = r[12];
        r[6] = r[11];
        f.call(0x8c02bd3c, fn_8c02bd3c, 0x8c016bd8);
    }
swapped:
    r[11] += 1;
    f.loop_head(0x8c016bb0);
    goto inner;
next_i:
    r[12] += 1;
    f.loop_head(0x8c016ba6);
    goto outer;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Order: the key stored, then the parent's children sorted by a tail jump.
TAVUN_FUNCTION(fn_8c016d40) {
    Fn f(ctx, mem, resume_pc, 0x8c016d40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016d40: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kOrder, r[5]);
    r[5] = f.ld32(r[4] + ui::kParent);
    ctx.pc = 0x8c016d4c;
    return f.jump(0x8c016b8c, fn_8c016b8c);
}

// Tree dump: r14 the object, r13 the depth, r12 counts the indentation, then the children.
// The debug print takes its format and values on the stack.
TAVUN_FUNCTION(fn_8c016fd4) {
    Fn f(ctx, mem, resume_pc, 0x8c016fd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016fd4: goto entry;
    case 0x8c016fee: goto indent;
    case 0x8c016ffa: goto indented;
    case 0x8c017018: goto printed;
    case 0x8c01702a: goto children;
    case 0x8c01703e: goto dumped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0;
indent:
    if (s32(r[12]) >= s32(r[13])) goto line;
    f.push(ui::kDumpIndent);
    f.call_reg(kPrint, 0x8c016ffa);
indented:
    r[15] += 4;
    r[12] += 1;
    f.loop_head(0x8c016fee);
    goto indent;
line:
    f.push(r[14]);
    f.push(r[14] + ui::kName);
    f.push(ui::kDumpLine);
    f.call_reg(kPrint, 0x8c017018);
printed:
    r[15] += 12;
    r[12] = 0;
children:
    if (s32(r[12]) >= s32(f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kCount))) goto done;
    r[4] = f.ld32(items(f, f.ld32(r[14] + ui::kChildren)) + 4 * r[12]);
    r[5] = r[13] + 1;
    f.call(0x8c016fd4, fn_8c016fd4, 0x8c01703e);
dumped:
    r[12] += 1;
    f.loop_head(0x8c01702a);
    goto children;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0169a4, fn_8c0169a4, 0x8c0169aa),
    TAVUN_ROW(0x8c0169aa, fn_8c0169aa, 0x8c0169b0),
    TAVUN_ROW(0x8c0169dc, fn_8c0169dc, 0x8c0169f0),
    TAVUN_ROW(0x8c0169f0, fn_8c0169f0, 0x8c016a06),
    TAVUN_ROW(0x8c016a06, fn_8c016a06, 0x8c016a72),
    TAVUN_ROW(0x8c016a72, fn_8c016a72, 0x8c016a88),
    TAVUN_ROW(0x8c016a88, fn_8c016a88, 0x8c016abe),
    TAVUN_ROW(0x8c016abe, fn_8c016abe, 0x8c016b04),
    TAVUN_ROW(0x8c016b04, fn_8c016b04, 0x8c016b16),
    TAVUN_ROW(0x8c016b16, fn_8c016b16, 0x8c016b8c),
    TAVUN_ROW(0x8c016b8c, fn_8c016b8c, 0x8c016c02),
    TAVUN_ROW(0x8c016d40, fn_8c016d40, 0x8c016d52),
    TAVUN_ROW(0x8c016fd4, fn_8c016fd4, 0x8c017058),
};

}  // namespace orvex::gen

// The render-context table at 0x8c15b1bc: four contexts, each owning one of eight render
// register records while allocated.
#include "gen/tavun_part_03/gfx_ctx_table.h"

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace cx = gfx_context;
namespace image = gfx_display_image;

constexpr u32 kRejected = 0xeeee;

// The driver block and the words of a driver node used here.
constexpr u32 kDriverBlock = 0x8c15b164;
constexpr u32 kDriverAttach = 20;  // the block's attach routine
constexpr u32 kNodeState = 8;      // the node's state record
constexpr u32 kNodeAttach = 12;
constexpr u32 kNodeDetach = 20;

// Tile map record.
constexpr u32 kTileIndex = 0, kTileColumn = 4, kTileRow = 8, kTileColumns = 12, kTileRows = 16;

// The reset's header stores on the table in r6, in their order.
void reset_header(Fn& f) {
    u32* r = f.r;
    f.st32(r[6] + cx::kTableBytes, cx::kTableSize);
    f.st32(r[6] + cx::kTableUsedMask, 0);
    f.st32(r[6] + cx::kTableUsedCount, 0);
    f.st32(r[6] + cx::kTableColumnOrder, 0x8c0459ca);
    f.st32(r[6] + cx::kTableRowOrder, 0x8c0459e4);
    f.st32(r[6] + cx::kTableCount, cx::kEntryCount);
    r[1] = 0;
}

// One pass of the reset's entry loop (r1 = n, r2 = the count, r3 = the entry): false at the end.
bool reset_entry(Fn& f) {
    u32* r = f.r;
    r[2] = f.ld32(r[6] + cx::kTableCount);
    f.c.t = r[1] < r[2];
    if (!f.c.t) return false;
    r[3] = r[6] + cx::kTableEntries + cx::kSize * r[1];
    f.st32(r[3] + cx::kSlotIndex, r[1]);
    r[1] += 1;
    return true;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0459c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0459c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0459c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = cx::kTable;
    ctx.t = r[4] == r[5];
    r[4] = ctx.t;
    r[0] = r[4];
    return f.rts();
}

// r14 keeps the record; r0 and r1 are the divisor and dividend of the runtime's division.
TAVUN_FUNCTION(fn_8c0459ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0459ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0459ca: goto entry;
    case 0x8c0459d6: goto column;
    case 0x8c0459de: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kTileIndex);
    r[0] = f.ld32(r[14] + kTileRows);
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0459d6);
column:
    f.st32(r[14] + kTileColumn, r[0]);
    r[1] = f.ld32(r[14] + kTileIndex);
    r[0] = f.ld32(r[14] + kTileRows);
    f.call(0x8c0fc43c, libc_umod, 0x8c0459de);
row:
    f.st32(r[14] + kTileRow, r[0]);
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0459e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0459e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0459e4: goto entry;
    case 0x8c0459f0: goto column;
    case 0x8c0459f8: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kTileIndex);
    r[0] = f.ld32(r[14] + kTileColumns);
    f.call(0x8c0fc43c, libc_umod, 0x8c0459f0);
column:
    f.st32(r[14] + kTileColumn, r[0]);
    r[1] = f.ld32(r[14] + kTileIndex);
    r[0] = f.ld32(r[14] + kTileColumns);
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0459f8);
row:
    f.st32(r[14] + kTileRow, r[0]);
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// r6 = the table, r1 = the entry index.
TAVUN_FUNCTION(fn_8c0459fe) {
    Fn f(ctx, mem, resume_pc, 0x8c0459fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0459fe: goto entry;
    case 0x8c045a20: goto entries;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld32(r[4] + kNodeState);
    reset_header(f);
entries:
    if (reset_entry(f)) {
        f.loop_head(0x8c045a20);
        goto entries;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c045a60) {
    Fn f(ctx, mem, resume_pc, 0x8c045a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045a60: goto entry;
    case 0x8c045a80: goto entries;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kNodeDetach, 0x8c0459fe);
    r[6] = f.ld32(r[4] + kNodeState);
    reset_header(f);
entries:
    if (reset_entry(f)) {
        f.loop_head(0x8c045a80);
        goto entries;
    }
    r[0] = 0;
    return f.rts();
}

// The attach routine's result is the start-up's.
TAVUN_FUNCTION(fn_8c045a9e) {
    Fn f(ctx, mem, resume_pc, 0x8c045a9e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045a9e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = cx::kTable;
    f.st32(r[4], r[6]);
    f.st32(cx::kTableNode + kNodeAttach, 0x8c045a60);
    r[4] = kDriverBlock;
    r[5] = cx::kTableNode;
    return f.jump_reg(0x8c045ab4, f.ld32(kDriverBlock + kDriverAttach));
}

// r1 = the render register record.
TAVUN_FUNCTION(fn_8c045ab8) {
    Fn f(ctx, mem, resume_pc, 0x8c045ab8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045ab8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + cx::kRegs);
    f.st32(r[1] + cx::kRegsYCoeff, f.ld32(image::kBase + image::kYCoeff));
    f.st32(r[1] + cx::kRegsScaler, f.ld32(image::kBase + image::kScalerCtl));
    f.st32(r[4] + cx::kAreaSize, r[6]);
    f.st32(r[4] + cx::kAreaBase, r[5]);
    f.st32(r[1] + cx::kRegsHscale, r[7]);
    if (r[7] != 0) f.st32(r[1] + cx::kRegsScaler, f.ld32(r[1] + cx::kRegsScaler) | 0x10000);
    r[0] = 0;
    return f.rts();
}

// r14 = the table, r13 = the out word, r12 = area base, r11 = area size, r10 = the scaling
// flag, r9 = the entry index, then the context.
TAVUN_FUNCTION(fn_8c045b40) {
    Fn f(ctx, mem, resume_pc, 0x8c045b40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045b40: goto entry;
    case 0x8c045b5c: goto table_checked;
    case 0x8c045b78: goto search;
    case 0x8c045ba4: goto regs_taken;
    case 0x8c045bc4: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = r[1];
    f.st32(r[13], 0);
    f.call(0x8c0459c0, fn_8c0459c0, 0x8c045b5c);
table_checked:
    if (r[0] == 0) goto rejected;
    r[1] = f.ld32(r[14] + cx::kTableUsedCount);
    r[2] = f.ld32(r[14] + cx::kTableCount);
    if (r[1] >= r[2]) goto rejected;
    r[9] = 0;
search:
    r[2] = f.ld32(r[14] + cx::kTableUsedMask);
    if (r[2] & (1u << r[9])) {
        r[9] += 1;
        if (r[9] >= cx::kEntryCount) goto rejected;
        f.loop_head(0x8c045b78);
        goto search;
    }
    f.st32(r[14] + cx::kTableUsedMask, r[2] | (1u << r[9]));
    f.st32(r[14] + cx::kTableUsedCount, f.ld32(r[14] + cx::kTableUsedCount) + 1);
    r[9] = r[14] + cx::kTableEntries + cx::kSize * r[9];
    r[4] = r[14];
    r[5] = r[9] + cx::kRegs;
    f.call(0x8c0536c2, fn_8c0536c2, 0x8c045ba4);
regs_taken:
    if (r[0] != 0) goto rejected;
    r[4] = r[9];
    r[5] = r[12];
    r[6] = r[11];
    r[7] = r[10];
    f.call(0x8c045ab8, fn_8c045ab8, 0x8c045bc4);
initialised:
    f.st32(r[13], r[9]);
    r[0] = 0;
    goto done;
rejected:
    r[0] = kRejected;
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the table, r13 = the context.
TAVUN_FUNCTION(fn_8c045c00) {
    Fn f(ctx, mem, resume_pc, 0x8c045c00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045c00: goto entry;
    case 0x8c045c12: goto table_checked;
    case 0x8c045c1c: goto context_checked;
    case 0x8c045c50: goto regs_released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c0459c0, fn_8c0459c0, 0x8c045c12);
table_checked:
    if (r[0] == 0) goto rejected;
    r[4] = r[13];
    f.call(0x8c053c20, gfx_ctx_valid, 0x8c045c1c);
context_checked:
    if (r[0] == 0) goto rejected;
    r[1] = f.ld32(r[13] + cx::kSlotIndex);
    r[2] = f.ld32(r[14] + cx::kTableUsedMask);
    if (r[2] & (1u << (r[1] & 31))) {
        f.st32(r[14] + cx::kTableUsedMask, r[2] & ~(1u << (r[1] & 31)));
        f.st32(r[14] + cx::kTableUsedCount, f.ld32(r[14] + cx::kTableUsedCount) - 1);
    }
    r[4] = f.ld32(r[13] + cx::kRegs);
    f.call(0x8c05375c, fn_8c05375c, 0x8c045c50);
regs_released:
    f.st32(r[13] + cx::kAreaSize, 0);
    f.st32(r[13] + cx::kParamBase, 0);
    r[0] = 0;
    goto done;
rejected:
    r[0] = kRejected;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the record index, r2 = its address; all eight are compared.
TAVUN_FUNCTION(fn_8c0536a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0536a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0536a0: goto entry;
    case 0x8c0536aa: goto compare;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 0;
compare:
    r[2] = cx::kTable + cx::kTableRegsPool + cx::kRegsSize * r[1];
    if (r[4] == r[2]) r[0] = 1;
    r[1] += 1;
    ctx.t = s32(r[1]) < s32(cx::kRegsCount);
    if (ctx.t) {
        f.loop_head(0x8c0536aa);
        goto compare;
    }
    return f.rts();
}

// r1 = the record index, r2 the mask, r3 the record. A full pool returns 0 with nothing stored.
TAVUN_FUNCTION(fn_8c0536c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0536c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0536c2: goto entry;
    case 0x8c0536d0: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = kRejected;
        return f.rts();
    }
    r[1] = 0;
search:
    r[2] = f.ld32(r[4] + cx::kTableRegsUsedMask);
    if (!(r[2] & (1u << r[1]))) {
        f.st32(r[4] + cx::kTableRegsUsedMask, r[2] | (1u << r[1]));
        r[3] = r[4] + cx::kTableRegsPool + cx::kRegsSize * r[1];
        f.st32(r[3] + cx::kRegsSlotIndex, r[1]);
        f.st32(r[4] + cx::kTableRegsUsedCount, f.ld32(r[4] + cx::kTableRegsUsedCount) + 1);
        f.st32(r[5], r[3]);
        r[0] = 0;
        return f.rts();
    }
    r[1] += 1;
    ctx.t = s32(r[1]) < s32(cx::kRegsCount);
    if (ctx.t) {
        f.loop_head(0x8c0536d0);
        goto search;
    }
    r[0] = 0;
    return f.rts();
}

// r14 = the record; no test that its bit was set.
TAVUN_FUNCTION(fn_8c05375c) {
    Fn f(ctx, mem, resume_pc, 0x8c05375c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05375c: goto entry;
    case 0x8c053768: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0536a0, fn_8c0536a0, 0x8c053768);
checked:
    if (r[0] == 0) {
        r[0] = kRejected;
    } else {
        r[1] = f.ld32(r[14] + cx::kRegsSlotIndex);
        r[2] = cx::kTable + cx::kTableRegsUsedMask;
        f.st32(r[2], f.ld32(r[2]) & ~(1u << (r[1] & 31)));
        r[2] = cx::kTable + cx::kTableRegsUsedCount;
        f.st32(r[2], f.ld32(r[2]) - 1);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c0459c0, fn_8c0459c0, 0x8c0459ca),
    TAVUN_ROW(0x8c0459ca, fn_8c0459ca, 0x8c0459e4),
    TAVUN_ROW(0x8c0459e4, fn_8c0459e4, 0x8c0459fe),
    TAVUN_ROW(0x8c0459fe, fn_8c0459fe, 0x8c045a60),
    TAVUN_ROW(0x8c045a60, fn_8c045a60, 0x8c045a9e),
    TAVUN_ROW(0x8c045a9e, fn_8c045a9e, 0x8c045ab8),
    TAVUN_ROW(0x8c045ab8, fn_8c045ab8, 0x8c045b40),
    TAVUN_ROW(0x8c045b40, fn_8c045b40, 0x8c045c00),
    TAVUN_ROW(0x8c045c00, fn_8c045c00, 0x8c045c80),
};

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0536a0, fn_8c0536a0, 0x8c0536c2),
    TAVUN_ROW(0x8c0536c2, fn_8c0536c2, 0x8c05375c),
    TAVUN_ROW(0x8c05375c, fn_8c05375c, 0x8c0537e0),
};

}  // namespace orvex::gen

// The driver block at 0x8c15b164: a list of module nodes linked at the head, each with its
// state record and its attach and detach routines.
#include "gen/tavun_part_03/gfx_driver_block.h"

#include "gen/records/gfx_driver.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace dv = gfx_driver;

constexpr u32 kRejected = 0xeeee;

}  // namespace

TAVUN_FUNCTION(fn_8c0453f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0453f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0453f2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + dv::kNodeState);
    if (r[1] != 0) {
        f.st32(r[1] + 24, 0);
        f.st32(r[1] + 20, 0);
    }
    r[0] = 0;
    return f.rts();
}

// Both attaches load the block's attach word; their results are dropped.
TAVUN_FUNCTION(fn_8c045404) {
    Fn f(ctx, mem, resume_pc, 0x8c045404);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045404: goto entry;
    case 0x8c045410: goto initialised;
    case 0x8c045424: goto display_attached;
    case 0x8c045434: goto core_attached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = dv::kBlock;
    r[5] = dv::kDescriptionRecord;
    f.call(0x8c05365e, fn_8c05365e, 0x8c045410);
initialised:
    f.st32(dv::kDisplayNode + dv::kNodeAttach, 0x8c044686);
    r[4] = dv::kBlock;
    r[5] = dv::kDisplayNode;
    r[6] = dv::kDisplayRecord;
    f.call_reg(f.ld32(dv::kBlock + dv::kAttach), 0x8c045424);
display_attached:
    f.st32(dv::kCoreNode + dv::kNodeAttach, 0x8c0453f2);
    r[4] = dv::kBlock;
    r[5] = dv::kCoreNode;
    r[6] = dv::kCoreRecord;
    f.call_reg(f.ld32(dv::kBlock + dv::kAttach), 0x8c045434);
core_attached:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04543e) {
    Fn f(ctx, mem, resume_pc, 0x8c04543e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04543e: goto entry;
    case 0x8c04544e: goto detached;
    case 0x8c04545c: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(dv::kBlock + dv::kDetachAll);
    if (r[1] != 0) {
        r[4] = dv::kBlock;
        f.call_reg(r[1], 0x8c04544e);
    }
detached:
    r[4] = dv::kBlock;
    r[5] = 0;
    r[6] = dv::kBlockSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04545c);
cleared:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// r1 = the node visited.
TAVUN_FUNCTION(fn_8c0535c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0535c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0535c0: goto entry;
    case 0x8c0535c8: goto visit;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + dv::kFirstNode);
visit:
    if (r[1] != 0) {
        r[1] = f.ld32(r[1] + dv::kNodeNext);
        f.loop_head(0x8c0535c8);
        goto visit;
    }
    r[0] = 0;
    return f.rts();
}

// r14 = the node; its successor is read after its detach routine ran.
TAVUN_FUNCTION(fn_8c0535d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0535d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0535d4: goto entry;
    case 0x8c0535dc: goto visit;
    case 0x8c0535e6: goto detached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + dv::kFirstNode);
visit:
    if (r[14] == 0) goto done;
    r[1] = f.ld32(r[14] + dv::kNodeDetach);
    if (r[1] != 0) {
        r[4] = r[14];
        f.call_reg(r[1], 0x8c0535e6);
    }
detached:
    r[14] = f.ld32(r[14] + dv::kNodeNext);
    f.loop_head(0x8c0535dc);
    goto visit;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the node visited; the whole list is scanned.
TAVUN_FUNCTION(fn_8c0535f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0535f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0535f8: goto entry;
    case 0x8c053600: goto visit;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld32(r[4] + dv::kFirstNode);
visit:
    if (r[1] != 0) {
        if (r[1] == r[5] && f.ld32(r[1] + dv::kNodeState) == r[6]) r[0] = 1;
        r[1] = f.ld32(r[1] + dv::kNodeNext);
        f.loop_head(0x8c053600);
        goto visit;
    }
    return f.rts();
}

// r14 = the block, r13 = the node, r12 = the record.
TAVUN_FUNCTION(fn_8c05361c) {
    Fn f(ctx, mem, resume_pc, 0x8c05361c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05361c: goto entry;
    case 0x8c053630: goto tested;
    case 0x8c05364c: goto attached;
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
    r[12] = r[6];
    f.call(0x8c0535f8, fn_8c0535f8, 0x8c053630);
tested:
    if (r[0] == 1) {
        r[0] = kRejected;
        goto done;
    }
    f.st32(r[13] + dv::kNodeBlock, r[14]);
    r[1] = f.ld32(r[14] + dv::kFirstNode);
    f.st32(r[14] + dv::kFirstNode, r[13]);
    f.st32(r[13] + dv::kNodeNext, r[1]);
    f.st32(r[13] + dv::kNodeState, r[12]);
    r[1] = f.ld32(r[13] + dv::kNodeAttach);
    if (r[1] != 0) {
        r[4] = r[13];
        f.call_reg(r[1], 0x8c05364c);
    }
attached:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05365e) {
    Fn f(ctx, mem, resume_pc, 0x8c05365e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05365e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + dv::kDescription, r[5]);
    f.st32(r[4] + dv::kWalk, 0x8c0535c0);
    f.st32(r[4] + dv::kDetachAll, 0x8c0535d4);
    f.st32(r[4] + dv::kFirstNode, 0);
    f.st32(r[4] + dv::kAttach, 0x8c05361c);
    f.st32(r[5] + 4, 0x8c10d138);
    f.st32(r[5] + 8, 0x8c10d198);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c0453f2, fn_8c0453f2, 0x8c045404),
    TAVUN_ROW(0x8c045404, fn_8c045404, 0x8c04543e),
    TAVUN_ROW(0x8c04543e, fn_8c04543e, 0x8c0454c0),
};

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0535c0, fn_8c0535c0, 0x8c0535d4),
    TAVUN_ROW(0x8c0535d4, fn_8c0535d4, 0x8c0535f8),
    TAVUN_ROW(0x8c0535f8, fn_8c0535f8, 0x8c05361c),
    TAVUN_ROW(0x8c05361c, fn_8c05361c, 0x8c05365e),
    TAVUN_ROW(0x8c05365e, fn_8c05365e, 0x8c0536a0),
};

}  // namespace orvex::gen

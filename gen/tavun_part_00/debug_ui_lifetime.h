#pragma once

// The memory entries and destructors every debug UI class of this unit has in the same shape:
// an allocation entry that jumps to the caller-recording allocation (so the heap records the
// entry's caller), a release entry that jumps to the heap's release, a deleting destructor
// (body, then the release entry when the flags are nonzero) and a destructor without freeing.
// Each returns the record in r0; r14 keeps it, r13 the flags.

#include "gen/guest.h"
#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_heap.h"

namespace orvex::gen::debug_ui_lifetime {

template <u32 Self>
void allocation_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.jump_reg(Self + 2, debug_heap::kAllocateEntry);
}

template <u32 Self>
void release_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = Self + 2;
    f.jump(0x8c01647e, fn_8c01647e);
}

// A header-only initialisation: `init` with the arguments unchanged; r0 as `init` leaves it.
template <u32 Self, u32 Ret>
void header_only(Ctx& ctx, Memory& mem, u32 resume_pc, u32 init_address, GuestFn init) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Ret: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(init_address, init, Ret);
done:
    ctx.pr = f.pop();
    f.rts();
}

// A constructor: the class word `Class`, then `init` with the arguments unchanged; r0 as
// `init` leaves it.
template <u32 Self, u32 Ret, u32 Class>
void constructor(Ctx& ctx, Memory& mem, u32 resume_pc, u32 init_address, GuestFn init) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Ret: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(f.r[4] + debug_ui_framework::kClassTable, Class);
    f.call(init_address, init, Ret);
done:
    ctx.pr = f.pop();
    f.rts();
}

// The body at `body`, then, for nonzero flags (r5), the release entry at `release`.
template <u32 Self, u32 Body, u32 Release>
void deleting_destructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn body, GuestFn release) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0xe: goto destroyed;
    case Self + 0x18: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(Body, body, Self + 0xe);
destroyed:
    if (r[13] != 0) {
        r[4] = r[14];
        f.call(Release, release, Self + 0x18);
    }
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The body at `body`, the memory kept.
template <u32 Self, u32 Body>
void destructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn body) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0xa: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(Body, body, Self + 0xa);
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace orvex::gen::debug_ui_lifetime

#pragma once

// The small routines every debug UI tool class carries around its own: return-zero methods,
// the default initialiser and default constructor, the constructor and the two destructors.
// The allocation and release stubs are the shared ones of debug_ui_lifetime.h. Routines of
// the base classes and each class's init routine and destructor body are called by address.
// Each returns the object in r0 (r14 keeps it, r13 the delete flag).

#include "gen/guest.h"
#include "gen/records/debug_ui_framework.h"

namespace orvex::gen::debug_ui_scaffold {

// r0 = 0, nothing else changed.
template <u32 kSelf>
void return_zero(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    f.rts();
}

// The base class's default initialiser on the object.
template <u32 kSelf, u32 kBaseInit>
void default_initialiser(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kInitialised = kSelf + 0xa;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kInitialised: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call_reg(kBaseInit, kInitialised);
initialised:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The class word first, then `kInit` on the object with r5-r7 as the caller left them; r0 is
// the object whatever `kInit` returns. `init` is null for an init routine called by address.
template <u32 kSelf, u32 kClass, u32 kInit>
void constructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn init) {
    constexpr u32 kInitialised = kSelf + 0xe;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kInitialised: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(r[4] + debug_ui_framework::kClassTable, kClass);
    if (init != nullptr)
        f.call(kInit, init, kInitialised);
    else
        f.call_reg(kInit, kInitialised);
initialised:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The destructor body, then for a nonzero flag (r5) the stretch's release stub.
template <u32 kSelf, u32 kBody, u32 kRelease>
void deleting_destructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn release) {
    constexpr u32 kDestroyed = kSelf + 0xe;
    constexpr u32 kReleased = kSelf + 0x18;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kDestroyed: goto destroyed;
    case kReleased: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call_reg(kBody, kDestroyed);
destroyed:
    if (r[13] != 0) {
        r[4] = r[14];
        f.call(kRelease, release, kReleased);
    }
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The destructor body; the memory is kept.
template <u32 kSelf, u32 kBody>
void destructor(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDestroyed = kSelf + 0xa;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kDestroyed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call_reg(kBody, kDestroyed);
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace orvex::gen::debug_ui_scaffold

#pragma once

#include "runtime/ctx.h"

namespace orvex::sh4 {

// How the call runtime reaches the machine: polls, traps, exception returns and the interpreter
// fallback for code without a translation. The machine object implements it and installs itself
// with set_hooks (runtime/guest_calls.h).
class Hooks {
public:
    virtual ~Hooks() = default;
    // The deadline has passed: bring devices up to date, deliver interrupts, set the next deadline.
    virtual void on_poll(Ctx& ctx, Memory& mem) = 0;
    virtual void on_trapa(Ctx& ctx, Memory& mem, u32 imm) = 0;
    virtual void on_rte(Ctx& ctx, Memory& mem) = 0;
    // A transfer to an address without translation.
    virtual void on_untranslated(Ctx& ctx, Memory& mem, u32 target) = 0;
    // A resumption at a pc where no translated code can continue.
    virtual void on_resume(Ctx& ctx, Memory& mem, u32 pc) = 0;
    // Whether a guest exception handler is running.
    virtual bool in_exception_frame() const = 0;
};

void set_hooks(Hooks* hooks);  // null uninstalls
Hooks* hooks();

}  // namespace orvex::sh4

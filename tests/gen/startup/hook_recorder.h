#pragma once

// The frame-service hooks of this test program: strong definitions that replace the translated
// code's defaults and record every call with the guest state the host would read.

#include <functional>
#include <vector>

#include "runtime/ctx.h"

namespace orvex::gen::test {

struct HookCall {
    enum Kind { frame_point, idle_unmask, idle_tick, idle_tick_time, idle_head } kind;
    u32 pc, pr, r0, r8;
    u32 stack_word_4;  // the word at r15 + 4
};

// Every hook call since the last clear.
std::vector<HookCall>& hook_calls();
// The memory the hooks read the stack word from (set by each test; null reads 0).
void set_hook_memory(Memory* mem);
// Run by the frame point after it is recorded (a test's snapshot restore, for instance).
std::function<void(sh4::Ctx&, Memory&)>& frame_point_action();

}  // namespace orvex::gen::test

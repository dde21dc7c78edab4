// The translated rows of the demo title's entries (demo.s), written by hand in the form of
// translated code: a pair fn_X / fn_X__resume per entry, polling at entry and at loop heads and
// calling guest code through the runtime. What they call has no translation and runs through
// the interpreter.

#include <iterator>

#include "runtime/ctx.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"

namespace orvex::gen {
namespace {

using sh4::Ctx;

constexpr u32 kBase = 0x8CF00000;
constexpr u32 kInit = kBase + 0x100;
constexpr u32 kFrame = kBase + 0x140;
constexpr u32 kCallCycles = 2;

void poll(Ctx& c, Memory& m, u32 pc) {
    if (c.cycles >= c.deadline) {
        c.pc = pc;
        sh4::deliver_irq(c, m);
    }
}

// JSR @r0 with r0 = target; `ret` is the return address, a resume point of the caller.
void call(Ctx& c, Memory& m, u32 target, u32 ret) {
    c.cycles += kCallCycles;
    c.r[0] = target;
    c.pc = ret - 4;
    c.pr = ret;
    sh4::call_guest_indirect(c, m, target);
}

// An entry at `self`: call demo_init, then demo_frame with r4 = mode, forever. Its resume points
// are the returns of the two calls (self + 6, the loop head, and self + 0xe).
void frame_loop(Ctx& c, Memory& m, u32 resume_pc, u32 self, u32 mode) {
    u32 pc = resume_pc ? resume_pc : self;
    if (pc == self) {
        poll(c, m, self);
        c.cycles += 1;
        call(c, m, kInit, self + 0x6);
        pc = self + 0x6;
    }
    if (pc != self + 0x6 && pc != self + 0xe) return sh4::resume_miss(c, m, resume_pc);
    for (;;) {
        if (pc == self + 0x6) {
            c.r[4] = mode;
            call(c, m, kFrame, self + 0xe);
        }
        pc = self + 0x6;
        c.cycles += 1;
        poll(c, m, self + 0x6);
    }
}

void fn_8cf00000__resume(Ctx& c, Memory& m, u32 resume_pc) {
    frame_loop(c, m, resume_pc, kBase, 0);
}
void fn_8cf00000(Ctx& c, Memory& m) { fn_8cf00000__resume(c, m, 0); }

void fn_8cf00020__resume(Ctx& c, Memory& m, u32 resume_pc) {
    frame_loop(c, m, resume_pc, kBase + 0x20, 1);
}
void fn_8cf00020(Ctx& c, Memory& m) { fn_8cf00020__resume(c, m, 0); }

void fn_8cf00040__resume(Ctx& c, Memory& m, u32 resume_pc) {
    frame_loop(c, m, resume_pc, kBase + 0x40, 2);
}
void fn_8cf00040(Ctx& c, Memory& m) { fn_8cf00040__resume(c, m, 0); }

void fn_8cf000a0__resume(Ctx& c, Memory& m, u32 resume_pc) {
    frame_loop(c, m, resume_pc, kBase + 0xa0, 3);
}
void fn_8cf000a0(Ctx& c, Memory& m) { fn_8cf000a0__resume(c, m, 0); }

void fn_8cf000c0__resume(Ctx& c, Memory& m, u32 resume_pc) {
    frame_loop(c, m, resume_pc, kBase + 0xc0, 4);
}
void fn_8cf000c0(Ctx& c, Memory& m) { fn_8cf000c0__resume(c, m, 0); }

void fn_8cf00060__resume(Ctx& c, Memory& m, u32) {
    poll(c, m, kBase + 0x60);
    c.cycles += 1;
    sh4::unimplemented(c, 0xFFFD, kBase + 0x60);
}
void fn_8cf00060(Ctx& c, Memory& m) { fn_8cf00060__resume(c, m, 0); }

void fn_8cf00080__resume(Ctx& c, Memory& m, u32) {
    poll(c, m, kBase + 0x80);
    c.cycles += 3;  // the entry and the RTS
}
void fn_8cf00080(Ctx& c, Memory& m) { fn_8cf00080__resume(c, m, 0); }

const sh4::FunctionEntry kRows[] = {
    {kBase + 0x00, fn_8cf00000, nullptr, 0, kBase + 0x14, fn_8cf00000__resume},
    {kBase + 0x20, fn_8cf00020, nullptr, 0, kBase + 0x34, fn_8cf00020__resume},
    {kBase + 0x40, fn_8cf00040, nullptr, 0, kBase + 0x54, fn_8cf00040__resume},
    {kBase + 0x60, fn_8cf00060, nullptr, 0, kBase + 0x62, fn_8cf00060__resume},
    {kBase + 0x80, fn_8cf00080, nullptr, 0, kBase + 0x84, fn_8cf00080__resume},
    {kBase + 0xa0, fn_8cf000a0, nullptr, 0, kBase + 0xb4, fn_8cf000a0__resume},
    {kBase + 0xc0, fn_8cf000c0, nullptr, 0, kBase + 0xd4, fn_8cf000c0__resume},
};

struct Registration {
    Registration() { sh4::register_functions(kRows, std::size(kRows)); }
} g_registration;

}  // namespace
}  // namespace orvex::gen

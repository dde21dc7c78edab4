#pragma once

// The frame services' hooks that translated guest code calls at fixed guest addresses: the
// per-frame point of replays, rollback and run-ahead, and the four hooks of the idle-loop skip.
// Each is called with the guest context as it stands before the guest instruction at its
// address, and the guest continues from that address when the hook returns.
//
// Until the frame services are built, the translated code links weak do-nothing versions
// (gen/tavun_part_01/frame_hooks_default.cpp); a strong definition anywhere replaces them.

#include "runtime/ctx.h"

// Entry of the guest timer read 0x8c021dfe: with pr 0x8c02307a records the cycle count and arms
// the tick hook.
void tavun_idle_tick_time(orvex::sh4::Ctx& ctx);
// 0x8c02307a, after the timer read returned: r0 = tick count, r8 = the phase stamp word.
void tavun_idle_tick(orvex::sh4::Ctx& ctx);
// 0x8c02314e in the frame routine, after the interrupt mask is restored.
void tavun_idle_unmask(orvex::sh4::Ctx& ctx);
// 0x8c02324c, the loop head of a phase thread (r15 + 4 = phase); true when it moved the machine
// forward. The guest ignores the result.
bool tavun_idle_head(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// 0x8c023128, entry of the frame routine; acts only when pr is 0x8c023176.
void tavun_frame_point(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

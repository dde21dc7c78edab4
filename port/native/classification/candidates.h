#pragma once

// Native entries of the action candidates of the fighter control: the input-action selector,
// the two pending-action candidates, the command-candidate wrappers, the two call-in candidates
// and the turn candidate. Each leaves what its translated function leaves (frame, stores,
// registers, cycles) and runs the guest routines it asks through the runtime's guarded indirect
// call, with pc at the call site and pr the return address, so that a task switch or state
// restore inside a routine unwinds past the entry. Each announces every call on standard error.

#include <cstdint>

#include "runtime/ctx.h"

extern "C" {

// The guest calls of the candidates: each entry runs the guest function at `target` on the live
// context with the registers given (the return address in pr, pc at the call site before it)
// and answers r0. `call` is the selector loop's form: r0 the target, r1 the candidate index
// byte, r2 the word at r15 (the list), r3 the index byte's address.
struct UniActionCandidateCalls {
    std::uint32_t (*call)(void* user, std::uint32_t target, std::uint32_t r4, std::uint32_t r15, std::uint32_t ret);
    void* user;
    std::uint32_t (*nested)(void* user, std::uint32_t target, std::uint32_t r4, std::uint32_t r15, std::uint32_t ret,
                            std::uint32_t r0, std::uint32_t r1, std::uint32_t r2, std::uint32_t r3);
    std::uint32_t (*action)(void* user, std::uint32_t target, std::uint32_t r4, std::uint32_t r15, std::uint32_t ret,
                            std::uint32_t r0, std::uint32_t r1, std::uint32_t r2, std::uint32_t r3, std::uint32_t r5,
                            std::uint32_t r6, std::uint32_t r7);
};

}  // extern "C"

namespace tavun {

void call_select_input_action(orvex::sh4::Ctx& ctx, orvex::Memory& mem);                // 0x8c0a4410
void call_action_candidate_pending_f2(orvex::sh4::Ctx& ctx, orvex::Memory& mem);        // 0x8c07794c
void call_action_candidate_pending_f4(orvex::sh4::Ctx& ctx, orvex::Memory& mem);        // 0x8c07799c
void call_action_candidate_input(orvex::sh4::Ctx& ctx, orvex::Memory& mem);             // 0x8c077a44
void call_action_candidate_input_d10(orvex::sh4::Ctx& ctx, orvex::Memory& mem);         // 0x8c077a9c
void call_action_candidate_input_a6c(orvex::sh4::Ctx& ctx, orvex::Memory& mem);         // 0x8c0779ec
void call_action_candidate_input_cd0(orvex::sh4::Ctx& ctx, orvex::Memory& mem);         // 0x8c077bfc
void call_action_candidate_input_842(orvex::sh4::Ctx& ctx, orvex::Memory& mem);         // 0x8c077c4e
void call_action_candidate_input_dd0(orvex::sh4::Ctx& ctx, orvex::Memory& mem);         // 0x8c077d82
void call_action_candidate_input_state_flags(orvex::sh4::Ctx& ctx, orvex::Memory& mem); // 0x8c077b92
void call_action_candidate_input_0034(orvex::sh4::Ctx& ctx, orvex::Memory& mem);        // 0x8c077d12
void call_action_candidate_input_ffd8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);        // 0x8c077cb6
void call_action_candidate_state94(orvex::sh4::Ctx& ctx, orvex::Memory& mem);           // 0x8c077af4
void call_action_candidate_input_078768(orvex::sh4::Ctx& ctx, orvex::Memory& mem);      // 0x8c078768

}  // namespace tavun

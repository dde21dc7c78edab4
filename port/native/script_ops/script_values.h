#pragma once

// The action-script opcode handlers as plain functions of guest RAM (through the RAM view,
// which must be set): each takes the operand address, the ActorRecord and the TaskRecord and
// returns what the guest handler returns (operand words consumed, 0x10 to stop the script for
// the frame). Handlers whose guest cycles depend on the path publish them in a `_cycles`
// variable.

#include <cstdint>

extern "C" {

#define TAVUN_SCRIPT_OP(op) std::uint32_t uni_script_##op(std::uint32_t operands, std::uint32_t actor, std::uint32_t task)
TAVUN_SCRIPT_OP(a000);
TAVUN_SCRIPT_OP(a001);
TAVUN_SCRIPT_OP(a006);
TAVUN_SCRIPT_OP(a007);
TAVUN_SCRIPT_OP(a009);
TAVUN_SCRIPT_OP(a00a);
TAVUN_SCRIPT_OP(a00d);
TAVUN_SCRIPT_OP(a010);
TAVUN_SCRIPT_OP(a011);
TAVUN_SCRIPT_OP(a015);
TAVUN_SCRIPT_OP(a01a);
TAVUN_SCRIPT_OP(a01b);
TAVUN_SCRIPT_OP(a01c);
TAVUN_SCRIPT_OP(a01e);
TAVUN_SCRIPT_OP(a021);
TAVUN_SCRIPT_OP(a022);
TAVUN_SCRIPT_OP(a024);
TAVUN_SCRIPT_OP(a028);
TAVUN_SCRIPT_OP(a02c);
TAVUN_SCRIPT_OP(a02f);
TAVUN_SCRIPT_OP(a031);
TAVUN_SCRIPT_OP(a033);
TAVUN_SCRIPT_OP(a034);
TAVUN_SCRIPT_OP(a035);
TAVUN_SCRIPT_OP(a03a);
TAVUN_SCRIPT_OP(a03f);
TAVUN_SCRIPT_OP(a042);
TAVUN_SCRIPT_OP(a04d);
TAVUN_SCRIPT_OP(a05c);
TAVUN_SCRIPT_OP(a060);
TAVUN_SCRIPT_OP(a061);
TAVUN_SCRIPT_OP(a06a);
TAVUN_SCRIPT_OP(a06b);
TAVUN_SCRIPT_OP(a075);
TAVUN_SCRIPT_OP(a078);
TAVUN_SCRIPT_OP(a080);
TAVUN_SCRIPT_OP(a093);
#undef TAVUN_SCRIPT_OP

// The fighter-actor look-up's count (uni_8c0a3806_cycles) and the parent-context word
// (uni_8c0d0c60) are the actor-context look-ups'.
extern std::uint32_t uni_script_a075_cycles, uni_script_a03a_cycles, uni_script_a02f_cycles, uni_script_a03f_cycles,
    uni_script_a093_cycles, uni_script_a031_cycles, uni_interp_resolve_slot_cycles, uni_8c0d0514_cycles;

// Support functions.
std::uint32_t uni_restart_saved_script(std::uint32_t actor);
std::uint32_t uni_object_commit_script_slot(std::uint32_t actor);
std::uint32_t uni_request_animation(std::uint32_t id, std::uint32_t record);
std::uint32_t uni_8c097d08(std::uint32_t object, std::uint32_t value);
std::uint32_t uni_interp_resolve_slot(std::uint32_t object);
std::uint32_t uni_descriptor_fighter_context(std::uint32_t descriptor);
std::uint32_t uni_8c0d04b0(std::uint32_t descriptor, std::uint32_t index);
std::uint32_t uni_8c0d0514(std::uint32_t descriptor, std::uint32_t index);
std::uint32_t uni_select_script_section(std::uint32_t char_id, std::uint32_t descriptor);
std::uint32_t uni_resolve_script_entry(std::uint32_t char_id, std::uint32_t descriptor, std::uint32_t n);
std::uint32_t uni_select_table_entry(std::uint32_t descriptor, std::uint32_t char_id, std::uint32_t sub);
// Places `object` at the source actor's position plus its offsets (x mirrored by the source's
// facing bit 1, y by bit 0) and clears its motion values; nothing when either is 0.
void uni_place_object_from_source(std::uint32_t object, std::uint32_t source);
// A path the value transcriptions do not carry out: an internal error.
[[noreturn]] void uni_interp_forward_object();
}

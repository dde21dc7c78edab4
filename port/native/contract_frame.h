#pragma once

// The frame of a CPU-contract entry: it works on the context and memory directly, as its
// translated twin does. Opening it points the RAM view at main RAM, announces the entry once,
// polls at the guest function's own address when due and remembers the caller's pr; `close`
// sets the pc of the guest's return instruction, notes the entry to the probe and leaves by a
// non-local return when the restored pr is not the caller's.

#include "port/native/bridges.h"

namespace tavun {

class ContractFrame {
public:
    // `entered` is the entry's once flag for its "tavun C override entered: " line.
    ContractFrame(Ctx& ctx, Memory& mem, u32 address, const char* name, bool& entered);

    Ctx& ctx;
    Memory& mem;
    u32* const r;

    void charge(u32 cycles) { ctx.cycles += cycles; }
    // MOV.L Rm,@-R15 with its store pc, and MOV.L @R15+,Rn.
    void push(u32 pc, u32 value);
    u32 pop();
    // A guest call from the call site before `return_pc`, noted to the probe under `caller`.
    void call(u32 target, u32 return_pc, const char* caller);
    // The poll check at a loop head.
    void poll(u32 pc);
    // Raises SR.IMASK to 15 and answers the level it had; puts a level back.
    u32 mask_interrupts();
    void restore_interrupt_level(u32 level);
    void close(u32 return_instruction_pc);

private:
    u32 address_;
    const char* name_;
    u32 entry_pr_;
};

}  // namespace tavun

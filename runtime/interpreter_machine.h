#pragma once

// Internal to the interpreter: the fetch and the semantics of single instructions.

#include "runtime/interpreter.h"
#include "runtime/sh4_decode.h"

namespace orvex::devinterp {

class Machine {
public:
    Machine(sh4::Ctx& ctx, Memory& mem, const Options& options, Stats& stats);

    // Reads, decodes and (under ORVEX_DEVINTERP_TRACE) traces the instruction at pc.
    sh4::Instr fetch(u32 pc);
    // Performs one instruction that is neither a branch nor a delayed instruction.
    void exec(u32 pc, const sh4::Instr& in);

    sh4::Ctx& ctx;
    Memory& mem;
    const Options& options;
    Stats& stats;

private:
    const sh4::Instr* decoded_;  // every instruction word, decoded
    u64 trace_limit_;            // ORVEX_DEVINTERP_TRACE
};

}  // namespace orvex::devinterp

#pragma once

// The bridges between register records and the SH-4 context, and the rules every native entry
// keeps (the CPU contract): entry poll at the guest function's own address, the translated
// function's stores, registers and cycles, and a non-local return when the function returns
// elsewhere than to its caller.

#include "port/native/records.h"
#include "runtime/ctx.h"

namespace tavun {

using orvex::Memory;
using orvex::s32;
using orvex::u32;
using orvex::sh4::Ctx;

// --- hand-over ------------------------------------------------------------------------------
// A record filled from the context: registers (and FPU words), cycles 0, pc as given.
UniSec4Regs record_from(const Ctx& ctx, u32 pc);
UniExtraFpuRegs fpu_record_from(const Ctx& ctx, u32 pc);
// Hands the record to the context: its cycles go into the counter (and are cleared), its
// registers, T, MACL, MACH and PR (and FPU words) into the context.
void hand_over(UniSec4Regs& regs, Ctx& ctx);
void hand_over(UniExtraFpuRegs& regs, Ctx& ctx);
// Takes the record back: registers, T, MACL, MACH, and PR when asked (and FPU words).
void take_back(UniSec4Regs& regs, const Ctx& ctx, bool with_pr);
void take_back(UniExtraFpuRegs& regs, const Ctx& ctx, bool with_pr);

// --- TranscribedBridge: the call table of the batch transcriptions ---------------------------
struct TranscribedBridge {
    Ctx* ctx;
    Memory* mem;

    // Fills a cleared table whose user pointer is `bridge`.
    static UniSec4Calls table(TranscribedBridge& bridge);
    static u32 invoke(void* user, u32 target, u32 ignored, u32 a0, u32 a1, u32 a2);
    static u32 invoke_many(void* user, u32 target, u32 count, const u32* args);
    static u32 invoke_regs(void* user, u32 target, UniSec4Regs* regs);
    static void poll(void* user, u32 pc, UniSec4Regs* regs);
};

// --- memory tables of the register bodies (user block BridgeContext) -------------------------
// `read` (load pc set and restored), `write` (store pc for 8 and 16 bits; 32 bits straight into
// main RAM while the fast-write base is set) and `read_fast`, each with the record handed over.
template <class Regs>
struct RecordMemoryBridge {
    static u32 read(void* user, u32 pc, u32 address, u32 bits);
    static void write(void* user, u32 pc, u32 address, u32 value, u32 bits);
    static u32 read_fast(void* user, u32 address, u32 bits);
};

struct ExtraBridge : RecordMemoryBridge<UniSec4Regs> {
    static UniMemoryCalls table(BridgeContext<UniSec4Regs>& user);
};

struct ExtraFpuBridge : RecordMemoryBridge<UniExtraFpuRegs> {
    static UniMemoryCalls table(BridgeContext<UniExtraFpuRegs>& user);
    // 32 bits through the virtual write, no store pc, no fast path (64-bit FPU stores).
    static void write_plain(void* user, u32 address, u32 value);
    static u32 read_plain(void* user, u32 address, u32 bits);
};

// --- the register-body callbacks --------------------------------------------------------------
// Poll: hand the record over, deliver interrupts at `pc` when due, take it back with PR.
void register_body_poll(void* user, u32 pc, UniSec4Regs* regs);
void register_body_poll_fpu(void* user, u32 pc, UniExtraFpuRegs* regs);
// Guest call through the runtime's indirect call: hand over, pc := the record's pc, call, take
// back with PR, record pc := the context's pr. Answers r0 (the FPU form answers the context's pr).
u32 register_body_call(void* user, u32 target, UniSec4Regs* regs);
u32 register_body_call_fpu(void* user, u32 target, UniExtraFpuRegs* regs);

// --- the CPU contract -------------------------------------------------------------------------
// The interrupt poll at the guest function's own address, when due.
void entry_poll(Ctx& ctx, Memory& mem, u32 address);
// A guest call from a native entry: pc the call site, pr the return address.
void call_guest(Ctx& ctx, Memory& mem, u32 target, u32 call_pc, u32 return_pc);
// The LDC to SR of translated code (bank swap, deadline cleared on a mask or block change).
void write_sr(Ctx& ctx, u32 value);
// The end of an entry: when pr is no longer `entry_pr`, leave by a non-local return to it.
void leave(Ctx& ctx, Memory& mem, u32 entry_pr);

}  // namespace tavun

// Reached only on a path a value-level transcription does not carry out (the guest task
// delete): an internal error. Writes its message and throws std::logic_error naming the address.
[[noreturn]] void uni_extern_8c079a54();

#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/ctx.h"
#include "runtime/dc_memory.h"
#include "runtime/guest_calls.h"

// The translated-versus-interpreted cross-check: when a checked translated function returns, its
// effects are set aside, memory and context are put back as at its entry, the interpreter (or,
// in the self-check, the translated code again) runs the same call, the two outcomes are compared
// register by register and store by store, and the translated outcome is restored exactly.
namespace orvex::devinterp {

struct Divergence {
    u32 function;  // guest address
    std::string text;
};

class Replay : public sh4::CallCheck {
public:
    static constexpr size_t kMaxJournal = 20000;        // records before a recording is abandoned
    static constexpr u64 kMaxInstructions = 2000000;    // budget of one check run

    u64* interrupts = nullptr;  // the machine's count of interrupts taken, or null
    std::vector<u32> wanted;    // functions to check; empty = every function
    bool self_check = false;    // run the translated function again instead of the interpreter
    bool verbose = false;       // print each disagreeing call
    u64 compared = 0;
    u64 skipped_device = 0;
    u64 skipped_interrupt = 0;
    u64 skipped_nonlocal = 0;   // returned elsewhere, or the check run failed
    u64 skipped_too_long = 0;
    u64 mode_mismatches = 0;
    std::vector<u32> mode_reported;
    sh4::Ctx* ctx = nullptr;
    mem::DcMemory* memory = nullptr;
    bool busy = false;          // the check run is in progress
    std::set<u32> abandoned;
    u32 recording = 0;          // the function being recorded, 0 when none
    sh4::Ctx entry_ctx{};
    u64 entry_interrupts = 0;
    std::vector<Divergence> divergences;

    bool wants(u32 address) const;
    // Mode flags: bit 0 PR fixed, bit 1 its value, bit 2 SZ fixed, bit 3 its value.
    void enter(u32 address, u32 mode) override;
    // Never throws: it runs from a scope guard's destructor.
    void exit(u32 address) noexcept override;
    // Compares the live context and journal (the check run's) with the translated outcome;
    // answers how many divergence records this call added.
    size_t compare(u32 address, const sh4::Ctx& translated,
                   const std::vector<mem::DcMemory::WriteRecord>& translated_writes);

private:
    void enter_impl(u32 address);
    void set_journal(bool on);
    bool check_run(u32 address);
};

// The active check, or null.
Replay* replay();
// Installs a check (null stops checking). While one is installed, 32-bit stores to main RAM do
// not bypass the address map, so that every store of a checked call reaches the journal; on
// removal the direct path is restored as the map's other instruments allow.
void set_replay(Replay* check);

}  // namespace orvex::devinterp

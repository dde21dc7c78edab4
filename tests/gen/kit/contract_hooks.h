#pragma once

// The contract checks of the test kit: a hooks decorator that a GuestTest run installs around
// whatever hooks the test uses (the hooks double, or a test's own machine hooks).
//
// During a run the context's deadline is 0, so every poll check of translated code (entry,
// poll, loop head, spin step, a guarded call's return after an RTE) reaches the decorator; the
// test's own deadline is kept as a virtual deadline and a check is passed on to the inner hooks
// only when it is due, with that deadline in the context. Every other hook call is passed on
// with the same swap, and after the run the context holds the virtual deadline again, so tests
// see exactly the polls, actions and cycles they would see without the decorator.
//
// At every poll check the pc must be a resume point of the row that holds it; at every guarded
// guest call the return address must be a resume point of the row that holds the call. A
// resumption the runtime cannot serve fails the test unless the test expects it.
//
// Storm mode also forces what a guest thread switch does at poll checks: the pc is saved and a
// StormSwitch unwinds the native stack to the kit's run loop, which resumes the code there and
// then each caller at its return address. The resumed code polls again at the same pc with the
// same cycle count; that check is the one passed on, so every poll is processed once, in order.
//
// Policy, deterministic: a pc storms on its first 4 checks and then on every 64th. A tight loop
// (more than 16 checks in a row at one pc) is checked less often: after each of its checks the
// real deadline moves ahead by as many cycles as the run of checks is long (never past the
// virtual deadline), so a spin of 2^32 passes costs about 2^18 checks instead of 2^32. Code run
// inside a hook call (an interrupt handler the hooks enter) polls with the real deadline and is
// checked but never stormed.

#include <functional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "runtime/ctx.h"
#include "runtime/hooks.h"

namespace orvex::gen::test {

// The kit's own forced thread switch; any other NonLocalReturn is the code's.
class StormSwitch : public sh4::NonLocalReturn {
public:
    using sh4::NonLocalReturn::NonLocalReturn;
};

// Stops a run after a contract failure that was already reported (a resume miss in storm mode,
// where the code could not go on).
class ContractFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContractHooks : public sh4::Hooks {
public:
    static constexpr u64 kStormFirstVisits = 4;
    static constexpr u64 kStormEvery = 64;
    static constexpr u64 kTightLoopChecks = 16;

    // Wraps the runtime's current hooks and guest call hook for the lifetime of the object.
    ContractHooks(sh4::Ctx& ctx, bool storm, const std::vector<u32>& expected_misses);
    ~ContractHooks() override;
    ContractHooks(const ContractHooks&) = delete;
    ContractHooks& operator=(const ContractHooks&) = delete;

    u64 storms() const { return storms_; }
    // Each pc where a thread switch was forced, once, in the order of the first.
    const std::vector<u32>& storm_pcs() const { return storm_pcs_; }
    // The run loop resumes a caller whose native frame only a storm removed: the poll check its
    // resumption makes at `pc` is not one of the plain run's, so it is checked but not passed on.
    void expect_resumption_poll(u32 pc, u64 cycles) {
        resumption_ = true;
        resumption_pc_ = pc;
        resumption_cycles_ = cycles;
    }
    // After a StormSwitch: whether the resumed code made its poll check again.
    bool storm_pending() const { return pending_; }

    void on_poll(sh4::Ctx& ctx, Memory& mem) override;
    void on_trapa(sh4::Ctx& ctx, Memory& mem, u32 imm) override;
    void on_rte(sh4::Ctx& ctx, Memory& mem) override;
    void on_untranslated(sh4::Ctx& ctx, Memory& mem, u32 target) override;
    void on_resume(sh4::Ctx& ctx, Memory& mem, u32 pc) override;
    bool in_exception_frame() const override;

private:
    class Forward;
    // The runtime makes a change of SR's BL or IMASK due at once by zeroing the deadline; the
    // decorator keeps the deadline at 0 anyway, so it reads such a change from SR instead.
    void note_sr(const sh4::Ctx& ctx);
    bool miss_expected(u32 pc) const;
    void check_poll_pc(u32 pc);
    void check_call(const sh4::Ctx& ctx);
    bool storm_due(u32 pc);
    void set_real_deadline(sh4::Ctx& ctx, u32 pc);

    sh4::Ctx& ctx_;
    sh4::Hooks* inner_;
    std::function<void(sh4::Ctx&, Memory&, u32)> inner_call_hook_;
    const bool storm_;
    const std::vector<u32> expected_misses_;
    u64 virtual_deadline_;
    int forwarding_ = 0;
    u32 poll_sr_;

    std::unordered_map<u32, bool> poll_ok_;
    std::unordered_map<u32, bool> return_ok_;
    std::set<u32> reported_;
    std::unordered_map<u32, u64> visits_;
    u32 last_pc_ = 0;
    u64 same_pc_checks_ = 0;

    bool resumption_ = false;
    u32 resumption_pc_ = 0;
    u64 resumption_cycles_ = 0;
    bool pending_ = false;
    u32 pending_pc_ = 0;
    u64 pending_cycles_ = 0;
    u64 storms_ = 0;
    std::vector<u32> storm_pcs_;
};

}  // namespace orvex::gen::test

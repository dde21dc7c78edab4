#pragma once

// A machine-hooks double for tests of translated code: records every poll (pc and cycle count),
// every transfer to untranslated code, every resumption the runtime could not serve, traps and
// exception returns; runs scripted actions on polls; and stops guest code that polls more than
// its budget, so that a test of a loop fails instead of hanging.

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "runtime/hooks.h"

namespace orvex::gen::test {

struct PollRecord {
    u32 pc;
    u64 cycles;
    bool operator==(const PollRecord&) const = default;
};

class PollBudgetExceeded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HooksDouble : public sh4::Hooks {
public:
    using Action = std::function<void(sh4::Ctx&, Memory&)>;

    ~HooksDouble() override;

    void install();
    void uninstall();

    // After each poll the deadline becomes 0 (every later check polls) or "nothing due".
    bool poll_every_check = false;
    // Polls allowed before the guest code is stopped with PollBudgetExceeded.
    u64 poll_budget = 100000;

    // An action on the n-th poll (1-based), or on every poll at a pc.
    void on_poll_number(u64 n, Action action) { by_number_[n] = std::move(action); }
    void on_poll_at(u32 pc, Action action) { by_pc_[pc] = std::move(action); }

    std::vector<PollRecord> polls;
    std::vector<u32> untranslated;
    std::vector<u32> resumed;
    std::vector<u32> traps;
    u64 rtes = 0;
    std::vector<u32> poll_pcs() const;

    void on_poll(sh4::Ctx& ctx, Memory& mem) override;
    void on_trapa(sh4::Ctx& ctx, Memory& mem, u32 imm) override;
    void on_rte(sh4::Ctx& ctx, Memory& mem) override;
    void on_untranslated(sh4::Ctx& ctx, Memory& mem, u32 target) override;
    void on_resume(sh4::Ctx& ctx, Memory& mem, u32 pc) override;
    bool in_exception_frame() const override { return false; }

private:
    bool installed_ = false;
    std::map<u64, Action> by_number_;
    std::map<u32, Action> by_pc_;
};

}  // namespace orvex::gen::test

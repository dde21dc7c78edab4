#include "tests/gen/kit/contract_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "runtime/guest_calls.h"
#include "runtime/sh4_ops.h"
#include "tests/gen/kit/resume_points.h"

namespace orvex::gen::test {

namespace {

bool accepted_by_a_row(u32 row_pc, u32 pc) {
    for (const Row* row : rows_containing(row_pc))
        if (is_resume_point(*row, pc)) return true;
    return false;
}

std::string hex(u32 v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

}  // namespace

// Puts the virtual deadline into the context for a call into the inner hooks and takes the
// inner hooks' new deadline back as the virtual one, also when the call throws.
class ContractHooks::Forward {
public:
    Forward(ContractHooks& h, sh4::Ctx& ctx) : h_(h), ctx_(ctx), outer_(h.forwarding_ == 0) {
        ++h_.forwarding_;
        if (!outer_) return;
        h_.note_sr(ctx_);
        ctx_.deadline = h_.virtual_deadline_;
    }
    ~Forward() {
        --h_.forwarding_;
        if (!outer_) return;
        h_.virtual_deadline_ = ctx_.deadline;
        h_.poll_sr_ = ctx_.sr;
        ctx_.deadline = 0;
    }
    Forward(const Forward&) = delete;
    Forward& operator=(const Forward&) = delete;

private:
    ContractHooks& h_;
    sh4::Ctx& ctx_;
    const bool outer_;
};

ContractHooks::ContractHooks(sh4::Ctx& ctx, bool storm, const std::vector<u32>& expected_misses)
    : ctx_(ctx), inner_(sh4::hooks()), inner_call_hook_(sh4::guest_call_hook), storm_(storm),
      expected_misses_(expected_misses), virtual_deadline_(ctx.deadline), poll_sr_(ctx.sr) {
    if (!inner_) throw std::logic_error("the contract checks need the test's hooks installed");
    sh4::set_hooks(this);
    sh4::guest_call_hook = [this](sh4::Ctx& c, Memory& m, u32 target) {
        check_call(c);
        if (inner_call_hook_) inner_call_hook_(c, m, target);
    };
    ctx_.deadline = 0;
}

ContractHooks::~ContractHooks() {
    note_sr(ctx_);
    ctx_.deadline = virtual_deadline_;
    sh4::guest_call_hook = inner_call_hook_;
    sh4::set_hooks(inner_);
}

bool ContractHooks::miss_expected(u32 pc) const {
    return std::find(expected_misses_.begin(), expected_misses_.end(), pc) !=
           expected_misses_.end();
}

void ContractHooks::check_poll_pc(u32 pc) {
    if (miss_expected(pc)) return;  // the constructor of a run resumed there polls first
    auto it = poll_ok_.find(pc);
    if (it == poll_ok_.end()) it = poll_ok_.emplace(pc, accepted_by_a_row(pc, pc)).first;
    if (it->second || !reported_.insert(pc).second) return;
    ADD_FAILURE() << "poll check at " << describe_pc(pc)
                  << ": the pc is not a resume point of a row that holds it";
}

void ContractHooks::check_call(const sh4::Ctx& ctx) {
    const u32 ret = ctx.pr;
    auto it = return_ok_.find(ret);
    if (it == return_ok_.end()) it = return_ok_.emplace(ret, accepted_by_a_row(ret - 4, ret)).first;
    if (it->second || !reported_.insert(ret).second) return;
    ADD_FAILURE() << "guest call at " << describe_pc(ret - 4) << " returns to " << hex(ret)
                  << ", not a resume point of the calling row";
}

void ContractHooks::note_sr(const sh4::Ctx& ctx) {
    if ((ctx.sr ^ poll_sr_) & sh4::kSrPollBits) virtual_deadline_ = 0;
    poll_sr_ = ctx.sr;
}

bool ContractHooks::storm_due(u32 pc) {
    const u64 n = ++visits_[pc];
    return n <= kStormFirstVisits || n % kStormEvery == 0;
}

void ContractHooks::set_real_deadline(sh4::Ctx& ctx, u32 pc) {
    if (pc == last_pc_) {
        ++same_pc_checks_;
    } else {
        last_pc_ = pc;
        same_pc_checks_ = 1;
    }
    ctx.deadline = 0;
    if (same_pc_checks_ > kTightLoopChecks)
        ctx.deadline = std::min(virtual_deadline_, ctx.cycles + same_pc_checks_);
}

void ContractHooks::on_poll(sh4::Ctx& ctx, Memory& mem) {
    const u32 pc = ctx.pc;
    check_poll_pc(pc);
    if (forwarding_ > 0) {
        // Code the inner hooks run (an interrupt handler) polls with the real deadline.
        inner_->on_poll(ctx, mem);
        return;
    }
    note_sr(ctx);
    const bool resumption = resumption_ && pc == resumption_pc_ && ctx.cycles == resumption_cycles_;
    resumption_ = false;
    if (resumption) {
        set_real_deadline(ctx, pc);
        return;
    }
    const bool recheck = pending_ && pc == pending_pc_ && ctx.cycles == pending_cycles_;
    if (pending_ && !recheck)
        ADD_FAILURE() << "storm at " << describe_pc(pending_pc_)
                      << ": the code resumed there did not poll again at that pc";
    pending_ = false;
    if (storm_ && !recheck && storm_due(pc)) {
        pending_ = true;
        pending_pc_ = pc;
        pending_cycles_ = ctx.cycles;
        ++storms_;
        if (visits_[pc] == 1) storm_pcs_.push_back(pc);
        ctx.deadline = 0;
        throw StormSwitch(pc);
    }
    if (ctx.cycles >= virtual_deadline_) {
        Forward forward(*this, ctx);
        inner_->on_poll(ctx, mem);
    }
    set_real_deadline(ctx, pc);
}

void ContractHooks::on_trapa(sh4::Ctx& ctx, Memory& mem, u32 imm) {
    Forward forward(*this, ctx);
    inner_->on_trapa(ctx, mem, imm);
}

void ContractHooks::on_rte(sh4::Ctx& ctx, Memory& mem) {
    Forward forward(*this, ctx);
    inner_->on_rte(ctx, mem);
}

void ContractHooks::on_untranslated(sh4::Ctx& ctx, Memory& mem, u32 target) {
    Forward forward(*this, ctx);
    inner_->on_untranslated(ctx, mem, target);
}

void ContractHooks::on_resume(sh4::Ctx& ctx, Memory& mem, u32 pc) {
    // A storm resumed where no row could continue: this failure stands for the lost poll too.
    pending_ = false;
    const bool expected = miss_expected(pc);
    if (!expected)
        ADD_FAILURE() << "resume miss at " << describe_pc(pc) << (storm_ ? " (storm mode)" : "");
    {
        Forward forward(*this, ctx);
        inner_->on_resume(ctx, mem, pc);
    }
    if (!expected && storm_) throw ContractFailure("resume miss at " + hex(pc));
}

bool ContractHooks::in_exception_frame() const { return inner_->in_exception_frame(); }

}  // namespace orvex::gen::test

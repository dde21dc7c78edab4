#include "tests/gen/kit/hooks_double.h"

#include <cstdio>

#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"

namespace orvex::gen::test {

HooksDouble::~HooksDouble() { uninstall(); }

void HooksDouble::install() {
    sh4::set_hooks(this);
    installed_ = true;
}

void HooksDouble::uninstall() {
    if (installed_ && sh4::hooks() == this) sh4::set_hooks(nullptr);
    installed_ = false;
}

std::vector<u32> HooksDouble::poll_pcs() const {
    std::vector<u32> out;
    for (const PollRecord& p : polls) out.push_back(p.pc);
    return out;
}

void HooksDouble::on_poll(sh4::Ctx& ctx, Memory& mem) {
    polls.push_back({ctx.pc, ctx.cycles});
    if (polls.size() > poll_budget) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "poll budget of %llu exceeded at pc 0x%08x",
                      static_cast<unsigned long long>(poll_budget), ctx.pc);
        throw PollBudgetExceeded(buf);
    }
    ctx.deadline = poll_every_check ? 0 : sh4::kNoDeadline;
    if (auto it = by_number_.find(polls.size()); it != by_number_.end()) it->second(ctx, mem);
    if (auto it = by_pc_.find(ctx.pc); it != by_pc_.end()) it->second(ctx, mem);
}

void HooksDouble::on_trapa(sh4::Ctx&, Memory&, u32 imm) { traps.push_back(imm); }

void HooksDouble::on_rte(sh4::Ctx& ctx, Memory&) {
    ++rtes;
    sh4::rte_registers(ctx);
}

void HooksDouble::on_untranslated(sh4::Ctx&, Memory&, u32 target) {
    untranslated.push_back(target);
}

void HooksDouble::on_resume(sh4::Ctx&, Memory&, u32 pc) { resumed.push_back(pc); }

}  // namespace orvex::gen::test

#include "port/native/a029_bodies/overrides.h"

#include "port/native/a029_bodies/handlers.h"
#include "port/native/a029_bodies/indirect.h"
#include "port/native/a029_bodies/spawners.h"
#include "port/native/catalogue.h"

namespace tavun {

namespace {

using a029_bodies::call_body;
using overrides::ReportId;

// Counted around a run: an entry left by a non-local return (or any exception) counts no
// return.
void counted(ReportId id, orvex::sh4::GuestFn entry, Ctx& ctx, Memory& mem) {
    overrides::Report& counters = overrides::report(id);
    ++counters.entries;
    entry(ctx, mem);
    ++counters.returns;
}

template <u32 Address, a029_bodies::FpuBodyFn Body, ReportId Id>
void logged_ec94(Ctx& ctx, Memory& mem) {
    counted(Id, call_a029_ec94_body<Address, Body>, ctx, mem);
}

constexpr ReportId kPair = overrides::report_a029_ec94_pair_entries;
constexpr ReportId kRemaining = overrides::report_a029_ec94_remaining_entries;
constexpr ReportId kBcde = overrides::report_a029_ec94_bcde_entries;

}  // namespace

void call_a029_0939b0(Ctx& ctx, Memory& mem) { call_body<0x8c0939b0, uni_a029_0939b0_regs, true>(ctx, mem); }
void call_a029_0bf808(Ctx& ctx, Memory& mem) { call_body<0x8c0bf808, uni_a029_0bf808_regs, true>(ctx, mem); }
void call_a029_0b1788(Ctx& ctx, Memory& mem) { call_body<0x8c0b1788, uni_a029_0b1788_regs, true>(ctx, mem); }

void call_a029_4ace_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c4ace, uni_a029_0c4ace_regs, kPair>(ctx, mem); }
void call_a029_4c32_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c4c32, uni_a029_0c4c32_regs, kPair>(ctx, mem); }
void call_a029_5588_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c5588, uni_a029_0c5588_regs, kRemaining>(ctx, mem); }
void call_a029_56f4_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c56f4, uni_a029_0c56f4_regs, kRemaining>(ctx, mem); }
void call_a029_5854_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c5854, uni_a029_0c5854_regs, kRemaining>(ctx, mem); }
void call_a029_5b42_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c5b42, uni_a029_0c5b42_regs, kRemaining>(ctx, mem); }
void call_a029_5c38_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c5c38, uni_a029_0c5c38_regs, kRemaining>(ctx, mem); }
void call_a029_5238_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c5238, uni_a029_0c5238_regs, kBcde>(ctx, mem); }
void call_a029_53e0_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c53e0, uni_a029_0c53e0_regs, kBcde>(ctx, mem); }
void call_a029_4f9c_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c4f9c, uni_a029_0c4f9c_regs, kBcde>(ctx, mem); }
void call_a029_59e0_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c59e0, uni_a029_0c59e0_regs, kBcde>(ctx, mem); }
void call_a029_4d9c_logged(Ctx& ctx, Memory& mem) { logged_ec94<0x8c0c4d9c, uni_a029_0c4d9c_regs, kBcde>(ctx, mem); }

void call_a029_939b0_logged(Ctx& ctx, Memory& mem) {
    counted(overrides::report_a029_939b0_entries, call_a029_0939b0, ctx, mem);
}
void call_a029_bf808_logged(Ctx& ctx, Memory& mem) {
    counted(overrides::report_a029_bf808_entries, call_a029_0bf808, ctx, mem);
}
void call_a029_0b1788_logged(Ctx& ctx, Memory& mem) {
    counted(overrides::report_a029_callees_compose_entries, call_a029_0b1788, ctx, mem);
}

}  // namespace tavun

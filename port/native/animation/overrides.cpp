#include "port/native/animation/overrides.h"

#include "port/native/animation/extra_channel_regs.h"
#include "port/native/animation/sec10_records_regs.h"
#include "port/native/bridges.h"
#include "port/native/catalogue.h"
#include "port/native/ram_view.h"
#include "runtime/guest_calls.h"

namespace tavun {

namespace {

using overrides::Report;
using Sec4Body = u32 (*)(UniSec4Regs*, const UniSec4Calls*, const UniMemoryCalls*);
using FpuBody = u32 (*)(UniExtraFpuRegs*, const UniSec4Calls*, const UniMemoryCalls*);

enum class Slots { read_write, with_read_fast };

// Counted around a run: a non-local return leaves the return uncounted.
template <class Run>
void counted(Report& counters, Run run) {
    ++counters.entries;
    run();
    ++counters.returns;
}

// Steps of every register entry: poll at the guest address when due, the record from the
// context, the body on the bridge's memory table, the record back, and a non-local return when
// the body left pr elsewhere.
void run_sec4(Ctx& ctx, Memory& mem, u32 address, Sec4Body body, Slots slots) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, address);
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, record_from(ctx, 0)};
    UniMemoryCalls memory = ExtraBridge::table(bc);
    if (slots != Slots::with_read_fast) memory.read_fast = nullptr;
    body(&bc.regs, nullptr, &memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}

void run_fpu(Ctx& ctx, Memory& mem, u32 address, FpuBody body) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, address);
    BridgeContext<UniExtraFpuRegs> bc{&ctx, &mem, fpu_record_from(ctx, 0)};
    UniMemoryCalls memory = ExtraFpuBridge::table(bc);
    memory.read_plain = nullptr;
    memory.read_fast = nullptr;
    body(&bc.regs, nullptr, &memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}

template <u32 Address, Sec4Body Body>
void counted_extra(Ctx& ctx, Memory& mem, overrides::ReportId id) {
    counted(overrides::report(id), [&] { run_sec4(ctx, mem, Address, Body, Slots::read_write); });
}

// The relative entry's guest call: the multiply by address, run natively when no override is
// installed for it.
u32 call_multiply(void* user, u32 target, UniSec4Regs* regs) {
    auto& bc = *static_cast<BridgeContext<UniSec4Regs>*>(user);
    hand_over(*regs, *bc.ctx);
    bc.ctx->pc = regs->pc;
    orvex::sh4::call_guest_direct(*bc.ctx, *bc.mem, target, call_extra_multiply_parts);
    take_back(*regs, *bc.ctx, true);
    regs->pc = bc.ctx->pr;
    return regs->r[0];
}

struct ObservedRow {
    u32 address;
    Sec4Body body;
    Slots slots;
};
constexpr ObservedRow kObserved[] = {
    {0x8c08394c, uni_extra_noop_regs, Slots::read_write},
    {0x8c084e7c, uni_sec10_record_nop_regs, Slots::read_write},
    {0x8c084e96, uni_sec10_record_type0_w0_regs, Slots::read_write},
    {0x8c084f4a, uni_sec10_record_type2_w0_regs, Slots::read_write},
    {0x8c08506c, uni_sec10_record_type2_w2_regs, Slots::with_read_fast},
    {0x8c085234, uni_sec10_record_type2_w4_regs, Slots::with_read_fast},
};

template <int Row>
void observed(Ctx& ctx, Memory& mem) {
    const ObservedRow& row = kObserved[Row];
    counted(overrides::observed_dispatch_row(Row),
            [&] { run_sec4(ctx, mem, row.address, row.body, row.slots); });
}

}  // namespace

void call_extra_aux_noop_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c084c14, uni_extra_aux_noop_regs>(ctx, mem, overrides::report_aux_noop_entries);
}
void call_extra_raw_channel16_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c0839e8, uni_extra_raw_channel16_regs>(ctx, mem, overrides::report_raw_entries);
}
void call_extra_flag4_channel16_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c083cf2, uni_extra_flag4_channel16_regs>(ctx, mem,
                                                              overrides::report_flag4_entries);
}
void call_extra_scaled_channel256_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c083a70, uni_extra_scaled_channel256_regs>(ctx, mem,
                                                                overrides::report_scale256_entries);
}
void call_extra_scaled_pair16_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c083afc, uni_extra_scaled_pair16_regs>(ctx, mem, overrides::report_pair_entries);
}
void call_extra_reset_channel_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c083966, uni_extra_reset_channel_regs>(ctx, mem, overrides::report_reset_entries);
}
void call_extra_scaled_channel16_logged(Ctx& ctx, Memory& mem) {
    counted_extra<0x8c083b9c, uni_extra_scaled_channel16_regs>(ctx, mem,
                                                               overrides::report_extra_entries);
}

void call_extra_aux_reset_float1(Ctx& ctx, Memory& mem) {
    run_fpu(ctx, mem, 0x8c084c2e, uni_extra_aux_reset_float1_regs);
}
void call_extra_aux_reset_float1_logged(Ctx& ctx, Memory& mem) {
    counted(overrides::report(overrides::report_aux_reset_entries),
            [&] { call_extra_aux_reset_float1(ctx, mem); });
}

// No poll of its own: the body polls through the call table on entry.
void call_extra_scaled_pair_relative(Ctx& ctx, Memory& mem) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, record_from(ctx, 0)};
    UniMemoryCalls memory = ExtraBridge::table(bc);
    memory.read_fast = nullptr;
    UniSec4Calls calls{};
    calls.user = &bc;
    calls.invoke_regs = call_multiply;
    calls.poll = register_body_poll;
    uni_extra_scaled_pair_relative_regs(&bc.regs, &calls, &memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}
void call_extra_scaled_pair_relative_logged(Ctx& ctx, Memory& mem) {
    counted(overrides::report(overrides::report_relative_entries),
            [&] { call_extra_scaled_pair_relative(ctx, mem); });
}

void call_extra_multiply_parts(Ctx& ctx, Memory& mem) {
    run_sec4(ctx, mem, 0x8c0840fa, uni_extra_multiply_parts_regs, Slots::read_write);
}

void run_extra_body(Ctx& ctx, Memory& mem, u32 address, ExtraBody body) {
    run_sec4(ctx, mem, address, body, Slots::read_write);
}

void call_observed_dispatch_0(Ctx& ctx, Memory& mem) { observed<0>(ctx, mem); }
void call_observed_dispatch_1(Ctx& ctx, Memory& mem) { observed<1>(ctx, mem); }
void call_observed_dispatch_2(Ctx& ctx, Memory& mem) { observed<2>(ctx, mem); }
void call_observed_dispatch_3(Ctx& ctx, Memory& mem) { observed<3>(ctx, mem); }
void call_observed_dispatch_4(Ctx& ctx, Memory& mem) { observed<4>(ctx, mem); }
void call_observed_dispatch_5(Ctx& ctx, Memory& mem) { observed<5>(ctx, mem); }

}  // namespace tavun

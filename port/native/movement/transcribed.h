#pragma once

// The batch rows' common entry: the guest registers copied into a record, the transcription run
// on it with the TranscribedBridge call table, the record copied back, the entry announced once,
// and a non-local return when the transcription returned elsewhere than to its caller.

#include <cstdio>

#include "port/native/bridges.h"
#include "port/native/probe_notes.h"
#include "port/native/ram_view.h"
#include "runtime/ctx.h"

namespace tavun {

using Transcription = u32 (*)(UniSec4Regs*, UniSec4Calls*);

template <Transcription Run>
void call_transcribed(u32 address, const char* name, Ctx& ctx, Memory& mem) {
    static bool announced = false;
    view::enter(mem);
    entry_poll(ctx, mem, address);
    TranscribedBridge bridge{&ctx, &mem};
    UniSec4Calls calls = TranscribedBridge::table(bridge);
    UniSec4Regs regs = record_from(ctx, 0);
    const u32 entry_pr = ctx.pr;
    const u32 result = Run(&regs, &calls);
    hand_over(regs, ctx);
    ctx.r[0] = result;
    if (!announced) {
        announced = true;
        tavun_uni_probe_note_entry(address, name);
        std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", address, name);
    }
    if (regs.pc == entry_pr) return;
    std::fprintf(stderr, "tavun C override: 0x%08x returned to 0x%08x, not to its caller 0x%08x (non-local return)\n",
                 address, regs.pc, entry_pr);
    ctx.pc = regs.pc;
    throw orvex::sh4::NonLocalReturn(regs.pc);
}

}  // namespace tavun

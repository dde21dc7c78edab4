#pragma once

// The update protocol of the frame scheduler's slot sets. The main side changes a mask only
// between updating = 1 and updating = 0 and first takes in the releases posted to the deferred
// word; the interrupt side clears a bit directly while updating is 0 and posts it otherwise.

#include "gen/guest.h"
#include "gen/records/frame_scheduler.h"

namespace orvex::gen::frame_slot_rules {

namespace fs = frame_scheduler;

// Main side: applies the releases posted to the deferred word of `kind`.
inline void apply_deferred(Fn& f, u32 kind) {
    f.r[1] = f.ld32(fs::slot_deferred(kind));
    if (f.r[1] == 0) return;
    f.st32(fs::slot_deferred(kind), 0);
    f.st32(fs::slot_updating(kind), 1);
    f.st32(fs::slot_mask(kind), f.ld32(fs::slot_mask(kind)) & ~f.r[1]);
    f.st32(fs::slot_updating(kind), 0);
}

// Main side: marks slot `n` of `kind` held.
inline void claim(Fn& f, u32 kind, u32 n) {
    f.st32(fs::slot_updating(kind), 1);
    f.st32(fs::slot_mask(kind), f.ld32(fs::slot_mask(kind)) | (1u << (n & 31)));
    f.st32(fs::slot_updating(kind), 0);
}

// Interrupt side: releases slot `n` of `kind`; numbers not below the count (-1 included) are
// no slot.
inline void release(Fn& f, u32 kind, u32 n) {
    if (n >= f.ld32(fs::slot_count(kind))) return;
    if (f.ld32(fs::slot_updating(kind)) == 0)
        f.st32(fs::slot_mask(kind), f.ld32(fs::slot_mask(kind)) & ~(1u << (n & 31)));
    else
        f.st32(fs::slot_deferred(kind), f.ld32(fs::slot_deferred(kind)) | (1u << (n & 31)));
}

}  // namespace orvex::gen::frame_slot_rules

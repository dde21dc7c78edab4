// The variant effect spawner. The index's remainder by 3 comes from the runtime's signed
// remainder, called once for each animation request.
#include "gen/tavun_part_11/variant_spawner.h"

#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kProgram = 0x8c12ca90;
constexpr u32 kClassBit = 0x10000;
constexpr u32 kEventCall = 0x106;
constexpr u32 kLargeIndexCall = 0x32;
constexpr u32 kLargeIndex = 6;
constexpr u32 kSideWord = 271;

// Frame (offsets from r15).
constexpr u32 kTarget = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kArea = 8;
constexpr u32 kNewTask = 12;
constexpr u32 kOpponent = 16;
constexpr u32 kDx = 20;   // i16
constexpr u32 kDy = 22;   // i16
constexpr u32 kX = 24;    // i16, made absolute
constexpr u32 kY = 26;    // i16
constexpr u32 kEvent = 28;
constexpr u32 kIndex = 35;  // u8
constexpr u32 kFrame = 36;

u32 variant_of(Fn& f) { return (f.ld8(f.ld32(f.r[15] + kOwnerSlot) + kVariant27e) >> 4) & 7; }
u32 index_of(Fn& f) { return f.ld8(f.r[15] + kIndex) & 0xff; }

// The event code of index n and variant v, 0 for none.
u32 event_code(u32 n, u32 v) {
    if (v > 3) return 0;
    const bool one = v == 1;
    if (n == 3 || n == 9) return one ? 266 : 257;
    if (n == 4 || n == 10) return one ? 267 : 259;
    if (n == 5 || n == 11) return one ? 267 : 265;
    return 0;
}

// r1 = the index, r0 = 3: the remainder's arguments.
void remainder_args(Fn& f) {
    f.r[1] = index_of(f);
    f.r[0] = 3;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c1db0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1db0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1db0: goto entry;
    case 0x8c0c1de0: goto opponent_found;
    case 0x8c0c1e20: goto placed;
    case 0x8c0c1e60: goto allocated;
    case 0x8c0c1ea0: goto first_remainder;
    case 0x8c0c1ec0: goto first_animated;
    case 0x8c0c1ee0: goto second_remainder;
    case 0x8c0c1f00: goto setup;
    case 0x8c0c1f80: goto event_sent;
    case 0x8c0c1fc0: goto large_sent;
    case 0x8c0c2000: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_handler_frame(f, {kFrame, kIndex, kTarget, kArea});
    f.st32(r[15] + kOwnerSlot, f.ld32(r[5] + task::kData));
    r[4] = f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0c1de0);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    r[6] = f.ld32(r[15] + kArea);
    f.st16(r[15] + kDx, operand16(f, r[6], 1));
    f.st16(r[15] + kDy, operand16(f, r[6], 2));
    f.st16(r[15] + kX, f.ld16(r[15] + kDx));
    f.st16(r[15] + kY, f.ld16(r[15] + kDy));
    r[4] = f.ld32(r[15] + kOwnerSlot);
    r[5] = r[15] + kX;
    r[6] = r[15] + kY;
    f.call(0x8c0bf2b8, fn_8c0bf2b8, 0x8c0c1e20);
placed:
    if (r[0] == 0) goto done;
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c1e60);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto list_add;
    if (variant_of(f) > 3) goto setup;
    remainder_args(f);
    f.call(0x8c0fc374, libc_smod, 0x8c0c1ea0);
first_remainder:
    r[4] = r[0];
    r[5] = f.ld32(f.ld32(r[15] + kNewTask) + task::kData) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c1ec0);
first_animated:
    remainder_args(f);
    f.call(0x8c0fc374, libc_smod, 0x8c0c1ee0);
second_remainder:
    if (index_of(f) == 3) {
        r[4] = variant_of(f) == 1 ? 6 : 2;
    } else {
        r[4] = variant_of(f) == 1 ? r[0] + 4 : r[0];
    }
    r[5] = f.ld32(f.ld32(r[15] + kNewTask) + task::kData) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c1f00);
setup:
    r[1] = f.ld32(f.ld32(r[15] + kNewTask) + task::kData);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    owner_descriptor(f, r[1], r[2], kClassBit);
    f.st32(r[1] + kEffectProgram, kProgram);
    owner_facing(f, r[1], r[2]);
    f.st16(r[1] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[1] + actor::kY, f.ld16(r[15] + kY));
    fresh_effect(f, r[1]);
    if (f.ld8(r[2] + kFlags59c) & kFlagBusy) goto large_index;
    f.st32(r[2] + kWord5a0, kNoWord);
    f.st32(r[15] + kEvent, event_code(index_of(f), variant_of(f)));
    if (f.ld32(r[15] + kEvent) == 0) goto large_index;
    f.st32(side_record(side_of(f, r[2])) + kSideEvent10, kSideWord);
    push_args(f, {f.ld32(r[15] + kTarget), 0, f.ld32(r[15] + kEvent)});
    r[4] = kEventCall;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c1f80);
event_sent:
    r[15] += 12;
large_index:
    if (index_of(f) < kLargeIndex) goto list_add;
    push_args(f, {f.ld32(r[15] + kTarget), 0, 0});
    r[4] = kLargeIndexCall;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c1fc0);
large_sent:
    r[15] += 12;
list_add:
    r[4] = f.ld32(r[15] + kNewTask);
    r[5] = f.ld16(r[15] + kDx);
    r[6] = f.ld16(r[15] + kDy);
    f.call(0x8c0c62d6, fn_8c0c62d6, 0x8c0c2000);
listed:
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c1db0, fn_8c0c1db0, 0x8c0c2342),
};

}  // namespace orvex::gen

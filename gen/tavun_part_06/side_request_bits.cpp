// The request-bit task of a side. PlayerRecord.flags_12 holds three groups of four bits (bit b
// cleared by a stop, b + 1 start request, b + 2 stop request, b + 3 active, b = 2, 6, 10); the
// task works on a local copy, settles each group's stop before its start, groups A, B, C in
// turn, and stores the whole copy after every change.
#include "gen/tavun_part_06/side_request_bits.h"

#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The rows of the task, one body: stores carry the address of the row their block lies in.
constexpr u32 kEntryRow = 0x8c0745c8, kStartARow = 0x8c07460c, kStopBRow = 0x8c074630,
              kStopBActionRow = 0x8c074658,
              kStartBRow = 0x8c07466c, kStopCRow = 0x8c074692, kStartCRow = 0x8c0746b2,
              kEndRow = 0x8c0746da;

// The frame below the pushed pr.
constexpr u32 kSideSlot = 0, kWorkSlot = 4, kCopySlot = 10, kTaskSlot = 12, kFrame = 16;

constexpr u32 kStopA = 0x0010, kStartA = 0x0008, kActiveA = 0x0020;
constexpr u32 kStopB = 0x0100, kStartB = 0x0080, kActiveB = 0x0200;
constexpr u32 kStopC = 0x1000, kStartC = 0x0800, kActiveC = 0x2000;
// A stop clears its request, its active bit and bit b.
constexpr u32 kStoppedA = 0xffcb, kStoppedB = 0xfcbf, kStoppedC = 0xcbff;

u32 local_copy(Fn& f) { return f.ld16(f.r[15] + kCopySlot) & 0xffff; }
void set_local_copy(Fn& f, u32 row, u32 v) { f.st16_at(row, f.r[15] + kCopySlot, v); }

// The local copy stored into the side's flag word; the call returns to `ret`.
void store_copy(Fn& f, u32 ret) {
    u32* r = f.r;
    r[4] = f.ld8(f.ld32(r[15] + kWorkSlot)) & 0xff;
    r[5] = local_copy(f);
    f.call(0x8c0a42f0, fn_8c0a42f0, ret);
}

// A start request: its bit cleared, then the group's active bit set, then the copy stored.
void settle_start(Fn& f, u32 row, u32 start, u32 active, u32 ret) {
    set_local_copy(f, row, local_copy(f) & ~start);
    set_local_copy(f, row, local_copy(f) | active);
    store_copy(f, ret);
}

void request_bits(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0745c8: goto entry;
    case 0x8c0745ea: goto read;
    case 0x8c07460c: goto start_a;
    case 0x8c074630: goto stop_b;
    case 0x8c074658: goto stop_b_action;
    case 0x8c07466c: goto start_b;
    case 0x8c074692: goto stop_c;
    case 0x8c0746b2: goto start_c;
    case 0x8c0746da: goto end;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kEntryRow, ctx.pr);
    r[15] -= kFrame;
    f.st32_at(kEntryRow, r[15] + kTaskSlot, r[4]);
    f.st32_at(kEntryRow, r[15] + kWorkSlot, f.ld32(r[4] + actor_context::kTaskData));
    r[4] = f.ld8(f.ld32(r[15] + kWorkSlot)) & 0xff;
    f.st32_at(kEntryRow, r[15] + kSideSlot, (r[4] >> 2) & 3);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0745ea);
read:
    set_local_copy(f, kEntryRow, r[0]);
    if ((local_copy(f) & kStopA) == 0) goto start_a;
    set_local_copy(f, kEntryRow, local_copy(f) & kStoppedA);
    store_copy(f, 0x8c07460c);
start_a:
    if ((local_copy(f) & kStartA) == 0) goto stop_b;
    settle_start(f, kStartARow, kStartA, kActiveA, 0x8c074630);
stop_b:
    if ((local_copy(f) & kStopB) == 0) goto start_b;
    r[2] = kStoppedB;
stop_b_action:
    set_local_copy(f, kStopBActionRow, local_copy(f) & r[2]);
    store_copy(f, 0x8c07466c);
start_b:
    if ((local_copy(f) & kStartB) == 0) goto stop_c;
    settle_start(f, kStartBRow, kStartB, kActiveB, 0x8c074692);
stop_c:
    if ((local_copy(f) & kStopC) == 0) goto start_c;
    set_local_copy(f, kStopCRow, local_copy(f) & kStoppedC);
    store_copy(f, 0x8c0746b2);
start_c:
    if ((local_copy(f) & kStartC) == 0) goto end;
    settle_start(f, kStartCRow, kStartC, kActiveC, 0x8c0746da);
end:
    f.st32_at(kEndRow, player::record(f.ld32(r[15] + kSideSlot)) + player::kFlags0c, 0);
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

// A row of the task: a fresh call at its own block (only the entry costs the entry cycle), or
// a resume point of the task.
void request_bits_row(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    Fn f(ctx, mem, resume_pc, self);
    request_bits(f);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0745c8) { request_bits_row(ctx, mem, resume_pc, kEntryRow); }
TAVUN_FUNCTION(fn_8c07460c) { request_bits_row(ctx, mem, resume_pc, kStartARow); }
TAVUN_FUNCTION(fn_8c074630) { request_bits_row(ctx, mem, resume_pc, kStopBRow); }
TAVUN_FUNCTION(fn_8c074658) { request_bits_row(ctx, mem, resume_pc, kStopBActionRow); }
TAVUN_FUNCTION(fn_8c07466c) { request_bits_row(ctx, mem, resume_pc, kStartBRow); }
TAVUN_FUNCTION(fn_8c074692) { request_bits_row(ctx, mem, resume_pc, kStopCRow); }
TAVUN_FUNCTION(fn_8c0746b2) { request_bits_row(ctx, mem, resume_pc, kStartCRow); }
TAVUN_FUNCTION(fn_8c0746da) { request_bits_row(ctx, mem, resume_pc, kEndRow); }

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c0745c8, fn_8c0745c8, 0x8c074710),  // the whole routine, over its rows
    TAVUN_ROW(0x8c07460c, fn_8c07460c, 0x8c074630),
    TAVUN_ROW(0x8c074630, fn_8c074630, 0x8c074658),
    TAVUN_ROW(0x8c074658, fn_8c074658, 0x8c07466c),
    TAVUN_ROW(0x8c07466c, fn_8c07466c, 0x8c074692),
    TAVUN_ROW(0x8c074692, fn_8c074692, 0x8c0746b2),
    TAVUN_ROW(0x8c0746b2, fn_8c0746b2, 0x8c0746da),
    TAVUN_ROW(0x8c0746da, fn_8c0746da, 0x8c074710),
};

}  // namespace orvex::gen

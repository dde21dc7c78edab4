// Glyph texture sets: the start routine that builds one kind's sets and creates its upload task,
// the four builders, the upload handlers (one set per finished step), the budgeted upload step,
// and the start-up clear of the areas behind the sets.
//
// The start routine, the kind-0 builder and the upload step each have continuation rows inside
// them; each routine is one native body entered at its block by those rows, as fresh calls.
//
// The upload step's budget is guest time (the frame-time routine, from the frame's start mark):
// each pass of its loop costs 1 cycle for the loop head, 2 for the frame-time call and 2 for the
// request call, 2 more for a retry: 5 or 7 cycles of its own besides what its callees charge.
#include "gen/tavun_part_14/glyph_uploads.h"

#include "gen/fpu.h"
#include "gen/records/glyph.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/ticks.h"
#include "gen/tavun_part_14/load_request.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kTaskName = 0x8c1137ac;
constexpr u32 kInfoType = 0x900;
constexpr u32 kFromMemory = 0x40800000;
constexpr u32 kBudget = 13;
constexpr u32 kStartUpArea = 0x8c373e64, kStartUpAreaBytes = 386;
constexpr u32 kStartUpArea2 = 0x8c373fe6, kStartUpArea2Bytes = 194;

// One kind of glyph texture sets and the pcs of its builder's blocks.
struct Kind {
    u32 first_set, sets, slots, set_bytes, first_texture;
    bool made_current;
    u32 handler;
    // builder: start, per set, after the allocation, after the current-set call (or its
    // place), per texture, after the info, after the entry, the loop tests, the return
    u32 start, set, allocated, current, texture, info, entry, tests, ret;
    u32 current_ret;  // the current-set call's return (inside the row of its call)
    // the rows whose blocks store: per set, per texture (the start for one-row builders)
    u32 set_row, texture_row;
};
constexpr Kind kKinds[4] = {
    {0x8c36a6b4, 24, 18, 880, 0x600, true, 0x8c0f23dc,
     0x8c0f2624, 0x8c0f2632, 0x8c0f2650, 0x8c0f26a0, 0x8c0f26d0, 0x8c0f2700, 0x8c0f2740, 0x8c0f276a, 0x8c0f2784,
     0x8c0f2690, 0x8c0f2632, 0x8c0f26d0},
    {0x8c371bc4, 2, 92, 4432, 0x800, true, 0x8c0f243c,
     0x8c0f27b0, 0x8c0f27be, 0x8c0f27e0, 0x8c0f282c, 0x8c0f285c, 0x8c0f2880, 0x8c0f28c0, 0x8c0f28f6, 0x8c0f2910,
     0x8c0f2820, 0x8c0f27b0, 0x8c0f27b0},
    {0x8c36f934, 1, 184, 8848, 0x1500, false, 0x8c0f231c,
     0x8c0f2934, 0x8c0f2942, 0x8c0f2960, 0x8c0f2970, 0x8c0f2990, 0x8c0f29b0, 0x8c0f29d0, 0x8c0f2a00, 0x8c0f2a30,
     0x8c0f2974, 0x8c0f2934, 0x8c0f2934},
    {0x8c36a4c4, 1, 10, 496, 0x500, false, 0x8c0f237c,
     0x8c0f251c, 0x8c0f252a, 0x8c0f2540, 0x8c0f2550, 0x8c0f2570, 0x8c0f2590, 0x8c0f25b0, 0x8c0f25e0, 0x8c0f2600,
     0x8c0f2554, 0x8c0f251c, 0x8c0f251c},
};
constexpr u32 header_of(const Kind& k, u32 set) { return set + 48 * k.slots; }
constexpr u32 first_header(const Kind& k) { return header_of(k, k.first_set); }
static_assert(first_header(kKinds[0]) == kSets18 && kKinds[0].set_bytes == kSets18Stride);
static_assert(first_header(kKinds[1]) == kSets92 && kKinds[1].set_bytes == kSets92Stride);
static_assert(first_header(kKinds[2]) == kSet184 && first_header(kKinds[3]) == kDigitSet);

u32 texture_bytes(Fn& f) { return 2 * (f.ld16(kTextureWidth) & 0xffff) * f.ld32(kTextureHeight); }

// The builder of kind K as one body: r14 the set, r13 the texture, r12 the cursor, r11 the sets
// left. Stores carry the address of the row their block lies in; the inner rows cost no entry
// cycle. The loop heads lie just past the rows' own entries.
template <int K>
void build(Fn& f) {
    constexpr Kind k = kKinds[K];
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case k.start: goto entry;
    case k.set: goto set;
    case k.allocated: goto allocated;
    case k.current: goto current;
    case k.current_ret: goto current;
    case k.texture: goto texture;
    case k.info: goto info;
    case k.entry: goto entry_filled;
    case k.tests: goto tests;
    case k.ret: goto out;
    case k.set + 2: goto set;
    case k.texture + 2: goto texture;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = k.first_set;
    r[11] = k.sets;
set:
    r[4] = 1;
    r[5] = k.slots * texture_bytes(f);
    f.call(0x8c021c5c, fn_8c021c5c, k.allocated);
allocated:
    f.st32_at(k.set_row, header_of(k, r[14]) + kPixels, r[0]);
    f.st32_at(k.set_row, header_of(k, r[14]) + kSlotTable, r[14]);
    f.st32_at(k.set_row, header_of(k, r[14]) + kSlotCount, k.slots);
    if (k.made_current) {
        r[4] = header_of(k, r[14]);
        f.call(0x8c01306a, fn_8c01306a, k.current_ret);
    }
current:
    r[12] = f.ld32(header_of(k, r[14]) + kPixels);
    r[13] = 0;
texture:
    f.push_at(k.texture_row, f.ld32(kTextureHeight));
    r[4] = r[14] + 12 * k.slots + 36 * r[13];
    r[5] = r[12];
    r[6] = kInfoType;
    r[7] = f.ld16(kTextureWidth) & 0xffff;
    f.call(0x8c0129b4, fn_8c0129b4, k.info);
info:
    r[15] += 4;
    r[4] = r[14] + 12 * r[13];
    r[5] = r[14] + 12 * k.slots + 36 * r[13];
    r[6] = k.first_texture + k.slots * ((r[14] - k.first_set) / k.set_bytes) + r[13];
    r[7] = kFromMemory;
    f.call(0x8c0129c0, fn_8c0129c0, k.entry);
entry_filled:
    r[12] += texture_bytes(f);
    r[13] += 1;
tests:
    if (r[13] < k.slots) {
        f.loop_head(k.texture + 2);
        goto texture;
    }
    r[14] += k.set_bytes;
    r[11] -= 1;
    if (r[11] != 0) {
        f.loop_head(k.set + 2);
        goto set;
    }
out:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// An upload handler: r4 its TaskRecord. r14 the record, r13 the work record.
template <u32 Self, int K>
void upload(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Kind k = kKinds[K];
    constexpr u32 kStepped = Self + 0x1c, kDeleted = Self + 0x40;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kStepped: goto stepped;
    case kDeleted: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[4] = first_header(k) + k.set_bytes * (f.ld8(r[13] + 4) & 0xff);
    f.call(0x8c0f249c, fn_8c0f249c, kStepped);
stepped:
    if (r[0] == 0) goto out;
    f.st8(r[13] + 4, f.ld8(r[13] + 4) + 1);
    if ((f.ld8(r[13] + 4) & 0xff) < (f.ld8(r[13] + 3) & 0xff)) goto out;
    f.st8(kFontReady, 1);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
out:
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// Start as one body: r4 kind, r5 task list. r14 the kind, r13 the work record (0 without a
// task). The builders' returns go on in the block of the row at 0x8c0f22b0.
void start(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0f21dc: goto entry;
    case 0x8c0f2210: goto created;
    case 0x8c0f2260: goto built;
    case 0x8c0f2270: goto built;
    case 0x8c0f2280: goto built;
    case 0x8c0f2290: goto built;
    case 0x8c0f22b0: goto built;
    case 0x8c0f2308: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xff;
    f.st8(kFontReady, 0);
    if (r[14] > 3) goto out;
    f.push(0);  // the user word
    r[4] = kKinds[r[14]].handler;
    r[6] = r[5] & 0xff;
    r[5] = kTaskName;
    r[7] = 5;
    f.call(0x8c079918, fn_8c079918, 0x8c0f2210);
created:
    r[15] += 4;
    // Without a task there is no work record to fill; the sets are built all the same.
    r[13] = r[0] != 0 ? f.ld32(r[0] + task::kData) : 0;
    if (r[13] != 0) {
        f.st8(r[13] + 2, r[14]);
        f.st8(r[13] + 4, 0);
        f.st8(r[13] + 3, kKinds[r[14]].sets);
    }
    switch (r[14]) {
    case 0: f.call(0x8c0f2624, fn_8c0f2624, 0x8c0f2260); break;
    case 1: f.call(0x8c0f27b0, fn_8c0f27b0, 0x8c0f2270); break;
    case 3: f.call(0x8c0f251c, fn_8c0f251c, 0x8c0f2280); break;
    default: f.call(0x8c0f2934, fn_8c0f2934, 0x8c0f2290); break;
    }
built:
    if (r[13] != 0) {
        f.st8_at(0x8c0f22b0, r[13] + 1, 0);
        f.st8_at(0x8c0f22b0, r[13] + 0, 0);
    }
out:
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// The budgeted upload step as one body: r4 the TextureSet. r14 the set, r13 the request's last
// result. The loop head lies just past the time check's row entry.
void upload_step(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0f249c: goto entry;
    case 0x8c0f24a8: goto request;
    case 0x8c0f24aa: goto retry;
    case 0x8c0f24b0: goto requested;
    case 0x8c0f24ba: goto result_test;
    case 0x8c0f24c2: goto result_test;
    case 0x8c0f24cc: goto time_check;
    case 0x8c0f24ce: goto time_check;
    case 0x8c0f24d4: goto budget_test;
    case 0x8c0f24e0: goto budget_test;
    case 0x8c0f24ec: goto result;
    case 0x8c0f24fc: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
time_check:
    f.call(0x8c095064, fn_8c095064, 0x8c0f24d4);
budget_test:
    if (fpu::ftrc_value(ctx.fr[0]) > kBudget) goto result;
request:
    r[4] = r[14];
    f.call(0x8c0f3448, fn_8c0f3448, 0x8c0f24b0);
requested:
    if (r[0] == 0xffffffff) {
    retry:
        r[4] = r[14];
        f.call(0x8c0f3448, fn_8c0f3448, 0x8c0f24ba);
    }
result_test:
    r[13] = r[0];
    if (r[13] != 1) {
        f.loop_head(0x8c0f24ce);
        goto time_check;
    }
result:
    if (r[13] != 0) goto finished;
    r[0] = 0;
    goto out;
finished:
    r[0] = 1;
out:
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// Zeroes `Bytes` bytes from `Area`, one at a time: r1 counts them.
template <u32 Self, u32 Area, u32 Bytes>
void clear_area(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kLoop = Self + 0x8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    f.st8(Area + r[1], 0);
    r[1] += 1;
    if (r[1] < Bytes) {
        f.loop_head(kLoop);
        goto loop;
    }
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f1f8a) { clear_area<0x8c0f1f8a, kStartUpArea, kStartUpAreaBytes>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1fb6) { clear_area<0x8c0f1fb6, kStartUpArea2, kStartUpArea2Bytes>(ctx, mem, resume_pc); }

// The start-up clear of the two areas behind the sets.
TAVUN_FUNCTION(fn_8c0f1f76) {
    Fn f(ctx, mem, resume_pc, 0x8c0f1f76);
    switch (f.at()) {
    case 0x8c0f1f76: goto entry;
    case 0x8c0f1f80: goto first_cleared;
    case 0x8c0f1f86: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f1f8a, fn_8c0f1f8a, 0x8c0f1f80);
first_cleared:
    f.call(0x8c0f1fb6, fn_8c0f1fb6, 0x8c0f1f86);
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f21dc) { shared_row<0x8c0f21dc, start>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f22b0) { shared_row<0x8c0f22b0, start>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2308) { shared_row<0x8c0f2308, start>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0f231c) { upload<0x8c0f231c, 2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f237c) { upload<0x8c0f237c, 3>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f23dc) { upload<0x8c0f23dc, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f243c) { upload<0x8c0f243c, 1>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0f249c) { shared_row<0x8c0f249c, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24a8) { shared_row<0x8c0f24a8, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24aa) { shared_row<0x8c0f24aa, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24c2) { shared_row<0x8c0f24c2, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24cc) { shared_row<0x8c0f24cc, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24e0) { shared_row<0x8c0f24e0, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24ec) { shared_row<0x8c0f24ec, upload_step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f24fc) { shared_row<0x8c0f24fc, upload_step>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0f251c) { shared_row<0x8c0f251c, build<3>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2624) { shared_row<0x8c0f2624, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2632) { shared_row<0x8c0f2632, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f26a0) { shared_row<0x8c0f26a0, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f26d0) { shared_row<0x8c0f26d0, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f276a) { shared_row<0x8c0f276a, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2784) { shared_row<0x8c0f2784, build<0>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f27b0) { shared_row<0x8c0f27b0, build<1>>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2934) { shared_row<0x8c0f2934, build<2>>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f1f76, fn_8c0f1f76, 0x8c0f1f8a),
    TAVUN_ROW(0x8c0f1f8a, fn_8c0f1f8a, 0x8c0f1fb6),
    TAVUN_ROW(0x8c0f1fb6, fn_8c0f1fb6, 0x8c0f20b8),
    TAVUN_ROW(0x8c0f21dc, fn_8c0f21dc, 0x8c0f22b0),
    TAVUN_ROW(0x8c0f22b0, fn_8c0f22b0, 0x8c0f2308),
    TAVUN_ROW(0x8c0f2308, fn_8c0f2308, 0x8c0f231c),
    TAVUN_ROW(0x8c0f231c, fn_8c0f231c, 0x8c0f237c),
    TAVUN_ROW(0x8c0f237c, fn_8c0f237c, 0x8c0f23dc),
    TAVUN_ROW(0x8c0f23dc, fn_8c0f23dc, 0x8c0f243c),
    TAVUN_ROW(0x8c0f243c, fn_8c0f243c, 0x8c0f249c),
    TAVUN_ROW(0x8c0f249c, fn_8c0f249c, 0x8c0f24a8),
    TAVUN_ROW(0x8c0f24a8, fn_8c0f24a8, 0x8c0f24aa),
    TAVUN_ROW(0x8c0f24aa, fn_8c0f24aa, 0x8c0f24c2),
    TAVUN_ROW(0x8c0f24c2, fn_8c0f24c2, 0x8c0f24cc),
    TAVUN_ROW(0x8c0f24cc, fn_8c0f24cc, 0x8c0f24e0),
    TAVUN_ROW(0x8c0f24e0, fn_8c0f24e0, 0x8c0f24ec),
    TAVUN_ROW(0x8c0f24ec, fn_8c0f24ec, 0x8c0f24fc),
    TAVUN_ROW(0x8c0f24fc, fn_8c0f24fc, 0x8c0f251c),
    TAVUN_ROW(0x8c0f251c, fn_8c0f251c, 0x8c0f2624),
    TAVUN_ROW(0x8c0f2624, fn_8c0f2624, 0x8c0f2632),
    TAVUN_ROW(0x8c0f2632, fn_8c0f2632, 0x8c0f26a0),
    TAVUN_ROW(0x8c0f26a0, fn_8c0f26a0, 0x8c0f26d0),
    TAVUN_ROW(0x8c0f26d0, fn_8c0f26d0, 0x8c0f276a),
    TAVUN_ROW(0x8c0f276a, fn_8c0f276a, 0x8c0f2784),
    TAVUN_ROW(0x8c0f2784, fn_8c0f2784, 0x8c0f27b0),
    TAVUN_ROW(0x8c0f27b0, fn_8c0f27b0, 0x8c0f2934),
    TAVUN_ROW(0x8c0f2934, fn_8c0f2934, 0x8c0f2a4c),
};

}  // namespace orvex::gen

// Texture data transfer. The updates by header, set entry and source id wait until the
// graphics library has no transfer pending; the uploads by header index hand the data over and
// return. A read-back of 0 bytes copies nothing.
#include "gen/tavun_part_00/texture_transfer.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_01/texture_update.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace td = gfx_texture_desc;
namespace ts = texture_set;
namespace tx = texture;

namespace {
constexpr u32 kTransferPending = 0x8c026d50;  // graphics library: 0 once nothing is queued
constexpr u32 kTexture64 = 0xa4000000;

// The `header` of entry `index` of the current material's texture set.
u32 entry_header(Fn& f, u32 index) {
    const u32 set = f.ld32(f.ld32(rc::kCurrent) + rc::kResource);
    return f.ld32(f.ld32(set + ts::kTable) + ts::kRecordSize * index + ts::kRecordLink);
}
void fail(Fn& f, u32 error) {
    f.st32(tx::kStatusError, error);
    f.r[0] = u32(-1);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0126e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0126e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0126e0: goto entry;
    case 0x8c0126f0: goto handed_over;
    case 0x8c0126fa: goto wait;
    case 0x8c012700: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + tx::kHeaderRecord) + tx::kRecordDescriptor;
    f.call(0x8c02486e, fn_8c02486e, 0x8c0126f0);
handed_over:
    if (r[0] != 0) {
        fail(f, tx::kErrTransfer);
        goto done;
    }
wait:
    f.call(kTransferPending, fn_8c026d50, 0x8c012700);
asked:
    if (r[0] != 0) {
        f.loop_head(0x8c0126fa);
        goto wait;
    }
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the entry index, r13-r11 the data, offset and length across the status reset.
TAVUN_FUNCTION(fn_8c012730) {
    Fn f(ctx, mem, resume_pc, 0x8c012730);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012730: goto entry;
    case 0x8c012748: goto reset;
    case 0x8c012760: goto updated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c013144, fn_8c013144, 0x8c012748);
reset:
    r[4] = entry_header(f, r[14]);
    r[5] = r[13];
    r[6] = r[12];
    r[7] = r[11];
    f.call(0x8c0126e0, fn_8c0126e0, 0x8c012760);
updated:
    if (s32(r[0]) < 0) f.st32(tx::kStatusIndex, r[14]);
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the source id, r13-r11 the data, offset and length.
TAVUN_FUNCTION(fn_8c012772) {
    Fn f(ctx, mem, resume_pc, 0x8c012772);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012772: goto entry;
    case 0x8c01278a: goto reset;
    case 0x8c012792: goto found;
    case 0x8c0127b4: goto updated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c013144, fn_8c013144, 0x8c01278a);
reset:
    r[4] = r[14];
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c012792);
found:
    if (s32(r[0]) < 0) {
        f.st32(tx::kStatusKey, r[14]);
        fail(f, tx::kErrNoHeader);
        goto done;
    }
    r[4] = f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[0];
    r[5] = r[13];
    r[6] = r[12];
    r[7] = r[11];
    f.call(0x8c0126e0, fn_8c0126e0, 0x8c0127b4);
updated:
    if (s32(r[0]) < 0) f.st32(tx::kStatusKey, r[14]);
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// Upload into header index r4 without waiting; the whole texture when `Whole`.
template <u32 Self, bool Whole>
void upload(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x24: goto handed_over;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[4] + tx::kHeaderRecord);
    if (r[1] == 0) {
        fail(f, tx::kErrNoHeader);
        goto done;
    }
    r[4] = r[1] + tx::kRecordDescriptor;
    if (Whole) {
        r[6] = 0;
        r[7] = f.ld32(r[4] + td::kDataSize);
    }
    f.call(0x8c02486e, fn_8c02486e, Self + 0x24);
handed_over:
    if (r[0] != 0) fail(f, tx::kErrTransfer);
    else r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c012eec) { upload<0x8c012eec, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c012f32) { upload<0x8c012f32, true>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0127ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0127ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0127ec: goto entry;
    case 0x8c012810: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[1] = f.ld32(r[4] + tx::kHeaderRecord) + tx::kRecordDescriptor;
    r[2] = (f.ld32(r[1] + td::kVramOffset) | kTexture64) + r[6];
    r[4] = r[5];
    r[5] = r[2];
    r[6] = r[7];
    if (r[6] != 0) f.call(0x8c024c38, fn_8c024c38, 0x8c012810);
copied:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01281c) {
    Fn f(ctx, mem, resume_pc, 0x8c01281c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01281c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = entry_header(f, r[4]);
    return f.jump(0x8c0127ec, fn_8c0127ec);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0126e0, fn_8c0126e0, 0x8c012730),
    TAVUN_ROW(0x8c012730, fn_8c012730, 0x8c012772),
    TAVUN_ROW(0x8c012772, fn_8c012772, 0x8c0127d0),
    TAVUN_ROW(0x8c0127ec, fn_8c0127ec, 0x8c01281c),
    TAVUN_ROW(0x8c01281c, fn_8c01281c, 0x8c012844),
    TAVUN_ROW(0x8c012eec, fn_8c012eec, 0x8c012f32),
    TAVUN_ROW(0x8c012f32, fn_8c012f32, 0x8c012f88),
};

}  // namespace orvex::gen

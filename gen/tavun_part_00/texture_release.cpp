// Texture release. The last use of a source record hands its texture object back to the
// graphics library; the pool routine then frees whatever is no longer referenced. A set entry
// loses its resident flag and header even when its release fails.
#include "gen/tavun_part_00/texture_release.h"

#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_01/texture_objects.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace ts = texture_set;
namespace tx = texture;

namespace {

// The set record `index` of the set at `set`.
u32 set_record(Fn& f, u32 set, u32 index) { return f.ld32(set + ts::kTable) + ts::kRecordSize * index; }
// Not resident any more: flag and header cleared.
void unlink(Fn& f, u32 record) {
    f.st32(record + ts::kRecordTcw, f.ld32(record + ts::kRecordTcw) & ~ts::kResident);
    f.st32(record + ts::kRecordLink, 0);
}
}  // namespace

// Header release: r14 keeps the header across the calls.
TAVUN_FUNCTION(fn_8c012850) {
    Fn f(ctx, mem, resume_pc, 0x8c012850);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012850: goto entry;
    case 0x8c01287e: goto memory_released;
    case 0x8c012894: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + tx::kHeaderRecord);
    if (r[1] == 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[2] = f.ld32(r[14] + tx::kHeaderRefs);
    if (s32(r[2]) > 0) f.st32(r[14] + tx::kHeaderRefs, r[2] - 1);
    r[2] = f.ld32(r[1] + tx::kRecordRefs);
    if (s32(r[2]) < 1) goto release_header;
    f.st32(r[1] + tx::kRecordRefs, r[2] - 1);
    if (r[2] - 1 != 0) goto release_header;
    r[4] = r[1] + tx::kRecordDescriptor;
    f.call(0x8c029e20, fn_8c029e20, 0x8c01287e);
memory_released:
    f.st32(f.ld32(rc::kCurrent) + rc::kTextureCache, u32(-1));
release_header:
    r[4] = r[14];
    f.call(0x8c02469a, fn_8c02469a, 0x8c012894);
freed:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c012f88) {
    Fn f(ctx, mem, resume_pc, 0x8c012f88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012f88: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[4];
    return f.jump(0x8c012850, fn_8c012850);
}

// Entry release: r14 keeps the index; the record is found again through the current material
// after the header release.
TAVUN_FUNCTION(fn_8c0128a6) {
    Fn f(ctx, mem, resume_pc, 0x8c0128a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0128a6: goto entry;
    case 0x8c0128d4: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = set_record(f, f.ld32(f.ld32(rc::kCurrent) + rc::kResource), r[14]);
    if (!(f.ld32(r[1] + ts::kRecordTcw) & ts::kResident)) {
        r[0] = 1;
        goto done;
    }
    r[4] = f.ld32(r[1] + ts::kRecordLink);
    f.call(0x8c012850, fn_8c012850, 0x8c0128d4);
released:
    r[1] = set_record(f, f.ld32(f.ld32(rc::kCurrent) + rc::kResource), r[14]);
    unlink(f, r[1]);
    if (s32(r[0]) < 0) f.st32(tx::kStatusIndex, r[14]);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Set release: r14 the set, r13 the index, r12 the result; `count` and `table` are read again
// on every pass, and only the first failing index is recorded.
TAVUN_FUNCTION(fn_8c012928) {
    Fn f(ctx, mem, resume_pc, 0x8c012928);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012928: goto entry;
    case 0x8c012944: goto pass;
    case 0x8c012960: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[12] = 1;
    r[13] = 0;
pass:
    if (r[13] >= f.ld32(r[14] + ts::kCount)) goto done;
    r[1] = set_record(f, r[14], r[13]);
    if (!(f.ld32(r[1] + ts::kRecordTcw) & ts::kResident)) goto next;
    r[4] = f.ld32(r[1] + ts::kRecordLink);
    f.call(0x8c012850, fn_8c012850, 0x8c012960);
released:
    if (s32(r[0]) < 0 && r[12] == 1) {
        f.st32(tx::kStatusIndex, r[13]);
        r[12] = u32(-1);
    }
    unlink(f, set_record(f, r[14], r[13]));
next:
    r[13] += 1;
    f.loop_head(0x8c012944);
    goto pass;
done:
    r[0] = r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c012850, fn_8c012850, 0x8c0128a6),
    TAVUN_ROW(0x8c0128a6, fn_8c0128a6, 0x8c01290e),
    TAVUN_ROW(0x8c012928, fn_8c012928, 0x8c0129a2),
    TAVUN_ROW(0x8c012f88, fn_8c012f88, 0x8c012fa2),
};

}  // namespace orvex::gen

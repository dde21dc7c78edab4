// Texture registry. The graphics library's allocator figures and maintenance come through its
// texture-object forwarders; the pools are the texture loader's.
#include "gen/tavun_part_00/texture_registry.h"

#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_objects.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_01/texture_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace tx = texture;

// Pool set-up: the header pool, then a tail jump into the source record pool; r14 and r13
// keep r6 and r7 across the first call.
TAVUN_FUNCTION(fn_8c01304c) {
    Fn f(ctx, mem, resume_pc, 0x8c01304c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01304c: goto entry;
    case 0x8c013058: goto headers_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[13] = r[7];
    f.call(0x8c02456c, fn_8c02456c, 0x8c013058);
headers_done:
    r[4] = r[14];
    r[5] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c024596, fn_8c024596);
}

TAVUN_FUNCTION(fn_8c013064) {
    Fn f(ctx, mem, resume_pc, 0x8c013064);
    switch (f.at()) {
    case 0x8c013064: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c0242c4, fn_8c0242c4);
}

TAVUN_FUNCTION(fn_8c013144) {
    Fn f(ctx, mem, resume_pc, 0x8c013144);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013144: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = tx::kLoadStatus;
    r[5] = 0;
    f.st32(tx::kStatusIndex, u32(-1));
    f.st32(tx::kStatusKey, u32(-1));
    f.st32(tx::kStatusError, r[5]);
    f.st32(tx::kStatusSpare0, r[5]);
    f.st32(tx::kStatusSpare1, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01306a) {
    Fn f(ctx, mem, resume_pc, 0x8c01306a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01306a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.ld32(rc::kCurrent) + rc::kResource, r[4]);
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c013074) {
    Fn f(ctx, mem, resume_pc, 0x8c013074);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013074: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(f.ld32(rc::kCurrent) + rc::kResource);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0129b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0129b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0129b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4], r[5]);
    f.st32(r[4] + 16, r[7]);
    f.st32(r[4] + 20, f.stack_word(0));
    f.st32(r[4] + 4, r[6]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0129c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0129c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0129c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4], r[5]);
    f.st32(r[4] + 4, r[7]);
    f.st32(r[4] + 8, r[6]);
    return f.rts();
}

// Memory figures: selector 2 is the baseline word; otherwise the library fills two stack
// words ([r15] and [r15 + 4]) and the selector, kept at [r15 + 8], picks one.
TAVUN_FUNCTION(fn_8c0130ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0130ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0130ac: goto entry;
    case 0x8c0130cc: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 2) {
        r[0] = f.ld32(tx::kMemoryBaseline);
        return f.rts();
    }
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[5] = r[15] + 4;
    r[4] = r[15];
    f.call(0x8c029ec0, fn_8c029ec0, 0x8c0130cc);
measured:
    r[0] = f.ld32(r[15] + (f.ld32(r[15] + 8) == 0 ? 0 : 4));
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Header refresh: r14 counts the headers; the count and the pool base are read on every pass.
TAVUN_FUNCTION(fn_8c0130e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0130e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0130e8: goto entry;
    case 0x8c0130f6: goto maintained;
    case 0x8c01310a: goto pass;
    case 0x8c01311e: goto composed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c029e80, fn_8c029e80, 0x8c0130f6);
maintained:
    r[14] = 0;
pass:
    if (s32(r[14]) >= s32(f.ld32(tx::kHeaderPoolCount))) goto done;
    r[4] = f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[14];
    if (f.ld32(r[4] + tx::kHeaderRecord) == 0) goto next;
    f.call(0x8c0243b6, fn_8c0243b6, 0x8c01311e);
composed:
next:
    r[14] += 1;
    f.loop_head(0x8c01310a);
    goto pass;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0129b4, fn_8c0129b4, 0x8c0129c0),
    TAVUN_ROW(0x8c0129c0, fn_8c0129c0, 0x8c0129c8),
    TAVUN_ROW(0x8c01304c, fn_8c01304c, 0x8c013064),
    TAVUN_ROW(0x8c013064, fn_8c013064, 0x8c01306a),
    TAVUN_ROW(0x8c01306a, fn_8c01306a, 0x8c013074),
    TAVUN_ROW(0x8c013074, fn_8c013074, 0x8c01307c),
    TAVUN_ROW(0x8c0130ac, fn_8c0130ac, 0x8c0130e8),
    TAVUN_ROW(0x8c0130e8, fn_8c0130e8, 0x8c01313e),
    TAVUN_ROW(0x8c013144, fn_8c013144, 0x8c013156),
};

}  // namespace orvex::gen

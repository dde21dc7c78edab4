// The texture object owns a one-entry texture set. Every load releases the texture held and
// takes a fresh texture number from the root; a load that gets no work buffer, or whose texture
// the loader refuses, returns 0 and leaves the object unloaded.
#include "gen/tavun_part_01/debug_ui_texture.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_scaffold.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kLoaderFailed = 0xffffffff;

// The source format word of the loaded texture's header.
void take_source_format(Fn& f, u32 object) {
    f.st32(object + tools::kTextureSourceFormat, f.ld32(f.ld32(object + tools::kTextureEntryHeader) + 12) + 4);
}

// Size, reciprocals and the loaded mark from the source format; r0 = 1.
void finish_load(Fn& f, u32 object) {
    const u32 format = f.ld32(object + tools::kTextureSourceFormat);
    f.st32(object + tools::kTextureWidth, f.ld32(format + 12));
    f.st32(object + tools::kTextureHeight, f.ld32(format + 16));
    for (u32 i = 0; i < 2; ++i) {
        f.c.fpul = f.ld32(object + tools::kTextureWidth + 4 * i);
        fpu::float_(f.c, 1);
        f.c.fr[0] = 1.0f;
        fpu::fdiv(f.c, 1, 0);
        f.fst(0, object + tools::kTextureInvWidth + 4 * i);
    }
    f.st32(object + tools::kTextureLoaded, 1);
    f.r[0] = 1;
}

}  // namespace

TAVUN_FUNCTION(fn_8c02c960) { debug_ui_lifetime::release_entry<0x8c02c960>(ctx, mem, resume_pc); }

// r14 the object.
TAVUN_FUNCTION(fn_8c02c966) {
    Fn f(ctx, mem, resume_pc, 0x8c02c966);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c966: goto entry;
    case 0x8c02c970: goto headed;
    case 0x8c02c97c: goto tagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c02c970);
headed:
    r[4] = r[14];
    r[5] = tools::kKindTexture;
    r[6] = tools::kTextureTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02c97c);
tagged:
    f.st32(r[14] + tools::kTextureSet, r[14] + tools::kTextureEntry);
    f.st32(r[14] + tools::kTextureSetCount, 1);
    f.st32(r[14] + tools::kTextureSourceFormat, 0);
    f.st32(r[14] + tools::kTextureLoaded, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02c99a) {
    debug_ui_scaffold::constructor<0x8c02c99a, tools::kTextureClassTable, 0x8c02c966>(ctx, mem, resume_pc,
                                                                                       fn_8c02c966);
}

// The texture released, then the header reset (a jump).
TAVUN_FUNCTION(fn_8c02c9b0) {
    Fn f(ctx, mem, resume_pc, 0x8c02c9b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c9b0: goto entry;
    case 0x8c02c9ba: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02cbda, fn_8c02cbda, 0x8c02c9ba);
released:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02c9bc;
    return f.jump(0x8c02baba, fn_8c02baba);
}

TAVUN_FUNCTION(fn_8c02c9c0) {
    debug_ui_lifetime::deleting_destructor<0x8c02c9c0, 0x8c02c9b0, 0x8c02c960>(ctx, mem, resume_pc, fn_8c02c9b0,
                                                                               fn_8c02c960);
}

TAVUN_FUNCTION(fn_8c02c9e2) {
    debug_ui_lifetime::destructor<0x8c02c9e2, 0x8c02c9b0>(ctx, mem, resume_pc, fn_8c02c9b0);
}

// r14 the object, r13 the name, then the loader's result; r12 the work buffer.
TAVUN_FUNCTION(fn_8c02c9f4) {
    Fn f(ctx, mem, resume_pc, 0x8c02c9f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c9f4: goto entry;
    case 0x8c02ca06: goto released;
    case 0x8c02ca10: goto allocated;
    case 0x8c02ca1c: goto handed;
    case 0x8c02ca26: goto numbered;
    case 0x8c02ca3a: goto entry_filled;
    case 0x8c02ca44: goto loaded;
    case 0x8c02ca56: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c02cbda, fn_8c02cbda, 0x8c02ca06);
released:
    r[4] = tools::kLoaderWorkBytes;
    f.call(0x8c02193a, fn_8c02193a, 0x8c02ca10);
allocated:
    r[12] = r[0];
    if (r[12] == 0) goto done;  // no work buffer: nothing loaded, r0 = 0
    r[4] = r[12];
    r[5] = tools::kLoaderWorkBytes;
    f.call_reg(tools::kLoaderWorkBuffer, 0x8c02ca1c);
handed:
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018850, fn_8c018850, 0x8c02ca26);
numbered:
    f.st32(r[14] + tools::kTextureNumber, r[0]);
    r[4] = r[14] + tools::kTextureEntry;
    r[5] = r[13];
    r[6] = r[0];
    r[7] = tools::kTextureFileControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c02ca3a);
entry_filled:
    r[4] = r[14] + tools::kTextureSet;
    f.call_reg(tools::kLoadTextureList, 0x8c02ca44);
loaded:
    r[13] = r[0];
    if (r[13] != kLoaderFailed) take_source_format(f, r[14]);
    r[4] = r[12];
    f.call(0x8c021a08, fn_8c021a08, 0x8c02ca56);
freed:
    r[0] = 0;
    if (r[13] != kLoaderFailed) finish_load(f, r[14]);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The in-memory loads: r14 the object, r13 the description or data; the height travels as the
// descriptor fill's stack word.
template <u32 kSelf>
void load_from_memory(Ctx& ctx, Memory& mem, u32 resume_pc, bool pvr) {
    constexpr u32 kReleased = kSelf + 0x12, kNumbered = kSelf + 0x1c, kDescribed = kSelf + 0x3a;
    constexpr u32 kEntryFilled = kSelf + 0x4e, kLoaded = kSelf + 0x58;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kReleased: goto released;
    case kNumbered: goto numbered;
    case kDescribed: goto described;
    case kEntryFilled: goto entry_filled;
    case kLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (pvr && (f.ld32(r[5]) != tools::kPvrGlobalIndex || f.ld32(r[5] + 16) != tools::kPvrTexture))
        return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c02cbda, fn_8c02cbda, kReleased);
released:
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018850, fn_8c018850, kNumbered);
numbered:
    f.st32(r[14] + tools::kTextureNumber, r[0]);
    r[4] = r[14] + tools::kTextureSource;
    if (pvr) {
        r[5] = r[13] + 32;
        r[6] = f.ld32(r[13] + 24);
        r[7] = f.ld16(r[13] + 28);
        f.st32(r[15], f.ld16(r[13] + 30));
    } else {
        r[5] = f.ld32(r[13] + 12);
        r[6] = f.ld32(r[13]);
        r[7] = f.ld32(r[13] + 4);
        f.st32(r[15], f.ld32(r[13] + 8));
    }
    f.call(0x8c0129b4, fn_8c0129b4, kDescribed);
described:
    r[4] = r[14] + tools::kTextureEntry;
    r[5] = r[14] + tools::kTextureSource;
    r[6] = f.ld32(r[14] + tools::kTextureNumber);
    r[7] = tools::kTextureSourceControl;
    f.call(0x8c0129c0, fn_8c0129c0, kEntryFilled);
entry_filled:
    r[4] = r[14] + tools::kTextureSet;
    f.call_reg(tools::kLoadTextureList, kLoaded);
loaded:
    if (r[0] == kLoaderFailed) {
        r[0] = 0;
    } else {
        take_source_format(f, r[14]);
        finish_load(f, r[14]);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

TAVUN_FUNCTION(fn_8c02ca94) { load_from_memory<0x8c02ca94>(ctx, mem, resume_pc, false); }
TAVUN_FUNCTION(fn_8c02cb2a) { load_from_memory<0x8c02cb2a>(ctx, mem, resume_pc, true); }

TAVUN_FUNCTION(fn_8c02cbda) {
    Fn f(ctx, mem, resume_pc, 0x8c02cbda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02cbda: goto entry;
    case 0x8c02cbec: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + tools::kTextureLoaded) == 0) goto done;
    r[4] = r[14] + tools::kTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c02cbec);
released:
    f.st32(r[14] + tools::kTextureLoaded, 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02cbfc) {
    Fn f(ctx, mem, resume_pc, 0x8c02cbfc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02cbfc: goto entry;
    case 0x8c02cc06: goto selected;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] += tools::kTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c02cc06);
selected:
    ctx.pr = f.pop();
    r[4] = 0;
    ctx.pc = 0x8c02cc0a;
    return f.jump(0x8c01307c, fn_8c01307c);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02c960, fn_8c02c960, 0x8c02c966),
    TAVUN_ROW(0x8c02c966, fn_8c02c966, 0x8c02c99a),
    TAVUN_ROW(0x8c02c99a, fn_8c02c99a, 0x8c02c9b0),
    TAVUN_ROW(0x8c02c9b0, fn_8c02c9b0, 0x8c02c9c0),
    TAVUN_ROW(0x8c02c9c0, fn_8c02c9c0, 0x8c02c9e2),
    TAVUN_ROW(0x8c02c9e2, fn_8c02c9e2, 0x8c02c9f4),
    TAVUN_ROW(0x8c02c9f4, fn_8c02c9f4, 0x8c02ca94),
    TAVUN_ROW(0x8c02ca94, fn_8c02ca94, 0x8c02cb2a),
    TAVUN_ROW(0x8c02cb2a, fn_8c02cb2a, 0x8c02cbda),
    TAVUN_ROW(0x8c02cbda, fn_8c02cbda, 0x8c02cbfc),
    TAVUN_ROW(0x8c02cbfc, fn_8c02cbfc, 0x8c02cc70),
};

}  // namespace orvex::gen

// The pointer object: it starts at (100, 100) on a 640 x 480 screen, driven by the peripheral
// port the configuration names. Its shape pictures come from an image it either borrows or
// owns; every change of image first releases an owned one. Creating an image whose memory
// cannot be had leaves no image and loads nothing.
#include "gen/tavun_part_01/debug_ui_pointer.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_class_stubs.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_texture.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

// r0 = 16 bytes from r2 to r1 through the block copy.
void copy16(Fn& f, u32 to, u32 from, u32 ret) {
    f.r[0] = 16;
    f.r[1] = to;
    f.r[2] = from;
    f.call(0x8c0fc4f4, libc_movmem_words, ret);
}

}  // namespace

// r14 the object.
TAVUN_FUNCTION(fn_8c02ccc2) {
    Fn f(ctx, mem, resume_pc, 0x8c02ccc2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ccc2: goto entry;
    case 0x8c02ccd0: goto initialised;
    case 0x8c02ccda: goto tagged;
    case 0x8c02ccf6: goto rect_copied;
    case 0x8c02cd22: goto attached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(tools::kObjectInit, fn_8c017454, 0x8c02ccd0);
initialised:
    r[4] = r[14];
    r[5] = tools::kKindPointer;
    r[6] = tools::kPointerTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02ccda);
tagged:
    f.st32(r[14] + tools::kPointerImage, 0);
    f.st32(r[14] + tools::kPointerImageOwned, 0);
    f.st32(r[14] + tools::kPointerDragging, 0);
    f.st32(r[14] + ui::kPointerTarget, 0);
    f.st32(r[14] + ui::kRectX, 0);
    f.st32(r[14] + ui::kRectY, 0);
    f.st32(r[14] + ui::kRectWidth, tools::kScreenWidth);
    f.st32(r[14] + ui::kRectHeight, tools::kScreenHeight);
    copy16(f, r[14] + tools::kBaseBlock, r[14] + ui::kRect, 0x8c02ccf6);
rect_copied:
    f.st32(r[14] + ui::kPointerX, tools::kPointerStart);
    f.st32(r[14] + ui::kPointerY, tools::kPointerStart);
    f.st32(r[14] + tools::kPointerLastX, tools::kPointerStart);
    f.st32(r[14] + tools::kPointerLastY, tools::kPointerStart);
    f.st32(r[14] + tools::kPointerRequestX, 0);
    f.st32(r[14] + tools::kPointerRequestY, 0);
    f.st32(r[14] + tools::kPointerShapeTable, tools::kShapeTable);
    f.st32(r[14] + tools::kPointerShape, 0);
    r[4] = r[14];
    r[5] = f.ld32(tools::kPointerSettingWord);
    f.call(0x8c02ce92, fn_8c02ce92, 0x8c02cd22);
attached:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The image released, then on in the base destructor body.
TAVUN_FUNCTION(fn_8c02cd4c) {
    Fn f(ctx, mem, resume_pc, 0x8c02cd4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02cd4c: goto entry;
    case 0x8c02cd56: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02cdc4, fn_8c02cdc4, 0x8c02cd56);
released:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02cd58;
    return f.jump(tools::kObjectDestroyBody, fn_8c0174d4);
}

// r14 the object.
TAVUN_FUNCTION(fn_8c02cdc4) {
    Fn f(ctx, mem, resume_pc, 0x8c02cdc4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02cdc4: goto entry;
    case 0x8c02cdea: goto destroyed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + tools::kPointerImageOwned) != 1) goto done;
    r[1] = f.ld32(r[14] + tools::kPointerImage);
    if (r[1] == 0) goto disowned;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[1], ui::kSlotDestroy, 0x8c02cdea);
destroyed:
    f.st32(r[14] + tools::kPointerImage, 0);
disowned:
    f.st32(r[14] + tools::kPointerImageOwned, 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the object, r13 the file data.
TAVUN_FUNCTION(fn_8c02ce04) {
    Fn f(ctx, mem, resume_pc, 0x8c02ce04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ce04: goto entry;
    case 0x8c02ce12: goto released;
    case 0x8c02ce1a: goto allocated;
    case 0x8c02ce22: goto constructed;
    case 0x8c02ce2e: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c02cdc4, fn_8c02cdc4, 0x8c02ce12);
released:
    r[4] = tools::kTextureBytes;
    f.call(0x8c02cc70, fn_8c02cc70, 0x8c02ce1a);
allocated:
    f.st32(r[14] + tools::kPointerImage, 0);
    if (r[0] == 0) goto done;  // no memory: no image, nothing loaded
    r[4] = r[0];
    f.call(tools::kTextureConstruct, fn_8c02c99a, 0x8c02ce22);
constructed:
    f.st32(r[14] + tools::kPointerImage, r[0]);
    f.st32(r[14] + tools::kPointerImageOwned, 1);
    r[4] = r[0];
    r[5] = r[13];
    f.call(tools::kTextureLoad, fn_8c02cb2a, 0x8c02ce2e);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the object, r13 the image.
TAVUN_FUNCTION(fn_8c02ce3c) {
    Fn f(ctx, mem, resume_pc, 0x8c02ce3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ce3c: goto entry;
    case 0x8c02ce4a: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c02cdc4, fn_8c02cdc4, 0x8c02ce4a);
released:
    f.st32(r[14] + tools::kPointerImage, r[13]);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02ce58) {
    Fn f(ctx, mem, resume_pc, 0x8c02ce58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ce58: goto entry;
    case 0x8c02ce64: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    copy16(f, r[4] + tools::kPointerBounds, r[5], 0x8c02ce64);
copied:
    ctx.pr = f.pop();
    return f.rts();
}

// Through a 16-byte temporary; the result area is the caller's stack-top word (sp + 20 here).
TAVUN_FUNCTION(fn_8c02ce6c) {
    Fn f(ctx, mem, resume_pc, 0x8c02ce6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ce6c: goto entry;
    case 0x8c02ce7a: goto kept;
    case 0x8c02ce86: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    copy16(f, r[15], r[4] + tools::kPointerBounds, 0x8c02ce7a);
kept:
    copy16(f, f.ld32(r[15] + 20), r[15], 0x8c02ce86);
copied:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the object.
TAVUN_FUNCTION(fn_8c02ce92) {
    Fn f(ctx, mem, resume_pc, 0x8c02ce92);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ce92: goto entry;
    case 0x8c02cea2: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(r[14] + tools::kPointerPort, r[5]);
    r[4] = r[5];
    f.call(0x8c021582, fn_8c021582, 0x8c02cea2);
found:
    f.st32(r[14] + tools::kPointerPortRecord, r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d40c) {
    Fn f(ctx, mem, resume_pc, 0x8c02d40c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d40c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + tools::kPointerShape, r[5]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02ccc2, fn_8c02ccc2, 0x8c02cd36),
    TAVUN_ROW(0x8c02cd4c, fn_8c02cd4c, 0x8c02cd5c),
    TAVUN_ROW(0x8c02cdc4, fn_8c02cdc4, 0x8c02ce04),
    TAVUN_ROW(0x8c02ce04, fn_8c02ce04, 0x8c02ce3c),
    TAVUN_ROW(0x8c02ce3c, fn_8c02ce3c, 0x8c02ce58),
    TAVUN_ROW(0x8c02ce58, fn_8c02ce58, 0x8c02ce6c),
    TAVUN_ROW(0x8c02ce6c, fn_8c02ce6c, 0x8c02ce92),
    TAVUN_ROW(0x8c02ce92, fn_8c02ce92, 0x8c02ced0),
    TAVUN_ROW(0x8c02d40c, fn_8c02d40c, 0x8c02d438),
};

}  // namespace orvex::gen

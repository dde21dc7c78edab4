// The stage object creator and the stage set-up.
#include "gen/tavun_part_07/stage_setup.h"

#include "gen/fpu.h"
#include "gen/records/stage_data.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_object.h"
#include "gen/records/stage_quad.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/layer_script.h"
#include "gen/tavun_part_07/particle_fields.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_locals.h"
#include "gen/tavun_part_07/stage_object_step.h"
#include "gen/tavun_part_07/stage_object_task.h"
#include "gen/tavun_part_07/stage_pieces.h"
#include "gen/tavun_part_07/stage_quads.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
using namespace stage_locals;
namespace so = stage_object;
namespace sq = stage_quad;

inline constexpr u32 kObjectHandler = 0x8c08b190;
inline constexpr u32 kStageTaskName = 0x8c111180;  // the stage task's and every object's
inline constexpr u32 kTaskList = 39;
inline constexpr u32 kScriptStateClear = 0x8c089da8;
inline constexpr u32 kMotionClear = 0x8c08ac88;
inline constexpr u32 kInterpreterClear = 0x8c08af10;
inline constexpr u32 kDepthFlagged = 0x8c0863f8;    // f32
inline constexpr u32 kDepthUnflagged = 0x8c0864b8;  // f32
inline constexpr u32 kOne = 0x3f800000;             // 1.0f
inline constexpr u32 kStageTextureSet = 0x8c12a914;

// Effect tasks of stages 3 and 4.
inline constexpr u32 kStage3Handler = 0x8c089950, kStage3Name = 0x8c111184, kStage3Work = 2008;
inline constexpr u32 kStage3Init = 0x8c089c5a;
inline constexpr u32 kStage4Handler = 0x8c089194, kStage4Name = 0x8c11118c;

// The object creator's frame below the pushed r14-r10 and pr.
inline constexpr u32 kArg0 = 0;         // outgoing stack word: the user word
inline constexpr u32 kItem = 4;         // StageObjectItem
inline constexpr u32 kParentItem = 20;  // StageObjectItem of the parent
inline constexpr u32 kAnchor = 36;      // {u8 bits, s16 x, s16 y}
inline constexpr u32 kOffset = 44;
inline constexpr u32 kFrame = 52;

inline constexpr u32 kFlagParent = 0x01;
inline constexpr u32 kFlagNoObject = 0x02;

u32 item(Fn& f, u32 field) { return f.r[15] + kItem + field; }
u32 parent(Fn& f, u32 field) { return f.r[15] + kParentItem + field; }


}  // namespace

// r14 = the stage task, r13 = i (16 bits), r12 = the count's low byte, r11 = the object's work
// area, r10 = its layer's layer_flag. A reader that fails leaves its buffer as the stack holds it.
TAVUN_FUNCTION(fn_8c0861d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0861d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0861d0: goto entry;
    case 0x8c0861dc: goto counted;
    case 0x8c0861e0: goto next_item;
    case 0x8c0861f0: goto item_read;
    case 0x8c086200: goto created;
    case 0x8c086210: goto script_state_cleared;
    case 0x8c086220: goto motion_cleared;
    case 0x8c086230: goto parent_read;
    case 0x8c086240: goto placed;
    case 0x8c086250: goto picked;
    case 0x8c086260: goto interpreter_cleared;
    case 0x8c086270: goto part_cleared;
    case 0x8c086280: goto depth_given;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.call(0x8c08750c, fn_8c08750c, 0x8c0861dc);
counted:
    r[12] = r[0] & 0xff;
    r[13] = 0;
next_item:
    if (s32(r[13]) >= s32(r[12])) goto done;
    r[4] = r[15] + kItem;
    r[5] = r[13];
    f.call(0x8c087710, fn_8c087710, 0x8c0861f0);
item_read:
    if (f.ld8(item(f, kOiObjectFlags)) & kFlagNoObject) goto advance;
    r[4] = kObjectHandler;
    r[5] = kStageTaskName;
    r[6] = kTaskList;
    r[7] = so::kSize;
    f.st32(r[15] + kArg0, r[14]);
    f.call(0x8c079918, fn_8c079918, 0x8c086200);
created:
    if (r[0] == 0) goto advance;
    r[11] = f.ld32(r[0] + task::kData);
    f.st8(r[11] + so::kInherit79, f.ld16(item(f, kOiLayer)));
    r[4] = r[11] + so::kLayer;
    f.call(kScriptStateClear, fn_8c089da8, 0x8c086210);
script_state_cleared:
    r[4] = r[11];
    f.call(kMotionClear, fn_8c08ac88, 0x8c086220);
motion_cleared:
    f.st8(r[11] + so::kEventFlags, f.ld8(item(f, kOiObjectBits)));
    if ((f.ld8(item(f, kOiObjectFlags)) & kFlagParent) == 0) {
        point(f, kAnchor, f.ld8(item(f, kOiAnchor)), f.ld16(item(f, kOiX)), f.ld16(item(f, kOiY)));
        point(f, kOffset, 0, 0, 0);
        r[4] = f.ld8(r[11] + so::kInherit79) & 0xff;
        goto place;
    }
    r[4] = r[15] + kParentItem;
    r[5] = f.ld16(item(f, kOiParent)) & 0xffff;
    f.call(0x8c087710, fn_8c087710, 0x8c086230);
parent_read:
    point(f, kAnchor, f.ld8(parent(f, kOiAnchor)), f.ld16(parent(f, kOiX)), f.ld16(parent(f, kOiY)));
    point(f, kOffset, f.ld8(item(f, kOiAnchor)), f.ld16(item(f, kOiX)), f.ld16(item(f, kOiY)));
    r[4] = f.ld16(parent(f, kOiLayer)) & 0xffff;
place:
    r[5] = r[15] + kAnchor;
    r[6] = r[15] + kOffset;
    r[7] = r[11];
    f.call(0x8c085c10, fn_8c085c10, 0x8c086240);
placed:
    f.st32(r[11] + so::kInherit70, 0);
    f.st32(r[11] + so::kInherit74, 0);
    f.st16(r[11] + so::kObjectId, f.ld16(item(f, kOiPattern)));
    r[4] = f.ld16(item(f, kOiPattern)) & 0xffff;
    f.call(0x8c087adc, fn_8c087adc, 0x8c086250);
picked:
    f.st16(r[11] + so::kScriptNumber, r[0]);
    f.st16(r[11] + so::kPendingScript, 0xffff);
    r[4] = r[11];
    f.call(kInterpreterClear, fn_8c08af10, 0x8c086260);
interpreter_cleared:
    r[4] = r[11] + so::kParts;
    f.call(0x8c086a00, fn_8c086a00, 0x8c086270);
part_cleared:
    r[10] = f.ld8(layer_at(f.ld8(r[11] + so::kInherit79) & 0xff) + kLiLayerFlag) & 0xff;
    r[4] = f.ld8(r[11] + so::kInherit79) & 0xff;
    r[5] = 1;
    f.call(0x8c0858c4, fn_8c0858c4, 0x8c086280);
depth_given:
    f.fld(1, r[10] != 0 ? kDepthFlagged : kDepthUnflagged);
    fpu::fsub(ctx, 0, 1);
    f.fst(1, r[11] + so::kDepth);
    f.st8(r[11] + so::kDirection, f.ld16(item(f, kOiMode)));
    f.st32(r[11] + so::kScaleX, kOne);
    f.st32(r[11] + so::kScaleY, kOne);
    f.st32(r[11] + so::kScaleAnimX, kOne);
    f.st32(r[11] + so::kScaleAnimY, kOne);
    f.st32(r[11] + so::kSprite + sq::kFilterWord, 0);
    f.st32(r[11] + so::kSprite + sq::kTextureSet, kStageTextureSet);
    f.st32(r[11] + so::kSprite + sq::kHeaderSelect, 1);
    f.st8(r[11] + so::kSprite + sq::kFlipBits, 0);
    f.st16(r[11] + so::kSprite + sq::kOffsetX, 0);
    f.st16(r[11] + so::kSprite + sq::kOffsetY, 0);
advance:
    r[13] = (r[13] + 1) & 0xffff;
    f.loop_head(0x8c0861e0);
    goto next_item;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 = the stage task (0 when its creation failed: the creators get it all the same).
TAVUN_FUNCTION(fn_8c0859a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0859a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0859a4: goto entry;
    case 0x8c0859b4: goto sized;
    case 0x8c0859bc: goto shaded;
    case 0x8c0859d0: goto filled;
    case 0x8c0859d8: goto layered;
    case 0x8c0859f0: goto stage_task_created;
    case 0x8c0859f8: goto pieces_created;
    case 0x8c085a00: goto objects_created;
    case 0x8c085a20: goto effect3_created;
    case 0x8c085a30: goto effect3_ready;
    case 0x8c085a50: goto effect4_created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st16(kFlags, 0);
    f.call(0x8c08721c, fn_8c08721c, 0x8c0859b4);
sized:
    f.call(0x8c087390, fn_8c087390, 0x8c0859bc);
shaded:
    f.st16(kCameraHomeX, f.ld16(kExtentX) - 320);
    f.st16(kCameraHomeY, f.ld16(kExtentY) - 240);
    f.call(0x8c08733c, fn_8c08733c, 0x8c0859d0);
filled:
    f.call(0x8c087404, fn_8c087404, 0x8c0859d8);
layered:
    r[4] = 0x8c0864ca;
    r[5] = kStageTaskName;
    r[6] = kTaskList;
    r[7] = 4;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, 0x8c0859f0);
stage_task_created:
    r[14] = r[0];
    r[4] = r[14];
    f.call(0x8c085d20, fn_8c085d20, 0x8c0859f8);
pieces_created:
    r[4] = r[14];
    f.call(0x8c0861d0, fn_8c0861d0, 0x8c085a00);
objects_created:
    if (f.ld8(kStageNumber) != 3) goto stage4;
    r[4] = kStage3Handler;
    r[5] = kStage3Name;
    r[6] = kTaskList;
    r[7] = kStage3Work;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, 0x8c085a20);
effect3_created:
    if (r[0] == 0) goto stage4;
    r[4] = f.ld32(r[0] + task::kData);
    f.call(kStage3Init, fn_8c089c5a, 0x8c085a30);
effect3_ready:
stage4:
    if (f.ld8(kStageNumber) != 4) goto leave;
    r[4] = kStage4Handler;
    r[5] = kStage4Name;
    r[6] = kTaskList;
    r[7] = 0;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, 0x8c085a50);
effect4_created:
leave:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0859a4, fn_8c0859a4, 0x8c085aa4),
    TAVUN_ROW(0x8c0861d0, fn_8c0861d0, 0x8c0864ca),
};

}  // namespace orvex::gen

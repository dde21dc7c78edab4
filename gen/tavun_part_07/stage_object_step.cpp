// A stage object's per-frame step, its inside bits and the part clear.
#include "gen/tavun_part_07/stage_object_step.h"

#include "gen/records/alpha_anim.h"
#include "gen/records/layer_part.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/aux_channels.h"
#include "gen/tavun_part_07/layer_script.h"
#include "gen/tavun_part_07/stage_object_motion.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
namespace so = stage_object;
namespace lp = layer_part;

inline constexpr u32 kLayerUpdate = 0x8c089dfa;
inline constexpr u32 kMotionStep = 0x8c08ad16;

}  // namespace

// r14 = the object. Nothing runs while the stage is hidden, so the object is not registered.
TAVUN_FUNCTION(fn_8c086920) {
    Fn f(ctx, mem, resume_pc, 0x8c086920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086920: goto entry;
    case 0x8c086938: goto layer_updated;
    case 0x8c086948: goto moved;
    case 0x8c086954: goto scaled;
    case 0x8c086968: goto marked;
    case 0x8c086970: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld16(kFlags) & kFlagStageHidden) goto leave;
    r[4] = r[14];
    f.call(kLayerUpdate, fn_8c089dfa, 0x8c086938);
layer_updated:
    r[4] = r[14];
    r[5] = r[14] + so::kLayer;
    r[6] = f.ld8(r[14] + so::kDirection);
    f.call(kMotionStep, fn_8c08ad16, 0x8c086948);
moved:
    r[4] = r[14] + so::kScaleAnimX;
    f.call(0x8c084d66, fn_8c084d66, 0x8c086954);
scaled:
    f.st32(r[14] + so::kScaleX, f.ld32(r[14] + so::kScaleAnimX));
    f.st32(r[14] + so::kScaleY, f.ld32(r[14] + so::kScaleAnimY));
    r[4] = r[14];
    f.call(0x8c086998, fn_8c086998, 0x8c086968);
marked:
    r[4] = r[14];
    f.call(0x8c086a8a, fn_8c086a8a, 0x8c086970);
registered:
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the object, r13 = the stage-box outcode; the bits are only ever set here.
TAVUN_FUNCTION(fn_8c086998) {
    Fn f(ctx, mem, resume_pc, 0x8c086998);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086998: goto entry;
    case 0x8c0869a8: goto boxed;
    case 0x8c0869b4: goto viewed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0966b2, fn_8c0966b2, 0x8c0869a8);
boxed:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c096722, fn_8c096722, 0x8c0869b4);
viewed:
    r[0] = (r[13] | r[0]) & 0xffff;
    if ((r[0] & 0xf0) == 0) f.st8(r[14] + so::kScriptFlags, f.ld8(r[14] + so::kScriptFlags) | so::kInsideStage);
    if ((r[0] & 0x0f) == 0) f.st8(r[14] + so::kScriptFlags, f.ld8(r[14] + so::kScriptFlags) | so::kInsideView);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Each field at its own width; the filter mode, the alpha animation's rates and the last two
// bytes are kept.
TAVUN_FUNCTION(fn_8c086a00) {
    Fn f(ctx, mem, resume_pc, 0x8c086a00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086a00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + lp::kActive, 0);
    f.st16(r[4] + lp::kWord02, 0);
    f.st32(r[4] + lp::kWord04, 0);
    f.st16(r[4] + lp::kCell, 0xffff);
    f.st16(r[4] + lp::kWord0c, 0);
    f.st16(r[4] + lp::kOffsetX, 0);
    f.st16(r[4] + lp::kOffsetY, 0);
    f.st8(r[4] + lp::kByte12, 0);
    f.st8(r[4] + lp::kByte13, 0);
    f.st8(r[4] + lp::kPartFlip, 0);
    f.st8(r[4] + lp::kAlphaAnim + alpha_anim::kMode, 0);
    f.st8(r[4] + lp::kAlphaAnim + 1, 0);
    f.st8(r[4] + lp::kAlphaAnim + alpha_anim::kLevelA, 0);
    f.st8(r[4] + lp::kAlphaAnim + alpha_anim::kLevelB, 0);
    f.st8(r[4] + lp::kPartAlpha, 0xff);
    f.st16(r[4] + lp::kAlphaAnim + alpha_anim::kCounter, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c086920, fn_8c086920, 0x8c086998),
    TAVUN_ROW(0x8c086998, fn_8c086998, 0x8c086a00),
    TAVUN_ROW(0x8c086a00, fn_8c086a00, 0x8c086a8a),
};

}  // namespace orvex::gen

// Action effect end: pr pushed under 16 bytes, +12 the actor, +0..+8 the dispatcher's stack
// words (the fighter's TaskRecord, 0, 0). Scene step: pr pushed, then r4 (the TaskRecord).
#include "gen/tavun_part_11/scene_steps.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kEffectSideFlags = 0x8c35bde4;  // u8 per side
constexpr u32 kEffectStarted = 0x8c35bde8;    // u8
constexpr u32 kEffectSideRecords = 0x8c35bdec;  // 36 bytes per side: u8 +0, f32 +4, u8 +8
constexpr u32 kEffectSideRecordSize = 36;
constexpr u32 kEffectEndParameter = 52;
constexpr u32 kA029Dispatch = 0x8c0c6338;

constexpr u32 kScene258 = 0x102;
constexpr u32 kSceneBytes = 0x8c0d9c38;       // r4, r5: the two scene bytes of the scene programs
constexpr u32 kSavedSceneRoutine = 0x8c0d95bc;
constexpr u32 kSceneCounter = 0x8c27cb90;
constexpr u32 kSceneCounterStart = 1200;
constexpr u32 kWord35c128 = 0x8c35c128;
constexpr u32 kSceneStepWord = 0x8c27cb98;
constexpr u32 kPseudoTaskName = 0x8c111c04;
constexpr u32 kSceneStepHandler = 0x8c0ca0c8;

}  // namespace

TAVUN_FUNCTION(fn_8c0c7258) {
    Fn f(ctx, mem, resume_pc, 0x8c0c7258);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c7258: goto entry;
    case 0x8c0c7294: goto found;
    case 0x8c0c72a4: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    r[1] = (f.ld32(f.ld32(r[15] + 12) + actor::kDescriptor) >> 2) & 3;
    f.st8(kEffectSideFlags + r[1], 0);
    r[2] = kEffectSideRecords + kEffectSideRecordSize * r[1];
    f.st8(r[2], 0);
    f.st32(r[2] + 4, 0);
    f.st8(r[2] + 8, 0);
    r[4] = f.ld32(f.ld32(r[15] + 12) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0c7294);
found:
    f.st32(r[15], r[0]);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, 0);
    r[4] = kEffectEndParameter;
    f.call(kA029Dispatch, fn_8c0c6338, 0x8c0c72a4);
sent:
    f.st8(kEffectStarted, 0);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9fac) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9fac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9fac: goto entry;
    case 0x8c0c9fb8: goto scene_set;
    case 0x8c0c9fc8: goto bytes_set;
    case 0x8c0c9fd8: goto saved;
    case 0x8c0c9fe8: goto cleared;
    case 0x8c0c9ff8: goto named;
    case 0x8c0ca008: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = kScene258;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0c9fb8);
scene_set:
    r[4] = 0;
    r[5] = 0;
    f.call(kSceneBytes, fn_8c0d9c38, 0x8c0c9fc8);
bytes_set:
    r[4] = kSavedSceneRoutine;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0c9fd8);
saved:
    f.st32(kSceneCounter, kSceneCounterStart);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0c9fe8);
cleared:
    f.st32(kWord35c128, 0);
    f.st32(kSceneStepWord, 0);
    r[4] = kPseudoTaskName;
    f.call(0x8c07a156, fn_8c07a156, 0x8c0c9ff8);
named:
    r[4] = kSceneStepHandler;
    r[5] = f.ld32(r[15]);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0ca008);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c7258, fn_8c0c7258, 0x8c0c7308),
    TAVUN_ROW(0x8c0c9fac, fn_8c0c9fac, 0x8c0ca038),
};

}  // namespace orvex::gen

// Scene changes, the stage limit and the dispatch flag bytes: small read-modify-writes of the
// game-state block.
#include "gen/tavun_part_08/scene_flags.h"

#include "gen/records/game_state.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace game_state;

// Scene change: the old number moves to scene_previous, the gate is cleared; never compared.
TAVUN_FUNCTION(fn_8c0950cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0950cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0950cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld16(kScene);
    f.st16_at(0x8c0950da, kScenePrevious, r[0]);
    f.st16_at(0x8c0950e0, kScene, r[4]);
    f.st8_at(0x8c0950e6, kSceneGate, 0);
    return f.rts();
}

// Stage limit: 0 none (0xffff), 1-3 ten stages each, 4 one stage; other settings change nothing.
TAVUN_FUNCTION(fn_8c0948fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0948fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0948fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kStageSelect) & 0xff;
    switch (r[0]) {
    case 0: r[1] = 0xffff; break;
    case 1: r[1] = 10; break;
    case 2: r[1] = 20; break;
    case 3: r[1] = 30; break;
    case 4: r[1] = 1; break;
    default: return f.rts();
    }
    f.st16(kStageLimit, r[1]);
    return f.rts();
}

// Dispatcher entry: flag bits 0-1 = 2; in the 0x3xx scenes both start locks are set.
TAVUN_FUNCTION(fn_8c095814) {
    Fn f(ctx, mem, resume_pc, 0x8c095814);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095814: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld8(kDispatchFlags) | 2) & ~1u;
    f.st8(kDispatchFlags, r[0]);
    r[1] = f.ld16(kScene);
    if (((r[1] >> 8) & 0xff) == 3) {
        r[0] = f.ld8(kStartLocks) | 3;
        f.st8(kStartLocks, r[0]);
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c095750) {
    Fn f(ctx, mem, resume_pc, 0x8c095750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095750: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kDispatchFlags) & ~3u;
    f.st8(kDispatchFlags, r[0]);
    r[0] = f.ld8(kStartLocks) & ~3u;
    f.st8(kStartLocks, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c095800) {
    Fn f(ctx, mem, resume_pc, 0x8c095800);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095800: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kDispatchFlags) & ~3u;
    f.st8(kDispatchFlags, r[0]);
    r[0] = f.ld8(kStartLocks) | 3;
    f.st8(kStartLocks, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09576c) {
    Fn f(ctx, mem, resume_pc, 0x8c09576c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09576c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kDispatchFlags) & ~3u;
    f.st8(kDispatchFlags, r[0]);
    r[1] = 1u << (r[4] & 31);
    r[0] = f.ld8(kStartLocks) & ~r[1];
    f.st8(kStartLocks, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0948fc, fn_8c0948fc, 0x8c094958),
    TAVUN_ROW(0x8c0950cc, fn_8c0950cc, 0x8c0950ee),
    TAVUN_ROW(0x8c095750, fn_8c095750, 0x8c09576c),
    TAVUN_ROW(0x8c09576c, fn_8c09576c, 0x8c095800),
    TAVUN_ROW(0x8c095800, fn_8c095800, 0x8c095814),
    TAVUN_ROW(0x8c095814, fn_8c095814, 0x8c095854),
};

}  // namespace orvex::gen

// Sound requests 0x81 and 0x8a, each built in its own static block and queued; bytes +5 to +19
// of the blocks keep whatever they hold.
#include "gen/tavun_part_02/sound_simple_requests.h"

#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kRequest81 = kRequest81Block;
constexpr u32 kRequest8a = kRequest8aBlock;
}  // namespace

TAVUN_FUNCTION(fn_8c0325c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0325c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0325c8: goto entry;
    case 0x8c0325f4: goto queued;
    case 0x8c03260a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    f.st32(kRequest81, 0x81);
    f.st8(kRequest81 + 4, (r[4] << 4) & 0xff);
    r[4] = kRequest81;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c0325f4);
queued:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c03260a);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r4 = 0 sends 0xff, r4 = 1 sends 0; any other value is refused after the code word is stored.
TAVUN_FUNCTION(fn_8c032624) {
    Fn f(ctx, mem, resume_pc, 0x8c032624);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032624: goto entry;
    case 0x8c03266c: goto queued;
    case 0x8c032682: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    f.st32(kRequest8a, 0x8a);
    if (r[4] == 0) {
        f.st8(kRequest8a + 4, 0xff);
    } else if (r[4] == 1) {
        f.st8(kRequest8a + 4, 0);
    } else {
        r[14] = kErrBadValue;
        goto done;
    }
    r[4] = kRequest8a;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c03266c);
queued:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c032682);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0325c8, fn_8c0325c8, 0x8c032624),
    TAVUN_ROW(0x8c032624, fn_8c032624, 0x8c0326a0),
};

}  // namespace orvex::gen

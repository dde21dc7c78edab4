// The game's declared factory values, passed by value at r15: each byte is stored as soon as it
// passes its check, and the set is marked declared only when every byte passed.
#include "gen/tavun_part_14/board_defaults.h"

#include "gen/records/board.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace df = board_menus::defaults;
bool is_setting(u32 v) { return v <= 9 || (v >= 45 && v <= 49); }
}  // namespace

// major_choice 0-3, minor_choice 0-4, sound_mode 0-1; r0 = 0, or -1/-2/-3 for the failing byte.
TAVUN_FUNCTION(fn_8c0f8abc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8abc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8abc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[15] + 0) & 0xff;
    if (r[1] > 3) {
        r[0] = u32(-1);
        return f.rts();
    }
    f.st8(df::kOption + 0, r[1]);
    r[1] = f.ld8(r[15] + 1) & 0xff;
    if (r[1] > 4) {
        r[0] = u32(-2);
        return f.rts();
    }
    f.st8(df::kOption + 1, r[1]);
    r[1] = f.ld8(r[15] + 2) & 0xff;
    if (r[1] > 1) {
        r[0] = u32(-3);
        return f.rts();
    }
    f.st8(df::kOption + 2, r[1]);
    f.st8(df::kOptionSet, 1);
    r[0] = 0;
    return f.rts();
}

// shared_slots 0-1, the layout mask 0-7, slot_layout 0-2, two
// slot settings 0-9 or 45-49; with shared_slots 0 and a first setting 0-9 the second must be
// offered in that setting's row of slot_b_choices_12. r0 = 0, or the failing check's code.
// r2 walks the row, r1 counts it.
TAVUN_FUNCTION(fn_8c0f8b70) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8b70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8b70: goto entry;
    case 0x8c0f8c40: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[15] + 0) & 0xff;
    if (r[1] > 1) {
        r[0] = u32(-1);
        return f.rts();
    }
    f.st8(df::kCoin + 0, r[1]);
    r[1] = f.ld8(r[15] + 1) & 0xff;
    if (r[1] > 7) {
        r[0] = u32(-6);
        return f.rts();
    }
    f.st8(df::kCoin + 1, r[1]);
    r[1] = f.ld8(r[15] + 2) & 0xff;
    if (r[1] > 2) {
        r[0] = u32(-2);
        return f.rts();
    }
    f.st8(df::kCoin + 2, r[1]);
    r[1] = f.ld8(r[15] + 3) & 0xff;
    if (!is_setting(r[1])) {
        r[0] = u32(-3);
        return f.rts();
    }
    f.st8(df::kCoin + 3, r[1]);
    r[1] = f.ld8(r[15] + 4) & 0xff;
    if (!is_setting(r[1])) {
        r[0] = u32(-4);
        return f.rts();
    }
    f.st8(df::kCoin + 4, r[1]);
    if ((f.ld8(r[15] + 0) & 0xff) == 1) goto accepted;
    r[3] = f.ld8(r[15] + 3) & 0xff;
    if (r[3] >= 45) goto accepted;
    r[2] = df::kSlotBChoices + df::kSlotBChoiceCount * r[3];
    r[1] = 0;
search:
    if ((f.ld8(r[2]) & 0xff) == (f.ld8(r[15] + 4) & 0xff)) goto accepted;
    r[2] += 1;
    r[1] += 1;
    if (r[1] < df::kSlotBChoiceCount) {
        f.loop_head(0x8c0f8c40);
        goto search;
    }
    r[0] = u32(-5);
    return f.rts();
accepted:
    f.st8(df::kCoinSet, 1);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f8abc, fn_8c0f8abc, 0x8c0f8b70),
    TAVUN_ROW(0x8c0f8b70, fn_8c0f8b70, 0x8c0f8ce8),
};

}  // namespace orvex::gen

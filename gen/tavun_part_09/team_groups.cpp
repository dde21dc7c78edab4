// Character and team groups. Both keep a 20-byte leaf frame: +16 the side, +12 the named
// member's character id, +4 the OR of the masks (team group only), byte +10 the group. The group
// byte is written only when a test matches; otherwise the byte earlier guest code left at
// entry r15 - 10 is the result (and the team group stored), as the guest's code has it.
#include "gen/tavun_part_09/team_groups.h"

#include "gen/records/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;
namespace gs = game_state;

namespace {

// Opens the frame; +16 the side, +12 the named member's id (unsigned), also in r1.
void named_member(Fn& f) {
    u32* r = f.r;
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    r[2] = f.ld8(player_word(r[4], gs::kB1)) & 0x0f;
    r[1] = f.ld8(team_slot(r[4], r[2]) + kSlotCharId) & 0xff;
    f.st32(r[15] + 12, r[1]);
}

u32 group_mask(Fn& f, u32 char_id) { return f.ld32(kCharGroupMasks + 4 * (char_id & 0xff)); }

}  // namespace

TAVUN_FUNCTION(fn_8c0a4b98) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4b98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4b98: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    named_member(f);
    r[3] = group_mask(f, f.ld32(r[15] + 12)) & 0xffffff;
    for (u32 k = 0; k < 18; ++k) {
        if (r[3] == 1u << k) {
            f.st8(r[15] + 10, k);
            break;
        }
    }
    r[0] = f.ld8(r[15] + 10);
    r[15] += 20;
    return f.rts();
}

// r2 counts the three slots, whatever the team size.
TAVUN_FUNCTION(fn_8c0a4d6c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4d6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4d6c: goto entry;
    case 0x8c0a4d8a: goto member;
    default: return f.miss();
    }
entry:
    f.enter();
    named_member(f);
    f.st32(r[15] + 4, 0);
    r[2] = 0;
member:
    r[3] = f.ld8(team_slot(f.ld32(r[15] + 16), r[2]) + kSlotCharId);
    f.st32(r[15] + 4, f.ld32(r[15] + 4) | group_mask(f, r[3]));
    r[2] += 1;
    if (s32(r[2]) < 3) {
        f.loop_head(0x8c0a4d8a);
        goto member;
    }
    r[1] = f.ld32(r[15] + 12);
    r[3] = f.ld32(r[15] + 4);
    if (r[1] >= 0x21 && r[1] <= 0x27) {
        f.st8(r[15] + 10, r[1] - 0x21 + 11);
    } else if ((r[3] & 0xffffff) != 0 && (r[3] & 0xffffff) <= 0x400 &&
               ((r[3] & 0xffffff) & ((r[3] & 0xffffff) - 1)) == 0) {
        f.st8(r[15] + 10, u32(__builtin_ctz(r[3] & 0xffffff)));
    } else if ((r[3] & 0xff000000) == 0xc0000000) {
        f.st8(r[15] + 10, 18);
    } else if ((r[3] & 0xff000000) == 0x40000000) {
        f.st8(r[15] + 10, 19);
    } else if ((r[3] & 0xff000000) == 0x80000000) {
        f.st8(r[15] + 10, 20);
    }
    r[1] = player_word(f.ld32(r[15] + 16), kTeamGroup);
    f.st8(r[1], f.ld8(r[15] + 10));
    r[0] = f.ld8(r[1]);
    r[15] += 20;
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a4b98, fn_8c0a4b98, 0x8c0a4d6c),
    TAVUN_ROW(0x8c0a4d6c, fn_8c0a4d6c, 0x8c0a4fbc),
};

}  // namespace orvex::gen

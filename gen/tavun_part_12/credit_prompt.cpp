// The credit prompt: the driver picks by scene and dispatch flags whether the per-player pass
// (scenes 0x300-0x3ff) or the page runs, the page flashing with bit 6 of frame_count; the page
// draws the entry prompt while bits 0-1 of player_bits_ca89 are set, else the start, part-credit
// or no-coin prompt from the coin settings and counts.
#include "gen/tavun_part_12/credit_prompt.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_12/player_prompts.h"
#include "gen/tavun_part_12/sprite_call.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cr = credits;
namespace cs = credits::coin_state;
namespace gs = game_state;
using credit_sprite::prepare;
}  // namespace

TAVUN_FUNCTION(fn_8c0d4b20) {
    Fn f(ctx, mem, resume_pc, 0x8c0d4b20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d4b20: goto entry;
    case 0x8c0d4b50: goto done;
    case 0x8c0d4b70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld8(gs::kDispatchFlags) & 2) goto done;
    r[1] = (f.ld16(gs::kScene) >> 8) & 0xff;
    if (r[1] == 0) goto done;
    if (r[1] == 3) {
        f.call(0x8c0d506c, fn_8c0d506c, 0x8c0d4b50);
        goto done;
    }
    if ((f.ld32(cr::kFrameCount) & cr::kFlashBit) == 0) goto done;
    f.call(0x8c0d4b9c, fn_8c0d4b9c, 0x8c0d4b70);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The page: r14 the settings copy, r13 the coin copy, r12 the player, r11 the count of empty
// entries, r10 the entry counted. An entry is empty when its credit-ready flag is not 1 and its
// coins are 0.
TAVUN_FUNCTION(fn_8c0d4b9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d4b9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d4b9c: goto entry;
    case 0x8c0d4bd0: goto drawn_once;      // entry prompt, common counts
    case 0x8c0d4be0: goto entry_player;    // loop head of the entry layout
    case 0x8c0d4bf0: goto entry_count;     // loop head of its empty count
    case 0x8c0d4c10: goto entry_next;      // entry prompt, shared place
    case 0x8c0d4c20: goto entry_next;      // entry prompt, per player
    case 0x8c0d4d60: goto drawn_once;      // start prompt, free play
    case 0x8c0d4d80: goto drawn_once;      // common-count prompt
    case 0x8c0d4e30: goto credit_player;   // loop head of the normal layout
    case 0x8c0d4e40: goto credit_next;     // start prompt, per player
    case 0x8c0d4e50: goto credit_next;     // part-credit prompt, per player
    case 0x8c0d4e60: goto credit_count;    // loop head of its empty count
    case 0x8c0d4e80: goto credit_next;     // no-coin prompt, shared place
    case 0x8c0d4e90: goto credit_next;     // no-coin prompt, per player
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    r[14] = r[4];
    r[13] = r[5];
    if ((f.ld8(cr::kPlayerBitsCa89) & 3) == 0) goto normal;
    if ((f.ld8(r[14] + cr::board_settings::kFreePlay) & 0xff) != 0 ||
        (f.ld8(r[14] + cr::board_settings::kPerPlayerCoins) & 0xff) == 0) {
        prepare(f, cr::kEntryPrompt, 0x8c0d4d50, 0x8c0d4d4c, 0x8c0d4d38, 0x8c0d4d34);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4bd0);
        goto drawn_once;
    }
    r[12] = 0;
entry_player:
    if (r[12] >= (f.ld8(gs::kPlayerCount) & 0xff)) goto done;
    r[11] = 0;
    r[10] = 0;
entry_count:
    if (r[10] < (f.ld8(gs::kPlayerCount) & 0xff)) {
        r[1] = r[13] + cs::player(r[10]);
        if ((f.ld8(r[1] + cs::kPlayerCreditReady) & 0xff) != 1 &&
            (f.ld16(r[1] + cs::kPlayerCoins) & 0xffff) == 0)
            r[11] += 1;
        r[10] += 1;
        f.loop_head(0x8c0d4bf0);
        goto entry_count;
    }
    if (r[11] >= 2) {
        prepare(f, cr::kEntryPrompt, 0x8c0d4c8c, 0x8c0d4c88, 0x8c0d4c84, 0x8c0d4c80);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4c10);
    } else {
        prepare(f, cr::kEntryPrompt, cr::kPageEntryPositions + 8 * r[12],
                cr::kPageEntryPositions + 8 * r[12] + 4, 0x8c0d4d38, 0x8c0d4d34);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4c20);
    }
entry_next:
    r[15] += 8;
    r[12] += 1;
    f.loop_head(0x8c0d4be0);
    goto entry_player;

normal:
    if ((f.ld8(r[14] + cr::board_settings::kFreePlay) & 0xff) != 0) {
        prepare(f, cr::kStartPrompt, 0x8c0d5068, 0x8c0d5064, 0x8c0d504c, 0x8c0d5048);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4d60);
        goto drawn_once;
    }
    if ((f.ld8(r[14] + cr::board_settings::kPerPlayerCoins) & 0xff) == 0) {
        if ((f.ld8(r[13] + cs::kCreditReady) & 0xff) == 1) {
            r[2] = cr::kStartPrompt;
            r[3] = 0x8c0d4e14;
        } else if ((f.ld16(r[13] + cs::kCoins) & 0xffff) != 0) {
            r[2] = cr::kPartCreditPrompt;
            r[3] = 0x8c0d4e14;
        } else {
            r[2] = cr::kNoCoinPrompt;
            r[3] = 0x8c0d4e28;
        }
        prepare(f, r[2], r[3], 0x8c0d4e10, 0x8c0d4e0c, 0x8c0d4e08);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4d80);
        goto drawn_once;
    }
    r[12] = 0;
credit_player:
    if (r[12] >= (f.ld8(gs::kPlayerCount) & 0xff)) goto done;
    r[1] = r[13] + cs::player(r[12]);
    if ((f.ld8(r[1] + cs::kPlayerCreditReady) & 0xff) == 1) {
        prepare(f, cr::kStartPrompt, cr::kPageStartPositions + 8 * r[12],
                cr::kPageStartPositions + 8 * r[12] + 4, 0x8c0d504c, 0x8c0d5048);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4e40);
        goto credit_next;
    }
    if ((f.ld16(r[1] + cs::kPlayerCoins) & 0xffff) != 0) {
        prepare(f, cr::kPartCreditPrompt, cr::kPagePartCreditPositions + 8 * r[12],
                cr::kPagePartCreditPositions + 8 * r[12] + 4, 0x8c0d504c, 0x8c0d5048);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4e50);
        goto credit_next;
    }
    r[11] = 0;
    r[10] = 0;
credit_count:
    if (r[10] < (f.ld8(gs::kPlayerCount) & 0xff)) {
        r[1] = r[13] + cs::player(r[10]);
        if ((f.ld8(r[1] + cs::kPlayerCreditReady) & 0xff) != 1 &&
            (f.ld16(r[1] + cs::kPlayerCoins) & 0xffff) == 0)
            r[11] += 1;
        r[10] += 1;
        f.loop_head(0x8c0d4e60);
        goto credit_count;
    }
    if (r[11] >= 2) {
        prepare(f, cr::kNoCoinPrompt, 0x8c0d4f90, 0x8c0d4f8c, 0x8c0d4f88, 0x8c0d4f84);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4e80);
    } else {
        prepare(f, cr::kNoCoinPrompt, cr::kPageNoCoinPositions + 8 * r[12],
                cr::kPageNoCoinPositions + 8 * r[12] + 4, 0x8c0d4f88, 0x8c0d4f84);
        f.call_reg(credit_sprite::kDraw, 0x8c0d4e90);
    }
credit_next:
    r[15] += 8;
    r[12] += 1;
    f.loop_head(0x8c0d4e30);
    goto credit_player;

drawn_once:
    r[15] += 8;
done:
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d4b20, fn_8c0d4b20, 0x8c0d4b9c),
    TAVUN_ROW(0x8c0d4b9c, fn_8c0d4b9c, 0x8c0d506c),
};

}  // namespace orvex::gen

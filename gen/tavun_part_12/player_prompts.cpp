// Per-player prompts of the scenes 0x300-0x3ff: entry, start, part-credit and no-coin prompts
// flashing with bit 6 of frame_count, and the two timers of the continue sequence (the shared
// countdown, restarted by a coin and shortened by the buttons, then the leave display), which
// are drawn every frame they run.
#include "gen/tavun_part_12/player_prompts.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_12/sprite_call.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cr = credits;
namespace cs = credits::coin_state;
namespace gs = game_state;
using credit_sprite::prepare;
// The pass's frame: two words handed to the per-player routines in fr4 and fr5 (unused there).
constexpr u32 kPassFrame = 8;

bool prompt_phase(Fn& f) { return (f.ld32(cr::kFrameCount) & cr::kFlashBit) != 0; }

void load_unused_floats(Fn& f) {
    f.fld(4, f.r[15]);
    f.fld(5, f.r[15] + 4);
}

}  // namespace

// The pass: r14 the settings copy, r13 the coin copy, r12 the player.
TAVUN_FUNCTION(fn_8c0d506c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d506c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d506c: goto entry;
    case 0x8c0d5090: goto slot_test;       // loop head
    case 0x8c0d50b0: goto entry_drawn;
    case 0x8c0d50d0: goto start_drawn;     // free-play start prompt
    case 0x8c0d50e0: goto timers;          // common-count prompt
    case 0x8c0d50f0: goto timers;          // per-player-count prompt
    case 0x8c0d5110: goto next_slot;       // countdown
    case 0x8c0d5120: goto next_slot;       // leave display
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[15] -= kPassFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0;
slot_test:
    if (r[12] >= (f.ld8(gs::kPlayerCount) & 0xff)) goto done;
    if (f.ld8(cr::kPlayerBitsCa89) & (1u << (r[12] & 31))) {
        if (f.ld8(gs::kJoinBits) & (1u << (r[12] & 31))) goto next_slot;
        if (!prompt_phase(f)) goto done;
        prepare(f, cr::kEntryPrompt, cr::kLayoutEntry + 8 * r[12], cr::kLayoutEntry + 8 * r[12] + 4,
                0x8c0d5108, 0x8c0d5104);
        f.call_reg(credit_sprite::kDraw, 0x8c0d50b0);
    entry_drawn:
        r[15] += 8;
        goto next_slot;
    }
    r[1] = f.ld8(gs::kPlayerState + r[12]) & 0xff;
    if (f.ld32(cr::kLayoutStateTable + 4 * r[1]) == cr::kLayoutNoPrompt) goto next_slot;
    if ((f.ld8(gs::kPlayerBitsCa8c) & 0xff) != 0) goto timers;
    if ((f.ld8(r[14] + cr::board_settings::kFreePlay) & 0xff) != 0) {
        if (!prompt_phase(f)) goto timers;
        prepare(f, cr::kStartPrompt, cr::kLayoutStartX + 4 * r[12], 0x8c0d51b4, 0x8c0d51bc,
                0x8c0d51b8);
        f.call_reg(credit_sprite::kDraw, 0x8c0d50d0);
    start_drawn:
        r[15] += 8;
        goto timers;
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    load_unused_floats(f);
    if ((f.ld8(r[14] + cr::board_settings::kPerPlayerCoins) & 0xff) == 0)
        f.call(0x8c0d523c, fn_8c0d523c, 0x8c0d50e0);
    else
        f.call(0x8c0d537c, fn_8c0d537c, 0x8c0d50f0);
timers:
    r[4] = r[12];
    load_unused_floats(f);
    if (f.ld8(gs::kPlayerBitsCa8c) & (1u << (r[12] & 31))) {
        f.call(0x8c0d54f0, fn_8c0d54f0, 0x8c0d5110);
    } else if (f.ld8(gs::kPlayerBitsCa8c) & (4u << (r[12] & 31))) {
        f.call(0x8c0d57b4, fn_8c0d57b4, 0x8c0d5120);
    }
next_slot:
    r[12] += 1;
    f.loop_head(0x8c0d5090);
    goto slot_test;
done:
    r[15] += kPassFrame;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Common-count prompt: CoinState.credit_ready and CoinState.coins.
TAVUN_FUNCTION(fn_8c0d523c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d523c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d523c: goto entry;
    case 0x8c0d5280: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(cr::kFrameCount) & cr::kFlashBit) == 0) goto done;
    if ((f.ld8(r[5] + cs::kCreditReady) & 0xff) == 1)
        prepare(f, cr::kStartPrompt, cr::kLayoutStartX + 4 * r[6], 0x8c0d52b4, 0x8c0d52bc, 0x8c0d52b8);
    else if ((f.ld16(r[5] + cs::kCoins) & 0xffff) != 0)
        prepare(f, cr::kPartCreditPrompt, cr::kLayoutPartCreditX + 4 * r[6], 0x8c0d535c, 0x8c0d5364,
                0x8c0d5360);
    else
        prepare(f, cr::kNoCoinPrompt, cr::kLayoutNoCoinX + 4 * r[6], 0x8c0d535c, 0x8c0d5364,
                0x8c0d5360);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5280);
drawn:
    r[15] += 8;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Per-player-count prompt: entry r6's credit-ready flag and coins.
TAVUN_FUNCTION(fn_8c0d537c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d537c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d537c: goto entry;
    case 0x8c0d53d0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(cr::kFrameCount) & cr::kFlashBit) == 0) goto done;
    r[1] = r[5] + cs::player(r[6]);
    if ((f.ld8(r[1] + cs::kPlayerCreditReady) & 0xff) == 1)
        prepare(f, cr::kStartPrompt, cr::kLayoutStartX + 4 * r[6], 0x8c0d5470, 0x8c0d5478, 0x8c0d5474);
    else if ((f.ld16(r[1] + cs::kPlayerCoins) & 0xffff) != 0)
        prepare(f, cr::kPartCreditPrompt, cr::kLayoutPartCreditX + 4 * r[6], 0x8c0d54d8, 0x8c0d54e0,
                0x8c0d54dc);
    else
        prepare(f, cr::kNoCoinPrompt, cr::kLayoutNoCoinX + 4 * r[6], 0x8c0d5470, 0x8c0d5478,
                0x8c0d5474);
    f.call_reg(credit_sprite::kDraw, 0x8c0d53d0);
drawn:
    r[15] += 8;
done:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// Run-out of the countdown: the player's leave display opens (r14 the player).
void run_out_bits(Fn& f) {
    const u32 i = f.r[14] & 31;
    f.st8(gs::kPlayerBitsCa8c, (f.ld8(gs::kPlayerBitsCa8c) & ~(1u << i)) | (4u << i));
}

}  // namespace

// Continue countdown step of player r4 (kept in r14); r13 the units digit.
TAVUN_FUNCTION(fn_8c0d54f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d54f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d54f0: goto entry;
    case 0x8c0d5510: goto title_drawn;
    case 0x8c0d5520: goto permission;
    case 0x8c0d5530: goto have_tens;
    case 0x8c0d5540: goto have_units;
    case 0x8c0d5550: goto tens_drawn;
    case 0x8c0d5560: goto units_drawn;
    case 0x8c0d5580: goto left_by_time;
    case 0x8c0d5590: goto buttons_read;
    case 0x8c0d55a0: goto left_by_buttons;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    prepare(f, cr::kContinueTitle, cr::kLayoutContinueX + 4 * r[14], 0x8c0d556c, 0x8c0d5574,
            0x8c0d5570);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5510);
title_drawn:
    r[15] += 8;
    if ((f.ld8(cr::kCoinEvent) & 0xff) != 1) goto split;
    r[4] = r[14];
    f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d5520);
permission:
    if (r[0] == 1) {
        f.st16(cr::kContinueSeconds, cr::kContinueStart);
        f.st16(cr::kContinueFrames, 60);
    }
split:
    r[1] = f.ld16(cr::kContinueSeconds);
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c0d5530);
have_tens:
    f.push(r[0]);  // the tens, until the units are known
    r[1] = f.ld16(cr::kContinueSeconds);
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c0d5540);
have_units:
    r[13] = r[0];
    r[0] = f.pop();
    if (r[0] != 0) {
        prepare(f, cr::kLargeDigits + r[0], cr::kLayoutDigits + 16 * r[14],
                cr::kLayoutDigits + 16 * r[14] + 4, 0x8c0d567c, 0x8c0d5678);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5550);
    tens_drawn:
        r[15] += 8;
    }
    prepare(f, cr::kLargeDigits + r[13], cr::kLayoutDigits + 16 * r[14] + 8,
            cr::kLayoutDigits + 16 * r[14] + 12, 0x8c0d567c, 0x8c0d5678);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5560);
units_drawn:
    r[15] += 8;
    f.st16(cr::kContinueFrames, f.ld16(cr::kContinueFrames) - 1);
    if (s32(f.ld16(cr::kContinueFrames)) >= 0) goto buttons;
    f.st16(cr::kContinueFrames, 59);
    f.st16(cr::kContinueSeconds, f.ld16(cr::kContinueSeconds) - 1);
    if (s32(f.ld16(cr::kContinueSeconds)) >= 0) goto buttons;
    f.st16(cr::kContinueSeconds, 0);
    run_out_bits(f);
    r[4] = r[14];
    f.call(0x8c095732, fn_8c095732, 0x8c0d5580);
left_by_time:
    f.st16(cr::kLeaveSeconds, 0);
    f.st16(cr::kLeaveFrames, 59);
buttons:
    r[4] = r[14];
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d5590);
buttons_read:
    if (s32(f.ld16(cr::kContinueSeconds)) > s32(cr::kButtonCutSeconds) ||
        (r[0] & cr::kButtonBits) == 0)
        goto done;
    f.st16(cr::kContinueSeconds, f.ld16(cr::kContinueSeconds) - 1);
    if (s32(f.ld16(cr::kContinueSeconds)) >= 0) {
        f.st16(cr::kContinueFrames, 59);
        goto done;
    }
    f.st16(cr::kContinueSeconds, 0);
    f.st16(cr::kContinueFrames, 0);
    run_out_bits(f);
    r[4] = r[14];
    f.call(0x8c095732, fn_8c095732, 0x8c0d55a0);
left_by_buttons:
    f.st16(cr::kLeaveSeconds, 0);
    f.st16(cr::kLeaveFrames, 59);
done:
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Leave display step of player r4 (kept in r14): at its end the player leaves the game.
TAVUN_FUNCTION(fn_8c0d57b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d57b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d57b4: goto entry;
    case 0x8c0d57d0: goto drawn;
    case 0x8c0d57f0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    prepare(f, cr::kLeaveDisplay, cr::kLayoutLeaveX + 4 * r[14], 0x8c0d5844, 0x8c0d584c, 0x8c0d5848);
    f.call_reg(credit_sprite::kDraw, 0x8c0d57d0);
drawn:
    r[15] += 8;
    f.st16(cr::kLeaveFrames, f.ld16(cr::kLeaveFrames) - 1);
    if (s32(f.ld16(cr::kLeaveFrames)) >= 0) goto done;
    f.st16(cr::kLeaveFrames, 59);
    f.st16(cr::kLeaveSeconds, f.ld16(cr::kLeaveSeconds) - 1);
    if (s32(f.ld16(cr::kLeaveSeconds)) >= 0) goto done;
    f.st16(cr::kLeaveSeconds, 0);
    f.st8(gs::kPlayerBitsCa8c, f.ld8(gs::kPlayerBitsCa8c) & ~(4u << (r[14] & 31)));
    r[4] = r[14];
    f.call(0x8c0956e4, fn_8c0956e4, 0x8c0d57f0);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d506c, fn_8c0d506c, 0x8c0d523c),
    TAVUN_ROW(0x8c0d523c, fn_8c0d523c, 0x8c0d537c),
    TAVUN_ROW(0x8c0d537c, fn_8c0d537c, 0x8c0d54f0),
    TAVUN_ROW(0x8c0d54f0, fn_8c0d54f0, 0x8c0d57b4),
    TAVUN_ROW(0x8c0d57b4, fn_8c0d57b4, 0x8c0d586c),
};

}  // namespace orvex::gen

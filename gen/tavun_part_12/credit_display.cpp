// The credit display line: free-play text, or the credit count with the coins towards the next
// credit as a fraction (remainder, separator, coins per credit), for one common count or for
// each of the board's two coin slots. It does not flash.
#include "gen/tavun_part_12/credit_display.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/tavun_part_12/sprite_call.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cr = credits;
namespace cs = credits::credit_status;
namespace gs = game_state;
using credit_sprite::prepare;

u32 digit(u32 d) { return cr::kSmallDigits + (d & 0xff); }
bool one_coin(Fn& f, u32 coin_state) {
    return (f.ld8(coin_state + cr::coin_state::kCoinsPerCredit) & 0xff) == 1;
}

}  // namespace

// Credit line: nothing while dispatch_flags bit 0 is set, below scene 256 only on scene 8 (and
// not while the game-settings byte hides it).
TAVUN_FUNCTION(fn_8c0d586c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d586c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d586c: goto entry;
    case 0x8c0d58b0: goto colour_set;
    case 0x8c0d58c0: goto text_drawn;
    case 0x8c0d58d0: goto done;
    case 0x8c0d58e0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld8(gs::kDispatchFlags) & 1) goto done;
    r[1] = f.ld16(gs::kScene) & 0xffff;
    if (r[1] < 0x100 &&
        (r[1] != cr::kLineScene || (f.ld8(cr::kHideLineByte) & 0xff) == 1))
        goto done;
    if ((f.ld8(r[4] + cr::board_settings::kFreePlay) & 0xff) != 0) {
        r[4] = 0xffffffff;
        f.call(0x8c0c8758, fn_8c0c8758, 0x8c0d58b0);
    colour_set:
        f.push(cr::kFreePlayText);
        f.push(cr::kFreePlayRow);
        f.push(cr::kFreePlayColumn);
        f.call(0x8c0c8774, fn_8c0c8774, 0x8c0d58c0);
    text_drawn:
        r[15] += 12;
        goto done;
    }
    r[1] = f.ld8(r[4] + cr::board_settings::kPerPlayerCoins) & 0xff;
    r[4] = r[5];
    if (r[1] == 0)
        f.call(0x8c0d595c, fn_8c0d595c, 0x8c0d58d0);
    else
        f.call(0x8c0d5ce4, fn_8c0d5ce4, 0x8c0d58e0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Common credit count: r14 the CoinState copy, r13 the CreditStatus (the frame's word), r12
// the tens, r11 the units.
TAVUN_FUNCTION(fn_8c0d595c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d595c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d595c: goto entry;
    case 0x8c0d5980: goto status_filled;
    case 0x8c0d5990: goto label_drawn;
    case 0x8c0d59a0: goto fraction_1;
    case 0x8c0d59b0: goto fraction_2;
    case 0x8c0d59c0: goto fraction_drawn;
    case 0x8c0d59d0: goto zero_1;
    case 0x8c0d59e0: goto zero_2;
    case 0x8c0d59f0: goto fraction_drawn;
    case 0x8c0d5a00: goto have_tens;
    case 0x8c0d5a08: goto have_units;
    case 0x8c0d5a20: goto tens_drawn;
    case 0x8c0d5a30: goto units_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[15];
    r[4] = 0;
    r[5] = r[13];
    f.call(0x8c0f6d14, fn_8c0f6d14, 0x8c0d5980);
status_filled:
    prepare(f, cr::kCreditLabel, 0x8c0d5a10, 0x8c0d5a14, 0x8c0d5a1c, 0x8c0d5a18);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5990);
label_drawn:
    r[15] += 8;
    if (one_coin(f, r[14])) goto tens;
    if ((f.ld8(r[13] + cs::kCoinRemainder) & 0xff) != 0) {
        prepare(f, digit(f.ld8(r[13] + cs::kCoinRemainder)), 0x8c0d5a2c, 0x8c0d5a14, 0x8c0d5a1c,
                0x8c0d5a18);
        f.call_reg(credit_sprite::kDraw, 0x8c0d59a0);
    fraction_1:
        r[15] += 8;
        prepare(f, cr::kSeparator, 0x8c0d5a34, 0x8c0d5ab8, 0x8c0d5ac0, 0x8c0d5abc);
        f.call_reg(credit_sprite::kDraw, 0x8c0d59b0);
    fraction_2:
        r[15] += 8;
        prepare(f, digit(f.ld8(r[13] + cs::kCoinsPerCredit)), 0x8c0d5ad0, 0x8c0d5ab8, 0x8c0d5ac0,
                0x8c0d5abc);
        f.call_reg(credit_sprite::kDraw, 0x8c0d59c0);
        goto fraction_drawn;
    }
    if ((f.ld8(r[13] + cs::kCredits) & 0xff) != 0) goto tens;
    prepare(f, digit(f.ld8(r[13] + cs::kCoinRemainder)), 0x8c0d5bbc, 0x8c0d5bc0, 0x8c0d5bc8,
            0x8c0d5bc4);
    f.call_reg(credit_sprite::kDraw, 0x8c0d59d0);
zero_1:
    r[15] += 8;
    prepare(f, cr::kSeparator, 0x8c0d5bd8, 0x8c0d5bc0, 0x8c0d5bc8, 0x8c0d5bc4);
    f.call_reg(credit_sprite::kDraw, 0x8c0d59e0);
zero_2:
    r[15] += 8;
    prepare(f, digit(f.ld8(r[13] + cs::kCoinsPerCredit)), 0x8c0d5be0, 0x8c0d5bc0, 0x8c0d5bc8,
            0x8c0d5bc4);
    f.call_reg(credit_sprite::kDraw, 0x8c0d59f0);
fraction_drawn:
    r[15] += 8;
tens:
    r[1] = f.ld8(r[13] + cs::kCredits) & 0xff;
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c0d5a00);
have_tens:
    r[12] = r[0] & 0xff;
    r[1] = f.ld8(r[13] + cs::kCredits) & 0xff;
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c0d5a08);
have_units:
    r[11] = r[0] & 0xff;
    if (r[12] != 0) {
        prepare(f, digit(r[12]), 0x8c0d5c5c, 0x8c0d5c60, 0x8c0d5c68, 0x8c0d5c64);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5a20);
    tens_drawn:
        r[15] += 8;
    }
    if (one_coin(f, r[14]) || (f.ld8(r[13] + cs::kCredits) & 0xff) != 0) {
        prepare(f, digit(r[11]), 0x8c0d5cc8, 0x8c0d5ccc, 0x8c0d5cd4, 0x8c0d5cd0);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5a30);
    units_drawn:
        r[15] += 8;
    }
    r[15] += 4;
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// The two-slot display's frame (24 bytes under the saved pr): the two CreditStatus, the y and
// x of the element being drawn, the units and tens of the count being drawn, the argument.
constexpr u32 kFrame = 24;
constexpr u32 kStatus0 = 0, kStatus1 = 3, kY = 8, kX = 12, kUnits = 18, kTens = 19, kArg = 20;
// The rows of the body: stores carry the address of the row their block lies in.
constexpr u32 kMain = 0x8c0d5ce4, kSlot1Rest = 0x8c0d6016, kSlot1Zero = 0x8c0d60c0,
              kCountsRow = 0x8c0d618a, kUnitsRow = 0x8c0d61d4;

// One element: x and y through the frame words, depth and size from the literal pool, the two
// colour words pushed (offset colour first), then the sprite arguments. r15 is the frame.
void element(Fn& f, u32 row, u32 cell, u32 x, u32 y, u32 depth, u32 size) {
    u32* r = f.r;
    f.st32_at(row, r[15] + kX, f.ld32(x));
    f.st32_at(row, r[15] + kY, f.ld32(y));
    f.fld(4, r[15] + kX);
    f.fld(5, r[15] + kY);
    f.fld(6, depth);
    f.fld(7, size);
    f.push_at(row, 0);
    f.push_at(row, cr::kWhite);
    r[4] = cr::prompt_cell(cell);
    r[5] = cr::kDrawTextureSet;
    r[6] = 0;
    r[7] = 1;
}

u32 frame_byte(Fn& f, u32 off) { return f.ld8(f.r[15] + off) & 0xff; }
bool arg_one_coin(Fn& f) { return one_coin(f, f.ld32(f.r[15] + kArg)); }

// The body of fn_8c0d5ce4 and its four entry rows. Only the routine's own entry costs the entry
// cycle; the entry rows run on the frame the routine built.
void two_slot_display(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0d5ce4: goto entry;
    case 0x8c0d5d00: goto status0_filled;
    case 0x8c0d5d08: goto status1_filled;
    case 0x8c0d5d20: goto label0_drawn;
    case 0x8c0d5d40: goto label1_drawn;
    case 0x8c0d5e10: goto e3_drawn;
    case 0x8c0d5e20: goto e4_drawn;
    case 0x8c0d5e30: goto slot0_fraction_drawn;
    case 0x8c0d5f10: goto e6_drawn;
    case 0x8c0d5f20: goto e7_drawn;
    case 0x8c0d5f30: goto slot0_fraction_drawn;
    case 0x8c0d6016: goto e9_cell;
    case 0x8c0d6018: goto e9_drawn;
    case 0x8c0d6030: goto e10_drawn;
    case 0x8c0d6040: goto slot1_fraction_drawn;
    case 0x8c0d60c0: goto slot1_zero_test;
    case 0x8c0d6100: goto e12_drawn;
    case 0x8c0d6110: goto e13_drawn;
    case 0x8c0d6120: goto slot1_fraction_drawn;
    case 0x8c0d618a: goto counts;
    case 0x8c0d61a0: goto tens0;
    case 0x8c0d61d4: goto units0;
    case 0x8c0d61e0: goto units0_done;
    case 0x8c0d6240: goto e15_drawn;
    case 0x8c0d6250: goto slot0_count_drawn;
    case 0x8c0d6260: goto slot0_count_drawn;
    case 0x8c0d6300: goto tens1;
    case 0x8c0d6310: goto units1;
    case 0x8c0d6400: goto e18_drawn;
    case 0x8c0d6410: goto done_drawn;
    case 0x8c0d6420: goto e20_drawn;
    case 0x8c0d6430: goto done_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kMain, ctx.pr);
    r[15] -= kFrame;
    f.st32_at(kMain, r[15] + kArg, r[4]);
    r[4] = 0;
    r[5] = r[15] + kStatus0;
    f.call(0x8c0f6d14, fn_8c0f6d14, 0x8c0d5d00);
status0_filled:
    r[4] = 1;
    r[5] = r[15] + kStatus1;
    f.call(0x8c0f6d14, fn_8c0f6d14, 0x8c0d5d08);
status1_filled:
    element(f, kMain, cr::kCreditLabel, 0x8c0d5d98, 0x8c0d5d9c, 0x8c0d5da4, 0x8c0d5da0);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5d20);
label0_drawn:
    r[15] += 8;
    element(f, kMain, cr::kCreditLabel, arg_one_coin(f) ? 0x8c0d5db4 : 0x8c0d5db8, 0x8c0d5d9c,
            0x8c0d5da4, 0x8c0d5da0);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5d40);
label1_drawn:
    r[15] += 8;
    if (arg_one_coin(f)) goto counts;
    // Slot 0's fraction.
    if (frame_byte(f, kStatus0 + cs::kCoinRemainder) != 0) {
        element(f, kMain, digit(frame_byte(f, kStatus0 + cs::kCoinRemainder)), 0x8c0d5e9c,
                0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5e10);
    e3_drawn:
        r[15] += 8;
        element(f, kMain, cr::kSeparator, 0x8c0d5eb8, 0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5e20);
    e4_drawn:
        r[15] += 8;
        element(f, kMain, digit(frame_byte(f, kStatus0 + cs::kCoinsPerCredit)), 0x8c0d5ec0,
                0x8c0d5ea0, 0x8c0d5ea8, 0x8c0d5ea4);
        f.call_reg(credit_sprite::kDraw, 0x8c0d5e30);
        goto slot0_fraction_drawn;
    }
    if (frame_byte(f, kStatus0 + cs::kCredits) != 0) goto slot1_fraction;
    element(f, kMain, digit(frame_byte(f, kStatus0 + cs::kCoinRemainder)), 0x8c0d5fb4, 0x8c0d5fb8,
            0x8c0d5fc0, 0x8c0d5fbc);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5f10);
e6_drawn:
    r[15] += 8;
    element(f, kMain, cr::kSeparator, 0x8c0d5fd0, 0x8c0d5fb8, 0x8c0d5fc0, 0x8c0d5fbc);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5f20);
e7_drawn:
    r[15] += 8;
    element(f, kMain, digit(frame_byte(f, kStatus0 + cs::kCoinsPerCredit)), 0x8c0d5fd8, 0x8c0d5fb8,
            0x8c0d5fc0, 0x8c0d5fbc);
    f.call_reg(credit_sprite::kDraw, 0x8c0d5f30);
slot0_fraction_drawn:
    r[15] += 8;
slot1_fraction:
    if (frame_byte(f, kStatus1 + cs::kCoinRemainder) == 0) goto slot1_zero_test;
    element(f, kMain, digit(frame_byte(f, kStatus1 + cs::kCoinRemainder)), 0x8c0d5fdc, 0x8c0d5fb8,
            0x8c0d60a0, 0x8c0d609c);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6018);  // the call at 0x8c0d6014
    goto e9_drawn;
e9_cell:
    // Entered in the call's delay slot, with the colour words still stacked.
    r[4] = cr::prompt_cell(digit(f.ld8(r[15] + 8 + kStatus1 + cs::kCoinRemainder)));
e9_drawn:
    r[15] += 8;
    element(f, kSlot1Rest, cr::kSeparator, 0x8c0d60b0, 0x8c0d60b4, 0x8c0d60a0, 0x8c0d609c);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6030);
e10_drawn:
    r[15] += 8;
    element(f, kSlot1Rest, digit(frame_byte(f, kStatus1 + cs::kCoinsPerCredit)), 0x8c0d60bc,
            0x8c0d60b4, 0x8c0d60a0, 0x8c0d609c);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6040);
    goto slot1_fraction_drawn;
slot1_zero_test:
    if (frame_byte(f, kStatus1 + cs::kCredits) != 0) goto counts;
    element(f, kSlot1Zero, digit(frame_byte(f, kStatus1 + cs::kCoinRemainder)), 0x8c0d61a8,
            0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6100);
e12_drawn:
    r[15] += 8;
    element(f, kSlot1Zero, cr::kSeparator, 0x8c0d61c4, 0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6110);
e13_drawn:
    r[15] += 8;
    element(f, kSlot1Zero, digit(frame_byte(f, kStatus1 + cs::kCoinsPerCredit)), 0x8c0d61cc,
            0x8c0d61ac, 0x8c0d61b4, 0x8c0d61b0);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6120);
slot1_fraction_drawn:
    r[15] += 8;
counts:
    r[1] = frame_byte(f, kStatus0 + cs::kCredits);
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c0d61a0);
tens0:
    f.st8_at(kCountsRow, r[15] + kTens, r[0]);
    r[1] = frame_byte(f, kStatus0 + cs::kCredits);
    r[0] = 10;
units0:
    f.call(0x8c0fc374, libc_smod, 0x8c0d61e0);
units0_done:
    f.st8_at(kUnitsRow, r[15] + kUnits, r[0]);
    if (frame_byte(f, kTens) != 0) {
        element(f, kUnitsRow, digit(frame_byte(f, kTens)), 0x8c0d628c, 0x8c0d6290, 0x8c0d6298,
                0x8c0d6294);
        f.call_reg(credit_sprite::kDraw, 0x8c0d6240);
    e15_drawn:
        r[15] += 8;
    }
    if (arg_one_coin(f)) {
        element(f, kUnitsRow, digit(frame_byte(f, kUnits)), 0x8c0d6380, 0x8c0d6384, 0x8c0d638c,
                0x8c0d6388);
        f.call_reg(credit_sprite::kDraw, 0x8c0d6250);
        goto slot0_count_drawn;
    }
    if (frame_byte(f, kStatus0 + cs::kCredits) == 0) goto slot1_counts;
    element(f, kUnitsRow, digit(frame_byte(f, kUnits)), 0x8c0d62a8, 0x8c0d6290, 0x8c0d6298,
            0x8c0d6294);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6260);
slot0_count_drawn:
    r[15] += 8;
slot1_counts:
    r[1] = frame_byte(f, kStatus1 + cs::kCredits);
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c0d6300);
tens1:
    f.st8_at(kUnitsRow, r[15] + kTens, r[0]);
    r[1] = frame_byte(f, kStatus1 + cs::kCredits);
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c0d6310);
units1:
    f.st8_at(kUnitsRow, r[15] + kUnits, r[0]);
    if (arg_one_coin(f)) {
        if (frame_byte(f, kTens) != 0) {
            element(f, kUnitsRow, digit(frame_byte(f, kTens)), 0x8c0d64a8, 0x8c0d64ac, 0x8c0d64b4,
                    0x8c0d64b0);
            f.call_reg(credit_sprite::kDraw, 0x8c0d6400);
        e18_drawn:
            r[15] += 8;
        }
        element(f, kUnitsRow, digit(frame_byte(f, kUnits)), 0x8c0d64c4, 0x8c0d64ac, 0x8c0d64b4,
                0x8c0d64b0);
        f.call_reg(credit_sprite::kDraw, 0x8c0d6410);
        goto done_drawn;
    }
    if (frame_byte(f, kTens) != 0) {
        element(f, kUnitsRow, digit(frame_byte(f, kTens)), 0x8c0d63a4, 0x8c0d6384, 0x8c0d638c,
                0x8c0d6388);
        f.call_reg(credit_sprite::kDraw, 0x8c0d6420);
    e20_drawn:
        r[15] += 8;
    }
    if (frame_byte(f, kStatus1 + cs::kCredits) == 0) goto done;
    element(f, kUnitsRow, digit(frame_byte(f, kUnits)), 0x8c0d63a8, 0x8c0d63f4, 0x8c0d63fc,
            0x8c0d63f8);
    f.call_reg(credit_sprite::kDraw, 0x8c0d6430);
done_drawn:
    r[15] += 8;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0d5ce4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d5ce4);
    two_slot_display(f);
}
TAVUN_FUNCTION(fn_8c0d6016) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6016);
    two_slot_display(f);
}
TAVUN_FUNCTION(fn_8c0d60c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d60c0);
    two_slot_display(f);
}
TAVUN_FUNCTION(fn_8c0d618a) {
    Fn f(ctx, mem, resume_pc, 0x8c0d618a);
    two_slot_display(f);
}
TAVUN_FUNCTION(fn_8c0d61d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d61d4);
    two_slot_display(f);
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d586c, fn_8c0d586c, 0x8c0d595c),
    TAVUN_ROW(0x8c0d595c, fn_8c0d595c, 0x8c0d5ce4),
    TAVUN_ROW(0x8c0d5ce4, fn_8c0d5ce4, 0x8c0d64d6),
    TAVUN_ROW(0x8c0d6016, fn_8c0d6016, 0x8c0d60c0),
    TAVUN_ROW(0x8c0d60c0, fn_8c0d60c0, 0x8c0d618a),
    TAVUN_ROW(0x8c0d618a, fn_8c0d618a, 0x8c0d61d4),
    TAVUN_ROW(0x8c0d61d4, fn_8c0d61d4, 0x8c0d64d6),
};

}  // namespace orvex::gen

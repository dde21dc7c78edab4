// Queries on the coin and credit state. Each takes fresh copies of the board's coin records
// into its own frame and writes nothing outside it.
#include "gen/tavun_part_12/credit_checks.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cr = credits;
namespace gs = game_state;
// Frames: the BoardSettings copy at +0, the CoinState copy at +20, then the routine's own bytes
// at +68 (one CreditStatus per player, or one mark byte per player).
constexpr u32 kCoinCopy = 20;
constexpr u32 kOwnBytes = 68;
constexpr u32 kJoinFrame = 80;
constexpr u32 kStateFrame = 72;
}  // namespace

// Join check of player r4: r14 the player, r13 the frame, r12 the player's board-input word.
TAVUN_FUNCTION(fn_8c0d4510) {
    Fn f(ctx, mem, resume_pc, 0x8c0d4510);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d4510: goto entry;
    case 0x8c0d4540: goto settings_copied;
    case 0x8c0d4548: goto coins_copied;
    case 0x8c0d4560: goto status_filled;
    case 0x8c0d4598: goto event_answer;
    case 0x8c0d45b0: goto io_state_read;
    case 0x8c0d45c0: goto input_read;
    case 0x8c0d45d0: goto first_permission;
    case 0x8c0d45e0: goto second_permission;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kJoinFrame;
    r[14] = r[4] & 0xff;
    r[13] = r[15];
    r[4] = r[13];
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0d4540);
settings_copied:
    r[4] = r[13] + kCoinCopy;
    f.call(0x8c0f6f24, fn_8c0f6f24, 0x8c0d4548);
coins_copied:
    r[4] = f.ld8(r[13] + cr::board_settings::kPerPlayerCoins) & 0xff ? r[14] : 0;
    r[5] = r[13] + kOwnBytes + cr::credit_status::kSize * r[14];
    f.call(0x8c0f6d14, fn_8c0f6d14, 0x8c0d4560);
status_filled:
    r[0] = 0;
    if (f.ld8(cr::kPlayerBitsCa89) & (1u << (r[14] & 31))) goto done;
    if (f.ld8(cr::kTopTenFlags + r[14]) & cr::kTopTenEntryBits) goto done;
    r[1] = f.ld8(gs::kPlayerState + r[14]) & 0xff;
    if (r[1] != 0 && r[1] != 2) goto done;
    if ((f.ld8(cr::kCoinEvent) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d4598);
    event_answer:
        r[0] = r[0] == 1 ? 1 : 2;
        goto done;
    }
    f.call(0x8c0f525c, fn_8c0f525c, 0x8c0d45b0);
io_state_read:
    if ((f.ld32(r[0] + 8) & cr::kStartRequestBit) == 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[14];
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d45c0);
input_read:
    r[12] = r[0];
    r[4] = r[14];
    f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d45d0);
first_permission:
    if (r[0] == 1) {
        if ((r[12] & cr::kStartRequestBit) == 0) {
            r[0] = 0;
            goto done;
        }
        r[4] = r[14];
        f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d45e0);
    second_permission:
        r[0] = r[0] == 1 ? 5 : 6;
        goto done;
    }
    r[0] = 0;
    r[1] = u16(f.ld16(gs::kScene));
    if (r[1] == 0x200 || r[1] == 0x201) goto done;
    if ((f.ld8(r[13] + kCoinCopy + cr::coin_state::kCoinsPerCredit) & 0xff) == 1) goto done;
    if ((f.ld8(r[13] + kOwnBytes + cr::credit_status::kSize * r[14] +
               cr::credit_status::kCoinRemainder) & 0xff) == 0)
        goto done;
    if (r[12] & cr::kStartRequestBit) r[0] = 6;
done:
    r[15] += kJoinFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Start check of player r4 (kept in r14): the board's permission, asked twice.
TAVUN_FUNCTION(fn_8c0d4720) {
    Fn f(ctx, mem, resume_pc, 0x8c0d4720);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d4720: goto entry;
    case 0x8c0d4740: goto first_answer;
    case 0x8c0d4750: goto second_answer;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xff;
    r[0] = 0;
    if ((f.ld8(gs::kPlayerState + r[14]) & 0xff) != 0) goto done;
    r[4] = r[14];
    f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d4740);
first_answer:
    if (r[0] != 1) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[14];
    f.call(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0d4750);
second_answer:
    r[0] = r[0] == 1 ? 1 : 2;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The cabinet's credit state: r14 the frame, r13 the player loop counter (a byte).
TAVUN_FUNCTION(fn_8c0d49ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0d49ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d49ee: goto entry;
    case 0x8c0d4a08: goto settings_copied;
    case 0x8c0d4a10: goto coins_copied;
    case 0x8c0d4a40: goto player_test;
    case 0x8c0d4a60: goto mark_test;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kStateFrame;
    r[14] = r[15];
    r[4] = r[14];
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0d4a08);
settings_copied:
    r[4] = r[14] + kCoinCopy;
    f.call(0x8c0f6f24, fn_8c0f6f24, 0x8c0d4a10);
coins_copied:
    r[0] = 0;
    if (f.ld8(r[14] + cr::board_settings::kFreePlay) & 0xff) goto done;
    if ((f.ld8(r[14] + cr::board_settings::kPerPlayerCoins) & 0xff) == 0) {
        if ((f.ld8(r[14] + kCoinCopy + cr::coin_state::kCreditReady) & 0xff) == 1) goto done;
        r[0] = f.ld16(r[14] + kCoinCopy + cr::coin_state::kCoins) & 0xffff ? 1 : 2;
        goto done;
    }
    r[13] = 0;
player_test:
    if ((r[13] & 0xff) < (f.ld8(gs::kPlayerCount) & 0xff)) {
        r[1] = r[14] + kCoinCopy + cr::coin_state::player(r[13] & 0xff);
        f.st8(r[14] + kOwnBytes + (r[13] & 0xff), 0);
        if ((f.ld8(r[1] + cr::coin_state::kPlayerCreditReady) & 0xff) == 1) {
            r[0] = 0;
            goto done;
        }
        if (f.ld16(r[1] + cr::coin_state::kPlayerCoins) & 0xffff)
            f.st8(r[14] + kOwnBytes + (r[13] & 0xff), 1);
        r[13] = (r[13] + 1) & 0xff;
        f.loop_head(0x8c0d4a40);
        goto player_test;
    }
    r[13] = 0;
mark_test:
    if ((r[13] & 0xff) < (f.ld8(gs::kPlayerCount) & 0xff)) {
        if (f.ld8(r[14] + kOwnBytes + (r[13] & 0xff)) & 0xff) {
            r[0] = 1;
            goto done;
        }
        r[13] = (r[13] + 1) & 0xff;
        f.loop_head(0x8c0d4a60);
        goto mark_test;
    }
    r[0] = 2;
done:
    r[15] += kStateFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d4510, fn_8c0d4510, 0x8c0d4720),
    TAVUN_ROW(0x8c0d4720, fn_8c0d4720, 0x8c0d4784),
    TAVUN_ROW(0x8c0d49ee, fn_8c0d49ee, 0x8c0d4b20),
};

}  // namespace orvex::gen

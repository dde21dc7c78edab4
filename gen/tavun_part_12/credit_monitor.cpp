// The per-frame credit monitor: takes the board's coin event, marks changed credits and join
// requests, keeps this frame's copies of the board's coin records for the next frame and either
// hands over to scene 6 or draws the credit prompt and display.
#include "gen/tavun_part_12/credit_monitor.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_04/game_start.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_09/entry_one_shots.h"
#include "gen/tavun_part_12/credit_display.h"
#include "gen/tavun_part_12/credit_prompt.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_14/high_scores.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cr = credits;
namespace gs = game_state;
// The monitor's frame: the BoardSettings copy at +0 (r14), the CoinState copy at +20 (r13).
constexpr u32 kFrameSize = 68;
constexpr u32 kCoinCopy = 20;
}  // namespace

// r14 / r13 the two copies, r12 the player loop counter (a byte), r11 the count of players
// whose top-ten entry is under way.
TAVUN_FUNCTION(fn_8c0d4784) {
    Fn f(ctx, mem, resume_pc, 0x8c0d4784);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d4784: goto entry;
    case 0x8c0d47a0: goto settings_copied;
    case 0x8c0d47a8: goto coins_copied;
    case 0x8c0d47b0: goto event_taken;
    case 0x8c0d47bc: goto sound_played;
    case 0x8c0d47d0: goto coin_compare;
    case 0x8c0d4820: goto settings_saved;
    case 0x8c0d4828: goto coins_saved;
    case 0x8c0d4830: goto service_read;
    case 0x8c0d4838: goto epilogue;
    case 0x8c0d4850: goto count_test;
    case 0x8c0d4870: goto save_test;
    case 0x8c0d4880: goto set3_saved;
    case 0x8c0d4890: goto set4_saved;
    case 0x8c0d48a0: goto display;
    case 0x8c0d48a8: goto display;
    case 0x8c0d48b0: goto epilogue;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[14] = r[15];
    r[13] = r[15] + kCoinCopy;
    r[4] = r[14];
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0d47a0);
settings_copied:
    r[4] = r[13];
    f.call(0x8c0f6f24, fn_8c0f6f24, 0x8c0d47a8);
coins_copied:
    f.st8(cr::kCreditChangeBits, 0);
    f.call(0x8c0f80e4, fn_8c0f80e4, 0x8c0d47b0);
event_taken:
    f.st8(cr::kCoinEvent, r[0]);
    if ((r[0] & 0xff) != 1) goto join_bits;
    f.call(0x8c0a1b00, fn_8c0a1b00, 0x8c0d47bc);
sound_played:
    if ((f.ld8(r[14] + cr::board_settings::kPerPlayerCoins) & 0xff) == 0) {
        f.st8(cr::kCreditChangeBits, f.ld8(cr::kCreditChangeBits) | 3);
        goto join_bits;
    }
    r[12] = 0;
coin_compare:
    if ((r[12] & 0xff) < (f.ld8(gs::kPlayerCount) & 0xff)) {
        r[1] = cr::coin_state::player(r[12] & 0xff) + cr::coin_state::kPlayerCoins;
        if (u16(f.ld16(r[13] + r[1])) != u16(f.ld16(cr::kSavedCoinState + r[1])))
            f.st8(cr::kCreditChangeBits, f.ld8(cr::kCreditChangeBits) | (1u << (r[12] & 0xff)));
        r[12] = (r[12] + 1) & 0xff;
        f.loop_head(0x8c0d47d0);
        goto coin_compare;
    }
join_bits:
    r[1] = f.ld8(cr::kCreditChangeBits) & 0xff;
    if ((f.ld8(cr::kPlayerBitsCa89) & 3) != 0 && r[1] != 0) {
        if (((f.ld16(gs::kScene) >> 8) & 0xff) == 3)
            f.st8(cr::kJoinRequestBits, 0);
        else
            f.st8(cr::kJoinRequestBits, r[1]);
    }
    r[2] = r[14];
    r[1] = cr::kSavedBoardSettings;
    r[0] = cr::board_settings::kSize;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0d4820);
settings_saved:
    r[2] = r[13];
    r[1] = cr::kSavedCoinState;
    r[0] = cr::coin_state::kSize;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0d4828);
coins_saved:
    f.call(0x8c0f4c14, fn_8c0f4c14, 0x8c0d4830);
service_read:
    if (r[0] != 0) {
        f.call(0x8c0d64d6, fn_8c0d64d6, 0x8c0d4838);
        goto epilogue;
    }
    r[11] = 0;
    r[12] = 0;
count_test:
    if ((r[12] & 0xff) < (f.ld8(gs::kPlayerCount) & 0xff)) {
        if (f.ld8(cr::kTopTenFlags + (r[12] & 0xff)) & cr::kTopTenEntryBits) r[11] = (r[11] + 1) & 0xff;
        r[12] = (r[12] + 1) & 0xff;
        f.loop_head(0x8c0d4850);
        goto count_test;
    }
    r[12] = 0;
save_test:
    if ((r[12] & 0xff) >= (f.ld8(gs::kPlayerCount) & 0xff)) goto prompt;
    if ((f.ld8(cr::kTopTenFlags + (r[12] & 0xff)) & cr::kTopTenSave3) == 0) goto set3_saved_test;
    r[4] = 3;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c0d4880);
set3_saved:
    f.st8(cr::kTopTenFlags + (r[12] & 0xff), f.ld8(cr::kTopTenFlags + (r[12] & 0xff)) & 0xfb);
set3_saved_test:
    if ((f.ld8(cr::kTopTenFlags + (r[12] & 0xff)) & cr::kTopTenSave4) == 0) goto next_player;
    r[4] = 4;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c0d4890);
set4_saved:
    f.st8(cr::kTopTenFlags + (r[12] & 0xff), f.ld8(cr::kTopTenFlags + (r[12] & 0xff)) & 0xf7);
next_player:
    r[12] = (r[12] + 1) & 0xff;
    f.loop_head(0x8c0d4870);
    goto save_test;
prompt:
    if ((r[11] & 0xff) != 0) {
        f.call(0x8c0eafc4, fn_8c0eafc4, 0x8c0d48a0);
    } else {
        r[4] = r[14];
        r[5] = r[13];
        f.call(0x8c0d4b20, fn_8c0d4b20, 0x8c0d48a8);
    }
display:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0d586c, fn_8c0d586c, 0x8c0d48b0);
epilogue:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Hand-over to scene 6: the system task's handler becomes the scene-6 handler, which runs later
// in the same frame; on scene 6 itself nothing changes.
TAVUN_FUNCTION(fn_8c0d64d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0d64d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d64d6: goto entry;
    case 0x8c0d64ec: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (u16(f.ld16(gs::kScene)) != cr::kServiceScene) {
        r[4] = cr::kSceneSixHandler;
        f.call(0x8c07a134, fn_8c07a134, 0x8c0d64ec);
    }
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d4784, fn_8c0d4784, 0x8c0d49ee),
    TAVUN_ROW(0x8c0d64d6, fn_8c0d64d6, 0x8c0d64fc),
};

}  // namespace orvex::gen

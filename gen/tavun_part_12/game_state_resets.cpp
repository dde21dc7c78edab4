// The game-state resets, the rank-entry bytes and the settings copy. The resets share their
// store order (one table, three columns) and their tail: the rank positions, the rank entries
// (two of them), the versus limit and the player slots. Zero stores write r1 = 0.
#include "gen/tavun_part_12/game_state_resets.h"

#include "gen/records/guest_main.h"
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_flow;
namespace gs = game_state;

enum class Reset { startup, new_game, rank_display };

// The stores of one reset in their order, each only where its column has it.
void clear_game_state(Fn& f, Reset which) {
    u32* r = f.r;
    const bool startup = which == Reset::startup;
    r[1] = 0;
    r[2] = 2;
    f.st32(kDebugTaskFlags, r[1]);
    f.st8(gs::kJoinBits, r[1]);
    f.st8(gs::kPlayersInGame, r[1]);
    if (which != Reset::new_game) f.st16(gs::kScene, r[1]);
    f.st8(gs::kPlayerCount, r[2]);
    f.st8(gs::kRank, r[1]);
    f.st8(kFightIndex, r[1]);
    if (startup) f.st32(kVersusCount, r[1]);
    f.st8(kStateByteCa9e, r[1]);
    f.st8(kStateByteCa9f, r[1]);
    f.st8(kStateByteCaa1, r[1]);
    f.st8(kStateFlagsCaa2, r[1]);
    f.st16(kSceneWord369e1c, r[1]);
    if (startup) {
        f.st8(kStartRequestSource, r[1]);
        f.st8(kStartRequestByte, r[1]);
    }
    if (which != Reset::rank_display) f.st8(gs::kSceneGate, r[1]);
    // Both arrays to 0xff, alternating, as the guest's unrolled stores do.
    r[2] = 0xffffffff;
    for (u32 i = 0; i < 4; ++i) {
        f.st8(kRankPositions1 + i, r[2]);
        f.st8(kRankPositions2 + i, r[2]);
    }
}

// The body of the resets that clear the rank entries; `Self` is the row, `kRanks`, `kLimit`,
// `kSlots` the return addresses of its calls.
template <u32 Self, u32 kRanks, u32 kLimit, u32 kSlots>
void game_state_reset(Fn& f, Reset which) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kRanks: goto ranks_cleared;
    case kLimit: goto limit_set;
    case kSlots: goto slots_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    clear_game_state(f, which);
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0d9c38, fn_8c0d9c38, kRanks);
ranks_cleared:
    f.call(0x8c0948fc, fn_8c0948fc, kLimit);
limit_set:
    f.call(0x8c094e9e, fn_8c094e9e, kSlots);
slots_reset:
    f.c.pr = f.pop();
    return f.rts();
}

}  // namespace

// r4, r5: rank_entry_1 then rank_entry_2.
TAVUN_FUNCTION(fn_8c0d9c38) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9c38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d9c38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kRankEntry1, r[4]);
    f.st8(kRankEntry2, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d9c58) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9c58);
    game_state_reset<0x8c0d9c58, 0x8c0d9d44, 0x8c0d9d4c, 0x8c0d9d54>(f, Reset::startup);
}

// Keeps the scene, the versus count, both start-request bytes and both rank entries.
TAVUN_FUNCTION(fn_8c0d9d60) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9d60);
    switch (f.at()) {
    case 0x8c0d9d60: goto entry;
    case 0x8c0d9e1c: goto limit_set;
    case 0x8c0d9e24: goto slots_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    clear_game_state(f, Reset::new_game);
    f.call(0x8c0948fc, fn_8c0948fc, 0x8c0d9e1c);
limit_set:
    f.call(0x8c094e9e, fn_8c094e9e, 0x8c0d9e24);
slots_reset:
    ctx.pr = f.pop();
    return f.rts();
}

// Keeps the versus count, both start-request bytes and the scene gate.
TAVUN_FUNCTION(fn_8c0d9e30) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9e30);
    game_state_reset<0x8c0d9e30, 0x8c0d9efc, 0x8c0d9f04, 0x8c0d9f0c>(f, Reset::rank_display);
}

// Scene bytes from the game settings and a stack copy of the board record; gate rebuilt from 0.
// Frame: pr, then 8 bytes with the board record copy at r15.
TAVUN_FUNCTION(fn_8c0d9f10) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9f10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d9f10: goto entry;
    case 0x8c0d9f1c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0d9f1c);
copied:
    r[5] = guest_main::kGameSettings;
    r[6] = kSceneBytes;
    f.st8(r[6] + 0, f.ld8(r[5] + 1));
    r[1] = 1;
    f.st8(r[6] + 2, r[1]);
    f.st8(r[6] + 1, f.ld8(r[5] + 3));
    f.st8(r[6] + 3, f.ld8(r[5] + 4));
    if (f.ld8(r[5] + 9) == 1) {
        r[2] = 4;
        f.st8(r[6] + 3, r[2]);
    }
    f.st8(r[6] + 4, f.ld8(r[15] + 2));
    f.st8(r[6] + 5, f.ld8(r[15] + 1));
    f.st8(r[6] + 6, f.ld8(r[15] + 4));
    f.st8(r[6] + 7, f.ld8(r[5] + 0x0a));
    f.st8(r[6] + 8, f.ld8(r[5] + 0x0b));
    r[2] = 0;
    f.st8(r[6] + 9, r[2]);
    {
        struct GateBit {
            bool board;  // a board record byte, else a settings byte
            u32 offset;
            u32 equals;
            u32 bit;
        };
        static constexpr GateBit kBits[] = {
            {false, 7, 1, 0x01}, {false, 8, 1, 0x02}, {false, 5, 1, 0x04}, {false, 6, 1, 0x08},
            {false, 2, 1, 0x40}, {true, 0, 0, 0x20},  {true, 3, 1, 0x10},
        };
        for (const GateBit& g : kBits) {
            r[0] = f.ld8((g.board ? r[15] : r[5]) + g.offset);
            if (r[0] == g.equals) {
                r[2] = f.ld8(r[6] + 9) | g.bit;
                f.st8(r[6] + 9, r[2]);
            }
        }
    }
    f.st8(r[6] + 10, r[1]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d9c38, fn_8c0d9c38, 0x8c0d9c58),
    TAVUN_ROW(0x8c0d9c58, fn_8c0d9c58, 0x8c0d9d60),
    TAVUN_ROW(0x8c0d9d60, fn_8c0d9d60, 0x8c0d9e30),
    TAVUN_ROW(0x8c0d9e30, fn_8c0d9e30, 0x8c0d9f10),
    TAVUN_ROW(0x8c0d9f10, fn_8c0d9f10, 0x8c0da0dc),
};

}  // namespace orvex::gen

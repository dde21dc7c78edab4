// Player join and player-state services. Loops bounded by player_count stop at once when it is
// 0; the reporting always covers four players.
#include "gen/tavun_part_08/players.h"

#include "gen/records/game_state.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace game_state;

namespace {
constexpr u32 kBoardRecordCopy = 0x8c0f6e88;  // r4 = a 20-byte buffer
constexpr u32 kBoardFlagSet = 0x8c0f677a;
constexpr u32 kBoardReport = 0x8c0f7da8;     // r4 = value, r5 = key
constexpr u32 kReportAllKey = 4;
}  // namespace

// Join commit: pending joins become the players in the game; the reset and join bits (one
// 16-bit store) and the byte at 0x8c27cb61 are cleared, and the human marks below player_count.
TAVUN_FUNCTION(fn_8c095568) {
    Fn f(ctx, mem, resume_pc, 0x8c095568);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095568: goto entry;
    case 0x8c09559c: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kJoinBits);
    if ((r[0] & 0xff) != 0) f.st8(kPlayersInGame, r[0]);
    f.st16(kModeWord, 0);
    f.st8(kJoinByteCb61, 0);
    r[1] = 0;
loop:
    r[2] = f.ld8(kPlayerCount) & 0xff;
    if (s32(r[1]) < s32(r[2])) {
        f.st8(player_record(r[1]) + kHuman, 0);
        r[1] += 1;
        f.loop_head(0x8c09559c);
        goto loop;
    }
    return f.rts();
}

// Drop: state 0 and out of the game.
TAVUN_FUNCTION(fn_8c0956e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0956e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0956e4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kPlayerState + r[4], 0);
    r[1] = 1u << (r[4] & 31);
    r[0] = f.ld8(kPlayersInGame) & ~r[1];
    f.st8(kPlayersInGame, r[0]);
    return f.rts();
}

// Drop every player below player_count; r8 counts.
TAVUN_FUNCTION(fn_8c0955ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0955ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0955ca: goto entry;
    case 0x8c0955da: goto loop;
    case 0x8c0955e6: goto dropped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    r[0] = f.ld8(kPlayerCount) & 0xff;
    if (s32(r[8]) < s32(r[0])) {
        r[4] = r[8];
        f.call(0x8c0956e4, fn_8c0956e4, 0x8c0955e6);
    dropped:
        r[8] += 1;
        f.loop_head(0x8c0955da);
        goto loop;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// player_state[r4] = state.
template <u32 Self>
void set_state(Ctx& ctx, Memory& mem, u32 resume_pc, u32 state) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kPlayerState + f.r[4], state);
    f.rts();
}

// Players in the game below player_count: flags i and i + 2 cleared, then the state routine.
// r8 counts.
template <u32 Self>
void move_players(Ctx& ctx, Memory& mem, u32 resume_pc, u32 state_fn_address, GuestFn state_fn) {
    constexpr u32 kLoop = Self + 0x10;
    constexpr u32 kMoved = Self + 0x3c;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLoop: goto loop;
    case kMoved: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    r[0] = f.ld8(kPlayerCount) & 0xff;
    if (s32(r[8]) >= s32(r[0])) {
        r[8] = f.pop();
        ctx.pr = f.pop();
        return f.rts();
    }
    r[1] = f.ld8(kPlayersInGame);
    if ((r[1] >> (r[8] & 31)) & 1) {
        r[0] = f.ld8(kPlayerBitsCa8c) & ~(1u << r[8]);
        f.st8(kPlayerBitsCa8c, r[0]);
        r[0] = f.ld8(kPlayerBitsCa8c) & ~(1u << (r[8] + 2));
        f.st8(kPlayerBitsCa8c, r[0]);
        r[4] = r[8];
        f.call(state_fn_address, state_fn, kMoved);
    }
moved:
    r[8] += 1;
    f.loop_head(kLoop);
    goto loop;
}
}  // namespace

TAVUN_FUNCTION(fn_8c095718) { set_state<0x8c095718>(ctx, mem, resume_pc, 2); }
TAVUN_FUNCTION(fn_8c095732) { set_state<0x8c095732>(ctx, mem, resume_pc, 3); }
TAVUN_FUNCTION(fn_8c095600) {
    move_players<0x8c095600>(ctx, mem, resume_pc, 0x8c095718, fn_8c095718);
}
TAVUN_FUNCTION(fn_8c095668) {
    move_players<0x8c095668>(ctx, mem, resume_pc, 0x8c095732, fn_8c095732);
}

// Count for player r4 while in the game (a byte, wrapping).
TAVUN_FUNCTION(fn_8c095324) {
    Fn f(ctx, mem, resume_pc, 0x8c095324);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095324: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kPlayersInGame);
    if ((r[0] >> (r[4] & 31)) & 1) {
        r[1] = f.ld8(kPlayerCounterCb72 + r[4]) + 1;
        f.st8(kPlayerCounterCb72 + r[4], r[1]);
    }
    return f.rts();
}

// With players 0 and 1 both in the game: the other players' bits of players_in_game are ORed
// into player_bits_ca8c.
TAVUN_FUNCTION(fn_8c09535c) {
    Fn f(ctx, mem, resume_pc, 0x8c09535c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09535c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kPlayersInGame);
    if ((r[0] & 3) == 3) {
        r[0] &= ~(1u << (r[4] & 31));
        r[1] = f.ld8(kPlayerBitsCa8c) | r[0];
        f.st8(kPlayerBitsCa8c, r[1]);
    }
    return f.rts();
}

// State reporting: the board record copied into a 20-byte frame buffer (its byte +1 chooses the
// key), join counting (held at 0xffffffff), then each changed state reported. r8 counts the
// players, r9 is the board byte; pr, r8 and r9 saved above the buffer.
TAVUN_FUNCTION(fn_8c095398) {
    Fn f(ctx, mem, resume_pc, 0x8c095398);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095398: goto entry;
    case 0x8c0953b0: goto copied;
    case 0x8c0953c0: goto count_loop;
    case 0x8c095400: goto report_loop;
    case 0x8c095440: goto flagged;
    case 0x8c095450: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[15] -= 20;
    r[4] = r[15];
    f.call(kBoardRecordCopy, fn_8c0f6e88, 0x8c0953b0);
copied:
    r[9] = f.ld8(r[15] + 1) & 0xff;
    r[8] = 0;
count_loop:
    r[0] = f.ld8(kJoinBits);
    if ((r[0] >> r[8]) & 1) {
        r[1] = f.ld32(player_record(r[8]) + kJoinCount1a0);
        if (r[1] != 0xffffffff) r[1] += 1;
        f.st32(player_record(r[8]) + kJoinCount1a0, r[1]);
    }
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0953c0);
        goto count_loop;
    }
    r[8] = 0;
report_loop:
    r[0] = f.ld8(kPlayerState + r[8]) & 0xff;
    r[1] = f.ld8(kPlayerStateCb68 + r[8]) & 0xff;
    if (r[0] != r[1]) {
        r[5] = r[9] == 0 ? kReportAllKey : r[8];
        if (r[0] == 1) {
            f.call(kBoardFlagSet, fn_8c0f677a, 0x8c095440);
        flagged:
            r[4] = 0;
            r[5] = r[9] == 0 ? kReportAllKey : r[8];
            f.call(kBoardReport, fn_8c0f7da8, 0x8c095450);
        } else if (r[0] == 2 || r[0] == 3 || r[0] == 4) {
            r[4] = r[0] == 2 ? 1 : 0;
            f.call(kBoardReport, fn_8c0f7da8, 0x8c095450);
        }
    }
reported:
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c095400);
        goto report_loop;
    }
    r[15] += 20;
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// player_state_cb68 = player_state for the players below player_count.
TAVUN_FUNCTION(fn_8c0952da) {
    Fn f(ctx, mem, resume_pc, 0x8c0952da);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0952da: goto entry;
    case 0x8c0952e6: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    r[2] = f.ld8(kPlayerCount) & 0xff;
    if (s32(r[1]) < s32(r[2])) {
        r[0] = f.ld8(kPlayerState + r[1]);
        f.st8(kPlayerStateCb68 + r[1], r[0]);
        r[1] += 1;
        f.loop_head(0x8c0952e6);
        goto loop;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0952da, fn_8c0952da, 0x8c095324),
    TAVUN_ROW(0x8c095324, fn_8c095324, 0x8c09535c),
    TAVUN_ROW(0x8c09535c, fn_8c09535c, 0x8c095398),
    TAVUN_ROW(0x8c095398, fn_8c095398, 0x8c095568),
    TAVUN_ROW(0x8c095568, fn_8c095568, 0x8c0955ca),
    TAVUN_ROW(0x8c0955ca, fn_8c0955ca, 0x8c095600),
    TAVUN_ROW(0x8c095600, fn_8c095600, 0x8c095668),
    TAVUN_ROW(0x8c095668, fn_8c095668, 0x8c0956e4),
    TAVUN_ROW(0x8c0956e4, fn_8c0956e4, 0x8c095718),
    TAVUN_ROW(0x8c095718, fn_8c095718, 0x8c095732),
    TAVUN_ROW(0x8c095732, fn_8c095732, 0x8c095750),
};

}  // namespace orvex::gen

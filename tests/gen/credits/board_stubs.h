#pragma once

// Stubs of the board's coin services for the credit tests: the two record copies read the
// board's records in fixture memory and leave the bytes the board leaves unwritten alone.

#include "gen/records/board.h"
#include "gen/records/credits.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kCopySettings = 0x8c0f6e88;
inline constexpr u32 kCopyCoinState = 0x8c0f6f24;
inline constexpr u32 kTakeCoinEvent = 0x8c0f80e4;
inline constexpr u32 kPermission = 0x8c0f7c2c;
inline constexpr u32 kCreditValues = 0x8c0f6d14;
inline constexpr u32 kIoState = 0x8c0f525c;
inline constexpr u32 kInputField = 0x8c07a52a;
inline constexpr u32 kServiceRead = 0x8c0f4c14;

// BoardSettings: bytes 0, 1 and 3 to 16.
inline StubResult copy_settings() {
    StubResult s;
    s.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < credits::board_settings::kSize; ++i)
            if (i != 2) m.write8(c.r[4] + i, m.read8(board_io::settings::kBase + i));
    };
    return s;
}

// CoinState: every field at its offset; +9, +15 and each entry's +1 and +7 unwritten.
inline StubResult copy_coin_state() {
    StubResult s;
    s.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < credits::coin_state::kSize; ++i) {
            const u32 in_entry = i >= 16 ? (i - 16) % 8 : 0xff;
            if (i == 9 || i == 15 || in_entry == 1 || in_entry == 7) continue;
            m.write8(c.r[4] + i, m.read8(board_io::state::kBase + i));
        }
    };
    return s;
}

// libc_movmem_bytes: r0 bytes from r2 to r1.
inline StubResult copy_bytes() {
    StubResult s;
    s.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < c.r[0]; ++i) m.write8(c.r[1] + i, m.read8(c.r[2] + i));
    };
    return s;
}

// The board's records: common or per-player counts.
struct BoardCoins {
    u8 free_play = 0;
    u8 per_player = 0;
    u8 coins_per_credit = 2;
    u16 coins = 0;
    u16 credits = 0;
    u8 credit_ready = 0;
    u16 player_coins[4] = {};
    u8 player_ready[4] = {};
};

inline void put_board(FixtureMemory& mem, const BoardCoins& b) {
    namespace st = board_io::state;
    mem.put8(board_io::settings::kBase + credits::board_settings::kFreePlay, b.free_play);
    mem.put8(board_io::settings::kBase + credits::board_settings::kPerPlayerCoins, b.per_player);
    mem.put8(st::kBase + credits::coin_state::kCoinsPerCredit, b.coins_per_credit);
    mem.put16(st::kBase + credits::coin_state::kCoins, b.coins);
    mem.put16(st::kBase + credits::coin_state::kCredits, b.credits);
    mem.put8(st::kBase + credits::coin_state::kCreditReady, b.credit_ready);
    for (u32 i = 0; i < 4; ++i) {
        const u32 e = st::kBase + credits::coin_state::player(i);
        mem.put16(e + credits::coin_state::kPlayerCoins, b.player_coins[i]);
        mem.put8(e + credits::coin_state::kPlayerCreditReady, b.player_ready[i]);
    }
}

// Fills `n` bytes below `top` with a pattern, so that unwritten frame bytes show.
inline void mark_stack(FixtureMemory& mem, u32 top, u32 n) {
    for (u32 i = 1; i <= n; ++i) mem.put8(top - i, u8(0x5a ^ i));
}

}  // namespace orvex::gen::test

// Readers of the game's own records in main RAM, and the netplay auto-join helper.

#include "port/wiring/guest_readers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "port/wiring/scripted_presses.h"

namespace {

constexpr std::uint32_t kRamBase = 0x8c000000;
constexpr std::uint32_t kScene = 0x8c27cb64;
constexpr std::uint32_t kHuman[2] = {0x8c27cbae, 0x8c27cda6};
constexpr std::uint32_t kCoins = 0x8c369660;
constexpr std::uint32_t kCredits = 0x8c369662;
constexpr std::uint32_t kTeamSlots = 0x8c27cca4;
constexpr std::uint32_t kSelPhase = 0x8c18f184;
constexpr std::uint32_t kTaskLists = 0x8c18f444;
constexpr std::uint32_t kSelectTaskCallback = 0x8c067c98;
constexpr std::uint32_t kSelectionPhase = 17;
constexpr std::uint64_t kFirstDecisionFrame = 600;

std::uint32_t rd32(const std::uint8_t* ram, std::uint32_t address) {
    std::uint32_t v;
    std::memcpy(&v, ram + (address - kRamBase), 4);
    return v;
}
std::uint16_t rd16(const std::uint8_t* ram, std::uint32_t address) {
    std::uint16_t v;
    std::memcpy(&v, ram + (address - kRamBase), 2);
    return v;
}
std::uint8_t rd8(const std::uint8_t* ram, std::uint32_t address) { return ram[address - kRamBase]; }

// Placeholder roster labels; the menus show them in upper case.
const char* const kNames[40] = {
    "FIGHTER 00", "FIGHTER 01", "FIGHTER 02", "FIGHTER 03", "FIGHTER 04", "FIGHTER 05", "FIGHTER 06",
    "FIGHTER 07", "FIGHTER 08", "FIGHTER 09", "FIGHTER 10", "FIGHTER 11", "FIGHTER 12", "FIGHTER 13",
    "FIGHTER 14", "FIGHTER 15", "FIGHTER 16", "FIGHTER 17", "FIGHTER 18", "FIGHTER 19", "FIGHTER 20",
    "FIGHTER 21", "FIGHTER 22", "FIGHTER 23", "FIGHTER 24", "FIGHTER 25", "FIGHTER 26", "FIGHTER 27",
    "FIGHTER 28", "FIGHTER 29", "FIGHTER 30", "FIGHTER 31", "FIGHTER 32", "FIGHTER 33", "FIGHTER 34",
    "FIGHTER 35", "FIGHTER 36", "FIGHTER 37", "FIGHTER 38", "FIGHTER 39",
};

struct JoinState {
    std::uint64_t press_time[2] = {0, 0};
    std::uint16_t press_bit[2] = {0, 0};
    std::uint64_t coin_time = kFirstDecisionFrame;
    std::uint64_t next_start = 0;
    std::uint32_t coins_inserted = 0;
    std::uint32_t coin_slot = 0;
    std::uint32_t coins_at_last_coin = 0;
    std::uint32_t start_presses = 0;
    bool coin_pending = false;
    std::uint32_t last_chosen[2] = {0, 0};
    std::uint32_t last_coins = 0;
    bool last_human[2] = {false, false};
};
JoinState g_join;

void say(char* message, std::size_t size, const char* format, auto... args) {
    if (!message || !size || message[0]) return;  // the first line of a call wins
    std::snprintf(message, size, format, args...);
}

}  // namespace

std::uint32_t tavun_scene_word(const std::uint8_t* ram) { return rd32(ram, kScene); }

std::uint32_t tavun_match_signature(const std::uint8_t* ram) {
    const std::uint32_t coins = std::min<std::uint32_t>(rd16(ram, kCoins), 15);
    const std::uint32_t credits = std::min<std::uint32_t>(rd16(ram, kCredits), 15);
    return (tavun_scene_word(ram) & 0xFFFF) | (std::uint32_t(rd8(ram, kHuman[0]) & 15) << 16) |
           (std::uint32_t(rd8(ram, kHuman[1]) & 15) << 20) | (coins << 24) | (credits << 28);
}

void tavun_team_ids(const std::uint8_t* ram, std::uint32_t player, std::uint32_t out[3]) {
    for (std::uint32_t k = 0; k < 3; ++k) out[k] = rd8(ram, kTeamSlots + (player & 1) * 0x1f8 + k * 0x20);
}

const char* tavun_char_name(std::uint32_t id) { return id < 40 ? kNames[id] : nullptr; }

bool tavun_autojoin_step(const std::uint8_t* ram, std::uint64_t frame, std::uint16_t presses[2],
                         char* message, std::size_t message_size) {
    JoinState& j = g_join;
    if (message && message_size) message[0] = 0;
    presses[0] = presses[1] = 0xFFFF;

    // The character-selection task of each player, found by walking the task lists.
    std::uint32_t select_data[2] = {0, 0};
    for (std::uint32_t list = 0; list < 16; ++list) {
        std::uint32_t task = rd32(ram, kTaskLists + 8 * list);
        for (int walked = 0; walked < 256 && task >= kRamBase && task <= 0x8cffffcc; ++walked) {
            const std::uint32_t data = rd32(ram, task + 0x10);
            if (rd32(ram, task + 0x08) == kSelectTaskCallback && data >= kRamBase && data <= 0x8cffffe4) {
                const std::uint32_t index = rd32(ram, data);
                if (index < 2) select_data[index] = data;
            }
            const std::uint32_t next = rd32(ram, task + 0x14);
            if (next == task) break;
            task = next;
        }
    }

    const std::uint32_t phase = rd32(ram, kSelPhase);
    const std::uint32_t coins = rd16(ram, kCoins);
    const bool human1 = rd8(ram, kHuman[0]) == 1;
    const bool human2 = rd8(ram, kHuman[1]) == 1;
    const bool selecting = phase == kSelectionPhase;
    const std::uint32_t chosen1 = select_data[0] ? rd16(ram, select_data[0] + 6) : 0;
    const std::uint32_t chosen2 = select_data[1] ? rd16(ram, select_data[1] + 6) : 0;
    const bool ready1 = select_data[0] && selecting && human1;
    const bool ready2 = select_data[1] && selecting && human2;
    const bool both = ready1 && ready2;
    const bool done = both && chosen1 == 0 && chosen2 == 0;

    if (chosen1 != j.last_chosen[0] || chosen2 != j.last_chosen[1])
        say(message, message_size, "AVISO elegidos %u/%u antes de empezar (humanos %d/%d)", chosen1, chosen2,
            int(human1), int(human2));
    if (human1 != j.last_human[0] || human2 != j.last_human[1]) {
        j.start_presses = 0;
        say(message, message_size, "humanos %d/%d, creditos %u, seleccion %d", int(human1), int(human2), coins,
            int(selecting));
    }
    if (coins != j.last_coins) say(message, message_size, "creditos %u -> %u", j.last_coins, coins);
    j.last_chosen[0] = chosen1;
    j.last_chosen[1] = chosen2;
    j.last_coins = coins;
    j.last_human[0] = human1;
    j.last_human[1] = human2;

    if (frame < kFirstDecisionFrame || done) return done;

    // A press lasts 8 frames and blocks new decisions for 24.
    bool busy1 = false;
    if (j.press_bit[0]) {
        if (frame < j.press_time[0] + 8) presses[0] = std::uint16_t(~j.press_bit[0]);
        if (frame < j.press_time[0] + 24) busy1 = true;
        else j.press_bit[0] = 0;
    }
    if (j.press_bit[1]) {
        if (frame < j.press_time[1] + 8) presses[1] = std::uint16_t(~j.press_bit[1]);
        if (frame < j.press_time[1] + 24) return false;
        j.press_bit[1] = 0;
    }
    if (busy1) return false;

    const std::uint16_t start_bit = tavun::ButtonScript::bit_for("start");
    auto press = [&](int player, std::uint16_t bit) {
        presses[player] = std::uint16_t(~bit);
        j.press_bit[player] = bit;
        j.press_time[player] = frame;
    };
    const bool human[2] = {human1, human2};
    const std::uint32_t need = (human1 ? 0u : 1u) + (human2 ? 0u : 1u);

    if (need == 0) {
        if (!both && frame >= j.next_start) {
            if (!ready1) press(0, start_bit);
            if (!ready2) press(1, start_bit);
            j.next_start = frame + 90;
        }
        return false;
    }

    if (j.coin_pending && frame >= j.coin_time) {
        if (coins <= j.coins_at_last_coin) j.coin_slot ^= 1;  // that coin did not count
        j.coin_pending = false;
    }
    if (coins < need || j.start_presses > 2) {
        if (j.start_presses > 2 && !j.coin_pending && frame >= j.coin_time) {
            say(message, message_size, "AVISO START sin respuesta con %u creditos: se mete una moneda", coins);
            j.start_presses = 0;
        }
        if (!j.coin_pending) {
            if (frame < j.coin_time || j.coins_inserted >= 40) return false;
            press(int(j.coin_slot), tavun::ButtonScript::bit_for("coin"));
            ++j.coins_inserted;
            j.coin_pending = true;
            j.coin_time = frame + 60;
            j.coins_at_last_coin = coins;
            say(message, message_size, "moneda %u por la ranura %u (creditos %u, faltan %u)", j.coins_inserted,
                j.coin_slot + 1, coins, need);
        }
    } else if (frame >= j.next_start) {
        bool pressed[2] = {false, false};
        for (int p = 0; p < 2; ++p)
            if (!human[p]) {
                press(p, start_bit);
                pressed[p] = true;
            }
        j.next_start = frame + 90;
        ++j.start_presses;
        say(message, message_size, "START %s%s (creditos %u)", pressed[0] ? "1" : "", pressed[1] ? "2" : "", coins);
    }
    return false;
}

void tavun_autojoin_reset_for_tests() { g_join = JoinState{}; }

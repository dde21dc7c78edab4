#include "port/native/game_state/game_state.h"

#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "port/native/probe_notes.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
namespace gs = orvex::gen::game_state;
using std::uint32_t;

namespace {

constexpr uint32_t kSceneHigh = gs::kScene + 1;  // u8: the scene's family
constexpr uint32_t kSideBits = 0x8c27ca8a;       // u16: bit 0 list A, bit 1 list B placed
constexpr uint32_t kCountdown92 = 0x8c27ca92;    // u16
constexpr uint32_t kCountdown94 = 0x8c27ca94;    // u16
constexpr uint32_t kPlacingA = 0x44;             // PlayerRecord u32: value placed in list A
constexpr uint32_t kPlacingB = 0x14;             // PlayerRecord u16: value placed in list B
constexpr uint32_t kHumanMark = 2;
constexpr uint32_t kSceneResult = 258;           // the scene that hands back to the saved handler
constexpr uint32_t kPlaces = 10;

// The two top-ten lists, in descending key order.
constexpr uint32_t kTopTenKeysA = 0x8c18914c;  // u32 at +0x0c of 16-byte entries
constexpr uint32_t kTopTenKeysB = 0x8c1891ea;  // u16 at +0x0a of 12-byte entries
constexpr uint32_t kRankFlags = 0x8c27d384;    // u8[4]: bit 0 list A, bit 1 list B
constexpr uint32_t kRankPositionA = 0x8c36a464;  // u8[4]
constexpr uint32_t kRankPositionB = 0x8c36a468;  // u8[4]
constexpr uint32_t kEntryRecords = 0x8c36a348;   // 80 bytes per player
constexpr uint32_t kEntryRecordSize = 80;
constexpr uint32_t kEntryArrays[] = {0x8c36a47c, 0x8c36a474, 0x8c36a46c};  // u16[4] each
constexpr uint32_t kLastPlaceA = 0x8c369de4;  // u8: last place in list A plus 1
constexpr uint32_t kLastPlaceB = 0x8c369de5;

// Handlers the dispatcher gives the running task.
constexpr uint32_t kHandlerFight = 0x8c0d1d60;
constexpr uint32_t kHandlerContinue = 0x8c0d1e14;
constexpr uint32_t kHandlerState2 = 0x8c0d3754;
constexpr uint32_t kHandlerState3 = 0x8c0d73f8;
constexpr uint32_t kHandlerRanking = 0x8c0e9b0c;
constexpr uint32_t kHandlerEntry = 0x8c0ead2c;
constexpr uint32_t kHandlerTitle = 0x8c0ca038;
constexpr uint32_t kRankRanking = 7;
constexpr uint32_t kRankAfterRanking = 13;

uint32_t player_count() { return view::ld8u(gs::kPlayerCount); }
uint32_t human(uint32_t player) { return view::ld8u(gs::player_record(player) + gs::kHuman); }
uint32_t scene_family() { return view::ld8u(kSceneHigh); }

void set_bits8(uint32_t pc, uint32_t address, uint32_t bits) {
    view::st8(pc, address, view::ld8u(address) | bits);
}
void clear_bits8(uint32_t pc, uint32_t address, uint32_t bits) {
    view::st8(pc, address, view::ld8u(address) & ~bits);
}

// Bit 0 when player 0's human byte is 2, bit 1 for player 1.
uint32_t human_marks() {
    return (human(0) == kHumanMark ? 1u : 0u) | (human(1) == kHumanMark ? 2u : 0u);
}

// The players in the game below player_count: flags i and i + 2 cleared, the state set.
void move_players(uint32_t pc, uint32_t state) {
    for (uint32_t i = 0; i < player_count(); ++i) {
        if (!((view::ld8u(gs::kPlayersInGame) >> i) & 1)) continue;
        clear_bits8(pc, gs::kPlayerBitsCa8c, 1u << i);
        clear_bits8(pc, gs::kPlayerBitsCa8c, 1u << (i + 2));
        view::st8(pc, gs::kPlayerState + i, state);
    }
}

// The joined players' places in one list: bit `side` of side_bits, their positions and the
// last place plus 1.
void place_joined(uint32_t pc, uint32_t side, uint32_t (*place)(uint32_t), uint32_t value_of,
                  bool halfword, uint32_t positions, uint32_t last_place) {
    view::st16(pc, kSideBits, view::ld16u(kSideBits) & ~side);
    for (uint32_t p = 0; p < 4; ++p) {
        if (!((view::ld8u(gs::kJoinBits) >> p) & 1)) continue;
        const uint32_t value_address = gs::player_record(p) + value_of;
        const uint32_t k = place(halfword ? view::ld16u(value_address) : view::ld32(value_address));
        if (k > 9) continue;
        view::st16(pc, kSideBits, view::ld16u(kSideBits) | side);
        view::st8(pc, positions + p, k);
        view::st8(pc, last_place, k + 1);
    }
}

// A player placed k (0-9) in one list: its rank flag and position, its entry record opened.
bool mark_placed(uint32_t pc, uint32_t player, uint32_t k, uint32_t flag, uint32_t positions) {
    if (k > 9) return false;
    set_bits8(pc, kRankFlags + player, flag);
    view::st8(pc, positions + player, k);
    view::st8(pc, kEntryRecords + kEntryRecordSize * player, 0);
    return true;
}

void trace(uint32_t selected, uint32_t activity, uint32_t combined, uint32_t side,
           uint32_t range) {
    if (tavun_scene_selector_trace) tavun_scene_selector_trace(selected, activity, combined, side, range);
}

}  // namespace

extern "C" {

// The gate is one byte wide, as the game clears it.
void uni_8c0950cc(uint32_t scene) {
    view::st16(0x8c0950da, gs::kScenePrevious, view::ld16u(gs::kScene));
    view::st16(0x8c0950e0, gs::kScene, scene);
    view::st8(0x8c0950e6, gs::kSceneGate, 0);
}

void uni_8c095814() {
    constexpr uint32_t pc = 0x8c095814;
    view::st8(pc, gs::kDispatchFlags, (view::ld8u(gs::kDispatchFlags) | 2) & ~1u);
    if (scene_family() == 3) set_bits8(pc, gs::kStartLocks, 3);
}

void uni_8c095568() {
    constexpr uint32_t pc = 0x8c095568;
    if (const uint32_t joined = view::ld8u(gs::kJoinBits)) view::st8(pc, gs::kPlayersInGame, joined);
    view::st16(pc, gs::kModeWord, 0);
    view::st8(pc, gs::kJoinByteCb61, 0);
    for (uint32_t i = 0; i < player_count(); ++i) view::st8(pc, gs::player_record(i) + gs::kHuman, 0);
}

void uni_8c095600() { move_players(0x8c095600, 2); }
void uni_8c095668() { move_players(0x8c095668, 3); }

uint32_t uni_8c095718(uint32_t player) {
    view::st8(0x8c095718, gs::kPlayerState + (player & 0xff), 2);
    return player & 0xff;
}
uint32_t uni_8c095732(uint32_t player) {
    view::st8(0x8c095732, gs::kPlayerState + (player & 0xff), 3);
    return player & 0xff;
}

uint32_t uni_8c0a39c8() {
    uint32_t mask = 0;
    for (uint32_t i = 0; i < 4; ++i)
        if (human(i) == kHumanMark) mask |= 1u << i;
    return mask;
}

uint32_t uni_8c0a3af0() {
    uint32_t mask = 0;
    for (uint32_t i = 0; i < player_count(); ++i)
        mask |= (view::ld8u(gs::player_record(i) + gs::kActivity) & 1) << i;
    return uint32_t(int32_t(int8_t(mask)));
}

uint32_t uni_8c0a3b50() {
    const uint32_t activity = uni_8c0a3af0();
    if (player_count() == 0 || (activity & 3) == 0) return 2;
    return (activity & human_marks()) != 0 ? 1 : 0;
}

uint32_t uni_8c0eb008(uint32_t value) {
    uint32_t k = 0;
    while (k < kPlaces && value < view::ld32(kTopTenKeysA + 16 * k)) ++k;
    return k;
}

uint32_t uni_8c0eb054(uint32_t value) {
    const uint32_t v = uint32_t(int32_t(int16_t(value)));
    uint32_t k = 0;
    while (k < kPlaces && v < view::ld16s(kTopTenKeysB + 12 * k)) ++k;
    return k;
}

void uni_8c0cee14(uint32_t player) {
    constexpr uint32_t pc = 0x8c0cee14;
    const uint32_t k = uni_8c0eb008(view::ld32(gs::player_record(player) + kPlacingA));
    if (!mark_placed(pc, player, k, 1, kRankPositionA)) return;
    for (uint32_t array : kEntryArrays) view::st16(pc, array + 2 * player, 0);
}

void uni_8c0ceec4(uint32_t player) {
    const uint32_t k = uni_8c0eb054(view::ld16u(gs::player_record(player) + kPlacingB));
    mark_placed(0x8c0ceec4, player, k, 2, kRankPositionB);
}

void uni_8c0cec4a(uint32_t player) {
    constexpr uint32_t pc = 0x8c0cec4a;
    view::st8(pc, gs::player_record(player) + gs::kHuman, 0);
    clear_bits8(pc, gs::kJoinBits, 1u << player);
    set_bits8(pc, gs::kPlayersInGame, 1u << player);
    uni_8c0cee14(player);
    uni_8c0ceec4(player);
    view::st16(pc, kCountdown92, 0);
    view::st16(pc, kCountdown94, 59);
    view::st8(pc, gs::kPlayerState + player, 3);
    set_bits8(pc, gs::kPlayerBitsCa8c, 1u << (player + 2));
}

void uni_8c0cecec() {
    place_joined(0x8c0cecec, 1, uni_8c0eb008, kPlacingA, false, kRankPositionA, kLastPlaceA);
}
void uni_8c0ced80() {
    place_joined(0x8c0ced80, 2, uni_8c0eb054, kPlacingB, true, kRankPositionB, kLastPlaceB);
}

void uni_8c0cec3c() {}

uint32_t uni_8c0cd84c() {
    if (view::ld16u(gs::kScene) == kSceneResult) return 1;
    const uint32_t marks = human_marks();
    const uint32_t activity = uni_8c0a3af0();
    const uint32_t range = player_count();
    if (marks == 0) {
        if (activity != 0) {
            trace(2, activity, 0, 0, range);
            return 2;
        }
        uni_8c0cecec();
        uni_8c0ced80();
        const uint32_t sides = view::ld16u(kSideBits) & 3;
        const uint32_t result = sides ? 7 : 4;
        trace(result, 0, 0, sides, range);
        return result;
    }
    if ((activity & 3) != 0 && (activity & marks) == 0) {
        const uint32_t result = view::ld8u(gs::kRank) == kRankRanking ? 6 : 1;
        trace(result, 0, 0, 0, range);
        return result;
    }
    trace(1, 0, (activity & marks) != 0 ? 1 : 2, 0, range);
    return 1;
}

// The game's dispatcher writes the handler through a null task too; here a task of 0 gets no
// handler write.
void uni_8c0cd9c4(uint32_t task) {
    constexpr uint32_t pc = 0x8c0cd9c4;
    namespace t = orvex::gen::task;
    auto set_handler = [&](uint32_t handler) {
        if (task != 0) view::st32(pc, task + t::kCallback, handler);
    };
    view::st8(pc, gs::kDispatchFlags, (view::ld8u(gs::kDispatchFlags) | 2) & ~1u);
    if (scene_family() == 3) {
        set_bits8(pc, gs::kStartLocks, 3);
    } else if (view::ld16u(gs::kScene) == kSceneResult) {
        if (task != 0) set_handler(view::ld32(task + t::kSavedCallback));
        uni_8c095568();
        return;
    }
    switch (uni_8c0cd84c()) {
    case 2:
        uni_8c0cec4a(uni_8c0a3af0() & 1);
        set_handler(kHandlerContinue);
        break;
    case 3:
        set_handler(kHandlerState2);
        uni_8c095568();
        uni_8c095600();
        break;
    case 4:
        set_handler(kHandlerState3);
        uni_8c095568();
        uni_8c095668();
        break;
    case 6:
        set_handler(kHandlerRanking);
        view::st8(pc, gs::kRank, kRankAfterRanking);
        break;
    case 7:
        set_handler(kHandlerEntry);
        uni_8c095568();
        break;
    case 0: set_handler(kHandlerTitle); break;
    default: set_handler(kHandlerFight); break;  // 1, 5 and any other value
    }
}

}  // extern "C"

// The input batch's helpers as their translated functions run them: the pending sub-state setter
// (18 cycles) and the context word of a descriptor's side (20 cycles) in all, the actor of a
// descriptor and the next team member by the rule (1 at entry, 1 per load or store, 2 per call,
// 2 for the return). Stores at the routine's own address.
#include "gen/records/game_state.h"
#include "port/native/input/candidates.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace gs = orvex::gen::game_state;

constexpr u32 kPendingSubstate = 0x4f8, kPendingArgument = 0x4f6, kTaskData = 0x10, kOutOfPlay = 0x4f0;
constexpr u32 kContextWord = 0x58, kFighterContexts = 0x68, kFirstNeighbour = 0x29, kSecondNeighbour = 0x2a;
constexpr u32 kNoMember = 255;

// In the next-member frame: the neighbour at `order` of the side into +13, its context into +8
// and its actor into +4; whether it is in play.
bool neighbour_in_play(InputSteps& s, u32 order) {
    u32* r = s.r();
    r[3] = s.ld8u(r[15] + 15);
    s.st8(r[15] + 13, s.ld8s(gs::player_record(r[3]) + order));
    r[2] = s.ld8u(r[15] + 13);
    s.st32(r[15] + 8, s.ld32(gs::player_record(r[3]) + kFighterContexts + 4 * r[2]));
    s.st32(r[15] + 4, s.ld32(s.ld32(r[15] + 8) + kTaskData));
    return (s.ld8s(s.ld32(r[15] + 4) + kOutOfPlay) & 0x80) == 0;
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

// An 8-byte leaf frame: +4 actor, +2 sub-state, +0 argument; r0 = 0x4f6.
std::uint32_t uni_8c07914e(UniSec4Regs* g, UniSec4Calls*) {
    constexpr u32 pc = 0x8c07914e;
    u32* r = g->r;
    r[15] -= 8;
    view::st32(pc, r[15] + 4, r[4]);
    view::st16(pc, r[15] + 2, r[5]);
    view::st16(pc, r[15], r[6]);
    view::st16(pc, r[4] + kPendingSubstate, view::ld16s(r[15] + 2));
    view::st16(pc, r[4] + kPendingArgument, view::ld16s(r[15]));
    r[0] = kPendingArgument;
    r[15] += 8;
    g->cycles += 18;
    g->pc = g->pr;
    return r[0];
}

// A 12-byte leaf frame: +8 descriptor, +4 side, +0 slot; r0 = the side's context word, r1 its
// address.
std::uint32_t uni_8c0a3668(UniSec4Regs* g, UniSec4Calls*) {
    constexpr u32 pc = 0x8c0a3668;
    u32* r = g->r;
    r[15] -= 12;
    view::st32(pc, r[15] + 8, r[4]);
    view::st32(pc, r[15] + 4, (r[4] >> 2) & 3);
    view::st32(pc, r[15], (r[4] >> 4) & 3);
    r[1] = gs::player_record(view::ld32(r[15] + 4)) + kContextWord;
    r[0] = view::ld32(r[1]);
    r[15] += 12;
    g->cycles += 20;
    g->pc = g->pr;
    return r[0];
}

// Pushes pr, an 8-byte frame: +4 descriptor, +0 context; r0 = the context's actor, or 0.
std::uint32_t uni_8c0a36ea(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c0a36ea);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 8;
    s.st32(r[15] + 4, r[4]);
    s.call(0x8c0a3668, 0x8c0a36f8);
    s.st32(r[15], r[0]);
    if (r[0] != 0) r[0] = s.ld32(r[0] + kTaskData);
    r[15] += 8;
    g->pr = s.pop();
    return s.rts();
}

// Pushes pr, a 16-byte frame: byte +15 side, byte +14 which, +0 living count, byte +13 slot, +8
// context, +4 actor.
std::uint32_t uni_8c0a3cac(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c0a3cac);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 16;
    s.st8(r[15] + 15, r[4]);
    s.st8(r[15] + 14, r[5]);
    r[4] = s.ld8s(r[15] + 15);
    s.call(0x8c0a3bbe, 0x8c0a3cc2);
    s.st32(r[15], r[0]);
    if (s32(r[0]) < 2) {
        r[0] = kNoMember;
    } else {
        r[1] = s.ld8u(r[15] + 14);
        if (r[1] == 1 && neighbour_in_play(s, kSecondNeighbour)) {
            r[0] = 1;
        } else {
            r[1] = s.ld8u(r[15] + 14);
            r[0] = r[1] <= 1 && neighbour_in_play(s, kFirstNeighbour) ? 0 : kNoMember;
        }
    }
    r[15] += 16;
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07914e)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c0a3668)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c0a36ea)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c0a3cac)
}  // namespace tavun

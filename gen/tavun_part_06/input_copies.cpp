// Board-input copies and raw records: the board word of a slot mapped bit by bit (bits 0-3 as
// they are, 0x10-0x100 to 0x100-0x1000, 0x8000 to 0x2000) and stored with the state-word update.
// A 24-byte frame below the pushed pr: +0 to +15 the copied slot table, +16 the slot (so slot 4
// reads board I/O record 4), +20 the u16 bit collector.
#include "gen/tavun_part_06/input_copies.h"

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_state_update.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kSlot = 16, kCollector = 20;

struct SwitchBit {
    u32 board, state;
};
constexpr SwitchBit kSwitchBits[] = {
    {0x0001, 0x0001}, {0x0002, 0x0002}, {0x0004, 0x0004}, {0x0008, 0x0008}, {0x0010, 0x0100},
    {0x0020, 0x0200}, {0x0040, 0x0400}, {0x0080, 0x0800}, {0x0100, 0x1000}, {0x8000, 0x2000},
};

template <u32 Self, u32 SlotTable, u32 Bank>
void copy_board_word(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto copied;
    case Self + 0x30: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 24;
    f.st32(r[15] + kSlot, r[4]);
    r[1] = r[15];
    r[2] = SlotTable;
    r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, Self + 0x10);
copied:
    f.st16(r[15] + kCollector, 0);
    r[4] = f.ld32(r[15] + kSlot);
    if (s32(r[4]) > 4) {
        r[2] = 0;
        goto collect;
    }
    r[4] = f.ld32(r[15] + 4 * r[4]);
    f.call(0x8c0f5266, fn_8c0f5266, Self + 0x30);
looked_up:
    r[2] = f.ld32(r[0]);
collect:
    for (const SwitchBit& bit : kSwitchBits)
        if (r[2] & bit.board) f.st16(r[15] + kCollector, f.ld16(r[15] + kCollector) | bit.state);
    r[1] = Bank + input::kRecordSize * f.ld32(r[15] + kSlot);
    r[2] = f.ld16(r[15] + kCollector);
    input::update_state_words(f);
    input::update_repeat(f);
    r[15] += 24;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07c620) {
    copy_board_word<0x8c07c620, input::kBoardSlotTable, input::kBoardBank>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c07af54) {
    copy_board_word<0x8c07af54, input::kRawSlotTable, input::kRawBank>(ctx, mem, resume_pc);
}

// Hold-counter step: counter k of live record r4 to 0 when the state word (read again for each
// k) lacks button 0x100 << k. r1 = the record.
TAVUN_FUNCTION(fn_8c07bad8) {
    Fn f(ctx, mem, resume_pc, 0x8c07bad8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07bad8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = input::live_record(r[4]);
    for (u32 k = 0; k < input::kHoldCounters; ++k)
        if ((f.ld16(r[1] + input::kState) & (0x100u << k)) == 0) f.st16(r[1] + input::kHoldFrames + 2 * k, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07af54, fn_8c07af54, 0x8c07b0f2),
    TAVUN_ROW(0x8c07bad8, fn_8c07bad8, 0x8c07bb6c),
    TAVUN_ROW(0x8c07c620, fn_8c07c620, 0x8c07c7c2),
};

}  // namespace orvex::gen

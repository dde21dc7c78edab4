// The sound library's control block initialisation: the block filled with 0xff, then each table
// set up by its own initialiser, all with SR.IMASK 15. The initialisers' results are not looked
// at, so the initialisation always returns 0.
#include "gen/tavun_part_02/sound_state.h"

#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "gen/tavun_part_03/sound_consumer.h"
#include "gen/tavun_part_03/sound_slot_tables.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kHandleTableSetup = 0x8c04b828;
constexpr u32 kQueueSetup = 0x8c04b9c0;
constexpr u32 kOutputSetup = 0x8c04b4e4;
constexpr u32 kRingSetup = 0x8c04b328;
constexpr u32 kDataTableSetup = 0x8c04bef0;
constexpr u32 kTransferModeSet = 0x8c01bbf8;
constexpr u32 kBlockAllocate = 0x8c01b868;
constexpr u32 kErrorCallbackSet = 0x8c04ce70;
}  // namespace

TAVUN_FUNCTION(fn_8c0337b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0337b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0337b4: goto entry;
    case 0x8c0337d8: goto filled;
    case 0x8c0337ec: goto handles;
    case 0x8c0337f8: goto queue;
    case 0x8c033804: goto outputs;
    case 0x8c033810: goto ring;
    case 0x8c033828: goto data_tables;
    case 0x8c033838: goto mode;
    case 0x8c033844: goto multi_bank;
    case 0x8c033850: goto bank;
    case 0x8c033864: goto callback;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    f.st32(kSystemPointer, kSystem);
    r[4] = kSystem;
    r[5] = 0xff;
    r[6] = kSystemSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0337d8);
filled:
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kDriverHeader, 0);
    r[4] = kMemoryBlockTable;
    r[5] = 64;
    r[6] = kTransferLogArea;
    r[7] = 256;
    f.call(kHandleTableSetup, fn_8c04b828, 0x8c0337ec);
handles:
    r[4] = kTransferQueueArea;
    r[5] = 64;
    f.call(kQueueSetup, fn_8c04b9c0, 0x8c0337f8);
queue:
    r[4] = 0x8c154f1a & ~31u;
    f.call(kOutputSetup, fn_8c04b4e4, 0x8c033804);
outputs:
    r[4] = kRingArea;
    r[5] = kRingSlots;
    f.call(kRingSetup, fn_8c04b328, 0x8c033810);
ring:
    r[1] = f.ld32(kSystemPointer);
    r[0] = 0;
    f.st32(r[1] + kSendCount, r[0]);
    f.st32(r[1] + kCompletionCount, r[0]);
    f.st32(r[1] + kBusy, r[0]);
    f.call(kDataTableSetup, fn_8c04bef0, 0x8c033828);
data_tables:
    f.st32(kDriverStarted, 0);
    r[4] = 1;
    f.call(kTransferModeSet, fn_8c01bbf8, 0x8c033838);
mode:
    r[4] = f.ld32(kSystemPointer) + kMultiBankBlock;
    f.call(kBlockAllocate, fn_8c01b868, 0x8c033844);
multi_bank:
    r[4] = f.ld32(kSystemPointer) + kBankBlock;
    f.call(kBlockAllocate, fn_8c01b868, 0x8c033850);
bank:
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kLoadLimit, kSoundRamSize);
    r[4] = 0;
    f.call(kErrorCallbackSet, fn_8c04ce70, 0x8c033864);
callback:
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0337b4, fn_8c0337b4, 0x8c0338cc),
};

}  // namespace orvex::gen

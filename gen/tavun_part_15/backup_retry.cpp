// Pending backup save retry: each job whose status word says -1 runs again once the cartridge
// I/O layer is idle, under its lock, taken and released per job.
#include "gen/tavun_part_15/backup_retry.h"

#include "gen/records/board.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
constexpr u32 kTryLock = 0x8c03f000, kReleaseLock = 0x8c03f04c;
constexpr u32 kSaveTime = 0x8c1028c0, kSaveBookkeeping = 0x8c10253c, kSaveCoinWords = 0x8c102fe4,
              kRecordCheck = 0x8c1012dc, kRecordWrite = 0x8c100de4;
constexpr u32 kPending = 0xffffffffu;
}  // namespace

// The three record writers get r4 = their backup offset and r5 = the copy selector the save
// sequence uses (the byte save_bank, read as it stands); their r0 becomes the status.
TAVUN_FUNCTION(fn_8c0fc0e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc0e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc0e8: goto entry;
    case 0x8c0fc0f0: goto time_lock;
    case 0x8c0fc0f8: goto time_locked;
    case 0x8c0fc100: goto time_saved;
    case 0x8c0fc108: goto bookkeeping;
    case 0x8c0fc110: goto bookkeeping_lock;
    case 0x8c0fc118: goto bookkeeping_locked;
    case 0x8c0fc120: goto bookkeeping_saved;
    case 0x8c0fc128: goto coins;
    case 0x8c0fc130: goto coins_lock;
    case 0x8c0fc138: goto coins_locked;
    case 0x8c0fc140: goto coins_saved;
    case 0x8c0fc148: goto check;
    case 0x8c0fc150: goto check_lock;
    case 0x8c0fc158: goto check_locked;
    case 0x8c0fc160: goto checked;
    case 0x8c0fc168: goto write;
    case 0x8c0fc170: goto write_lock;
    case 0x8c0fc178: goto write_locked;
    case 0x8c0fc180: goto written;
    case 0x8c0fc188: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(io::kTimeSaveStatus) != kPending) goto bookkeeping;
time_lock:
    f.call(kTryLock, fn_8c03f000, 0x8c0fc0f8);
time_locked:
    if (r[0] != 1) {
        f.loop_head(0x8c0fc0f0);
        goto time_lock;
    }
    r[4] = io::kTimeOffset;
    r[5] = f.ld8(io::kSaveBank);
    f.call(kSaveTime, fn_8c1028c0, 0x8c0fc100);
time_saved:
    f.st32(io::kTimeSaveStatus, r[0]);
    f.call(kReleaseLock, cart_io_release_init_lock, 0x8c0fc108);
bookkeeping:
    if (f.ld32(io::kBookkeepingSaveStatus) != kPending) goto coins;
bookkeeping_lock:
    f.call(kTryLock, fn_8c03f000, 0x8c0fc118);
bookkeeping_locked:
    if (r[0] != 1) {
        f.loop_head(0x8c0fc110);
        goto bookkeeping_lock;
    }
    r[4] = io::kBookkeepingOffset;
    r[5] = f.ld8(io::kSaveBank);
    f.call(kSaveBookkeeping, fn_8c10253c, 0x8c0fc120);
bookkeeping_saved:
    f.st32(io::kBookkeepingSaveStatus, r[0]);
    f.call(kReleaseLock, cart_io_release_init_lock, 0x8c0fc128);
coins:
    if (f.ld32(io::kCoinSaveStatus) != kPending) goto check;
coins_lock:
    f.call(kTryLock, fn_8c03f000, 0x8c0fc138);
coins_locked:
    if (r[0] != 1) {
        f.loop_head(0x8c0fc130);
        goto coins_lock;
    }
    r[4] = io::kCoinWordsOffset;
    r[5] = f.ld8(io::kSaveBank);
    f.call(kSaveCoinWords, fn_8c102fe4, 0x8c0fc140);
coins_saved:
    f.st32(io::kCoinSaveStatus, r[0]);
    f.call(kReleaseLock, cart_io_release_init_lock, 0x8c0fc148);
check:
    if (f.ld32(io::kRecordCheckStatus) != kPending) goto write;
check_lock:
    f.call(kTryLock, fn_8c03f000, 0x8c0fc158);
check_locked:
    if (r[0] != 1) {
        f.loop_head(0x8c0fc150);
        goto check_lock;
    }
    f.call(kRecordCheck, fn_8c1012dc, 0x8c0fc160);
checked:
    f.call(kReleaseLock, cart_io_release_init_lock, 0x8c0fc168);
write:
    if (f.ld32(io::kRecordWriteStatus) != kPending) goto done;
write_lock:
    f.call(kTryLock, fn_8c03f000, 0x8c0fc178);
write_locked:
    if (r[0] != 1) {
        f.loop_head(0x8c0fc170);
        goto write_lock;
    }
    f.call(kRecordWrite, fn_8c100de4, 0x8c0fc180);
written:
    f.call(kReleaseLock, cart_io_release_init_lock, 0x8c0fc188);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc0e8, fn_8c0fc0e8, 0x8c0fc218),
};

}  // namespace orvex::gen

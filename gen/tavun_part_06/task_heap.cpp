// The task heap. A free block exactly 4 bytes longer than a request is passed over (it could
// neither fit exactly nor leave a header behind a split); the first block never moves.
#include "gen/tavun_part_06/task_heap.h"

#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace task;

// Allocate: r1 = need (rounded size + header), r2 walks the chain, r3 = its size.
TAVUN_FUNCTION(fn_8c079cd8) {
    Fn f(ctx, mem, resume_pc, 0x8c079cd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079cd8: goto entry;
    case 0x8c079cf0: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(r[4] + 3) / 4);
    if (r[1] == 0) {
        r[0] = 0;
        return f.rts();
    }
    r[1] = 4 * r[1] + kBlockHeader;
    r[2] = f.ld32(kHeapRoot);
walk:
    r[3] = f.ld32(r[2] + kBlockSize);
    if (s32(r[3]) >= s32(r[1])) {
        if (r[3] == r[1]) {
            f.st32(r[2] + kBlockSize, 0 - r[1]);
            r[0] = r[2] + kBlockHeader;
            return f.rts();
        }
        if (s32(r[3]) >= s32(r[1] + kBlockHeader)) {
            r[5] = r[2] + r[1];
            r[6] = f.ld32(r[2] + kBlockNext);
            f.st32(r[5] + kBlockNext, r[6]);
            f.st32(r[5] + kBlockSize, r[3] - r[1]);
            f.st32(r[2] + kBlockNext, r[5]);
            f.st32(r[2] + kBlockSize, 0 - r[1]);
            r[0] = r[2] + kBlockHeader;
            return f.rts();
        }
    }
    r[0] = f.ld32(r[2] + kBlockNext);
    if (r[0] == 0) return f.rts();
    r[2] = r[0];
    f.loop_head(0x8c079cf0);
    goto walk;
}

// Release: r1 = the block, r2 walks to it with r3 its predecessor (the block itself when it is
// the first); the block merges with a free predecessor that ends where it starts, then with a
// free successor. An address not on the chain stops at its end and changes nothing.
TAVUN_FUNCTION(fn_8c079e08) {
    Fn f(ctx, mem, resume_pc, 0x8c079e08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079e08: goto entry;
    case 0x8c079e18: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    r[1] = r[4] - kBlockHeader;
    r[2] = f.ld32(kHeapRoot);
    r[3] = r[2];
walk:
    if (r[2] != r[1]) {
        r[0] = f.ld32(r[2] + kBlockNext);
        if (r[0] == 0) return f.rts();
        r[3] = r[2];
        r[2] = r[0];
        f.loop_head(0x8c079e18);
        goto walk;
    }
    r[0] = f.ld32(r[1] + kBlockSize);
    if (s32(r[0]) < 0) f.st32(r[1] + kBlockSize, 0 - r[0]);
    r[5] = f.ld32(r[3] + kBlockSize);
    if (s32(r[5]) > 0 && r[3] + r[5] == r[1]) {
        r[0] = f.ld32(r[1] + kBlockNext);
        f.st32(r[3] + kBlockNext, r[0]);
        r[0] = f.ld32(r[1] + kBlockSize);
        f.st32(r[3] + kBlockSize, r[5] + r[0]);
        r[1] = r[3];
    }
    r[6] = f.ld32(r[1] + kBlockSize);
    r[7] = f.ld32(r[1] + kBlockNext);
    if (r[1] + r[6] == r[7]) {
        r[2] = f.ld32(r[7] + kBlockSize);
        if (s32(r[2]) >= 1) {
            f.st32(r[1] + kBlockSize, r[6] + r[2]);
            r[0] = f.ld32(r[7] + kBlockNext);
            f.st32(r[1] + kBlockNext, r[0]);
        }
    }
    return f.rts();
}

// Merge pass: r1 = the current block, r2 its successor; two free neighbours become one and the
// current block is tested again.
TAVUN_FUNCTION(fn_8c079ed8) {
    Fn f(ctx, mem, resume_pc, 0x8c079ed8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079ed8: goto entry;
    case 0x8c079ee0: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kHeapRoot);
walk:
    r[2] = f.ld32(r[1] + kBlockNext);
    if (r[2] == 0) return f.rts();
    r[3] = f.ld32(r[1] + kBlockSize);
    r[5] = f.ld32(r[2] + kBlockSize);
    if (s32(r[3]) >= 0 && s32(r[5]) >= 0) {
        f.st32(r[1] + kBlockSize, r[3] + r[5]);
        r[0] = f.ld32(r[2] + kBlockNext);
        f.st32(r[1] + kBlockNext, r[0]);
    } else {
        r[1] = r[2];
    }
    f.loop_head(0x8c079ee0);
    goto walk;
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c079cd8, fn_8c079cd8, 0x8c079e08),
    TAVUN_ROW(0x8c079e08, fn_8c079e08, 0x8c079ed8),
    TAVUN_ROW(0x8c079ed8, fn_8c079ed8, 0x8c07a07c),
};

}  // namespace orvex::gen

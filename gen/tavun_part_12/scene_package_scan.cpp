// The scene package scan and the stream index. The scans walk the command list to its
// command 11; codes 9 and 28 are 2 bytes long, every other code 4.
#include "gen/tavun_part_12/scene_package_scan.h"

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kPlayerOpen = 0x8c0e956e;  // r4 = name: open-file record the player keeps open
constexpr u32 kSector = 2048;
constexpr u32 kIndexRecordSize = 12;

constexpr u32 command_length(u32 code) { return code == 9 || code == 28 ? 2 : 4; }

}  // namespace

TAVUN_FUNCTION(fn_8c0d785a) {
    Fn f(ctx, mem, resume_pc, 0x8c0d785a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d785a: goto entry;
    case 0x8c0d7868: goto counted;
    case 0x8c0d7870: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0d787c, fn_8c0d787c, 0x8c0d7868);
counted:
    r[4] = r[14];
    r[5] = r[0];
    f.call(0x8c0d7990, fn_8c0d7990, 0x8c0d7870);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Count pass: r14 = command, r13 = commands 21 (then the pair count), r12 = commands 24,
// r11 = the command-list offset.
TAVUN_FUNCTION(fn_8c0d787c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d787c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d787c: goto entry;
    case 0x8c0d78a0: goto command;
    case 0x8c0d7950: goto allocated;
    case 0x8c0d7968: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[11] = f.ld32(r[4] + kPackageCommandList);
    r[14] = r[4] + r[11];
    r[13] = 0;
    r[12] = 0;
command:
    r[0] = f.ld8(r[14]);
    if ((r[0] == 9 || r[0] == 10) && f.ld32(kSceneLoopCommand) == 0) f.st32(kSceneLoopCommand, r[14]);
    if (r[0] == 21) r[13] += 1;
    if (r[0] == 24) r[12] += 1;
    r[14] += command_length(r[0]);
    if (r[0] != 11) {
        f.loop_head(0x8c0d78a0);
        goto command;
    }
    if (s32(r[12]) >= s32(r[13])) r[13] = r[12];
    r[4] = kSceneArena;
    r[5] = r[13] * kPairSize + kPairSize;
    f.call(0x8c02364e, fn_8c02364e, 0x8c0d7950);
allocated:
    f.st32(kSegmentPairs, r[0]);
    r[4] = r[0];
    r[5] = 0xffff;
    r[6] = r[13] * 2 + 2;
    f.call(0x8c022bd4, fn_8c022bd4, 0x8c0d7968);
filled:
    f.st16(kPairCount, r[13]);
    r[0] = r[11];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Fill pass: r4 = command, r6 = commands 21 so far, r7 = commands 24 so far.
TAVUN_FUNCTION(fn_8c0d7990) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7990);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7990: goto entry;
    case 0x8c0d79a0: goto command;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] += r[5];
    r[6] = 0;
    r[7] = 0;
command:
    r[0] = f.ld8(r[4]);
    if (r[0] == 21) {
        r[4] += 2;
        f.st16(f.ld32(kSegmentPairs) + kPairSize * r[6] + kLoadSegment, f.ld16(r[4]) - 1);
        r[4] += 2;
        r[6] += 1;
    } else if (r[0] == 24) {
        r[4] += 2;
        f.st16(f.ld32(kSegmentPairs) + kPairSize * r[7] + kShowSegment, f.ld16(r[4]) - 1);
        r[4] += 2;
        r[7] += 1;
    } else {
        r[4] += command_length(r[0]);
    }
    if (r[0] != 11) {
        f.loop_head(0x8c0d79a0);
        goto command;
    }
    r[1] = 0;
    f.st16(kPrefetchCursor, r[1]);
    f.st16(kDisplayCursor, r[1]);
    return f.rts();
}

// Stream index load. r14 = file, r13 = block, r12 = index records n, r11 = sectors, then the
// record index. A file that does not open gives 0 at once; at most 128 extents are taken.
TAVUN_FUNCTION(fn_8c0d8460) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8460);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8460: goto entry;
    case 0x8c0d8480: goto opened;
    case 0x8c0d8490: goto first_allocated;
    case 0x8c0d84a0: goto first_zeroed;
    case 0x8c0d84b0: goto first_read;
    case 0x8c0d84c0: goto first_freed;
    case 0x8c0d84d0: goto allocated;
    case 0x8c0d84e0: goto zeroed;
    case 0x8c0d84f0: goto rewound;
    case 0x8c0d8500: goto read;
    case 0x8c0d8520: goto extent;
    case 0x8c0d8560: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    f.call(kPlayerOpen, fn_8c0e956e, 0x8c0d8480);
opened:
    r[14] = r[0];
    if (r[14] == 0) goto failed;
    r[4] = kSceneArena;
    r[5] = kSector;
    f.call(0x8c02364e, fn_8c02364e, 0x8c0d8490);
first_allocated:
    r[13] = r[0];
    if (r[13] == 0) goto failed;
    r[4] = r[13];
    r[5] = 0;
    r[6] = kSector / 32;
    f.call(0x8c022b78, fn_8c022b78, 0x8c0d84a0);
first_zeroed:
    r[4] = r[14];
    r[5] = 1;
    r[6] = r[13];
    f.call(0x8c02071a, fn_8c02071a, 0x8c0d84b0);
first_read:
    r[12] = f.ld16(r[13]) & 0xffff;
    r[4] = kSceneArena;
    r[5] = r[13];
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c0d84c0);
first_freed:
    r[11] = (kIndexRecordSize * r[12] + 4 + kSector - 1) >> 11;
    r[4] = kSceneArena;
    r[5] = r[11] * kSector;
    f.call(0x8c02364e, fn_8c02364e, 0x8c0d84d0);
allocated:
    r[13] = r[0];
    if (r[13] == 0) goto failed;
    r[4] = r[13];
    r[5] = 0;
    r[6] = r[11] * (kSector / 32);
    f.call(0x8c022b78, fn_8c022b78, 0x8c0d84e0);
zeroed:
    r[4] = r[14];
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0208b8, fn_8c0208b8, 0x8c0d84f0);
rewound:
    r[4] = r[14];
    r[5] = r[11];
    r[6] = r[13];
    f.call(0x8c02071a, fn_8c02071a, 0x8c0d8500);
read:
    if (r[12] > kSegmentCount) r[12] = kSegmentCount;
    r[11] = 0;
    if (r[12] == 0) goto extents_done;
extent:
    r[1] = kSegmentExtents + 8 * r[11];
    r[2] = r[13] + kIndexRecordSize * r[11];
    f.st32(r[1] + 4, f.ld32(r[2] + 8));
    f.st32(r[1] + 0, f.ld32(r[2] + 12));
    r[11] += 1;
    if (r[11] < r[12]) {
        f.loop_head(0x8c0d8520);
        goto extent;
    }
extents_done:
    r[4] = kSceneArena;
    r[5] = r[13];
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c0d8560);
freed:
    r[0] = r[14];
    goto done;
failed:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r0 = package + record table + (record length) * k + 4, k signed.
TAVUN_FUNCTION(fn_8c0d8670) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8670);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8670: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kScenePackage);
    r[2] = (f.ld16(r[1] + kPackageRecordLength) & 0xffff) + 4;
    r[0] = r[1] + f.ld32(r[1] + kPackageRecordTable) + r[2] * u32(s32(s16(r[4]))) + 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d785a, fn_8c0d785a, 0x8c0d787c),
    TAVUN_ROW(0x8c0d787c, fn_8c0d787c, 0x8c0d7990),
    TAVUN_ROW(0x8c0d7990, fn_8c0d7990, 0x8c0d7a6c),
    TAVUN_ROW(0x8c0d8460, fn_8c0d8460, 0x8c0d85ec),
    TAVUN_ROW(0x8c0d8670, fn_8c0d8670, 0x8c0d86c0),
};

}  // namespace orvex::gen

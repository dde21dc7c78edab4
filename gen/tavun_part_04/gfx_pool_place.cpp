// Texture memory block placement. Registers across the list calls: r8 = extra flag bits, r9 =
// the rounded size, r10 = the owner word, r11 = the area's four list words, r12 = the free
// node F, r13 = the fallback node (boundary fit) or the claimed start (claim), r14 = the placed
// node. An area number other than 0 counts as area 1 for the placement bits.
#include "gen/tavun_part_04/gfx_pool_place.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {

constexpr u32 kNotPlaced = 3;
constexpr u32 kAreaListWords = 0x8c122128;
constexpr u32 kBoundary = 0x800;

u32 round32(u32 v) { return (v & 31) != 0 ? (v & ~31u) + 32 : v; }

void save(Fn& f) {
    for (int n = 8; n <= 14; ++n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void restore(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 14; n >= 8; --n) f.r[n] = f.pop();
}
// The registers every placement starts with.
void begin(Fn& f) {
    u32* r = f.r;
    save(f);
    r[8] = r[4];
    r[9] = round32(r[5]);
    r[10] = r[6];
    r[11] = kAreaListWords + kPoolSize * r[7];
}
// The placed node r14 takes its start to the owner word, the owner word, and its flags anew.
void commit(Fn& f, u32 area0_bit, u32 area1_bit) {
    u32* r = f.r;
    f.st32(r[10], f.ld32(r[14] + kStart));
    f.st32(r[14] + kOwner, r[10]);
    f.st16(r[14] + kNodeFlags, kTaken);
    f.st16(r[14] + kNodeFlags, f.ld16(r[14] + kNodeFlags) | (r[11] == kAreaListWords ? area0_bit : area1_bit));
    f.st16(r[14] + kNodeFlags, f.ld16(r[14] + kNodeFlags) | (r[8] & 0xffff));
    r[0] = 0;
}

// Both fit routines: the search, then the block carved from F (r12) at its low end.
template <u32 Self>
void fit_body(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kBoundaryAware = Self == 0x8c053ffe;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto walk;
    case Self + 0x60: goto unlinked;
    case Self + 0x6c: goto pushed_whole;
    case Self + 0x78: goto taken;
    case Self + 0xa0: goto commit;
    case Self + 0xd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    begin(f);
    r[13] = 0;
    r[12] = f.ld32(r[11] + kFreeHead);
walk:
    if (r[12] == 0) {
        if (kBoundaryAware && r[13] != 0) {
            r[12] = r[13];
            goto low_end;
        }
        r[0] = kNotPlaced;
        goto done;
    }
    r[1] = f.ld32(r[12] + kLength);
    if (r[1] >= r[9]) {
        if (!kBoundaryAware) goto low_end;
        if (r[13] == 0) r[13] = r[12];
        r[2] = f.ld32(r[12] + kStart);                 // a
        if ((r[2] & (kBoundary - 1)) == 0) goto low_end;
        r[3] = (r[2] + kBoundary) & ~(kBoundary - 1);  // b
        r[1] += r[2];                                  // e
        if (r[3] >= r[1]) goto low_end;
        if (r[3] - r[2] >= r[9]) goto low_end;
        if (r[1] - r[3] >= r[9]) {
            f.st32(r[10], r[3]);
            r[4] = r[8];
            r[5] = r[9];
            r[6] = r[10];
            r[7] = (r[11] - kAreaListWords) / kPoolSize;
            f.call(kClaim, fn_8c053c80, Self + 0xd0);
            goto done;
        }
    }
    r[12] = f.ld32(r[12] + kNext);
    f.loop_head(Self + 0x20);
    goto walk;
low_end:
    if (f.ld32(r[12] + kLength) == r[9]) {
        r[4] = r[11] + kFreeHead;
        r[5] = r[11] + kFreeTail;
        r[6] = r[12];
        f.call(kListUnlink, fn_8c0542d0, Self + 0x60);
    unlinked:
        r[4] = r[11] + kUsedHead;
        r[5] = r[11] + kUsedTail;
        r[6] = r[12];
        f.call(kListPush, fn_8c054290, Self + 0x6c);
    pushed_whole:
        r[14] = r[12];
        goto commit;
    }
    f.call(kNodeTake, fn_8c0541c4, Self + 0x78);
taken:
    if (r[0] == 0) {
        r[0] = kNotPlaced;
        goto done;
    }
    r[14] = r[0];
    f.st32(r[14] + kStart, f.ld32(r[12] + kStart));
    f.st32(r[14] + kLength, r[9]);
    f.st32(r[12] + kLength, f.ld32(r[12] + kLength) - r[9]);
    f.st32(r[12] + kStart, f.ld32(r[12] + kStart) + r[9]);
    r[4] = r[11] + kUsedHead;
    r[5] = r[11] + kUsedTail;
    r[6] = r[14];
    f.call(kListPush, fn_8c054290, Self + 0xa0);
commit:
    commit(f, kFitArea0, kFitArea1);
done:
    restore(f);
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c053ece) { fit_body<0x8c053ece>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c053ffe) { fit_body<0x8c053ffe>(ctx, mem, resume_pc); }

// The claim of [a, a + n), a = the owner word rounded up to 32 (r13). The middle split keeps
// N2 at [r15] and F's old size at [r15 + 4] across the insertion of N1.
TAVUN_FUNCTION(fn_8c053c80) {
    Fn f(ctx, mem, resume_pc, 0x8c053c80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053c80: goto entry;
    case 0x8c053cb0: goto walk;
    case 0x8c053d10: goto whole_unlinked;
    case 0x8c053d1c: goto commit;
    case 0x8c053d40: goto head_taken;
    case 0x8c053d70: goto commit;
    case 0x8c053d90: goto tail_taken;
    case 0x8c053dc0: goto commit;
    case 0x8c053de0: goto first_taken;
    case 0x8c053df0: goto second_taken;
    case 0x8c053e00: goto not_placed;
    case 0x8c053e40: goto first_pushed;
    case 0x8c053e80: goto commit;
    default: return f.miss();
    }
entry:
    f.enter();
    begin(f);
    r[15] -= 8;
    r[13] = round32(f.ld32(r[10]));
    r[12] = f.ld32(r[11] + kFreeHead);
walk:
    if (r[12] == 0) goto not_placed;
    r[1] = f.ld32(r[12] + kStart);
    r[2] = r[1] + f.ld32(r[12] + kLength);
    r[3] = r[13] + r[9];
    if (!(r[1] <= r[13] && r[13] < r[2] && r[1] <= r[3] && r[3] <= r[2])) {
        r[12] = f.ld32(r[12] + kNext);
        f.loop_head(0x8c053cb0);
        goto walk;
    }
    if (f.ld32(r[12] + kLength) == r[9]) {
        r[4] = r[11] + kFreeHead;
        r[5] = r[11] + kFreeTail;
        r[6] = r[12];
        f.call(kListUnlink, fn_8c0542d0, 0x8c053d10);
    whole_unlinked:
        r[14] = r[12];
        r[4] = r[11] + kUsedHead;
        r[5] = r[11] + kUsedTail;
        r[6] = r[14];
        f.call(kListPush, fn_8c054290, 0x8c053d1c);
        goto commit;
    }
    if (f.ld32(r[12] + kStart) == r[13]) {
        f.call(kNodeTake, fn_8c0541c4, 0x8c053d40);
    head_taken:
        if (r[0] == 0) goto not_placed;
        r[14] = r[0];
        f.st32(r[14] + kStart, f.ld32(r[12] + kStart));
        f.st32(r[14] + kLength, r[9]);
        f.st32(r[12] + kLength, f.ld32(r[12] + kLength) - r[9]);
        f.st32(r[12] + kStart, f.ld32(r[12] + kStart) + r[9]);
        r[4] = r[11] + kUsedHead;
        r[5] = r[11] + kUsedTail;
        r[6] = r[14];
        f.call(kListPush, fn_8c054290, 0x8c053d70);
        goto commit;
    }
    if (f.ld32(r[12] + kStart) + f.ld32(r[12] + kLength) == r[13] + r[9]) {
        f.call(kNodeTake, fn_8c0541c4, 0x8c053d90);
    tail_taken:
        if (r[0] == 0) goto not_placed;
        r[14] = r[0];
        f.st32(r[12] + kLength, f.ld32(r[12] + kLength) - r[9]);
        f.st32(r[14] + kStart, r[13]);
        f.st32(r[14] + kLength, r[9]);
        r[4] = r[11] + kUsedHead;
        r[5] = r[11] + kUsedTail;
        r[6] = r[14];
        f.call(kListPush, fn_8c054290, 0x8c053dc0);
        goto commit;
    }
    f.call(kNodeTake, fn_8c0541c4, 0x8c053de0);
first_taken:
    if (r[0] == 0) goto not_placed;
    r[14] = r[0];
    f.call(kNodeTake, fn_8c0541c4, 0x8c053df0);
second_taken:
    if (r[0] == 0) {
        r[4] = r[14];
        f.call(kNodeGiveBack, fn_8c05424c, 0x8c053e00);
        goto not_placed;
    }
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[12] + kLength);
    f.st32(r[15] + 4, r[1]);
    f.st32(r[12] + kLength, r[13] - f.ld32(r[12] + kStart));
    f.st32(r[14] + kStart, r[13]);
    f.st32(r[14] + kLength, r[9]);
    r[4] = r[11] + kUsedHead;
    r[5] = r[11] + kUsedTail;
    r[6] = r[14];
    f.call(kListPush, fn_8c054290, 0x8c053e40);
first_pushed:
    r[5] = f.ld32(r[15]);
    f.st32(r[5] + kStart, r[13] + r[9]);
    f.st32(r[5] + kLength, f.ld32(r[15] + 4) - r[9] - f.ld32(r[12] + kLength));
    r[4] = r[11] + kFreeTail;
    r[6] = f.ld32(r[4]);
    f.call(kInsertAfter, fn_8c0542b4, 0x8c053e80);
commit:
    commit(f, kClaimArea0, kClaimArea1);
    goto done;
not_placed:
    r[0] = kNotPlaced;
done:
    r[15] += 8;
    restore(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c053c80, fn_8c053c80, 0x8c053ece),
    TAVUN_ROW(0x8c053ece, fn_8c053ece, 0x8c053ffe),
    TAVUN_ROW(0x8c053ffe, fn_8c053ffe, 0x8c0541c4),
};

}  // namespace orvex::gen

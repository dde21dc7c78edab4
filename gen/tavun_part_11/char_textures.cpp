// Character texture registration and the actor-relative offsets.
#include "gen/records/char_data.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {
constexpr u32 kFillDescriptor = 0x8c0129b4;  // r4 descriptor, r5 data, r6, r7, stack word
constexpr u32 kFillEntry = 0x8c0129c0;       // r4 entry, r5 descriptor, r6 id, r7 scale
constexpr u32 kDescriptorSize = 36;
constexpr u32 kEntrySize = 12;
constexpr u32 kTextureScale = 0x40800000;    // 4.0f
// The frame below the saved registers: the descriptor filler's fifth argument (+0) and the
// texture-set record (+4); the first id is the caller's stack word above them.
constexpr u32 kFifthArgument = 0;
constexpr u32 kSavedSet = 4;
constexpr u32 kFrame = 8;
constexpr u32 kFirstId = kFrame + 32;
}  // namespace

// Registration: r8 = the record, r9 = the next id, r10 = the next entry, r11 = the next
// descriptor, r12 = the texture's data, r13 = bank, r14 = texture within the bank.
TAVUN_FUNCTION(fn_8c0be740) {
    Fn f(ctx, mem, resume_pc, 0x8c0be740);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0be740: goto entry;
    case 0x8c0be7c0: goto bank;
    case 0x8c0be7e0: goto texture;
    case 0x8c0be810: goto described;
    case 0x8c0be830: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    r[15] -= kFrame;
    f.st32(r[15] + kSavedSet, r[5]);
    r[10] = r[6];
    r[11] = r[7];
    r[9] = f.ld32(r[15] + kFirstId);
    r[8] = record_at(f.ld8(kDataRowIndex + (r[4] & 0xffff)) & 0xff);
    f.st16(r[8] + kBankSize, (f.ld16(r[8] + kBankSize) & 0xffff) >> 4);
    f.st16(r[8] + kTextureTotal, (f.ld16(r[8] + kTextureTotal) & 0xffff) >> 4);
    f.st16(r[8] + kTextureStride, (f.ld16(r[8] + kTextureStride) & 0xffff) << 4);
    f.st32(r[8] + kWord10, f.ld32(r[8] + kWord10) << 4);
    r[13] = 0;
bank:
    if (s32(r[13]) >= s32(f.ld16(r[8] + kBankCount))) goto done;
    r[1] = f.ld16(r[8] + kBankSize) & 0xffff;
    r[12] = f.ld32(r[8] + kTextureData) + r[13] * r[1] * 512;
    r[14] = 0;
texture:
    r[1] = f.ld16(r[8] + kBankSize) & 0xffff;
    if (s32(r[14]) < s32(r[1]) && s32(r[13] * r[1] + r[14]) < s32(f.ld16(r[8] + kTextureTotal))) {
        r[4] = r[11];
        r[5] = r[12];
        r[6] = kRecordWord08Value;
        r[7] = f.ld32(r[8] + kWord0c);
        f.st32(r[15] + kFifthArgument, f.ld32(r[8] + kWord10));
        f.call(kFillDescriptor, fn_8c0129b4, 0x8c0be810);
    described:
        r[4] = r[10];
        r[5] = r[11];
        r[6] = r[9];
        r[7] = kTextureScale;
        f.call(kFillEntry, fn_8c0129c0, 0x8c0be830);
    entered:
        r[12] += f.ld16(r[8] + kTextureStride) & 0xffff;
        r[11] += kDescriptorSize;
        r[10] += kEntrySize;
        r[9] += 1;
        r[14] += 1;
        f.loop_head(0x8c0be7e0);
        goto texture;
    }
    r[13] += 1;
    f.loop_head(0x8c0be7c0);
    goto bank;
done:
    r[1] = f.ld32(r[15] + kSavedSet);
    f.st32(r[1] + 4, f.ld16(r[8] + kTextureTotal));
    r[15] += kFrame;
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Actor-relative offsets on a 12-byte frame (r4 at +8, r5 at +4, r6 at +0, every pointer
// reloaded from it): each offset word becomes the actor's coordinate plus or minus it, by the
// facing bits 1 (x) and 0 (y); r0 = 1, or 0 for no actor.
TAVUN_FUNCTION(fn_8c0bf2b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf2b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf2b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 0, r[6]);
    r[0] = 0;
    if (f.ld32(r[15] + 8) == 0) goto out;
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[15] + 4);
    r[1] = f.ld16(r[3]);
    r[0] = f.ld16(r[2] + 0);
    r[0] = (f.ld8(r[2] + 0x8c) & 2) ? r[0] + r[1] : r[0] - r[1];
    f.st16(f.ld32(r[15] + 4), r[0]);
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[15] + 0);
    r[1] = f.ld16(r[3]);
    r[0] = f.ld16(r[2] + 2);
    r[0] = (f.ld8(r[2] + 0x8c) & 1) ? r[0] + r[1] : r[0] - r[1];
    f.st16(f.ld32(r[15] + 0), r[0]);
    r[0] = 1;
out:
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0be740, fn_8c0be740, 0x8c0be982),
    TAVUN_ROW(0x8c0bf2b8, fn_8c0bf2b8, 0x8c0bf336),
};

}  // namespace orvex::gen

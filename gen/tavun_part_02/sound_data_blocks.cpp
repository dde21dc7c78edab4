// Sound data-block ids and the data-block table. Ids are words whose little-endian bytes spell
// the four characters.
#include "gen/tavun_part_02/sound_data_blocks.h"

#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kWordWrite = 0x8c04be50;

struct IdEntry {
    u32 id;
    u32 first;  // table offset of entry 0
    u32 count;
};
// In the registration's order of comparison.
constexpr IdEntry kIds[] = {
    {0x42534d53, 0, 16},    // "SMSB"
    {0x42504d53, 128, 16},  // "SMPB"
    {0x42444d53, 656, 2},   // "SMDB"
    {0x42534f53, 256, 16},  // "SOSB"
    {0x52535053, 384, 16},  // "SPSR"
    {0x42504653, 512, 1},   // "SFPB"
    {0x424f4653, 640, 1},   // "SFOB"
    {0x57504653, 648, 1},   // "SFPW"
};
// Ids a bank block may carry.
constexpr u32 kBankIds[] = {0x424f4653, 0x42504653, 0x42444d53, 0x42504d53, 0x42534d53, 0x42534f53};
}  // namespace

// Bank check: the result word is cleared first; 1 when the id is a bank id and byte +4 is 2.
TAVUN_FUNCTION(fn_8c0326a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0326a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0326a0: goto entry;
    case 0x8c03273e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    f.st32(r[5], 0);
    r[14] = 0;
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
    } else if (r[4] == 0) {
        r[14] = kErrNullResult;
    } else {
        r[1] = f.ld32(r[4]);
        for (u32 id : kBankIds) {
            if (r[1] != id) continue;
            if (f.ld8(r[4] + 4) == 2) f.st32(r[5], 1);
            break;
        }
    }
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c03273e);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Two instructions without effect, then the registration.
TAVUN_FUNCTION(fn_8c03275c) {
    Fn f(ctx, mem, resume_pc, 0x8c03275c);
    switch (f.at()) {
    case 0x8c03275c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.fall_through(0x8c032760, fn_8c032760);
}

// Registration: r14 = table offset T, r13 = area offset, r12 = area size. Nothing is reported.
TAVUN_FUNCTION(fn_8c032760) {
    Fn f(ctx, mem, resume_pc, 0x8c032760);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032760: goto entry;
    case 0x8c0327f0: goto offset_written;
    case 0x8c032800: goto size_written;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    r[5] = u32(s32(s8(r[5])));
    if (s32(r[5]) < 0) {
        r[0] = kErrBadBlockIndex;
        return f.rts();
    }
    r[0] = kErrBadBlockId;
    for (const IdEntry& e : kIds) {
        if (r[4] != e.id) continue;
        if (r[5] >= e.count) {
            r[0] = kErrBadBlockIndex;
            return f.rts();
        }
        r[0] = e.first + 8 * r[5];
        goto known;
    }
    return f.rts();
known:
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[0];
    r[13] = r[6];
    r[12] = r[7];
    r[4] = f.ld32(r[1] + kBlockTableOffset) + r[14];
    r[5] = r[13];
    f.call(kWordWrite, fn_8c04be50, 0x8c0327f0);
offset_written:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kBlockTableOffset) + r[14] + 4;
    r[5] = r[12];
    f.call(kWordWrite, fn_8c04be50, 0x8c032800);
size_written:
    r[1] = f.ld32(kSystemPointer) + kDataBlockTable + r[14];
    f.st32(r[1], r[13]);
    f.st32(r[1] + 4, r[12]);
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0326a0, fn_8c0326a0, 0x8c03275c),
    TAVUN_ROW(0x8c03275c, fn_8c03275c, 0x8c032760),
    TAVUN_ROW(0x8c032760, fn_8c032760, 0x8c0328fc),
};

}  // namespace orvex::gen

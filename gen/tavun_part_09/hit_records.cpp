// The hit record table clear and the fight data release.
#include "gen/tavun_part_09/hit_records.h"

#include "gen/records/hit_record.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

// Count 0, then each of the 32 entries field by field; the two bytes after the bit word stay.
// r1 walks the entries, r3 counts them down.
TAVUN_FUNCTION(fn_8c0aad5a) {
    Fn f(ctx, mem, resume_pc, 0x8c0aad5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aad5a: goto entry;
    case 0x8c0aad66: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
    f.st8(hit_record::kCount, r[2]);
    r[1] = hit_record::kTable;
    r[3] = hit_record::kCapacity;
next:
    f.st32(r[1] + hit_record::kActor518, r[2]);
    f.st32(r[1] + hit_record::kActor, r[2]);
    f.st32(r[1] + hit_record::kActor51c, r[2]);
    f.st32(r[1] + hit_record::kDescriptor518, r[2]);
    f.st32(r[1] + hit_record::kDescriptor51c, r[2]);
    f.st16(r[1] + hit_record::kBits, r[2]);
    r[1] += hit_record::kRecordSize;
    r[3] -= 1;
    if (r[3] != 0) {
        f.loop_head(0x8c0aad66);
        goto next;
    }
    return f.rts();
}

// Count 0 (the entries stay), then blocks [0], [2], [1] through the block release.
TAVUN_FUNCTION(fn_8c0aae18) {
    Fn f(ctx, mem, resume_pc, 0x8c0aae18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aae18: goto entry;
    case 0x8c0aae28: goto released0;
    case 0x8c0aae30: goto released2;
    case 0x8c0aae38: goto released1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[2] = 0;
    f.st8(hit_record::kCount, r[2]);
    r[4] = hit_record::kFightDataBlocks;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0aae28);
released0:
    r[4] = hit_record::kFightDataBlocks + 8;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0aae30);
released2:
    r[4] = hit_record::kFightDataBlocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0aae38);
released1:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0aad5a, fn_8c0aad5a, 0x8c0aae18),
    TAVUN_ROW(0x8c0aae18, fn_8c0aae18, 0x8c0aae3e),
};

}  // namespace orvex::gen

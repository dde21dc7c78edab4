// The byte-run unpacker. A packed block starts with its unpacked size; then each control byte c
// is either a literal run (c = 1-127 bytes follow) or a back-reference (c = 0x81-0xff: c & 0x7f
// bytes copied from the distance in the next byte, byte by byte, so a short distance repeats).
// Outside the format: lengths and distances of 0 copy nothing, and no copy passes the end of
// the output; a failed allocation returns 0 without writing anything.
#include "gen/tavun_part_12/byte_run_unpack.h"

#include <algorithm>

#include "gen/records/fight_scene.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {

// r14 reads the code stream, r13 writes the output, r12 its end, r11 the destination; r6 the
// count of the item, clamped to the room left.
TAVUN_FUNCTION(fn_8c0cc5b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc5b6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc5b6: goto entry;
    case 0x8c0cc5d4: goto allocated;
    case 0x8c0cc5e0: goto test_end;
    case 0x8c0cc61c: goto next_item;  // after a back-reference
    case 0x8c0cc63c: goto next_item;  // after a literal run
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[11] = r[4];
    if (r[11] != 0) goto have_destination;
    r[4] = (f.ld32(r[14]) + 31) & ~31u;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0cc5d4);
allocated:
    r[11] = r[0];
    if (r[11] == 0) goto done;
have_destination:
    r[1] = f.ld32(r[14]);
    f.st32(fight_scene::kLastUnpackedSize, r[1]);
    r[13] = r[11];
    r[12] = r[11] + r[1];
    r[14] += 4;
    goto test_end;
next_item:
    f.loop_head(0x8c0cc5e0);
test_end:
    if (r[13] >= r[12]) goto done;
    r[1] = f.ld8(r[14]) & 0xff;
    r[14] += 1;
    r[6] = std::min(r[1] & 0x7f, r[12] - r[13]);
    if (r[1] & 0x80) {
        r[2] = f.ld8(r[14]) & 0xff;
        r[14] += 1;
        r[4] = r[13];
        r[5] = r[13] - r[2];
        r[13] += r[6];
        if (r[6] == 0 || r[2] == 0) goto next_item;
        f.call(0x8c022b34, fn_8c022b34, 0x8c0cc61c);
        goto next_item;
    }
    r[4] = r[13];
    r[5] = r[14];
    r[13] += r[6];
    r[14] += r[1];
    if (r[6] == 0) goto next_item;
    f.call(0x8c022b34, fn_8c022b34, 0x8c0cc63c);
    goto next_item;
done:
    r[0] = r[11];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cc5b6, fn_8c0cc5b6, 0x8c0cc818),
};

}  // namespace orvex::gen

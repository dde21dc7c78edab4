// strstr, the set search and strtok. They keep their values in r8 to r14 across their calls,
// saved on the guest stack.
#include "gen/tavun_part_15/libc_search.h"

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

// strstr: r13 the key, r12 its length, r11 the last start position, r10 the position tried,
// r9 the number of positions, r8 the address of memcmp (a constant, so the calls are direct);
// the haystack is kept in a stack word.
TAVUN_FUNCTION(fn_8c107734) {
    Fn f(ctx, mem, resume_pc, 0x8c107734);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107734: goto entry;
    case 0x8c107750: goto key_measured;
    case 0x8c10775a: goto string_measured;
    case 0x8c107770: goto try_position;
    case 0x8c10777c: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    f.push(r[4]);
    r[13] = r[5];
    r[4] = r[5];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c107750);
key_measured:
    r[12] = r[0];
    r[4] = f.stack_word(0);
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c10775a);
string_measured:
    r[11] = r[0] - r[12];
    if (s32(r[11]) < 0 || r[12] == 0) goto not_found;
    r[10] = 0;
    r[9] = r[11] + 1;
    r[8] = 0x8c1065bc;
try_position:
    r[4] = f.stack_word(0) + r[10];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c10777c);
compared:
    if (r[0] == 0) {
        r[0] = f.stack_word(0) + r[10];
        goto done;
    }
    r[10] += 1;
    if (r[10] < r[9]) {
        f.loop_head(0x8c107770);
        goto try_position;
    }
not_found:
    r[0] = 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Set search: r14 walks the string, r12 the set; r1 and r2 hold the bytes compared.
TAVUN_FUNCTION(fn_8c107c7c) {
    Fn f(ctx, mem, resume_pc, 0x8c107c7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107c7c: goto entry;
    case 0x8c107c84: goto next_byte;
    case 0x8c107c90: goto next_member;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[12]);
    r[14] = r[4];
next_byte:
    r[1] = f.ld8(r[14]);
    if (r[1] == 0) {
        r[0] = 0;
        goto done;
    }
    r[12] = r[5];
next_member:
    r[2] = f.ld8(r[12]);
    if (r[2] != 0) {
        if (f.ld8(r[14]) == r[2]) {
            r[0] = r[14];
            goto done;
        }
        r[12] += 1;
        f.loop_head(0x8c107c90);
        goto next_member;
    }
    r[14] += 1;
    f.loop_head(0x8c107c84);
    goto next_byte;
done:
    r[12] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// strtok: the position lives in the guest word libc::kStrtokNext and is read again for every
// comparison; r13 holds the delimiter set, r12 walks it, r14 holds the token.
TAVUN_FUNCTION(fn_8c1077b0) {
    Fn f(ctx, mem, resume_pc, 0x8c1077b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1077b0: goto entry;
    case 0x8c1077c8: goto skip;
    case 0x8c1077d4: goto next_delimiter;
    case 0x8c107808: goto searched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[5];
    if (r[4] != 0) f.st32(libc::kStrtokNext, r[4]);
    if (f.ld32(libc::kStrtokNext) == 0) {
        r[0] = 0;
        goto done;
    }
skip:
    // Skip leading delimiters.
    r[1] = f.ld32(libc::kStrtokNext);
    r[2] = f.ld8(r[1]);
    if (r[2] == 0) goto token_start;
    r[12] = r[13];
next_delimiter:
    r[3] = f.ld8(r[12]);
    if (r[3] != 0) {
        r[1] = f.ld32(libc::kStrtokNext);
        r[2] = f.ld8(r[1]);
        if (r[2] == r[3]) {
            f.st32(libc::kStrtokNext, r[1] + 1);
            f.loop_head(0x8c1077c8);
            goto skip;
        }
        r[12] += 1;
        f.loop_head(0x8c1077d4);
        goto next_delimiter;
    }
token_start:
    r[1] = f.ld32(libc::kStrtokNext);
    r[2] = f.ld8(r[1]);
    if (r[2] == 0) {
        r[0] = 0;
        f.st32(libc::kStrtokNext, r[0]);
        goto done;
    }
    r[14] = r[1];
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c107c7c, fn_8c107c7c, 0x8c107808);
searched:
    f.st32(libc::kStrtokNext, r[0]);
    if (r[0] != 0) {
        r[2] = 0;
        f.st8(r[0], r[2]);
        f.st32(libc::kStrtokNext, r[0] + 1);
    }
    r[0] = r[14];
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c107734, fn_8c107734, 0x8c1077a8),
    TAVUN_ROW(0x8c107c7c, fn_8c107c7c, 0x8c107cbc),
    TAVUN_ROW(0x8c1077b0, fn_8c1077b0, 0x8c10782e),
};

}  // namespace orvex::gen

// Short texts and the board flash's information blocks.
#include "gen/tavun_part_14/board_text.h"

#include "gen/records/board.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bt = board_menus::board_text;

// Text byte `at` (destination r14) = the stack digit table's entry for the nibble of
// identification byte `byte` at `shift`.
void id_digit(Fn& f, u32 at, u32 byte, u32 shift) {
    u32* r = f.r;
    r[1] = (f.ld8(bt::kIdBlock + byte) & 0xff) >> shift & 15;
    f.st8(r[14] + at, f.ld8(r[15] + r[1]));
}
}  // namespace

// Copies the characters of string r5 to r4, 'a' to 'z' raised to capitals; the terminator is
// not copied. r4 and r5 are kept at r15 and r15 + 4 across the length call; then r6 = the
// destination, r7 = the source, r3 = the length, r1 = i.
TAVUN_FUNCTION(fn_8c0f63d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f63d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f63d0: goto entry;
    case 0x8c0f63e2: goto have_length;
    case 0x8c0f6410: goto next_char;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    r[4] = r[5];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c0f63e2);
have_length:
    r[3] = r[0];
    r[6] = f.ld32(r[15]);
    r[7] = f.ld32(r[15] + 4);
    r[1] = 0;
next_char:
    if (s32(r[1]) < s32(r[3])) {
        r[2] = f.ld8(r[7] + r[1]) & 0xff;
        if (r[2] >= 'a' && r[2] <= 'z') r[2] -= 32;
        f.st8(r[6] + r[1], r[2]);
        r[1] += 1;
        f.loop_head(0x8c0f6410);
        goto next_char;
    }
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Name check: -1 above three characters; else the name in capitals (in a zeroed 4-byte buffer
// at r15) against the seven reserved names: 1 on the first equal one, else 0. r14 = the name,
// r13 = the table index.
TAVUN_FUNCTION(fn_8c0f644a) {
    Fn f(ctx, mem, resume_pc, 0x8c0f644a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f644a: goto entry;
    case 0x8c0f645a: goto have_length;
    case 0x8c0f646a: goto cleared;
    case 0x8c0f6476: goto copied;
    case 0x8c0f6484: goto next_name;
    case 0x8c0f6494: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[15] -= 4;
    r[14] = r[4];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c0f645a);
have_length:
    if (r[0] > 3) {
        r[0] = u32(-1);
        goto done;
    }
    r[4] = r[15];
    r[5] = 0;
    r[6] = 4;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0f646a);
cleared:
    r[4] = r[15];
    r[5] = r[14];
    f.call(0x8c0f63d0, fn_8c0f63d0, 0x8c0f6476);
copied:
    r[13] = 0;
next_name:
    r[4] = r[15];
    r[5] = f.ld32(bt::kReservedNames + 4 * r[13]);
    f.call(0x8c0fc97c, fn_8c0fc97c, 0x8c0f6494);
compared:
    if (r[0] == 0) {
        r[0] = 1;
        goto done;
    }
    r[13] += 1;
    if (r[13] < bt::kReservedNameCount) {
        f.loop_head(0x8c0f6484);
        goto next_name;
    }
    r[0] = 0;
done:
    r[15] += 4;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// 64 single-byte reads of the board information block, in increasing order, to r4. r1 = i.
TAVUN_FUNCTION(fn_8c0f6904) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6904);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6904: goto entry;
    case 0x8c0f6910: goto next_byte;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
next_byte:
    f.st8(r[4] + r[1], f.ld8(bt::kInfoBlock + r[1]));
    r[1] += 1;
    if (r[1] < bt::kInfoBlockSize) {
        f.loop_head(0x8c0f6910);
        goto next_byte;
    }
    return f.rts();
}

// "ABBS" and seven hexadecimal digits from bytes 0, 1, 5, 6 and 7 of the identification block,
// through the digit table copied to the stack (17 bytes in a 20-byte frame). r14 = the
// destination.
TAVUN_FUNCTION(fn_8c0f69c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f69c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f69c8: goto entry;
    case 0x8c0f69e0: goto have_digits;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= 20;
    r[14] = r[4];
    r[1] = r[15];
    r[2] = bt::kHexDigits;
    r[0] = 17;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0f69e0);
have_digits:
    f.st8(r[14] + 0, 'A');
    f.st8(r[14] + 1, 'B');
    f.st8(r[14] + 2, 'B');
    f.st8(r[14] + 3, 'S');
    id_digit(f, 4, 0, 0);
    id_digit(f, 5, 1, 0);
    id_digit(f, 6, 5, 0);
    id_digit(f, 7, 6, 4);
    id_digit(f, 8, 6, 0);
    id_digit(f, 9, 7, 4);
    id_digit(f, 10, 7, 0);
    r[15] += 20;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f63d0, fn_8c0f63d0, 0x8c0f644a),
    TAVUN_ROW(0x8c0f644a, fn_8c0f644a, 0x8c0f64e6),
    TAVUN_ROW(0x8c0f6904, fn_8c0f6904, 0x8c0f695c),
    TAVUN_ROW(0x8c0f69c8, fn_8c0f69c8, 0x8c0f6aa4),
};

}  // namespace orvex::gen

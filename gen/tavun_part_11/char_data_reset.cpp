// The character-data reset: both selector tables to 255 (no row), every row cleared and the
// row count to 0. Nothing is released: the row clear only overwrites the block words, and the
// cache's held-block words between the tables and the rows are left alone.
#include "gen/tavun_part_11/char_data_reset.h"

#include "gen/records/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

constexpr u32 kSelectorCount = 128;
constexpr u32 kBlockWords = 6;    // +0x7c to +0x90
constexpr u32 kMiddleWords = 22;  // +0x14 to +0x68

}  // namespace

// Pushes pr, then a 12-byte frame: +0 the selector, +4 the row, +8 the row's address.
TAVUN_FUNCTION(fn_8c0bbde4) {
    Fn f(ctx, mem, resume_pc, 0x8c0bbde4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bbde4: goto entry;
    case 0x8c0bbe00: goto selector;
    case 0x8c0bbe20: goto row;
    case 0x8c0bbe40: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], 0);
selector:
    r[1] = f.ld32(r[15]);
    f.st8(kDataRowIndex + r[1], kNoRow);
    f.st8(kLoadRowIndex + r[1], kNoRow);
    f.st32(r[15], r[1] + 1);
    if (f.ld32(r[15]) < kSelectorCount) {
        f.loop_head(0x8c0bbe00);
        goto selector;
    }
    f.st32(r[15] + 4, 0);
row:
    r[4] = record_at(f.ld32(r[15] + 4));
    f.st32(r[15] + 8, r[4]);
    f.call(0x8c0bbe64, fn_8c0bbe64, 0x8c0bbe40);
cleared:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    if (f.ld32(r[15] + 4) < kRecordCount) {
        f.loop_head(0x8c0bbe20);
        goto row;
    }
    f.st8(kDataRowCount, 0);
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// An 8-byte frame: +0 the record, +4 the word counter.
TAVUN_FUNCTION(fn_8c0bbe64) {
    Fn f(ctx, mem, resume_pc, 0x8c0bbe64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bbe64: goto entry;
    case 0x8c0bbea0: goto block_word;
    case 0x8c0bbed0: goto middle_word;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st16(r[4] + 0x6c, 0);
    f.st8(r[4] + 0x94, 0);
    f.st16(r[4] + 0x6e, 0);
    f.st16(r[4] + 0x74, 0);
    f.st16(r[4] + 0x70, 0);
    f.st16(r[4] + 0x72, 0);
    f.st32(r[4] + 0x78, 0);
    f.st32(r[15] + 4, 0);
block_word:
    r[1] = f.ld32(r[15] + 4);
    f.st32(f.ld32(r[15]) + 0x7c + 4 * r[1], 0);
    f.st32(r[15] + 4, r[1] + 1);
    if (f.ld32(r[15] + 4) < kBlockWords) {
        f.loop_head(0x8c0bbea0);
        goto block_word;
    }
    f.st32(r[15] + 4, 0);
middle_word:
    r[1] = f.ld32(r[15] + 4);
    f.st32(f.ld32(r[15]) + kFileBlock + 4 * r[1], 0);
    f.st32(r[15] + 4, r[1] + 1);
    if (f.ld32(r[15] + 4) < kMiddleWords) {
        f.loop_head(0x8c0bbed0);
        goto middle_word;
    }
    r[4] = f.ld32(r[15]);
    for (u32 k = 0; k < 5; ++k) f.st32(r[4] + 4 * k, 0);
    r[15] += 8;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bbde4, fn_8c0bbde4, 0x8c0bbe64),
    TAVUN_ROW(0x8c0bbe64, fn_8c0bbe64, 0x8c0bbf8c),
};

}  // namespace orvex::gen

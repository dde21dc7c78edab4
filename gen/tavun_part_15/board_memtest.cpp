// The memory test screen. Services of other units (text layer, sound library) are called by
// address; the board's menu event and board class directly.
#include "gen/tavun_part_15/board_memtest.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/sound_library.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_15/board_sound.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kMenuInput = 0x8c0f97b4;
// The lists drawn by the step: lists 1-4, or lists 1, 2, 4 followed by the result lines.
constexpr u32 kAllLists[4] = {0, 1, 2, 3};
constexpr u32 kResultLists[3] = {0, 1, 3};
}  // namespace

// Screen step: r14 the position in the list sequence, r13 the sequence (0 all lists, 1 lists
// and result lines).
TAVUN_FUNCTION(fn_8c104a88) {
    Fn f(ctx, mem, resume_pc, 0x8c104a88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104a88: goto entry;
    case 0x8c104aa0: goto polled_ready;
    case 0x8c104ab0: goto tested;
    case 0x8c104ac0: goto polled_again;
    case 0x8c104ad0: goto polled_results;
    case 0x8c104ae0: goto restarted;
    case 0x8c104af0: goto draw_next;
    case 0x8c104b00: goto drawn;
    case 0x8c104b10: goto lines_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if (f.ld8(board::kMemoryTestReady) == 0) goto results_state;
    f.call(kMenuInput, fn_8c0f97b4, 0x8c104aa0);
polled_ready:
    if (s8(r[0]) == 1) {
        f.call(0x8c104c5c, fn_8c104c5c, 0x8c104ab0);
        goto tested;
    }
    f.call(kMenuInput, fn_8c0f97b4, 0x8c104ac0);
    goto polled_again;
tested:
    f.st8(board::kMemoryTestReady, 0);
    r[13] = 0;
    goto draw_lists;
polled_again:
    if (s8(r[0]) == 2) {
        for (u32 i = 0; i < 3; ++i) f.st8(board::kMemoryTestOk + i, 1);
        f.st8(board::kMemoryTestReady, 1);
        r[0] = 0;
        goto done;
    }
    r[13] = 0;
    goto draw_lists;
results_state:
    f.call(kMenuInput, fn_8c0f97b4, 0x8c104ad0);
polled_results:
    if (s8(r[0]) == 2) {
        for (u32 i = 0; i < 3; ++i) f.st8(board::kMemoryTestOk + i, 1);
        f.call(0x8c1046f8, fn_8c1046f8, 0x8c104ae0);
        goto restarted;
    }
    r[13] = 1;
    goto draw_lists;
restarted:
    f.st8(board::kMemoryTestReady, 1);
    r[0] = 0;
    goto done;
draw_lists:
    r[14] = 0;
draw_next:
    if (r[14] >= (r[13] == 0 ? 4u : 3u)) goto lists_done;
    r[1] = r[13] == 0 ? kAllLists[r[14]] : kResultLists[r[14]];
    r[4] = board::kMemoryTestLists[r[1]].first;
    r[5] = f.ld32(board::kMemoryTestLists[r[1]].count_word);
    f.call(0x8c104db0, fn_8c104db0, 0x8c104b00);
drawn:
    r[14] += 1;
    f.loop_head(0x8c104af0);
    goto draw_next;
lists_done:
    if (r[13] == 1) {
        f.call(0x8c104be4, fn_8c104be4, 0x8c104b10);
        goto lines_drawn;
    }
lines_drawn:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The memory test: r14 the region, r13 the address, r12 the offset, r11 the pattern, r10 the
// tries left; the patterns at r15, the starts at r15 + 8, the last offsets at r15 + 20.
TAVUN_FUNCTION(fn_8c104c5c) {
    Fn f(ctx, mem, resume_pc, 0x8c104c5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104c5c: goto entry;
    case 0x8c104c80: goto copied1;
    case 0x8c104c88: goto copied2;
    case 0x8c104c90: goto copied3;
    case 0x8c104ca0: goto driver_tested;
    case 0x8c104cb0: goto closed;
    case 0x8c104cc0: goto region;
    case 0x8c104cd0: goto word;
    case 0x8c104cd8: goto pattern;
    case 0x8c104ce0: goto try_pattern;
    case 0x8c104d90: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 32;
    r[0] = 8;
    r[1] = r[15];
    r[2] = board::kMemoryTestPatterns;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c104c80);
copied1:
    r[0] = 12;
    r[1] = r[15] + 8;
    r[2] = board::kMemoryTestStarts;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c104c88);
copied2:
    r[0] = 12;
    r[1] = r[15] + 20;
    r[2] = board::kMemoryTestLastOffsets;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c104c90);
copied3:
    f.call(0x8c04ccdc, fn_8c04ccdc, 0x8c104ca0);
driver_tested:
    if (r[0] == 0x0d000001u) goto test;
    f.call(0x8c01d598, fn_8c01d598, 0x8c104cb0);
closed:
test:
    r[14] = 0;
region:
    if (r[14] >= 2) goto finished;
    r[13] = f.ld32(r[15] + 8 + 4 * r[14]);
    r[12] = 0;
word:
    if (r[12] > f.ld32(r[15] + 20 + 4 * r[14]) || f.ld8(board::kMemoryTestOk + r[14]) != 1)
        goto next_region;
    r[11] = 0;
pattern:
    r[10] = 30;
try_pattern:
    r[1] = f.ld32(r[15] + 4 * r[11]);
    f.st32(r[13], r[1]);
    if (f.ld32(r[13]) == r[1]) {
        f.st8(board::kMemoryTestOk + r[14], 1);
        r[11] += 1;
        if (r[11] < 2) {
            f.loop_head(0x8c104cd8);
            goto pattern;
        }
        goto next_word;
    }
    f.st8(board::kMemoryTestOk + r[14], 0);
    r[10] -= 1;
    if (r[10] != 0) {
        f.loop_head(0x8c104ce0);
        goto try_pattern;
    }
    goto next_region;  // the word failed
next_word:
    r[13] += 4;
    r[12] += 4;
    f.loop_head(0x8c104cd0);
    goto word;
next_region:
    r[14] += 1;
    f.loop_head(0x8c104cc0);
    goto region;
finished:
    r[4] = r[5] = r[6] = 0;
    f.call(0x8c0137dc, fn_8c0137dc, 0x8c104d90);
restored:
    r[15] += 32;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Result lines: the good or failed line of each region.
TAVUN_FUNCTION(fn_8c104be4) {
    Fn f(ctx, mem, resume_pc, 0x8c104be4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104be4: goto entry;
    case 0x8c104bf0: goto line;
    case 0x8c104c20: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
line:
    if (r[14] >= 3) goto done;
    r[4] = (f.ld8(board::kMemoryTestOk + r[14]) == 1 ? board::kMemoryTestGoodLines
                                                      : board::kMemoryTestFailedLines) +
           16 * r[14];
    r[5] = f.ld32(board::kMemoryTestLineCount);
    f.call(0x8c104db0, fn_8c104db0, 0x8c104c20);
drawn:
    r[14] += 1;
    f.loop_head(0x8c104bf0);
    goto line;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Text-list drawer: r8 the index; r4 and r5 kept on the stack (first item, count).
TAVUN_FUNCTION(fn_8c104db0) {
    Fn f(ctx, mem, resume_pc, 0x8c104db0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104db0: goto entry;
    case 0x8c104dc0: goto item;
    case 0x8c104dd0: goto classed;
    case 0x8c104de0: goto pitched;
    case 0x8c104df0: goto coloured;
    case 0x8c104e00: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    f.push(r[5]);
    f.push(r[4]);
    r[8] = 0;
item:
    if (s32(r[8]) >= s32(f.ld32(r[15] + 4))) goto done;
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c104dd0);
classed:
    r[1] = f.ld32(r[15]) + board::text_item::kSize * r[8];
    r[4] = ((r[0] & 0xffff) * (f.ld16(r[1] + board::text_item::kScale) & 0xffff)) & 0xffff;
    f.call(0x8c013862, fn_8c013862, 0x8c104de0);
pitched:
    r[4] = f.ld32(f.ld32(r[15]) + board::text_item::kSize * r[8] + board::text_item::kColour);
    f.call(0x8c01386e, fn_8c01386e, 0x8c104df0);
coloured:
    r[1] = f.ld32(r[15]) + board::text_item::kSize * r[8];
    r[4] = f.ld32(r[1] + board::text_item::kCell);
    r[5] = f.ld32(r[1] + board::text_item::kString);
    f.call(0x8c0139de, fn_8c0139de, 0x8c104e00);
drawn:
    r[8] += 1;
    f.loop_head(0x8c104dc0);
    goto item;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c104a88, fn_8c104a88, 0x8c104be4),
    TAVUN_ROW(0x8c104be4, fn_8c104be4, 0x8c104c5c),
    TAVUN_ROW(0x8c104c5c, fn_8c104c5c, 0x8c104db0),
    TAVUN_ROW(0x8c104db0, fn_8c104db0, 0x8c104e38),
};

}  // namespace orvex::gen

// Element draw record listing: a header line, then one line per record in use, 24 lines per
// column from row 5, columns 22 apart. All state lives in the frame: [r15] the 64-byte buffer,
// [r15 + 64] the row, [r15 + 68] the column, [r15 + 72] the record index.
#include "gen/tavun_part_05/element_listing.h"

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kRow = 64;
constexpr u32 kColumn = 68;
constexpr u32 kIndex = 72;
constexpr u32 kFrame = 76;
constexpr u32 kHeaderFormat = 0x8c1104c4;
constexpr u32 kLineFormat = 0x8c1104d4;
constexpr u32 kHeaderFloat = 0x8c0660b4;
constexpr u32 kLineFloat = 0x8c0661b4;
constexpr u32 kHeaderElement = 6;
constexpr u32 kRecordCount = 512;
constexpr u32 kFirstRow = 5;
constexpr u32 kRowLimit = 29;
constexpr u32 kColumnStep = 22;
constexpr u32 kDrawLine = 0x8c0c88e4;

u32 frame_word(Fn& f, u32 offset) { return f.ld32(f.r[15] + offset); }
u32 record(Fn& f) { return elements::kParams + elements::kParamSize * frame_word(f, kIndex); }

// The line drawer's five stack words: column, row, the float, 12, the buffer as the format.
void push_draw(Fn& f, u32 column, u32 row, u32 float_word) {
    const u32 buffer = f.r[15];
    f.r[15] -= 20;
    f.st32(f.r[15], column);
    f.st32(f.r[15] + 4, row);
    f.st32(f.r[15] + 8, float_word);
    f.st32(f.r[15] + 12, 12);
    f.st32(f.r[15] + 16, buffer);
}

}  // namespace

TAVUN_FUNCTION(fn_8c066030) {
    constexpr u32 kHeaderFormatted = 0x8c066068;
    constexpr u32 kHeaderDrawn = 0x8c066084;
    constexpr u32 kRecordLoop = 0x8c066098;
    constexpr u32 kColoured = 0x8c0660a8;
    constexpr u32 kLineFormatted = 0x8c066100;
    constexpr u32 kLineDrawn = 0x8c066130;
    Fn f(ctx, mem, resume_pc, 0x8c066030);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066030: goto entry;
    case kHeaderFormatted: goto header_formatted;
    case kHeaderDrawn: goto header_drawn;
    case kRecordLoop: goto record_loop;
    case kColoured: goto coloured;
    case kLineFormatted: goto line_formatted;
    case kLineDrawn: goto line_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kColumn, kFirstRow);
    f.st32(r[15] + kRow, kFirstRow);
    f.st32(r[15] + kIndex, kHeaderElement);
    r[4] = r[15];
    r[1] = f.ld16(elements::kSlots + elements::kSlotSize * kHeaderElement + 0x12) & 0xffff;
    r[15] -= 12;
    f.st32(r[15], kHeaderFormat);
    f.st32(r[15] + 4, kHeaderElement);
    f.st32(r[15] + 8, r[1]);
    f.call(0x8c0fc934, fn_8c0fc934, kHeaderFormatted);
header_formatted:
    r[15] += 12;
    push_draw(f, kFirstRow, kFirstRow - 1, f.ld32(kHeaderFloat));
    f.call(kDrawLine, fn_8c0c88e4, kHeaderDrawn);
header_drawn:
    r[15] += 20;
    f.st32(r[15] + kColumn, kFirstRow);
    f.st32(r[15] + kRow, kFirstRow);
    f.st32(r[15] + kIndex, 0);
record_loop:
    if (frame_word(f, kIndex) >= kRecordCount) goto done;
    if (f.ld32(record(f)) == 0) goto next_record;
    r[4] = 0xffffffff;
    f.call(0x8c01386e, fn_8c01386e, kColoured);
coloured:
    r[2] = record(f);
    r[4] = r[15];
    if (fpu::sz(ctx)) {
        // The float goes as the pair at +0x10/+0x14, the even register at the lower address.
        r[15] -= 28;
        f.st32(r[15] + 16, f.ld32(r[2] + 0x10));
        f.st32(r[15] + 20, f.ld32(r[2] + 0x14));
        f.st32(r[15] + 24, f.ld16(r[2] + 0x14) & 0xffff);
    } else {
        r[15] -= 24;
        f.st32(r[15] + 16, f.ld32(r[2] + 0x10));
        f.st32(r[15] + 20, f.ld16(r[2] + 0x14) & 0xffff);
    }
    f.st32(r[15], kLineFormat);
    r[1] = f.ld32(r[4] + kIndex);
    f.st32(r[15] + 4, r[1]);
    f.st32(r[15] + 8, r[1]);
    f.st32(r[15] + 12, f.ld32(r[2] + 0x08));
    f.call(0x8c0fc934, fn_8c0fc934, kLineFormatted);
line_formatted:
    r[15] += fpu::sz(ctx) ? 28 : 24;
    push_draw(f, frame_word(f, kColumn), frame_word(f, kRow), f.ld32(kLineFloat));
    f.call(kDrawLine, fn_8c0c88e4, kLineDrawn);
line_drawn:
    r[15] += 20;
    r[1] = frame_word(f, kRow) + 1;
    f.st32(r[15] + kRow, r[1]);
    if (r[1] >= kRowLimit) {
        f.st32(r[15] + kColumn, frame_word(f, kColumn) + kColumnStep);
        f.st32(r[15] + kRow, kFirstRow);
    }
next_record:
    f.st32(r[15] + kIndex, frame_word(f, kIndex) + 1);
    f.loop_head(kRecordLoop);
    goto record_loop;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c066030, fn_8c066030, 0x8c0661bc),
};

}  // namespace orvex::gen

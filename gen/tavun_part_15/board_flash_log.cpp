// The flash log viewer and the maintenance menu. Text-layer services are called by address; the
// board's text lists, cursor step, I/O state and board class directly.
#include "gen/tavun_part_15/board_flash_log.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace V = board_screens;
namespace Fl = board_backup::flash;
constexpr u32 kBackground = 0x8c010978, kSystemInput = 0x8c0f525c, kBoardClass = 0x8c0f6548,
              kPitch = 0x8c013862, kColour = 0x8c01386e, kDrawText = 0x8c0139de,
              kDrawNumber = 0x8c013ae4, kDrawFormatted = 0x8c01401c, kTextList = 0x8c0f9398,
              kArrowInput = 0x8c0f9424;
constexpr u32 kBothKeys = 0x6000, kNewerKey = 0x4000, kOlderKey = 0x2000;
}  // namespace

// Key repeat: r4 the state byte, r5 the counter byte, r6 the input record, r7 the mask.
TAVUN_FUNCTION(fn_8c104e38) {
    Fn f(ctx, mem, resume_pc, 0x8c104e38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104e38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld8(r[4]) & 0xff;
    r[2] = f.ld32(r[6] + 4) & r[7];  // held
    if (r[1] == 0) {
        if (f.ld32(r[6] + 12) & r[7]) {
            f.st8(r[4], 1);
            f.st8(r[5], 0);
            r[0] = 1;
        }
    } else if (r[1] == 1 || r[1] == 2) {
        if (r[2] == 0) {
            f.st8(r[4], 0);
        } else {
            r[3] = (f.ld8(r[5]) + 1) & 0xff;
            if (r[1] == 1) {
                f.st8(r[5], r[3]);
                if (r[3] >= 11) {
                    f.st8(r[4], 2);
                    r[0] = 1;
                }
            } else if (r[3] <= 2) {
                f.st8(r[5], r[3]);
            } else {
                f.st8(r[5], 0);
                r[0] = 1;
            }
        }
    }
    return f.rts();
}

// TextItem list drawer: r8 the index; the first item and the count on the stack.
TAVUN_FUNCTION(fn_8c105234) {
    Fn f(ctx, mem, resume_pc, 0x8c105234);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c105234: goto entry;
    case 0x8c105240: goto item;
    case 0x8c105250: goto classed;
    case 0x8c105260: goto pitched;
    case 0x8c105270: goto coloured;
    case 0x8c105280: goto drawn;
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
    f.call(kBoardClass, fn_8c0f6548, 0x8c105250);
classed:
    r[1] = f.ld32(r[15]) + 16 * r[8];
    r[4] = ((r[0] & 0xffff) * (f.ld16(r[1]) & 0xffff)) & 0xffff;
    f.call(kPitch, fn_8c013862, 0x8c105260);
pitched:
    r[4] = f.ld32(f.ld32(r[15]) + 16 * r[8] + 4);
    f.call(kColour, fn_8c01386e, 0x8c105270);
coloured:
    r[1] = f.ld32(r[15]) + 16 * r[8];
    r[4] = f.ld32(r[1] + 8);
    r[5] = f.ld32(r[1] + 12);
    f.call(kDrawText, fn_8c0139de, 0x8c105280);
drawn:
    r[8] += 1;
    f.loop_head(0x8c105240);
    goto item;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// One row: the date's low 16 bits as four digits, then the formatted row with seven values.
// r14 the entry, r13 the cell.
TAVUN_FUNCTION(fn_8c104efc) {
    Fn f(ctx, mem, resume_pc, 0x8c104efc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104efc: goto entry;
    case 0x8c104f20: goto number_drawn;
    case 0x8c104f60: goto text_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0x10000 + (r[5] & 0xff);
    r[4] = r[13];
    r[5] = f.ld32(r[14]) & 0xffff;
    r[6] = 4;
    f.call(kDrawNumber, fn_8c013ae4, 0x8c104f20);
number_drawn:
    for (u32 k = 4; k >= 1; --k) f.push(f.ld32(r[14] + 4 * k));
    r[1] = f.ld32(r[14]);
    f.push(r[1] >> 24);
    f.push((r[1] >> 16) & 0xff);
    f.push(r[1] & 0xffff);
    f.push(V::kLogRowFormat);
    r[4] = r[13];
    f.call(kDrawFormatted, fn_8c01401c, 0x8c104f60);
text_drawn:
    r[15] += 32;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// List drawing: r14 the image, r13 the offset, r12 the ring index of the current entry. Frame:
// the entry copy at r15, rows at +20, the running index at +24, blank rows at +28, the row at
// +32. Ring indices are wrapped into 0-799: a scroll offset left from an earlier, longer log can
// make the running index negative.
TAVUN_FUNCTION(fn_8c104f84) {
    Fn f(ctx, mem, resume_pc, 0x8c104f84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104f84: goto entry;
    case 0x8c104fc0: goto row;
    case 0x8c104fd0: goto have_ring;
    case 0x8c104fe0: goto copied;
    case 0x8c104ff0: goto have_previous;
    case 0x8c105000: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 36;
    r[14] = f.ld32(r[4] + Fl::kWorkBuffer);
    r[13] = r[5];
    r[1] = f.ld32(r[14] + Fl::kImageEntryCount);
    f.st32(r[15] + 20, s32(r[1]) < 16 ? r[1] : 16);
    f.st8(r[15] + 28, s32(r[1]) < 16 ? 16 - r[1] : 0);
    f.st32(r[15] + 24, r[1] - 1 - r[13]);
    f.st8(r[15] + 32, 0);
row:
    if (s32(f.ld8(r[15] + 32) & 0xff) >= s32(f.ld32(r[15] + 20))) goto done;
    r[1] = f.ld32(r[15] + 24);
    r[0] = Fl::kEntryRing;
    f.call(0x8c0fc374, libc_smod, 0x8c104fd0);
have_ring:
    if (s32(r[0]) < 0) r[0] += Fl::kEntryRing;
    r[12] = r[0];
    r[0] = 20;
    r[1] = r[15];
    r[2] = r[14] + Fl::kImageEntries + Fl::kEntrySize * r[12];
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c104fe0);
copied:
    f.st32(r[15] + 24, f.ld32(r[15] + 24) - 1);
    if (s32(f.ld32(r[15] + 24)) < 0) goto draw;
    r[1] = f.ld32(r[15] + 24);
    r[0] = Fl::kEntryRing;
    f.call(0x8c0fc374, libc_smod, 0x8c104ff0);
have_previous:
    if (s32(r[0]) < 0) r[0] += Fl::kEntryRing;
    r[1] = r[14] + Fl::kImageEntries + Fl::kEntrySize * r[0];
    for (u32 k = 1; k <= 4; ++k) f.st32(r[15] + 4 * k, f.ld32(r[15] + 4 * k) - f.ld32(r[1] + 4 * k));
draw:
    r[4] = r[15];
    r[5] = (23 - f.ld8(r[15] + 32) - f.ld8(r[15] + 28)) & 0xff;
    f.call(0x8c104efc, fn_8c104efc, 0x8c105000);
drawn:
    f.st8(r[15] + 32, f.ld8(r[15] + 32) + 1);
    f.loop_head(0x8c104fc0);
    goto row;
done:
    r[15] += 36;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Page step: r14 the input record.
TAVUN_FUNCTION(fn_8c1050c2) {
    Fn f(ctx, mem, resume_pc, 0x8c1050c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1050c2: goto entry;
    case 0x8c1050e0: goto prepared;
    case 0x8c1050f0: goto chosen;
    case 0x8c105100: goto cleared;
    case 0x8c105110: goto headed;
    case 0x8c105120: goto listed;
    case 0x8c105130: goto have_input;
    case 0x8c105140: goto newer;
    case 0x8c105150: goto older;
    case 0x8c105160: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(V::kLogOpen) != 0) goto draw;
    r[4] = V::kLogWork;
    f.call(0x8c1052bc, fn_8c1052bc, 0x8c1050e0);
prepared:
    r[4] = V::kLogWork;
    f.call(0x8c1052ea, fn_8c1052ea, 0x8c1050f0);
chosen:
    f.st32(V::kLogOpen, 1);
draw:
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, 0x8c105100);
cleared:
    r[4] = V::kLogHeading;
    r[5] = f.ld32(V::kLogHeadingCount);
    f.call(0x8c105234, fn_8c105234, 0x8c105110);
headed:
    r[4] = V::kLogWork;
    r[5] = f.ld32(V::kLogOffset);
    f.call(0x8c104f84, fn_8c104f84, 0x8c105120);
listed:
    f.call(kSystemInput, fn_8c0f525c, 0x8c105130);
have_input:
    r[14] = r[0];
    r[1] = f.ld32(f.ld32(V::kLogWork + Fl::kWorkBuffer) + Fl::kImageEntryCount);
    if (r[1] <= 16 || (f.ld32(r[14] + 4) & kBothKeys) == kBothKeys) goto leave_test;
    r[4] = V::kLogKeyNewer;
    r[5] = V::kLogKeyNewer + 1;
    r[6] = r[14];
    r[7] = kNewerKey;
    f.call(0x8c104e38, fn_8c104e38, 0x8c105140);
newer:
    if (r[0] == 1) f.st32(V::kLogOffset, f.ld32(V::kLogOffset) - 1);
    r[4] = V::kLogKeyOlder;
    r[5] = V::kLogKeyOlder + 1;
    r[6] = r[14];
    r[7] = kOlderKey;
    f.call(0x8c104e38, fn_8c104e38, 0x8c105150);
older:
    if (r[0] == 1) f.st32(V::kLogOffset, f.ld32(V::kLogOffset) + 1);
    if (s32(f.ld32(V::kLogOffset)) < 0) f.st32(V::kLogOffset, 0);
    if (s32(f.ld32(V::kLogOffset) + 16) >= 800) f.st32(V::kLogOffset, 783);
    r[1] = f.ld32(f.ld32(V::kLogWork + Fl::kWorkBuffer) + Fl::kImageEntryCount);
    if (f.ld32(V::kLogOffset) + 16 >= r[1]) f.st32(V::kLogOffset, r[1] - 16);
leave_test:
    r[1] = f.ld32(r[14] + 4);   // held
    r[2] = f.ld32(r[14] + 16);  // released
    if (((r[2] & kNewerKey) && (r[1] & kOlderKey)) || ((r[1] & kNewerKey) && (r[2] & kOlderKey))) {
        r[4] = V::kLogWork;
        f.call(0x8c105338, fn_8c105338, 0x8c105160);
        goto released;
    }
    r[0] = 1;
    goto done;
released:
    f.st32(V::kLogOpen, 0);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Maintenance menu step: r14 the list being drawn.
TAVUN_FUNCTION(fn_8c1054b4) {
    Fn f(ctx, mem, resume_pc, 0x8c1054b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1054b4: goto entry;
    case 0x8c1054d0: goto screen_ran;
    case 0x8c1054e0: goto list;
    case 0x8c1054f0: goto list_drawn;
    case 0x8c105500: goto have_input;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(V::kMenuRunning) != 0) {
        f.call_reg(f.ld32(V::kMenuScreens + 4 * f.ld32(V::kMenuCursor)), 0x8c1054d0);
        goto screen_ran;
    }
    r[14] = 0;
list:
    if (r[14] >= 3) goto arrow;
    r[4] = V::kMenuLists[r[14]][0];
    r[5] = f.ld32(V::kMenuLists[r[14]][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c1054f0);
list_drawn:
    r[14] += 1;
    f.loop_head(0x8c1054e0);
    goto list;
arrow:
    r[4] = 11;
    r[5] = f.ld32(V::kMenuCursor) * 2 + 6;
    f.call(kArrowInput, fn_8c0f9424, 0x8c105500);
have_input:
    if (r[0] == 1) {
        r[1] = f.ld32(V::kMenuCursor) + 1;
        f.st32(V::kMenuCursor, r[1] > 5 ? 0 : r[1]);
    } else if (r[0] == 2) {
        if (f.ld32(V::kMenuCursor) <= 4) {
            f.st32(V::kMenuRunning, 1);
        } else {
            f.st32(V::kMenuCursor, 0);
            r[0] = 0;
            goto done;
        }
    }
    r[0] = 1;
    goto done;
screen_ran:
    f.st32(V::kMenuRunning, r[0]);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c104e38, fn_8c104e38, 0x8c104efc),
    TAVUN_ROW(0x8c104efc, fn_8c104efc, 0x8c104f84),
    TAVUN_ROW(0x8c104f84, fn_8c104f84, 0x8c1050c2),
    TAVUN_ROW(0x8c1050c2, fn_8c1050c2, 0x8c105234),
    TAVUN_ROW(0x8c105234, fn_8c105234, 0x8c1052bc),
    TAVUN_ROW(0x8c1054b4, fn_8c1054b4, 0x8c1055dc),
};

}  // namespace orvex::gen

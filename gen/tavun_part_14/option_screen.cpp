// The board option screen: five values of the board option record stepped one by one, saved
// when the screen is left; holding service and test for 300 frames opens the information
// screen, which shows 64 bytes of the board flash in hexadecimal.
#include "gen/tavun_part_14/option_screen.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_02/sound_simple_requests.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/board_text.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/board_sound.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace op = board_menus::option;
namespace io = board_io::io_state;
constexpr u32 kColour = 0x8c01386e, kFormatted = 0x8c01401c, kHex = 0x8c013db2,
              kSoundMode = 0x8c032624, kSoundLevel = 0x8c0325c8;
u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }

// r4, r5 = the text item of `field`'s current value in its table, with a one-item count.
void value_text(Fn& f, u32 table, u32 field) {
    f.r[4] = table + 16 * byte_at(f, op::kBase + field);
    f.r[5] = f.ld32(board_menus::kOneItemCount);
}
}  // namespace

// One frame of the option screen. r14 = the result.
TAVUN_FUNCTION(fn_8c0f8d04) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8d04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8d04: goto entry;
    case 0x8c0f8d1a: goto info_done;
    case 0x8c0f8d2a: goto page_0;
    case 0x8c0f8d36: goto page_1;
    case 0x8c0f8d42: goto page_2;
    case 0x8c0f8d4e: goto page_3;
    case 0x8c0f8d5a: goto edited;
    case 0x8c0f8d66: goto value_0;
    case 0x8c0f8d72: goto value_1;
    case 0x8c0f8d7e: goto value_2;
    case 0x8c0f8d8a: goto value_3;
    case 0x8c0f8d96: goto value_4;
    case 0x8c0f8da2: goto have_state;
    case 0x8c0f8dc6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = 1;
    if (f.ld32(op::kInfoActive) != 0) {
        f.call(0x8c0f920c, fn_8c0f920c, 0x8c0f8d1a);
        goto info_done;
    }
    r[4] = op::kPage[0].items;
    r[5] = f.ld32(op::kPage[0].count_word);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d2a);
page_0:
    r[4] = op::kPage[1].items;
    r[5] = f.ld32(op::kPage[1].count_word);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d36);
page_1:
    r[4] = op::kPage[2].items;
    r[5] = f.ld32(op::kPage[2].count_word);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d42);
page_2:
    r[4] = op::kPage[3].items;
    r[5] = f.ld32(op::kPage[3].count_word);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d4e);
page_3:
    f.call(0x8c0f8f08, fn_8c0f8f08, 0x8c0f8d5a);
edited:
    r[14] = r[0] & 0xff;
    value_text(f, op::kFlagTexts, op::kFlag);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d66);
value_0:
    value_text(f, op::kMajorTexts, op::kMajor);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d72);
value_1:
    value_text(f, op::kMinorTexts, op::kMinor);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d7e);
value_2:
    value_text(f, op::kSoundModeTexts, op::kSoundMode);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d8a);
value_3:
    value_text(f, op::kSoundLevelTexts, op::kSoundLevel);
    f.call(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8d96);
value_4:
    f.call(0x8c0f525c, fn_8c0f525c, 0x8c0f8da2);
have_state:
    if ((f.ld32(r[0] + io::kSysHeld) & (io::kServiceBit | io::kTestBit)) ==
        (io::kServiceBit | io::kTestBit)) {
        r[1] = f.ld32(op::kHoldFrames) + 1;
        f.st32(op::kHoldFrames, r[1]);
        if (r[1] >= op::kHoldToInfo) {
            f.st32(op::kHoldFrames, 0);
            f.st32(op::kInfoActive, 1);
            f.call(0x8c0f920c, fn_8c0f920c, 0x8c0f8dc6);
        }
    } else {
        f.st32(op::kHoldFrames, 0);
    }
    goto done;
info_done:
    f.st32(op::kInfoActive, r[0]);
done:
    r[0] = r[14];
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The editor step: the cursor marker at column 6 on the cursor row's text row (the row table
// copied to r15), the event's action, then the test sound matched to sound_test_on. r14 = the
// result.
TAVUN_FUNCTION(fn_8c0f8f08) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8f08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8f08: goto entry;
    case 0x8c0f8f22: goto rows_copied;
    case 0x8c0f8f32: goto have_event;
    case 0x8c0f9100: goto sound_changed;
    case 0x8c0f9118: goto sound_changed;
    case 0x8c0f9130: goto sound_changed;
    case 0x8c0f9148: goto preview;
    case 0x8c0f9190: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= 24;
    r[1] = r[15];
    r[2] = op::kCursorRows;
    r[0] = 24;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0f8f22);
rows_copied:
    r[14] = 1;
    r[4] = 6;
    r[5] = f.ld32(r[15] + 4 * byte_at(f, op::kCursor));
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0f8f32);
have_event:
    if (r[0] == board_menus::kStep) {
        r[1] = (byte_at(f, op::kCursor) + 1) & 0xff;
        f.st8(op::kCursor, r[1] >= op::kRows ? 0 : r[1]);
        goto preview;
    }
    if (r[0] != board_menus::kSelect) goto preview;
    switch (byte_at(f, op::kCursor)) {
    case op::kRowMajor:
        r[2] = byte_at(f, op::kMajorCount);
        if (r[2] != 0) {
            r[1] = (byte_at(f, op::kMajorIndex) + 1) & 0xff;
            if (r[1] >= r[2]) r[1] = 0;
            f.st8(op::kMajorIndex, r[1]);
            f.st8(op::kBase + op::kMajor, f.ld8(op::kMajorList + r[1]));
        } else {
            r[1] = (byte_at(f, op::kBase + op::kMajor) + 1) & 0xff;
            f.st8(op::kBase + op::kMajor, r[1] == 3 ? 0 : r[1]);
        }
        f.st8(op::kSoundTestOn, 0);
        f.st8(op::kMinorIndex, 0);
        f.st8(op::kBase + op::kMinor,
              f.ld8(op::kMinorTable + op::kMinorRow * byte_at(f, op::kBase + op::kMajor)));
        goto preview;
    case op::kRowMinor:
        r[3] = byte_at(f, op::kBase + op::kMajor);
        r[2] = byte_at(f, op::kMinorCount + r[3]);
        if (r[2] != 0) {
            r[1] = (byte_at(f, op::kMinorIndex) + 1) & 0xff;
            if (r[1] >= r[2]) r[1] = 0;
            f.st8(op::kMinorIndex, r[1]);
            f.st8(op::kBase + op::kMinor, f.ld8(op::kMinorTable + op::kMinorRow * r[3] + r[1]));
        } else {
            r[1] = (byte_at(f, op::kBase + op::kMinor) + 1) & 0xff;
            f.st8(op::kBase + op::kMinor, r[1] == 7 ? 0 : r[1]);
        }
        f.st8(op::kSoundTestOn, 0);
        goto preview;
    case op::kRowFlag:
        r[1] = byte_at(f, op::kBase + op::kFlag);
        f.st8(op::kBase + op::kFlag, r[1] == 1 ? 0 : r[1] + 1);
        f.st8(op::kSoundTestOn, 0);
        goto preview;
    case op::kRowSoundMode:
        if (byte_at(f, op::kBase + op::kSoundMode) == 1) {
            f.st8(op::kBase + op::kSoundMode, 0);
            r[4] = 0;
            f.call(kSoundMode, fn_8c032624, 0x8c0f9100);
        } else {
            f.st8(op::kBase + op::kSoundMode, byte_at(f, op::kBase + op::kSoundMode) + 1);
            r[4] = 1;
            f.call(kSoundMode, fn_8c032624, 0x8c0f9118);
        }
        goto sound_changed;
    case op::kRowSoundLevel:
        r[1] = byte_at(f, op::kBase + op::kSoundLevel);
        r[4] = r[1] == 15 ? 0 : (r[1] + 1) & 0xff;
        f.st8(op::kBase + op::kSoundLevel, r[4]);
        f.call(kSoundLevel, fn_8c0325c8, 0x8c0f9130);
        goto sound_changed;
    case op::kRowLeave:
        f.st8(op::kCursor, 0);
        f.st8(op::kSoundTestOn, 0);
        r[14] = 0;
        r[4] = board_io::kOptionOffset;
        f.call(0x8c102ac6, fn_8c102ac6, 0x8c0f9148);
        goto preview;
    default: goto preview;
    }
sound_changed:
    f.st8(op::kSoundTestOn, 1);
preview:
    r[4] = byte_at(f, op::kSoundTestOn);
    f.call(0x8c104a14, fn_8c104a14, 0x8c0f9190);
done:
    r[0] = r[14];
    r[15] += 24;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The information screen: the 64 bytes of the board information block (read into r15) as four
// rows of sixteen hexadecimal pairs from text row 14, under a formatted heading at (4, 12).
// r14 = i.
TAVUN_FUNCTION(fn_8c0f920c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f920c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f920c: goto entry;
    case 0x8c0f921e: goto coloured;
    case 0x8c0f9228: goto read;
    case 0x8c0f923a: goto headed;
    case 0x8c0f9240: goto next_byte;
    case 0x8c0f9260: goto byte_drawn;
    case 0x8c0f9274: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= 64;
    r[4] = op::kInfoColour;
    f.call(kColour, fn_8c01386e, 0x8c0f921e);
coloured:
    r[4] = r[15];
    f.call(0x8c0f6904, fn_8c0f6904, 0x8c0f9228);
read:
    r[15] -= 4;
    f.st32(r[15], op::kInfoFormat);
    r[4] = 4u << 16 | 12;
    f.call(kFormatted, fn_8c01401c, 0x8c0f923a);
headed:
    r[15] += 4;
    r[14] = 0;
next_byte:
    r[4] = (4 + 2 * (r[14] % 16)) << 16 | (14 + r[14] / 16);
    r[5] = byte_at(f, r[15] + r[14]);
    r[6] = 2;
    f.call(kHex, fn_8c013db2, 0x8c0f9260);
byte_drawn:
    r[14] += 1;
    if (r[14] < board_menus::board_text::kInfoBlockSize) {
        f.loop_head(0x8c0f9240);
        goto next_byte;
    }
    r[4] = op::kInfoList.items;
    r[5] = f.ld32(op::kInfoList.count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9274);
listed:
    r[0] = f.ld32(io::kBase + io::kSysPressed) == io::kServiceBit ? 0 : 1;
    r[15] += 64;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f8d04, fn_8c0f8d04, 0x8c0f8e74),
    TAVUN_ROW(0x8c0f8f08, fn_8c0f8f08, 0x8c0f91bc),
    TAVUN_ROW(0x8c0f920c, fn_8c0f920c, 0x8c0f9398),
};

}  // namespace orvex::gen

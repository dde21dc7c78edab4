// What every operator screen shares: text lists of TextItems, the cursor marker followed by the
// menu event, and the date line. The drawing goes through the debug text layer and the strip
// writer.
#include "gen/tavun_part_14/operator_screen.h"

#include "gen/fpu.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/text_list.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
constexpr u32 kText = 0x8c0139de, kNumber = 0x8c013ae4, kStrip = 0x8c013554;

}  // namespace

// Text list r4 with count r5 (signed; 0 or below draws nothing); the board class is read once,
// before the first item. r14 = the item, r13 = the count, r12 = i, r11 = the class.
TAVUN_FUNCTION(fn_8c0f9398) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9398);
    u32* r = f.r;
    static constexpr ItemCalls kCalls{0x8c0f93ca, 0x8c0f93d4, 0x8c0f93e2};
    switch (f.at()) {
    case 0x8c0f9398: goto entry;
    case 0x8c0f93aa: goto have_class;
    case 0x8c0f93b6: goto next_item;
    case kCalls.size: draw_item(f, ItemStep::colour, kCalls); goto item_drawn;
    case kCalls.colour: draw_item(f, ItemStep::text, kCalls); goto item_drawn;
    case kCalls.text: goto item_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    save_list_registers(f);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f93aa);
have_class:
    r[11] = r[0];
    r[12] = 0;
next_item:
    if (s32(r[12]) >= s32(r[13])) goto done;
    draw_item(f, ItemStep::size, kCalls);
item_drawn:
    r[14] += 16;
    r[12] += 1;
    f.loop_head(0x8c0f93b6);
    goto next_item;
done:
    restore_list_registers(f);
    return f.rts();
}

// Text list r4 with count r5, as fn_8c0f9398 but with the board class read again for every
// item. Registers as there.
TAVUN_FUNCTION(fn_8c0f8e74) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8e74);
    u32* r = f.r;
    static constexpr ItemCalls kCalls{0x8c0f8eb6, 0x8c0f8ec0, 0x8c0f8ece};
    switch (f.at()) {
    case 0x8c0f8e74: goto entry;
    case 0x8c0f8e8e: goto next_item;
    case 0x8c0f8ea2: goto have_class;
    case kCalls.size: draw_item(f, ItemStep::colour, kCalls); goto item_drawn;
    case kCalls.colour: draw_item(f, ItemStep::text, kCalls); goto item_drawn;
    case kCalls.text: goto item_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    save_list_registers(f);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0;
next_item:
    if (s32(r[12]) >= s32(r[13])) goto done;
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f8ea2);
have_class:
    r[11] = r[0];
    draw_item(f, ItemStep::size, kCalls);
item_drawn:
    r[14] += 16;
    r[12] += 1;
    f.loop_head(0x8c0f8e8e);
    goto next_item;
done:
    restore_list_registers(f);
    return f.rts();
}

// Cursor marker at text cell (r4, r5): a triangle one cell high pointing right, in the marker
// colour at the image's depth, drawn before the event is read; r0 = the event's low byte. The
// board class is asked again before each use. Frame: three 16-byte vertices at r15; r14 = the
// column, r13 = the row, r12 = px, r11 = py.
TAVUN_FUNCTION(fn_8c0f9424) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9424);
    u32* r = f.r;
    auto put = [&](u32 vertex, u32 field, s32 v) {
        f.st32(r[15] + 16 * vertex + field, fpu::bits(float(v)));
    };
    switch (f.at()) {
    case 0x8c0f9424: goto entry;
    case 0x8c0f9470: goto class_px;
    case 0x8c0f947c: goto class_py;
    case 0x8c0f9488: goto class_x1;
    case 0x8c0f9494: goto class_y1;
    case 0x8c0f94a0: goto class_y2;
    case 0x8c0f94b4: goto drawn;
    case 0x8c0f94bc: goto have_event;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    r[15] -= 48;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = f.ld32(bm::kMarkerDepth);
    f.st32(r[15] + 8, r[1]);
    f.st32(r[15] + 12, bm::kMarkerColour);
    f.st32(r[15] + 24, r[1]);
    f.st32(r[15] + 28, bm::kMarkerColour);
    f.st32(r[15] + 40, r[1]);
    f.st32(r[15] + 44, bm::kMarkerColour);
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f9470);
class_px:
    r[12] = (r[14] * r[0]) << 3;
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f947c);
class_py:
    r[11] = (r[13] * r[0]) << 3;
    put(0, 0, s32(r[12]));
    put(0, 4, s32(r[11]));
    put(2, 0, s32(r[12]));
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f9488);
class_x1:
    put(1, 0, s32(r[12] + 8 * r[0]));
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f9494);
class_y1:
    put(1, 4, s32(r[11] + 4 * r[0]));
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0f94a0);
class_y2:
    put(2, 4, s32(r[11] + 8 * r[0]));
    r[4] = r[15];
    r[5] = 3;
    r[6] = 1;
    f.call(kStrip, fn_8c013554, 0x8c0f94b4);
drawn:
    f.call(0x8c0f97b4, fn_8c0f97b4, 0x8c0f94bc);
have_event:
    r[0] &= 0xff;
    r[15] += 48;
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// One number of the date line: the clock record's field at `offset` (u16 or u8) at `column`
// of row r14, with `digits` digits; returns through `ret`.
void date_number(Fn& f, u32 column, u32 offset, bool half, u32 digits, u32 ret) {
    u32* r = f.r;
    r[4] = column << 16 | (r[14] & 0xffff);
    r[5] = half ? f.ld16(r[15] + offset) & 0xffff : f.ld8(r[15] + offset) & 0xff;
    r[6] = digits;
    f.call(kNumber, fn_8c013ae4, ret);
}
void date_text(Fn& f, u32 column, u32 text, u32 ret) {
    u32* r = f.r;
    r[4] = column << 16 | (r[14] & 0xffff);
    r[5] = text;
    f.call(kText, fn_8c0139de, ret);
}
}  // namespace

// Date and time on text row r4 (year 4 digits at column 12, then month, day, hour, minute,
// second in 2 digits with their separators), in the colour and size last set. Frame: the
// 12-byte clock record at r15; r14 = the row.
TAVUN_FUNCTION(fn_8c0f9544) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9544);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f9544: goto entry;
    case 0x8c0f955a: goto year;
    case 0x8c0f9566: goto month;
    case 0x8c0f9572: goto sep1;
    case 0x8c0f957e: goto day;
    case 0x8c0f958a: goto hour;
    case 0x8c0f9596: goto sep2;
    case 0x8c0f95a2: goto minute;
    case 0x8c0f95ae: goto sep3;
    case 0x8c0f95ba: goto second;
    case 0x8c0f95c6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= 12;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c039ea2, fn_8c039ea2, 0x8c0f955a);
year:
    date_number(f, 12, 0, true, 4, 0x8c0f9566);
month:
    date_number(f, 17, 2, false, 2, 0x8c0f9572);
sep1:
    date_text(f, 19, bm::kDateSeparator, 0x8c0f957e);
day:
    date_number(f, 20, 3, false, 2, 0x8c0f958a);
hour:
    date_number(f, 23, 4, false, 2, 0x8c0f9596);
sep2:
    date_text(f, 25, bm::kTimeSeparator, 0x8c0f95a2);
minute:
    date_number(f, 26, 5, false, 2, 0x8c0f95ae);
sep3:
    date_text(f, 28, bm::kTimeSeparator, 0x8c0f95ba);
second:
    date_number(f, 29, 6, false, 2, 0x8c0f95c6);
done:
    r[15] += 12;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f8e74, fn_8c0f8e74, 0x8c0f8f08),
    TAVUN_ROW(0x8c0f9398, fn_8c0f9398, 0x8c0f9424),
    TAVUN_ROW(0x8c0f9424, fn_8c0f9424, 0x8c0f9544),
    TAVUN_ROW(0x8c0f9544, fn_8c0f9544, 0x8c0f9632),
};

}  // namespace orvex::gen

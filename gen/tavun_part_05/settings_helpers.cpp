// Helpers of the input test and game settings screens. Text and polygon primitives are called
// through the runtime by address, the board's routines directly.
#include "gen/tavun_part_05/settings_helpers.h"

#include "gen/fpu.h"
#include "gen/records/guest_main.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_04/settings_screens.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace guest_main;

namespace {

constexpr u32 kBoardScale = 0x8c0f6548;
constexpr u32 kPolygon = 0x8c013554;
constexpr u32 kMenuEvent = 0x8c0f97b4;
constexpr u32 kCursorDepth = 0x8c05c690;  // float of the program image
constexpr u32 kCursorColour = 0xffc00000;

}  // namespace

TAVUN_FUNCTION(fn_8c05c4bc) {
    Fn f(ctx, mem, resume_pc, 0x8c05c4bc);
    switch (f.at()) {
    case 0x8c05c4bc: goto entry;
    case 0x8c05c4bc + list_drawing::kLoopHead:
    case 0x8c05c4bc + list_drawing::kScaled:
    case 0x8c05c4bc + list_drawing::kSized:
    case 0x8c05c4bc + list_drawing::kColoured:
    case 0x8c05c4bc + list_drawing::kWritten: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    return list_drawing::draw_list(f, 0x8c05c4bc, false);
resumed:
    return list_drawing::draw_list(f, 0x8c05c4bc, true);
}

TAVUN_FUNCTION(fn_8c05c548) {
    Fn f(ctx, mem, resume_pc, 0x8c05c548);
    switch (f.at()) {
    case 0x8c05c548: goto entry;
    case 0x8c05c548 + list_drawing::kScaled:
    case 0x8c05c548 + list_drawing::kSized:
    case 0x8c05c548 + list_drawing::kColoured:
    case 0x8c05c548 + list_drawing::kWritten: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    return list_drawing::draw_item(f, 0x8c05c548, false);
resumed:
    return list_drawing::draw_item(f, 0x8c05c548, true);
}

// The triangle's three vertices (x, y, z, colour) on the stack: (X, Y), (X + 8k, Y + 4k),
// (X, Y + 8k) with X = 8kx, Y = 8ky, k asked before each use. r8 = column, r9 = row.
TAVUN_FUNCTION(fn_8c05c5b8) {
    Fn f(ctx, mem, resume_pc, 0x8c05c5b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c5b8: goto entry;
    case 0x8c05c5d0: goto k1;
    case 0x8c05c5dc: goto k2;
    case 0x8c05c5e8: goto k3;
    case 0x8c05c5f4: goto k4;
    case 0x8c05c600: goto k5;
    case 0x8c05c60c: goto k6;
    case 0x8c05c620: goto drawn;
    case 0x8c05c628: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 48;
    r[8] = r[4];
    r[9] = r[5];
    for (u32 v = 0; v < 3; ++v) {
        f.st32(r[15] + 16 * v + 8, f.ld32(kCursorDepth));
        f.st32(r[15] + 16 * v + 12, kCursorColour);
    }
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c5d0);
k1:  // vertex 0 x
    f.st32(r[15] + 0, fpu::bits(float(s32(r[8] * r[0] * 8))));
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c5dc);
k2:  // vertex 0 y, vertex 2 x
    f.st32(r[15] + 4, fpu::bits(float(s32(r[9] * r[0] * 8))));
    f.st32(r[15] + 32, f.ld32(r[15] + 0));
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c5e8);
k3:  // vertex 1 x
    f.st32(r[15] + 16, fpu::bits(float(s32(r[8] * r[0] * 8 + 8 * r[0]))));
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c5f4);
k4:  // vertex 1 y
    f.st32(r[15] + 20, fpu::bits(float(s32(r[9] * r[0] * 8 + 4 * r[0]))));
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c600);
k5:  // vertex 2 y
    f.st32(r[15] + 36, fpu::bits(float(s32(r[9] * r[0] * 8 + 8 * r[0]))));
    f.call(kBoardScale, fn_8c0f6548, 0x8c05c60c);
k6:
    r[4] = r[15];
    r[5] = 3;
    r[6] = 1;
    f.call(kPolygon, fn_8c013554, 0x8c05c620);
drawn:
    f.call(kMenuEvent, fn_8c0f97b4, 0x8c05c628);
polled:
    r[0] = u32(s32(s8(r[0])));
    r[15] += 48;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c6b6) {
    Fn f(ctx, mem, resume_pc, 0x8c05c6b6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c6b6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4]) + 1;
    f.st8(r[4], r[1]);
    r[1] = f.ld8(r[4]);
    r[2] = u32(s32(s8(r[5])));
    if (r[1] >= r[2]) f.st8(r[4], 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c6e8) {
    Fn f(ctx, mem, resume_pc, 0x8c05c6e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c6e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4]) + 1;
    f.st16(r[4], r[1]);
    r[1] = f.ld16(r[4]);
    r[2] = u32(s32(s16(r[5])));
    if (r[1] >= r[2]) f.st16(r[4], 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c710) {
    Fn f(ctx, mem, resume_pc, 0x8c05c710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c710: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffff;
    r[2] = f.ld32(r[5] + 12);
    for (u32 n = 0; n < 5; ++n) {
        if (r[2] & (0x10u << n)) {
            r[0] = f.ld16(r[4]) & 0xffff;
            f.st16(r[4], n);
        }
    }
    r[0] = u32(s32(s16(r[0])));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05c798) {
    Fn f(ctx, mem, resume_pc, 0x8c05c798);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05c798: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 5; ++i) {
        if (i == (r[6] & 0xffff)) continue;
        r[1] = f.ld16(kButtonAssignment + 2 * i) & 0xffff;
        if (r[1] == (r[4] & 0xffff)) f.st16(kButtonAssignment + 2 * i, r[5]);
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05c4bc, fn_8c05c4bc, 0x8c05c548),
    TAVUN_ROW(0x8c05c548, fn_8c05c548, 0x8c05c5b8),
    TAVUN_ROW(0x8c05c5b8, fn_8c05c5b8, 0x8c05c6b6),
    TAVUN_ROW(0x8c05c6b6, fn_8c05c6b6, 0x8c05c6e8),
    TAVUN_ROW(0x8c05c6e8, fn_8c05c6e8, 0x8c05c710),
    TAVUN_ROW(0x8c05c710, fn_8c05c710, 0x8c05c798),
    TAVUN_ROW(0x8c05c798, fn_8c05c798, 0x8c05c7f4),
};

}  // namespace orvex::gen

// The pointer step turns the port's buttons and stick and the pointer device's motion into a
// move, clamps it to the bounds, and then, when an object lies under the pointer, gives its
// window the focus on a press, starts or ends drags, and sends it (or the dragged object) the
// pointer messages: 4 with the pressed buttons, 5 with the released ones, then 6 with the held.
// Float conversions truncate toward zero and saturate.
#include "gen/tavun_part_01/debug_ui_pointer_step.h"

#include <bit>
#include <cmath>

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_focus.h"
#include "gen/tavun_part_00/debug_ui_hit_test.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_00/debug_ui_textured_rect.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_pointer.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

s32 trunc(float v) { return s32(fpu::ftrc_value(double(v))); }
float real(Fn& f, u32 a) { return std::bit_cast<float>(f.ld32(a)); }

// Steps 2 to 9: the requested move, the analog values, the clamped position and the movement.
void move(Fn& f, u32 p, u32 q, u32 root) {
    s32 mx = 0, my = 0;
    f.st32(p + tools::kPointerRequestX, 0);
    f.st32(p + tools::kPointerRequestY, 0);
    const u32 buttons = f.ld32(q + tools::kPortHeld);
    const float step_x = real(f, root + ui::kTextScaleX) * real(f, tools::kPointerButtonSpeed);
    const float step_y = real(f, root + ui::kTextScaleY) * real(f, tools::kPointerButtonSpeed);
    if (buttons & 0x10) my = trunc(float(my) - step_y);
    if (buttons & 0x20) my = trunc(step_y + float(my));
    if (buttons & 0x40) mx = trunc(float(mx) - step_x);
    if (buttons & 0x80) mx = trunc(step_x + float(mx));
    auto stick = [](s32 v, float scale, s32 m) {
        const s32 speed = (v * v + 255) >> 11;
        const float sign = v < 0 ? -1.0f : 1.0f;
        return trunc(float(m) + float(speed) * (scale * sign));
    };
    mx = stick(s32(f.ld16(q + tools::kPortStickX)), real(f, root + ui::kTextScaleX), mx);
    my = stick(s32(f.ld16(q + tools::kPortStickY)), real(f, root + ui::kTextScaleY), my);
    auto device = [&](s32 d, s32 m) {
        if (d == 0) return m;
        float v = std::fabs(float(d) * real(f, tools::kPointerDeviceGain));
        v = v < 1.0f ? 1.0f : v * v;
        const float limit = real(f, tools::kPointerDeviceLimit);
        if (v > limit) v = limit;
        if (float(d) < 0.0f) v = -v;
        return trunc(float(m) + v);
    };
    mx = device(s32(f.ld32(root + ui::kInputX)), mx);
    my = device(s32(f.ld32(root + ui::kInputY)), my);
    f.st32(p + tools::kPointerRequestX, u32(mx));
    f.st32(p + tools::kPointerRequestY, u32(my));
    s32 a = s32(f.ld16(q + tools::kPortAnalogA)), b = s32(f.ld16(q + tools::kPortAnalogB));
    const s32 dz = s32(f.ld32(root + ui::kInputZ));
    if (dz < 0)
        a = s32(u32(a) - (u32(dz) << 10));
    else
        b = s32(u32(b) + (u32(dz) << 10));
    f.st32(p + tools::kPointerAnalogA, u32(a));
    f.st32(p + tools::kPointerAnalogB, u32(b));
    s32 x = s32(f.ld32(p + ui::kPointerX) + u32(mx)), y = s32(f.ld32(p + ui::kPointerY) + u32(my));
    const s32 bx = s32(f.ld32(p + tools::kPointerBounds)), by = s32(f.ld32(p + tools::kPointerBounds + 4));
    const s32 bw = s32(f.ld32(p + tools::kPointerBounds + 8)), bh = s32(f.ld32(p + tools::kPointerBounds + 12));
    if (y < by) y = by;
    if (y > by + bh - 1) y = by + bh - 1;
    if (x < bx) x = bx;
    if (x > bx + bw - 1) x = bx + bw - 1;
    f.st32(p + ui::kPointerX, u32(x));
    f.st32(p + ui::kPointerY, u32(y));
    f.st32(p + tools::kPointerDx, u32(x) - f.ld32(p + tools::kPointerLastX));
    f.st32(p + tools::kPointerDy, u32(y) - f.ld32(p + tools::kPointerLastY));
}

}  // namespace

// r14 the pointer, r13 pressed, r12 released, r11 held, r10 the object under the pointer, r9 its
// window and then the messages' target; the point record at sp.
TAVUN_FUNCTION(fn_8c02ced0) {
    Fn f(ctx, mem, resume_pc, 0x8c02ced0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ced0: goto entry;
    case 0x8c02d1b4: goto looked_up;
    case 0x8c02d1c2: goto kind_read;
    case 0x8c02d1e2: goto focused;
    case 0x8c02d1ee: goto raised;
    case 0x8c02d220: goto shape_read;
    case 0x8c02d22a: goto targeted;
    case 0x8c02d24a: goto pressed_sent;
    case 0x8c02d26a: goto released_sent;
    case 0x8c02d280: goto held_sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[1] = f.ld32(r[14] + tools::kPointerPortRecord);
    r[2] = f.ld32(ui::kRootWord);
    r[13] = f.ld32(r[1] + tools::kPortPressed) | f.ld32(r[2] + ui::kInputStatus);
    r[12] = f.ld32(r[1] + tools::kPortReleased) | f.ld32(r[2] + ui::kInputStatus + 4);
    r[11] = f.ld32(r[1] + tools::kPortHeld) | f.ld32(r[2] + ui::kInputStatus + 8);
    move(f, r[14], r[1], r[2]);
    f.st32(r[15], f.ld32(r[14] + ui::kPointerX));
    f.st32(r[15] + 4, f.ld32(r[14] + ui::kPointerY));
    r[4] = r[15];
    f.call(0x8c01b35c, fn_8c01b35c, 0x8c02d1b4);
looked_up:
    r[10] = r[0];
    if (r[10] == 0) goto done;
    r[4] = r[10];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c02d1c2);
kind_read:
    r[9] = r[0] == ui::kKindFrame ? r[10] : f.ld32(r[10] + ui::kFrame);
    if ((r[13] & tools::kFocusButtons) == 0) goto drag;
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[9];
    f.call(tools::kGiveFocus, fn_8c018a56, 0x8c02d1e2);
focused:
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[9];
    f.call(tools::kRaiseWindow, fn_8c018b00, 0x8c02d1ee);
raised:
drag:
    if (r[13] & tools::kDragButton) {
        f.st32(r[14] + tools::kPointerDragging, 1);
        f.st32(r[14] + ui::kPointerTarget, r[10]);
    }
    if (f.ld32(r[14] + tools::kPointerDragging) == 1) {
        r[9] = f.ld32(r[14] + ui::kPointerTarget);
        goto targeted;
    }
    r[9] = r[10];
    r[4] = r[10];
    f.call(0x8c016f9e, fn_8c016f9e, 0x8c02d220);
shape_read:
    r[4] = r[14];
    r[5] = r[0];
    f.call(0x8c02d40c, fn_8c02d40c, 0x8c02d22a);
targeted:
    if ((r[13] & tools::kPointerMessageButtons) == 0) goto send_released;
    r[4] = r[9];
    r[5] = ui::kMsgCode4;
    r[6] = r[13];
    r[7] = r[14];
    f.call(0x8c01b3c2, fn_8c01b3c2, 0x8c02d24a);
pressed_sent:
send_released:
    if ((r[12] & tools::kPointerMessageButtons) == 0) goto send_held;
    r[4] = r[9];
    r[5] = ui::kMsgCode5;
    r[6] = r[12];
    r[7] = r[14];
    f.call(0x8c01b3c2, fn_8c01b3c2, 0x8c02d26a);
released_sent:
send_held:
    r[4] = r[9];
    r[5] = ui::kMsgPointer;
    r[6] = r[11];
    r[7] = r[14];
    f.call(0x8c01b3c2, fn_8c01b3c2, 0x8c02d280);
held_sent:
    if (r[12] & tools::kDragButton) {
        f.st32(r[14] + tools::kPointerDragging, 0);
        f.st32(r[14] + ui::kPointerTarget, 0);
    }
done:
    f.st32(r[14] + tools::kPointerLastX, f.ld32(r[14] + ui::kPointerX));
    f.st32(r[14] + tools::kPointerLastY, f.ld32(r[14] + ui::kPointerY));
    r[15] += 8;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A 40-byte frame: the picture routine's stack argument, the colour, the texture rectangle and
// the screen rectangle.
TAVUN_FUNCTION(fn_8c02d314) {
    constexpr u32 kFrame = 40, kColour = 4, kTexels = 8, kScreen = 24;
    Fn f(ctx, mem, resume_pc, 0x8c02d314);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d314: goto entry;
    case 0x8c02d3f4: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    {
        const u32 shape = f.ld32(r[4] + tools::kPointerShapeTable) +
                          tools::kShapeBytes * f.ld32(r[4] + tools::kPointerShape);
        const u32 root = f.ld32(ui::kRootWord);
        f.st32(r[15] + kColour, tools::kPointerColour);
        for (u32 i = 0; i < 16; i += 4) f.st32(r[15] + kTexels + i, f.ld32(shape + tools::kShapeTextureX + i));
        f.st32(r[15] + kScreen, f.ld32(r[4] + ui::kPointerX) - f.ld32(shape + tools::kShapeHotspotX));
        f.st32(r[15] + kScreen + 4, f.ld32(r[4] + ui::kPointerY) - f.ld32(shape + tools::kShapeHotspotX + 4));
        f.st32(r[15] + kScreen + 8,
               u32(trunc(float(s32(f.ld32(shape + tools::kShapeTextureX + 8))) * real(f, root + ui::kScaleX))));
        f.st32(r[15] + kScreen + 12,
               u32(trunc(float(s32(f.ld32(shape + tools::kShapeTextureX + 12))) * real(f, root + ui::kScaleY))));
    }
    f.st32(r[15], r[15] + kColour);
    r[5] = r[15] + kScreen;
    r[6] = r[15] + kTexels;
    r[7] = f.ld32(r[4] + tools::kPointerImage);
    f.call(tools::kDrawPicture, fn_8c0176a2, 0x8c02d3f4);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02ced0, fn_8c02ced0, 0x8c02d314),
    TAVUN_ROW(0x8c02d314, fn_8c02d314, 0x8c02d40c),
};

}  // namespace orvex::gen

// The root's service layer. Most entries are thin: they find a part of the root and jump into
// its routine with the registers set, so the routine returns straight to the entry's caller.
// Messages sent now live in the sender's frame for the call only; posted ones wait in the
// root's message ring until the next step drains it.
#include "gen/tavun_part_00/debug_ui_root_services.h"

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/startup.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/records/debug_ui_objects.h"
#include "gen/tavun_part_00/debug_ui_focus.h"
#include "gen/tavun_part_00/debug_ui_menu_item.h"
#include "gen/tavun_part_00/debug_ui_root.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kMenuAdd = 0x8c019832, kMenuRemove = 0x8c01988c;
constexpr u32 kBringToFront = 0x8c018b00, kSetFocus = 0x8c018a56;
constexpr u32 kShowMessageBox = 0x8c02edb8;

u32 root(Fn& f) { return f.ld32(ui::kRootWord); }

// The frame menu's entry 1 (the second element of the menu's child list).
u32 menu_entry_one(Fn& f) {
    const u32 menu = f.ld32(f.ld32(root(f) + ui::kDesktop) + tools::kMainFrameMenu);
    return f.ld32(f.ld32(f.ld32(menu + ui::kChildren) + ui::kItems) + 4);
}

}  // namespace

// Register and unregister a command: the root comes through r3, the command in r5.
TAVUN_FUNCTION(fn_8c01b1ec) {
    Fn f(ctx, mem, resume_pc, 0x8c01b1ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b1ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(f.ld32(r[3]) + ui::kCommandLine);
    ctx.pc = 0x8c01b1f4;
    return f.jump(0x8c02c052, fn_8c02c052);
}

TAVUN_FUNCTION(fn_8c01b1fe) {
    Fn f(ctx, mem, resume_pc, 0x8c01b1fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b1fe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(f.ld32(r[3]) + ui::kCommandLine);
    ctx.pc = 0x8c01b206;
    return f.jump(0x8c02c094, fn_8c02c094);
}

TAVUN_FUNCTION(fn_8c01b20c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b20c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b20c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = ui::kRootWord;
    r[5] = r[4];
    r[4] = f.ld32(f.ld32(r[3]) + ui::kCommandLine);
    ctx.pc = 0x8c01b218;
    return f.jump(0x8c02c0a8, fn_8c02c0a8);
}

// Post: the message in a 16-byte frame, pushed into the ring (dropped when it is full).
TAVUN_FUNCTION(fn_8c01b39c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b39c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b39c: goto entry;
    case 0x8c01b3b8: goto pushed;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (r[4] == 0) return f.rts();
    f.push(ctx.pr);
    r[15] -= ui::kMessageBytes;
    f.st32(r[15] + ui::kMsgTarget, r[4]);
    f.st32(r[15] + ui::kMsgCode, r[5]);
    f.st32(r[15] + ui::kMsgArgument1, r[6]);
    f.st32(r[15] + ui::kMsgArgument2, r[7]);
    r[4] = f.ld32(root(f) + ui::kMessageRing);
    r[5] = r[15];
    f.call(0x8c02bece, fn_8c02bece, 0x8c01b3b8);
pushed:
    r[15] += ui::kMessageBytes;
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

// Send: a 20-byte frame, the class table word then the message; the handler is class slot 6.
TAVUN_FUNCTION(fn_8c01b3c2) {
    Fn f(ctx, mem, resume_pc, 0x8c01b3c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b3c2: goto entry;
    case 0x8c01b3ec: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (r[4] == 0) return f.rts();
    f.push(ctx.pr);
    r[15] -= 4 + ui::kMessageBytes;
    f.st32(r[15] + 4 + ui::kMsgTarget, r[4]);
    f.st32(r[15] + 4 + ui::kMsgCode, r[5]);
    f.st32(r[15] + 4 + ui::kMsgArgument1, r[6]);
    f.st32(r[15] + 4 + ui::kMsgArgument2, r[7]);
    r[1] = f.ld32(r[4] + ui::kClassTable);
    f.st32(r[15], r[1]);
    r[4] += f.ld32(r[1] + ui::slot_adjustment(ui::kSlotOnMessage));
    r[5] = r[15] + 4;
    f.call_reg(f.ld32(r[1] + ui::slot_routine(ui::kSlotOnMessage)), 0x8c01b3ec);
handled:
    r[15] += 4 + ui::kMessageBytes;
    ctx.pr = f.pop();
    return f.rts();
}

// Take: the oldest waiting message into the record r4.
TAVUN_FUNCTION(fn_8c01b3fa) {
    Fn f(ctx, mem, resume_pc, 0x8c01b3fa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b3fa: goto entry;
    case 0x8c01b41a: goto taken;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(root(f) + ui::kMessageRing);
    r[0] = 0;
    if (f.ld32(r[1] + debug_ui_objects::kFill) == 0) goto done;
    r[5] = r[4];
    r[4] = r[1];
    f.call(0x8c02be76, fn_8c02be76, 0x8c01b41a);
taken:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b52a) {
    Fn f(ctx, mem, resume_pc, 0x8c01b52a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b52a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
    for (u32 i = 0; i < 10; ++i) {
        if (r[4] == i) {
            r[0] = tools::kDefaultRecords[i];
            break;
        }
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b634) {
    Fn f(ctx, mem, resume_pc, 0x8c01b634);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b634: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4];
    r[4] = menu_entry_one(f);
    ctx.pc = 0x8c01b64c;
    return f.jump(kMenuAdd, fn_8c019832);
}

TAVUN_FUNCTION(fn_8c01b65a) {
    Fn f(ctx, mem, resume_pc, 0x8c01b65a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b65a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4];
    r[4] = menu_entry_one(f);
    ctx.pc = 0x8c01b672;
    return f.jump(kMenuRemove, fn_8c01988c);
}

// The message box: its four arguments move on by one register, the last onto the stack.
TAVUN_FUNCTION(fn_8c01b67e) {
    Fn f(ctx, mem, resume_pc, 0x8c01b67e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b67e: goto entry;
    case 0x8c01b69e: goto shown;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[7]);
    r[7] = r[6];
    r[6] = r[5];
    r[5] = r[4];
    r[4] = f.ld32(f.ld32(root(f) + ui::kDesktop) + tools::kMainFrameMessageBox);
    f.call_reg(kShowMessageBox, 0x8c01b69e);
shown:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b72c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b72c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b72c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = root(f);
    ctx.pc = 0x8c01b734;
    return f.jump(0x8c0189f4, fn_8c0189f4);
}

TAVUN_FUNCTION(fn_8c01b750) {
    Fn f(ctx, mem, resume_pc, 0x8c01b750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b750: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(r[3]);
    ctx.pc = 0x8c01b754;
    return f.jump(0x8c018a0a, fn_8c018a0a);
}

TAVUN_FUNCTION(fn_8c01b75e) {
    Fn f(ctx, mem, resume_pc, 0x8c01b75e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b75e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(r[3]);
    ctx.pc = 0x8c01b762;
    return f.jump(0x8c018a1c, fn_8c018a1c);
}

TAVUN_FUNCTION(fn_8c01b770) {
    Fn f(ctx, mem, resume_pc, 0x8c01b770);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b770: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = ui::kRootWord;
    r[5] = r[4];
    r[4] = f.ld32(r[3]);
    ctx.pc = 0x8c01b778;
    return f.jump(kBringToFront, fn_8c018b00);
}

TAVUN_FUNCTION(fn_8c01b77e) {
    Fn f(ctx, mem, resume_pc, 0x8c01b77e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b77e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = ui::kRootWord;
    r[5] = r[4];
    r[4] = f.ld32(r[3]);
    ctx.pc = 0x8c01b786;
    return f.jump(kSetFocus, fn_8c018a56);
}

TAVUN_FUNCTION(fn_8c01b794) {
    Fn f(ctx, mem, resume_pc, 0x8c01b794);
    switch (f.at()) {
    case 0x8c01b794: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b798) {
    Fn f(ctx, mem, resume_pc, 0x8c01b798);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b798: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4];
    r[4] = f.ld32(f.ld32(root(f) + ui::kDesktop) + ui::kChildren);
    ctx.pc = 0x8c01b7a6;
    return f.jump(0x8c02bcc8, fn_8c02bcc8);
}

// Every guard word is compared: four of the main stack's, eight of the second area's.
TAVUN_FUNCTION(fn_8c01b7b2) {
    Fn f(ctx, mem, resume_pc, 0x8c01b7b2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b7b2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    for (u32 i = 0; i < 4; ++i)
        if (f.ld32(startup::kStackFillStart + 4 * i) != startup::kStackFillWord) r[0] |= 1;
    r[1] = f.ld32(startup::kFill2Start);
    for (u32 i = 0; i < 8; ++i)
        if (f.ld32(r[1] + 4 * i) != startup::kStackFillWord) r[0] |= 2;
    return f.rts();
}

// The heap front ends: the caller's return point names the block, then on into the heap.
TAVUN_FUNCTION(fn_8c01b82c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b82c);
    switch (f.at()) {
    case 0x8c01b82c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(debug_heap::kCaller, ctx.pr);
    ctx.pc = 0x8c01b834;
    return f.jump(0x8c0164f2, fn_8c0164f2);
}

TAVUN_FUNCTION(fn_8c01b854) {
    Fn f(ctx, mem, resume_pc, 0x8c01b854);
    switch (f.at()) {
    case 0x8c01b854: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(debug_heap::kCaller, ctx.pr);
    ctx.pc = 0x8c01b85c;
    return f.jump(0x8c0165e8, fn_8c0165e8);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01b1ec, fn_8c01b1ec, 0x8c01b1fe),
    TAVUN_ROW(0x8c01b1fe, fn_8c01b1fe, 0x8c01b20c),
    TAVUN_ROW(0x8c01b20c, fn_8c01b20c, 0x8c01b264),
    TAVUN_ROW(0x8c01b39c, fn_8c01b39c, 0x8c01b3c2),
    TAVUN_ROW(0x8c01b3c2, fn_8c01b3c2, 0x8c01b3fa),
    TAVUN_ROW(0x8c01b3fa, fn_8c01b3fa, 0x8c01b42e),
    TAVUN_ROW(0x8c01b52a, fn_8c01b52a, 0x8c01b634),
    TAVUN_ROW(0x8c01b634, fn_8c01b634, 0x8c01b65a),
    TAVUN_ROW(0x8c01b65a, fn_8c01b65a, 0x8c01b67e),
    TAVUN_ROW(0x8c01b67e, fn_8c01b67e, 0x8c01b72c),
    TAVUN_ROW(0x8c01b72c, fn_8c01b72c, 0x8c01b750),
    TAVUN_ROW(0x8c01b750, fn_8c01b750, 0x8c01b75e),
    TAVUN_ROW(0x8c01b75e, fn_8c01b75e, 0x8c01b770),
    TAVUN_ROW(0x8c01b770, fn_8c01b770, 0x8c01b77e),
    TAVUN_ROW(0x8c01b77e, fn_8c01b77e, 0x8c01b794),
    TAVUN_ROW(0x8c01b794, fn_8c01b794, 0x8c01b798),
    TAVUN_ROW(0x8c01b798, fn_8c01b798, 0x8c01b7b2),
    TAVUN_ROW(0x8c01b7b2, fn_8c01b7b2, 0x8c01b82c),
    TAVUN_ROW(0x8c01b82c, fn_8c01b82c, 0x8c01b854),
    TAVUN_ROW(0x8c01b854, fn_8c01b854, 0x8c01b868),
};

}  // namespace orvex::gen

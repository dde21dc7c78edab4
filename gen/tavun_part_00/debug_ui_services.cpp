// The debug UI root's services; r4 is the root in every one. The current font is looked up by
// font_index without a bound (the font choice keeps it inside the list).
#include "gen/tavun_part_00/debug_ui_services.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_popup.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kClosePopup = 0x8c019594;

// r0 = a word of the root.
template <u32 Self, u32 Field>
void root_word(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + Field);
    f.rts();
}

// The root's list at `List` with r5, by a tail jump to the list routine.
template <u32 Self, u32 List>
void update_list(Ctx& ctx, Memory& mem, u32 resume_pc, u32 target, GuestFn routine) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = f.ld32(f.r[4] + List);
    ctx.pc = Self + 4;
    f.jump(target, routine);
}

}  // namespace

TAVUN_FUNCTION(fn_8c018850) {
    Fn f(ctx, mem, resume_pc, 0x8c018850);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018850: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + ui::kTextureSerial) + 1;
    f.st32(r[4] + ui::kTextureSerial, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0189f4) { root_word<0x8c0189f4, ui::kDesktop>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018a06) { root_word<0x8c018a06, ui::kIconSheet>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018ab4) { root_word<0x8c018ab4, ui::kFocus>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0189fa) {
    Fn f(ctx, mem, resume_pc, 0x8c0189fa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0189fa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kFontList);
    r[0] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * f.ld32(r[4] + ui::kFontIndex));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018a0a) {
    Fn f(ctx, mem, resume_pc, 0x8c018a0a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018a0a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kPointer);
    f.st32(r[5], f.ld32(r[1] + ui::kPointerX));
    f.st32(r[5] + 4, f.ld32(r[1] + ui::kPointerY));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018a1c) {
    Fn f(ctx, mem, resume_pc, 0x8c018a1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018a1c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kPointer);
    f.st32(r[1] + ui::kPointerX, f.ld32(r[5]));
    f.st32(r[1] + ui::kPointerY, f.ld32(r[5] + 4));
    return f.rts();
}

// Close the open popup chain: r14 the root.
TAVUN_FUNCTION(fn_8c018a2e) {
    Fn f(ctx, mem, resume_pc, 0x8c018a2e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018a2e: goto entry;
    case 0x8c018a42: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kOpenPopup);
    if (r[1] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[1];
    f.call(kClosePopup, fn_8c019594, 0x8c018a42);
closed:
    f.st32(r[14] + ui::kOpenPopup, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018a4e) {
    Fn f(ctx, mem, resume_pc, 0x8c018a4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018a4e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(f.ld32(r[4] + ui::kPointer) + ui::kPointerTarget);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018ae8) {
    update_list<0x8c018ae8, ui::kUpdateList>(ctx, mem, resume_pc, 0x8c02bc42, fn_8c02bc42);
}
TAVUN_FUNCTION(fn_8c018af4) {
    update_list<0x8c018af4, ui::kUpdateList>(ctx, mem, resume_pc, 0x8c02bcc8, fn_8c02bcc8);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c018850, fn_8c018850, 0x8c0188a4),
    TAVUN_ROW(0x8c0189f4, fn_8c0189f4, 0x8c0189fa),
    TAVUN_ROW(0x8c0189fa, fn_8c0189fa, 0x8c018a06),
    TAVUN_ROW(0x8c018a06, fn_8c018a06, 0x8c018a0a),
    TAVUN_ROW(0x8c018a0a, fn_8c018a0a, 0x8c018a1c),
    TAVUN_ROW(0x8c018a1c, fn_8c018a1c, 0x8c018a2e),
    TAVUN_ROW(0x8c018a2e, fn_8c018a2e, 0x8c018a4e),
    TAVUN_ROW(0x8c018a4e, fn_8c018a4e, 0x8c018a56),
    TAVUN_ROW(0x8c018ab4, fn_8c018ab4, 0x8c018ae8),
    TAVUN_ROW(0x8c018ae8, fn_8c018ae8, 0x8c018af4),
    TAVUN_ROW(0x8c018af4, fn_8c018af4, 0x8c018b00),
};

}  // namespace orvex::gen

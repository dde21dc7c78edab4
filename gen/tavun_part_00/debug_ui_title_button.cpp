// DebugUiTitleButton's class routines. The image button routines it builds on are reached by
// address.
#include "gen/tavun_part_00/debug_ui_title_button.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kImageButtonHeaderInit = 0x8c02d76e, kImageButtonInit = 0x8c02d798,
              kImageButtonBody = 0x8c02d7d4;

// `target` (by address) with the arguments unchanged; r0 as it leaves it.
template <u32 Self, u32 Ret>
void forward_by_address(Ctx& ctx, Memory& mem, u32 resume_pc, u32 target) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Ret: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call_reg(target, Ret);
done:
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c019bfc) {
    debug_ui_lifetime::allocation_entry<0x8c019bfc>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c019c02) { debug_ui_lifetime::release_entry<0x8c019c02>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c019c08) { debug_ui_class::zero_operation<0x8c019c08>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c0c) { debug_ui_class::zero_operation<0x8c019c0c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c10) { debug_ui_class::zero_operation<0x8c019c10>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c14) { debug_ui_class::zero_operation<0x8c019c14>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c18) { debug_ui_class::zero_operation<0x8c019c18>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c1c) { debug_ui_class::zero_operation<0x8c019c1c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c20) { debug_ui_class::zero_operation<0x8c019c20>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c24) { debug_ui_class::zero_operation<0x8c019c24>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c28) { debug_ui_class::zero_operation<0x8c019c28>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c2c) { debug_ui_class::zero_operation<0x8c019c2c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c30) { debug_ui_class::zero_operation<0x8c019c30>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c34) { debug_ui_class::zero_operation<0x8c019c34>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c38) { debug_ui_class::zero_operation<0x8c019c38>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c3c) { debug_ui_class::zero_operation<0x8c019c3c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c40) { debug_ui_class::zero_operation<0x8c019c40>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c44) { debug_ui_class::zero_operation<0x8c019c44>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c48) { debug_ui_class::zero_operation<0x8c019c48>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c4c) { debug_ui_class::zero_operation<0x8c019c4c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c50) { debug_ui_class::zero_operation<0x8c019c50>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019c54) { debug_ui_class::zero_operation<0x8c019c54>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c019c58) {
    forward_by_address<0x8c019c58, 0x8c019c62>(ctx, mem, resume_pc, kImageButtonHeaderInit);
}

TAVUN_FUNCTION(fn_8c019c6c) {
    debug_ui_lifetime::constructor<0x8c019c6c, 0x8c019c7a, ui::kTitleButtonClass>(
        ctx, mem, resume_pc, 0x8c019c58, fn_8c019c58);
}

TAVUN_FUNCTION(fn_8c019c82) {
    forward_by_address<0x8c019c82, 0x8c019c8c>(ctx, mem, resume_pc, kImageButtonInit);
}

TAVUN_FUNCTION(fn_8c019c96) {
    debug_ui_lifetime::constructor<0x8c019c96, 0x8c019ca4, ui::kTitleButtonClass>(
        ctx, mem, resume_pc, 0x8c019c82, fn_8c019c82);
}

TAVUN_FUNCTION(fn_8c019cac) {
    Fn f(ctx, mem, resume_pc, 0x8c019cac);
    switch (f.at()) {
    case 0x8c019cac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.jump_reg(0x8c019cae, kImageButtonBody);
}

TAVUN_FUNCTION(fn_8c019cb2) {
    debug_ui_lifetime::deleting_destructor<0x8c019cb2, 0x8c019cac, 0x8c019c02>(
        ctx, mem, resume_pc, fn_8c019cac, fn_8c019c02);
}

TAVUN_FUNCTION(fn_8c019cd4) {
    debug_ui_lifetime::destructor<0x8c019cd4, 0x8c019cac>(ctx, mem, resume_pc, fn_8c019cac);
}

// Release: r14 the button, r13 the frame window; the button's address in the word at sp.
TAVUN_FUNCTION(fn_8c019ce6) {
    Fn f(ctx, mem, resume_pc, 0x8c019ce6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019ce6: goto entry;
    case 0x8c019d6c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    if ((f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) == 0) goto done;
    if (f.ld32(r[14] + ui::kArmed) != 1) goto done;
    r[13] = f.ld32(r[14] + ui::kFrame);
    f.st32(r[14] + ui::kArmed, 0);
    f.st32(r[15], r[14]);
    if (r[13] == 0) goto done;
    switch (f.ld32(r[14] + ui::kButtonKind)) {
    case ui::kButtonClose: r[6] = ui::kCommandClose; break;
    case ui::kButtonMaximize:
        r[6] = f.ld32(r[13] + ui::kShowState) == ui::kShowMaximized ? ui::kCommandRestore
                                                                     : ui::kCommandMaximize;
        break;
    case ui::kButtonMinimize:
        r[6] = f.ld32(r[13] + ui::kShowState) == ui::kShowMinimized ? ui::kCommandRestore
                                                                     : ui::kCommandMinimize;
        break;
    case ui::kButtonRestore: r[6] = ui::kCommandRestore; break;
    default: goto done;
    }
    r[4] = r[13];
    r[5] = ui::kMsgCommand;
    r[7] = r[15];
    f.call_reg(kSend, 0x8c019d6c);
done:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019d88) {
    debug_ui_lifetime::header_only<0x8c019d88, 0x8c019d92>(ctx, mem, resume_pc, 0x8c01742a,
                                                          fn_8c01742a);
}

TAVUN_FUNCTION(fn_8c019d9c) {
    debug_ui_lifetime::constructor<0x8c019d9c, 0x8c019daa, ui::kFrameWindowClass>(
        ctx, mem, resume_pc, 0x8c019d88, fn_8c019d88);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c019bfc, fn_8c019bfc, 0x8c019c02),
    TAVUN_ROW(0x8c019c02, fn_8c019c02, 0x8c019c08),
    TAVUN_ROW(0x8c019c08, fn_8c019c08, 0x8c019c0c),
    TAVUN_ROW(0x8c019c0c, fn_8c019c0c, 0x8c019c10),
    TAVUN_ROW(0x8c019c10, fn_8c019c10, 0x8c019c14),
    TAVUN_ROW(0x8c019c14, fn_8c019c14, 0x8c019c18),
    TAVUN_ROW(0x8c019c18, fn_8c019c18, 0x8c019c1c),
    TAVUN_ROW(0x8c019c1c, fn_8c019c1c, 0x8c019c20),
    TAVUN_ROW(0x8c019c20, fn_8c019c20, 0x8c019c24),
    TAVUN_ROW(0x8c019c24, fn_8c019c24, 0x8c019c28),
    TAVUN_ROW(0x8c019c28, fn_8c019c28, 0x8c019c2c),
    TAVUN_ROW(0x8c019c2c, fn_8c019c2c, 0x8c019c30),
    TAVUN_ROW(0x8c019c30, fn_8c019c30, 0x8c019c34),
    TAVUN_ROW(0x8c019c34, fn_8c019c34, 0x8c019c38),
    TAVUN_ROW(0x8c019c38, fn_8c019c38, 0x8c019c3c),
    TAVUN_ROW(0x8c019c3c, fn_8c019c3c, 0x8c019c40),
    TAVUN_ROW(0x8c019c40, fn_8c019c40, 0x8c019c44),
    TAVUN_ROW(0x8c019c44, fn_8c019c44, 0x8c019c48),
    TAVUN_ROW(0x8c019c48, fn_8c019c48, 0x8c019c4c),
    TAVUN_ROW(0x8c019c4c, fn_8c019c4c, 0x8c019c50),
    TAVUN_ROW(0x8c019c50, fn_8c019c50, 0x8c019c54),
    TAVUN_ROW(0x8c019c54, fn_8c019c54, 0x8c019c58),
    TAVUN_ROW(0x8c019c58, fn_8c019c58, 0x8c019c6c),
    TAVUN_ROW(0x8c019c6c, fn_8c019c6c, 0x8c019c82),
    TAVUN_ROW(0x8c019c82, fn_8c019c82, 0x8c019c96),
    TAVUN_ROW(0x8c019c96, fn_8c019c96, 0x8c019cac),
    TAVUN_ROW(0x8c019cac, fn_8c019cac, 0x8c019cb2),
    TAVUN_ROW(0x8c019cb2, fn_8c019cb2, 0x8c019cd4),
    TAVUN_ROW(0x8c019cd4, fn_8c019cd4, 0x8c019ce6),
    TAVUN_ROW(0x8c019ce6, fn_8c019ce6, 0x8c019d88),
    TAVUN_ROW(0x8c019d88, fn_8c019d88, 0x8c019d9c),
    TAVUN_ROW(0x8c019d9c, fn_8c019d9c, 0x8c019db2),
};

}  // namespace orvex::gen

// The base debug UI object's accessors and default event operations. Show and hide go to the
// message sender by a tail jump, so its result is theirs.
#include "gen/tavun_part_00/debug_ui_object.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;

// Sends `code` with both arguments 0 by a tail jump to the sender.
template <u32 Self, u32 Code>
void send_plain(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[5] = Code;
    f.r[6] = 0;
    f.r[7] = 0;
    f.jump_reg(Self + 6, kSend);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0169b0) { debug_ui_class::zero_operation<0x8c0169b0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169b4) { debug_ui_class::zero_operation<0x8c0169b4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169b8) { debug_ui_class::zero_operation<0x8c0169b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169bc) { debug_ui_class::zero_operation<0x8c0169bc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169c0) { debug_ui_class::zero_operation<0x8c0169c0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169c4) { debug_ui_class::zero_operation<0x8c0169c4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169c8) { debug_ui_class::zero_operation<0x8c0169c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169cc) { debug_ui_class::zero_operation<0x8c0169cc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169d0) { debug_ui_class::zero_operation<0x8c0169d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169d4) { debug_ui_class::zero_operation<0x8c0169d4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0169d8) { debug_ui_class::zero_operation<0x8c0169d8>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c016f98) { debug_ui_class::set_field<0x8c016f98, ui::kPointerShape>(ctx, mem, resume_pc, true, 0); }
TAVUN_FUNCTION(fn_8c016f9e) { debug_ui_class::get_field<0x8c016f9e, ui::kPointerShape>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016fa4) { send_plain<0x8c016fa4, ui::kMsgShow>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016fae) { send_plain<0x8c016fae, ui::kMsgHide>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016fb8) { debug_ui_class::set_field<0x8c016fb8, ui::kEnabled>(ctx, mem, resume_pc, false, 1); }
TAVUN_FUNCTION(fn_8c016fc0) { debug_ui_class::set_field<0x8c016fc0, ui::kEnabled>(ctx, mem, resume_pc, false, 0); }
TAVUN_FUNCTION(fn_8c016fc8) { debug_ui_class::get_field<0x8c016fc8, ui::kVisible>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016fce) { debug_ui_class::get_field<0x8c016fce, ui::kEnabled>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0169b0, fn_8c0169b0, 0x8c0169b4),
    TAVUN_ROW(0x8c0169b4, fn_8c0169b4, 0x8c0169b8),
    TAVUN_ROW(0x8c0169b8, fn_8c0169b8, 0x8c0169bc),
    TAVUN_ROW(0x8c0169bc, fn_8c0169bc, 0x8c0169c0),
    TAVUN_ROW(0x8c0169c0, fn_8c0169c0, 0x8c0169c4),
    TAVUN_ROW(0x8c0169c4, fn_8c0169c4, 0x8c0169c8),
    TAVUN_ROW(0x8c0169c8, fn_8c0169c8, 0x8c0169cc),
    TAVUN_ROW(0x8c0169cc, fn_8c0169cc, 0x8c0169d0),
    TAVUN_ROW(0x8c0169d0, fn_8c0169d0, 0x8c0169d4),
    TAVUN_ROW(0x8c0169d4, fn_8c0169d4, 0x8c0169d8),
    TAVUN_ROW(0x8c0169d8, fn_8c0169d8, 0x8c0169dc),
    TAVUN_ROW(0x8c016f98, fn_8c016f98, 0x8c016f9e),
    TAVUN_ROW(0x8c016f9e, fn_8c016f9e, 0x8c016fa4),
    TAVUN_ROW(0x8c016fa4, fn_8c016fa4, 0x8c016fae),
    TAVUN_ROW(0x8c016fae, fn_8c016fae, 0x8c016fb8),
    TAVUN_ROW(0x8c016fb8, fn_8c016fb8, 0x8c016fc0),
    TAVUN_ROW(0x8c016fc0, fn_8c016fc0, 0x8c016fc8),
    TAVUN_ROW(0x8c016fc8, fn_8c016fc8, 0x8c016fce),
    TAVUN_ROW(0x8c016fce, fn_8c016fce, 0x8c016fd4),
};

}  // namespace orvex::gen

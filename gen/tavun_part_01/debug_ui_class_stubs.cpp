// The scaffolding routines of the debug UI tool classes in this unit. Every return-zero
// method is its own row, reached only through class tables.
#include "gen/tavun_part_01/debug_ui_class_stubs.h"

#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_01/debug_ui_scaffold.h"
#include "gen/units.h"

namespace orvex::gen {

namespace scaffold = debug_ui_scaffold;
namespace tools = debug_ui_tools;

// The pointer (object class).
TAVUN_FUNCTION(fn_8c02cc70) { debug_ui_lifetime::allocation_entry<0x8c02cc70>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc76) { debug_ui_lifetime::release_entry<0x8c02cc76>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc7c) { scaffold::return_zero<0x8c02cc7c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc80) { scaffold::return_zero<0x8c02cc80>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc84) { scaffold::return_zero<0x8c02cc84>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc88) { scaffold::return_zero<0x8c02cc88>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc8c) { scaffold::return_zero<0x8c02cc8c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc90) { scaffold::return_zero<0x8c02cc90>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc94) { scaffold::return_zero<0x8c02cc94>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02cc98) { scaffold::default_initialiser<0x8c02cc98, tools::kObjectDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ccac) {
    scaffold::constructor<0x8c02ccac, tools::kPointerClass, 0x8c02cc98>(ctx, mem, resume_pc, fn_8c02cc98);
}
TAVUN_FUNCTION(fn_8c02cd36) {
    scaffold::constructor<0x8c02cd36, tools::kPointerClass, 0x8c02ccc2>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02cd5c) {
    scaffold::deleting_destructor<0x8c02cd5c, 0x8c02cd4c, 0x8c02cc76>(ctx, mem, resume_pc, fn_8c02cc76);
}
TAVUN_FUNCTION(fn_8c02cd7e) { scaffold::destructor<0x8c02cd7e, 0x8c02cd4c>(ctx, mem, resume_pc); }

// The title bar (object class).
TAVUN_FUNCTION(fn_8c02d438) { debug_ui_lifetime::release_entry<0x8c02d438>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d43e) { scaffold::return_zero<0x8c02d43e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d442) { scaffold::return_zero<0x8c02d442>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d446) { scaffold::return_zero<0x8c02d446>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d44a) { scaffold::return_zero<0x8c02d44a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d44e) { scaffold::return_zero<0x8c02d44e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d452) { scaffold::return_zero<0x8c02d452>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d456) { scaffold::return_zero<0x8c02d456>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d45a) { scaffold::default_initialiser<0x8c02d45a, tools::kObjectDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d46e) {
    scaffold::constructor<0x8c02d46e, tools::kTitleBarClass, 0x8c02d45a>(ctx, mem, resume_pc, fn_8c02d45a);
}
TAVUN_FUNCTION(fn_8c02d4ee) {
    scaffold::constructor<0x8c02d4ee, tools::kTitleBarClass, 0x8c02d484>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02d50a) {
    scaffold::deleting_destructor<0x8c02d50a, 0x8c02d504, 0x8c02d438>(ctx, mem, resume_pc, fn_8c02d438);
}
TAVUN_FUNCTION(fn_8c02d52c) { scaffold::destructor<0x8c02d52c, 0x8c02d504>(ctx, mem, resume_pc); }

// The push button (object class).
TAVUN_FUNCTION(fn_8c02d74c) { debug_ui_lifetime::release_entry<0x8c02d74c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d752) { scaffold::return_zero<0x8c02d752>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d756) { scaffold::return_zero<0x8c02d756>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d75a) { scaffold::return_zero<0x8c02d75a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d75e) { scaffold::return_zero<0x8c02d75e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d762) { scaffold::return_zero<0x8c02d762>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d766) { scaffold::return_zero<0x8c02d766>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d76a) { scaffold::return_zero<0x8c02d76a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d76e) { scaffold::default_initialiser<0x8c02d76e, tools::kObjectDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02d782) {
    scaffold::constructor<0x8c02d782, tools::kButtonClass, 0x8c02d76e>(ctx, mem, resume_pc, fn_8c02d76e);
}
TAVUN_FUNCTION(fn_8c02d7be) {
    scaffold::constructor<0x8c02d7be, tools::kButtonClass, 0x8c02d798>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02d7da) {
    scaffold::deleting_destructor<0x8c02d7da, 0x8c02d7d4, 0x8c02d74c>(ctx, mem, resume_pc, fn_8c02d74c);
}
TAVUN_FUNCTION(fn_8c02d7fc) { scaffold::destructor<0x8c02d7fc, 0x8c02d7d4>(ctx, mem, resume_pc); }

// The text console (object class).
TAVUN_FUNCTION(fn_8c02da20) { debug_ui_lifetime::release_entry<0x8c02da20>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da26) { scaffold::return_zero<0x8c02da26>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da2a) { scaffold::return_zero<0x8c02da2a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da2e) { scaffold::return_zero<0x8c02da2e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da32) { scaffold::return_zero<0x8c02da32>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da36) { scaffold::return_zero<0x8c02da36>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da3a) { scaffold::return_zero<0x8c02da3a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da3e) { scaffold::return_zero<0x8c02da3e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da42) { scaffold::default_initialiser<0x8c02da42, tools::kObjectDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02da56) {
    scaffold::constructor<0x8c02da56, tools::kTextConsoleClass, 0x8c02da42>(ctx, mem, resume_pc, fn_8c02da42);
}
TAVUN_FUNCTION(fn_8c02dae8) {
    scaffold::constructor<0x8c02dae8, tools::kTextConsoleClass, 0x8c02da6c>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02db14) {
    scaffold::deleting_destructor<0x8c02db14, 0x8c02dafe, 0x8c02da20>(ctx, mem, resume_pc, fn_8c02da20);
}
TAVUN_FUNCTION(fn_8c02db36) { scaffold::destructor<0x8c02db36, 0x8c02dafe>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02cc70, fn_8c02cc70, 0x8c02cc76),
    TAVUN_ROW(0x8c02cc76, fn_8c02cc76, 0x8c02cc7c),
    TAVUN_ROW(0x8c02cc7c, fn_8c02cc7c, 0x8c02cc80),
    TAVUN_ROW(0x8c02cc80, fn_8c02cc80, 0x8c02cc84),
    TAVUN_ROW(0x8c02cc84, fn_8c02cc84, 0x8c02cc88),
    TAVUN_ROW(0x8c02cc88, fn_8c02cc88, 0x8c02cc8c),
    TAVUN_ROW(0x8c02cc8c, fn_8c02cc8c, 0x8c02cc90),
    TAVUN_ROW(0x8c02cc90, fn_8c02cc90, 0x8c02cc94),
    TAVUN_ROW(0x8c02cc94, fn_8c02cc94, 0x8c02cc98),
    TAVUN_ROW(0x8c02cc98, fn_8c02cc98, 0x8c02ccac),
    TAVUN_ROW(0x8c02ccac, fn_8c02ccac, 0x8c02ccc2),
    TAVUN_ROW(0x8c02cd36, fn_8c02cd36, 0x8c02cd4c),
    TAVUN_ROW(0x8c02cd5c, fn_8c02cd5c, 0x8c02cd7e),
    TAVUN_ROW(0x8c02cd7e, fn_8c02cd7e, 0x8c02cdc4),
    TAVUN_ROW(0x8c02d438, fn_8c02d438, 0x8c02d43e),
    TAVUN_ROW(0x8c02d43e, fn_8c02d43e, 0x8c02d442),
    TAVUN_ROW(0x8c02d442, fn_8c02d442, 0x8c02d446),
    TAVUN_ROW(0x8c02d446, fn_8c02d446, 0x8c02d44a),
    TAVUN_ROW(0x8c02d44a, fn_8c02d44a, 0x8c02d44e),
    TAVUN_ROW(0x8c02d44e, fn_8c02d44e, 0x8c02d452),
    TAVUN_ROW(0x8c02d452, fn_8c02d452, 0x8c02d456),
    TAVUN_ROW(0x8c02d456, fn_8c02d456, 0x8c02d45a),
    TAVUN_ROW(0x8c02d45a, fn_8c02d45a, 0x8c02d46e),
    TAVUN_ROW(0x8c02d46e, fn_8c02d46e, 0x8c02d484),
    TAVUN_ROW(0x8c02d4ee, fn_8c02d4ee, 0x8c02d504),
    TAVUN_ROW(0x8c02d50a, fn_8c02d50a, 0x8c02d52c),
    TAVUN_ROW(0x8c02d52c, fn_8c02d52c, 0x8c02d53e),
    TAVUN_ROW(0x8c02d74c, fn_8c02d74c, 0x8c02d752),
    TAVUN_ROW(0x8c02d752, fn_8c02d752, 0x8c02d756),
    TAVUN_ROW(0x8c02d756, fn_8c02d756, 0x8c02d75a),
    TAVUN_ROW(0x8c02d75a, fn_8c02d75a, 0x8c02d75e),
    TAVUN_ROW(0x8c02d75e, fn_8c02d75e, 0x8c02d762),
    TAVUN_ROW(0x8c02d762, fn_8c02d762, 0x8c02d766),
    TAVUN_ROW(0x8c02d766, fn_8c02d766, 0x8c02d76a),
    TAVUN_ROW(0x8c02d76a, fn_8c02d76a, 0x8c02d76e),
    TAVUN_ROW(0x8c02d76e, fn_8c02d76e, 0x8c02d782),
    TAVUN_ROW(0x8c02d782, fn_8c02d782, 0x8c02d798),
    TAVUN_ROW(0x8c02d7be, fn_8c02d7be, 0x8c02d7d4),
    TAVUN_ROW(0x8c02d7da, fn_8c02d7da, 0x8c02d7fc),
    TAVUN_ROW(0x8c02d7fc, fn_8c02d7fc, 0x8c02d80e),
    TAVUN_ROW(0x8c02da20, fn_8c02da20, 0x8c02da26),
    TAVUN_ROW(0x8c02da26, fn_8c02da26, 0x8c02da2a),
    TAVUN_ROW(0x8c02da2a, fn_8c02da2a, 0x8c02da2e),
    TAVUN_ROW(0x8c02da2e, fn_8c02da2e, 0x8c02da32),
    TAVUN_ROW(0x8c02da32, fn_8c02da32, 0x8c02da36),
    TAVUN_ROW(0x8c02da36, fn_8c02da36, 0x8c02da3a),
    TAVUN_ROW(0x8c02da3a, fn_8c02da3a, 0x8c02da3e),
    TAVUN_ROW(0x8c02da3e, fn_8c02da3e, 0x8c02da42),
    TAVUN_ROW(0x8c02da42, fn_8c02da42, 0x8c02da56),
    TAVUN_ROW(0x8c02da56, fn_8c02da56, 0x8c02da6c),
    TAVUN_ROW(0x8c02dae8, fn_8c02dae8, 0x8c02dafe),
    TAVUN_ROW(0x8c02db14, fn_8c02db14, 0x8c02db36),
    TAVUN_ROW(0x8c02db36, fn_8c02db36, 0x8c02db74),
};

}  // namespace orvex::gen

// The scaffolding routines of the debug UI tool classes in this unit. Every return-zero
// method is its own row, reached only through class tables.
#include "gen/tavun_part_02/debug_ui_class_stubs.h"

#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_01/debug_ui_scaffold.h"
#include "gen/units.h"

namespace orvex::gen {

namespace scaffold = debug_ui_scaffold;
namespace tools = debug_ui_tools;

// The timeline (window class).
TAVUN_FUNCTION(fn_8c02de94) { debug_ui_lifetime::allocation_entry<0x8c02de94>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02de9a) { debug_ui_lifetime::release_entry<0x8c02de9a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dea0) { scaffold::return_zero<0x8c02dea0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dea4) { scaffold::return_zero<0x8c02dea4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dea8) { scaffold::return_zero<0x8c02dea8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02deac) { scaffold::return_zero<0x8c02deac>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02deb0) { scaffold::return_zero<0x8c02deb0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02deb4) { scaffold::return_zero<0x8c02deb4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02deb8) { scaffold::return_zero<0x8c02deb8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02debc) { scaffold::return_zero<0x8c02debc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dec0) { scaffold::return_zero<0x8c02dec0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dec4) { scaffold::return_zero<0x8c02dec4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dec8) { scaffold::return_zero<0x8c02dec8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02decc) { scaffold::return_zero<0x8c02decc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ded0) { scaffold::return_zero<0x8c02ded0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ded4) { scaffold::return_zero<0x8c02ded4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ded8) { scaffold::return_zero<0x8c02ded8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02dedc) { scaffold::default_initialiser<0x8c02dedc, tools::kWindowDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02def0) {
    scaffold::constructor<0x8c02def0, tools::kTimelineClass, 0x8c02dedc>(ctx, mem, resume_pc, fn_8c02dedc);
}
TAVUN_FUNCTION(fn_8c02e1f0) {
    scaffold::constructor<0x8c02e1f0, tools::kTimelineClass, 0x8c02df06>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02e262) {
    scaffold::deleting_destructor<0x8c02e262, 0x8c02e206, 0x8c02de9a>(ctx, mem, resume_pc, fn_8c02de9a);
}
TAVUN_FUNCTION(fn_8c02e2d4) { scaffold::destructor<0x8c02e2d4, 0x8c02e206>(ctx, mem, resume_pc); }

// The message box (window class).
TAVUN_FUNCTION(fn_8c02eb80) { debug_ui_lifetime::allocation_entry<0x8c02eb80>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb86) { debug_ui_lifetime::release_entry<0x8c02eb86>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb8c) { scaffold::return_zero<0x8c02eb8c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb90) { scaffold::return_zero<0x8c02eb90>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb94) { scaffold::return_zero<0x8c02eb94>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb98) { scaffold::return_zero<0x8c02eb98>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eb9c) { scaffold::return_zero<0x8c02eb9c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eba0) { scaffold::return_zero<0x8c02eba0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eba4) { scaffold::return_zero<0x8c02eba4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02eba8) { scaffold::return_zero<0x8c02eba8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebac) { scaffold::return_zero<0x8c02ebac>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebb0) { scaffold::return_zero<0x8c02ebb0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebb4) { scaffold::return_zero<0x8c02ebb4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebb8) { scaffold::return_zero<0x8c02ebb8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebbc) { scaffold::return_zero<0x8c02ebbc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebc0) { scaffold::return_zero<0x8c02ebc0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebc4) { scaffold::return_zero<0x8c02ebc4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebc8) { scaffold::return_zero<0x8c02ebc8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebcc) { scaffold::return_zero<0x8c02ebcc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebd0) { scaffold::return_zero<0x8c02ebd0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebd4) { scaffold::default_initialiser<0x8c02ebd4, tools::kWindowDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ebe8) {
    scaffold::constructor<0x8c02ebe8, tools::kMessageBoxClass, 0x8c02ebd4>(ctx, mem, resume_pc, fn_8c02ebd4);
}
TAVUN_FUNCTION(fn_8c02ed0c) {
    scaffold::constructor<0x8c02ed0c, tools::kMessageBoxClass, 0x8c02ebfe>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02ed84) {
    scaffold::deleting_destructor<0x8c02ed84, 0x8c02ed22, 0x8c02eb86>(ctx, mem, resume_pc, fn_8c02eb86);
}
TAVUN_FUNCTION(fn_8c02eda6) { scaffold::destructor<0x8c02eda6, 0x8c02ed22>(ctx, mem, resume_pc); }

// The main frame (window class).
TAVUN_FUNCTION(fn_8c02f0f8) { debug_ui_lifetime::allocation_entry<0x8c02f0f8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f0fe) { debug_ui_lifetime::release_entry<0x8c02f0fe>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f104) { scaffold::return_zero<0x8c02f104>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f108) { scaffold::return_zero<0x8c02f108>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f10c) { scaffold::return_zero<0x8c02f10c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f110) { scaffold::return_zero<0x8c02f110>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f114) { scaffold::return_zero<0x8c02f114>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f118) { scaffold::return_zero<0x8c02f118>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f11c) { scaffold::return_zero<0x8c02f11c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f120) { scaffold::return_zero<0x8c02f120>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f124) { scaffold::return_zero<0x8c02f124>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f128) { scaffold::return_zero<0x8c02f128>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f12c) { scaffold::return_zero<0x8c02f12c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f130) { scaffold::return_zero<0x8c02f130>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f134) { scaffold::return_zero<0x8c02f134>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f138) { scaffold::return_zero<0x8c02f138>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f13c) { scaffold::return_zero<0x8c02f13c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f140) { scaffold::return_zero<0x8c02f140>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f144) { scaffold::return_zero<0x8c02f144>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f148) { scaffold::return_zero<0x8c02f148>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f14c) { scaffold::return_zero<0x8c02f14c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f150) { scaffold::default_initialiser<0x8c02f150, tools::kWindowDefaultInit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02f164) {
    scaffold::constructor<0x8c02f164, tools::kMainFrameClass, 0x8c02f150>(ctx, mem, resume_pc, fn_8c02f150);
}
TAVUN_FUNCTION(fn_8c02f1c8) {
    scaffold::constructor<0x8c02f1c8, tools::kMainFrameClass, 0x8c02f17a>(ctx, mem, resume_pc, nullptr);
}
TAVUN_FUNCTION(fn_8c02f1ee) {
    scaffold::deleting_destructor<0x8c02f1ee, 0x8c02f1de, 0x8c02f0fe>(ctx, mem, resume_pc, fn_8c02f0fe);
}
TAVUN_FUNCTION(fn_8c02f210) { scaffold::destructor<0x8c02f210, 0x8c02f1de>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c02de94, fn_8c02de94, 0x8c02de9a),
    TAVUN_ROW(0x8c02de9a, fn_8c02de9a, 0x8c02dea0),
    TAVUN_ROW(0x8c02dea0, fn_8c02dea0, 0x8c02dea4),
    TAVUN_ROW(0x8c02dea4, fn_8c02dea4, 0x8c02dea8),
    TAVUN_ROW(0x8c02dea8, fn_8c02dea8, 0x8c02deac),
    TAVUN_ROW(0x8c02deac, fn_8c02deac, 0x8c02deb0),
    TAVUN_ROW(0x8c02deb0, fn_8c02deb0, 0x8c02deb4),
    TAVUN_ROW(0x8c02deb4, fn_8c02deb4, 0x8c02deb8),
    TAVUN_ROW(0x8c02deb8, fn_8c02deb8, 0x8c02debc),
    TAVUN_ROW(0x8c02debc, fn_8c02debc, 0x8c02dec0),
    TAVUN_ROW(0x8c02dec0, fn_8c02dec0, 0x8c02dec4),
    TAVUN_ROW(0x8c02dec4, fn_8c02dec4, 0x8c02dec8),
    TAVUN_ROW(0x8c02dec8, fn_8c02dec8, 0x8c02decc),
    TAVUN_ROW(0x8c02decc, fn_8c02decc, 0x8c02ded0),
    TAVUN_ROW(0x8c02ded0, fn_8c02ded0, 0x8c02ded4),
    TAVUN_ROW(0x8c02ded4, fn_8c02ded4, 0x8c02ded8),
    TAVUN_ROW(0x8c02ded8, fn_8c02ded8, 0x8c02dedc),
    TAVUN_ROW(0x8c02dedc, fn_8c02dedc, 0x8c02def0),
    TAVUN_ROW(0x8c02def0, fn_8c02def0, 0x8c02df06),
    TAVUN_ROW(0x8c02e1f0, fn_8c02e1f0, 0x8c02e206),
    TAVUN_ROW(0x8c02e262, fn_8c02e262, 0x8c02e2d4),
    TAVUN_ROW(0x8c02e2d4, fn_8c02e2d4, 0x8c02e2e6),
    TAVUN_ROW(0x8c02eb80, fn_8c02eb80, 0x8c02eb86),
    TAVUN_ROW(0x8c02eb86, fn_8c02eb86, 0x8c02eb8c),
    TAVUN_ROW(0x8c02eb8c, fn_8c02eb8c, 0x8c02eb90),
    TAVUN_ROW(0x8c02eb90, fn_8c02eb90, 0x8c02eb94),
    TAVUN_ROW(0x8c02eb94, fn_8c02eb94, 0x8c02eb98),
    TAVUN_ROW(0x8c02eb98, fn_8c02eb98, 0x8c02eb9c),
    TAVUN_ROW(0x8c02eb9c, fn_8c02eb9c, 0x8c02eba0),
    TAVUN_ROW(0x8c02eba0, fn_8c02eba0, 0x8c02eba4),
    TAVUN_ROW(0x8c02eba4, fn_8c02eba4, 0x8c02eba8),
    TAVUN_ROW(0x8c02eba8, fn_8c02eba8, 0x8c02ebac),
    TAVUN_ROW(0x8c02ebac, fn_8c02ebac, 0x8c02ebb0),
    TAVUN_ROW(0x8c02ebb0, fn_8c02ebb0, 0x8c02ebb4),
    TAVUN_ROW(0x8c02ebb4, fn_8c02ebb4, 0x8c02ebb8),
    TAVUN_ROW(0x8c02ebb8, fn_8c02ebb8, 0x8c02ebbc),
    TAVUN_ROW(0x8c02ebbc, fn_8c02ebbc, 0x8c02ebc0),
    TAVUN_ROW(0x8c02ebc0, fn_8c02ebc0, 0x8c02ebc4),
    TAVUN_ROW(0x8c02ebc4, fn_8c02ebc4, 0x8c02ebc8),
    TAVUN_ROW(0x8c02ebc8, fn_8c02ebc8, 0x8c02ebcc),
    TAVUN_ROW(0x8c02ebcc, fn_8c02ebcc, 0x8c02ebd0),
    TAVUN_ROW(0x8c02ebd0, fn_8c02ebd0, 0x8c02ebd4),
    TAVUN_ROW(0x8c02ebd4, fn_8c02ebd4, 0x8c02ebe8),
    TAVUN_ROW(0x8c02ebe8, fn_8c02ebe8, 0x8c02ebfe),
    TAVUN_ROW(0x8c02ed0c, fn_8c02ed0c, 0x8c02ed22),
    TAVUN_ROW(0x8c02ed84, fn_8c02ed84, 0x8c02eda6),
    TAVUN_ROW(0x8c02eda6, fn_8c02eda6, 0x8c02edb8),
    TAVUN_ROW(0x8c02f0f8, fn_8c02f0f8, 0x8c02f0fe),
    TAVUN_ROW(0x8c02f0fe, fn_8c02f0fe, 0x8c02f104),
    TAVUN_ROW(0x8c02f104, fn_8c02f104, 0x8c02f108),
    TAVUN_ROW(0x8c02f108, fn_8c02f108, 0x8c02f10c),
    TAVUN_ROW(0x8c02f10c, fn_8c02f10c, 0x8c02f110),
    TAVUN_ROW(0x8c02f110, fn_8c02f110, 0x8c02f114),
    TAVUN_ROW(0x8c02f114, fn_8c02f114, 0x8c02f118),
    TAVUN_ROW(0x8c02f118, fn_8c02f118, 0x8c02f11c),
    TAVUN_ROW(0x8c02f11c, fn_8c02f11c, 0x8c02f120),
    TAVUN_ROW(0x8c02f120, fn_8c02f120, 0x8c02f124),
    TAVUN_ROW(0x8c02f124, fn_8c02f124, 0x8c02f128),
    TAVUN_ROW(0x8c02f128, fn_8c02f128, 0x8c02f12c),
    TAVUN_ROW(0x8c02f12c, fn_8c02f12c, 0x8c02f130),
    TAVUN_ROW(0x8c02f130, fn_8c02f130, 0x8c02f134),
    TAVUN_ROW(0x8c02f134, fn_8c02f134, 0x8c02f138),
    TAVUN_ROW(0x8c02f138, fn_8c02f138, 0x8c02f13c),
    TAVUN_ROW(0x8c02f13c, fn_8c02f13c, 0x8c02f140),
    TAVUN_ROW(0x8c02f140, fn_8c02f140, 0x8c02f144),
    TAVUN_ROW(0x8c02f144, fn_8c02f144, 0x8c02f148),
    TAVUN_ROW(0x8c02f148, fn_8c02f148, 0x8c02f14c),
    TAVUN_ROW(0x8c02f14c, fn_8c02f14c, 0x8c02f150),
    TAVUN_ROW(0x8c02f150, fn_8c02f150, 0x8c02f164),
    TAVUN_ROW(0x8c02f164, fn_8c02f164, 0x8c02f17a),
    TAVUN_ROW(0x8c02f1c8, fn_8c02f1c8, 0x8c02f1de),
    TAVUN_ROW(0x8c02f1ee, fn_8c02f1ee, 0x8c02f210),
    TAVUN_ROW(0x8c02f210, fn_8c02f210, 0x8c02f24c),
};

}  // namespace orvex::gen

// The first forty status routines: entry fills, palette requests, the variant, the status flag
// byte and the slot-record status; shapes and frame in status_patterns.h.
#include "gen/tavun_part_13/status_routines_1.h"

#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/tavun_part_13/status_patterns.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace status_patterns;

namespace {
constexpr u32 kSlotRecordFill = 0x8c0b6db0;    // r4 descriptor, r5-r7, two stack words
constexpr u32 kSlotRecordFinish = 0x8c0b6e26;  // r4 descriptor
constexpr WordOp kOr49c_04000000 = word_or(kActionFlags49c, 0x04000000);
}  // namespace

TAVUN_FUNCTION(fn_8c0dcb70) { no_op<0x8c0dcb70>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dcb86) { entry_fill<0x8c0dcb86>(ctx, mem, resume_pc, 0x643, 900); }
TAVUN_FUNCTION(fn_8c0dcbce) { palette<0x8c0dcbce>(ctx, mem, resume_pc, {.code = 17}); }
TAVUN_FUNCTION(fn_8c0dcbf8) { no_op<0x8c0dcbf8>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dcc16) { entry_fill<0x8c0dcc16>(ctx, mem, resume_pc, 0x243, 300, true); }
TAVUN_FUNCTION(fn_8c0dcc7a) {
    palette<0x8c0dcc7a>(ctx, mem, resume_pc, {.code = 23, .variant = 1, .after = kOr49c_04000000});
}
TAVUN_FUNCTION(fn_8c0dccdc) { plain<0x8c0dccdc>(ctx, mem, resume_pc, {.variant = 0}); }

TAVUN_FUNCTION(fn_8c0dcd0c) { entry_fill<0x8c0dcd0c>(ctx, mem, resume_pc, 0x243, 480, true); }
TAVUN_FUNCTION(fn_8c0dcd70) { plain<0x8c0dcd70>(ctx, mem, resume_pc, {.variant = 1}); }
TAVUN_FUNCTION(fn_8c0dcda0) { plain<0x8c0dcda0>(ctx, mem, resume_pc, {.variant = 0}); }

// Entry fill (0x203, 300) with the variant, then the slot record of the actor's side and team
// slot filled: r4 descriptor, r5 1, r6 4, r7 48, stack words 8 and 1.
TAVUN_FUNCTION(fn_8c0dcdd0) {
    Fn f(ctx, mem, resume_pc, 0x8c0dcdd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dcdd0: goto entry;
    case 0x8c0dcdd0 + kFirstReturn: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    entry_fill(f, 0x203, 300);
    variant_set(f, 1);
    r[4] = f.ld32(frame_actor(f) + kDescriptor);
    r[5] = 1;
    r[6] = 4;
    r[7] = 48;
    f.push(1);
    f.push(8);
    f.call(kSlotRecordFill, fn_8c0b6db0, 0x8c0dcdd0 + kFirstReturn);
filled:
    r[15] += 8;
    close_frame(f, true);
    return f.rts();
}
TAVUN_FUNCTION(fn_8c0dce5c) {
    palette<0x8c0dce5c>(ctx, mem, resume_pc,
                        {.code = 23,
                         .variant = 1,
                         .after_variant = word_or(kActionFlags498, 0x20000000),
                         .after = kOr49c_04000000});
}
// Variant 0, the slot record finished, then bit 9 of action_flags_498 cleared.
TAVUN_FUNCTION(fn_8c0dced0) {
    Fn f(ctx, mem, resume_pc, 0x8c0dced0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dced0: goto entry;
    case 0x8c0dced0 + kFirstReturn: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, true);
    variant_set(f, 0);
    r[4] = f.ld32(frame_actor(f) + kDescriptor);
    f.call(kSlotRecordFinish, fn_8c0b6e26, 0x8c0dced0 + kFirstReturn);
finished:
    apply(f, word_and(kActionFlags498, ~kSlotRequested498));
    close_frame(f, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0dcf28) { entry_fill<0x8c0dcf28>(ctx, mem, resume_pc, 0x203, 300); }
TAVUN_FUNCTION(fn_8c0dcf70) {
    palette<0x8c0dcf70>(ctx, mem, resume_pc, {.code = 31, .before = word_and(kActionFlags49c, 0xfff7ffff)});
}
TAVUN_FUNCTION(fn_8c0dcfa8) { no_op<0x8c0dcfa8>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dcfca) { entry_fill<0x8c0dcfca>(ctx, mem, resume_pc, 0x042, 600); }
TAVUN_FUNCTION(fn_8c0dd010) {
    palette<0x8c0dd010>(ctx, mem, resume_pc, {.code = 40, .before = word_or(kActionFlags49c, 0x78)});
}
TAVUN_FUNCTION(fn_8c0dd048) { no_op<0x8c0dd048>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd066) { entry_fill<0x8c0dd066>(ctx, mem, resume_pc, 0x203, 600); }
TAVUN_FUNCTION(fn_8c0dd0ae) { plain<0x8c0dd0ae>(ctx, mem, resume_pc, {.flag_byte = 0x01}); }
TAVUN_FUNCTION(fn_8c0dd0ce) { no_op<0x8c0dd0ce>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd0e4) { entry_fill<0x8c0dd0e4>(ctx, mem, resume_pc, 0x203, 600); }
TAVUN_FUNCTION(fn_8c0dd12a) { plain<0x8c0dd12a>(ctx, mem, resume_pc, {.flag_byte = 0x02}); }
TAVUN_FUNCTION(fn_8c0dd14a) { no_op<0x8c0dd14a>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd160) { entry_fill<0x8c0dd160>(ctx, mem, resume_pc, 0x203, 600); }
TAVUN_FUNCTION(fn_8c0dd1a6) { plain<0x8c0dd1a6>(ctx, mem, resume_pc, {.flag_byte = 0x04}); }
TAVUN_FUNCTION(fn_8c0dd1c6) { no_op<0x8c0dd1c6>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd1dc) { entry_fill<0x8c0dd1dc>(ctx, mem, resume_pc, 0x203, 600); }
TAVUN_FUNCTION(fn_8c0dd222) { plain<0x8c0dd222>(ctx, mem, resume_pc, {.flag_byte = 0x08}); }
TAVUN_FUNCTION(fn_8c0dd242) { no_op<0x8c0dd242>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd258) { entry_fill<0x8c0dd258>(ctx, mem, resume_pc, 0x203, 600); }
TAVUN_FUNCTION(fn_8c0dd29e) { plain<0x8c0dd29e>(ctx, mem, resume_pc, {.flag_byte = 0x10}); }
TAVUN_FUNCTION(fn_8c0dd2be) { no_op<0x8c0dd2be>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd2d4) { entry_fill<0x8c0dd2d4>(ctx, mem, resume_pc, 0x203, 300); }
TAVUN_FUNCTION(fn_8c0dd31a) { palette<0x8c0dd31a>(ctx, mem, resume_pc, {.code = 21}); }
TAVUN_FUNCTION(fn_8c0dd344) { no_op<0x8c0dd344>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0dd362) { entry_fill<0x8c0dd362>(ctx, mem, resume_pc, 0x203, 300); }
TAVUN_FUNCTION(fn_8c0dd3aa) { palette<0x8c0dd3aa>(ctx, mem, resume_pc, {.code = 22}); }
TAVUN_FUNCTION(fn_8c0dd3d4) { no_op<0x8c0dd3d4>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dcb70, fn_8c0dcb70, 0x8c0dcb86),
    TAVUN_ROW(0x8c0dcb86, fn_8c0dcb86, 0x8c0dcbce),
    TAVUN_ROW(0x8c0dcbce, fn_8c0dcbce, 0x8c0dcbf8),
    TAVUN_ROW(0x8c0dcbf8, fn_8c0dcbf8, 0x8c0dcc16),
    TAVUN_ROW(0x8c0dcc16, fn_8c0dcc16, 0x8c0dcc7a),
    TAVUN_ROW(0x8c0dcc7a, fn_8c0dcc7a, 0x8c0dccdc),
    TAVUN_ROW(0x8c0dccdc, fn_8c0dccdc, 0x8c0dcd0c),
    TAVUN_ROW(0x8c0dcd0c, fn_8c0dcd0c, 0x8c0dcd70),
    TAVUN_ROW(0x8c0dcd70, fn_8c0dcd70, 0x8c0dcda0),
    TAVUN_ROW(0x8c0dcda0, fn_8c0dcda0, 0x8c0dcdd0),
    TAVUN_ROW(0x8c0dcdd0, fn_8c0dcdd0, 0x8c0dce5c),
    TAVUN_ROW(0x8c0dce5c, fn_8c0dce5c, 0x8c0dced0),
    TAVUN_ROW(0x8c0dced0, fn_8c0dced0, 0x8c0dcf28),
    TAVUN_ROW(0x8c0dcf28, fn_8c0dcf28, 0x8c0dcf70),
    TAVUN_ROW(0x8c0dcf70, fn_8c0dcf70, 0x8c0dcfa8),
    TAVUN_ROW(0x8c0dcfa8, fn_8c0dcfa8, 0x8c0dcfca),
    TAVUN_ROW(0x8c0dcfca, fn_8c0dcfca, 0x8c0dd010),
    TAVUN_ROW(0x8c0dd010, fn_8c0dd010, 0x8c0dd048),
    TAVUN_ROW(0x8c0dd048, fn_8c0dd048, 0x8c0dd066),
    TAVUN_ROW(0x8c0dd066, fn_8c0dd066, 0x8c0dd0ae),
    TAVUN_ROW(0x8c0dd0ae, fn_8c0dd0ae, 0x8c0dd0ce),
    TAVUN_ROW(0x8c0dd0ce, fn_8c0dd0ce, 0x8c0dd0e4),
    TAVUN_ROW(0x8c0dd0e4, fn_8c0dd0e4, 0x8c0dd12a),
    TAVUN_ROW(0x8c0dd12a, fn_8c0dd12a, 0x8c0dd14a),
    TAVUN_ROW(0x8c0dd14a, fn_8c0dd14a, 0x8c0dd160),
    TAVUN_ROW(0x8c0dd160, fn_8c0dd160, 0x8c0dd1a6),
    TAVUN_ROW(0x8c0dd1a6, fn_8c0dd1a6, 0x8c0dd1c6),
    TAVUN_ROW(0x8c0dd1c6, fn_8c0dd1c6, 0x8c0dd1dc),
    TAVUN_ROW(0x8c0dd1dc, fn_8c0dd1dc, 0x8c0dd222),
    TAVUN_ROW(0x8c0dd222, fn_8c0dd222, 0x8c0dd242),
    TAVUN_ROW(0x8c0dd242, fn_8c0dd242, 0x8c0dd258),
    TAVUN_ROW(0x8c0dd258, fn_8c0dd258, 0x8c0dd29e),
    TAVUN_ROW(0x8c0dd29e, fn_8c0dd29e, 0x8c0dd2be),
    TAVUN_ROW(0x8c0dd2be, fn_8c0dd2be, 0x8c0dd2d4),
    TAVUN_ROW(0x8c0dd2d4, fn_8c0dd2d4, 0x8c0dd31a),
    TAVUN_ROW(0x8c0dd31a, fn_8c0dd31a, 0x8c0dd344),
    TAVUN_ROW(0x8c0dd344, fn_8c0dd344, 0x8c0dd362),
    TAVUN_ROW(0x8c0dd362, fn_8c0dd362, 0x8c0dd3aa),
    TAVUN_ROW(0x8c0dd3aa, fn_8c0dd3aa, 0x8c0dd3d4),
    TAVUN_ROW(0x8c0dd3d4, fn_8c0dd3d4, 0x8c0dd3f2),
};

}  // namespace orvex::gen

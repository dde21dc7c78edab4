// Report routines print through the debug UI's text output; the fatal ones also put their text
// on the framebuffer. The pointer-input handler runs from the interrupt registry and copies the
// readings of the first input port that has data into the root's input words.
#include "gen/tavun_part_00/debug_ui_reports.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_print.h"
#include "gen/tavun_part_00/word_tables.h"
#include "gen/tavun_part_01/input_layer.h"
#include "gen/tavun_part_02/fb_console.h"
#include "gen/tavun_part_02/keyboard_console.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kSerialService = 0x8c02fb92;

struct ExceptionName {
    u32 code, text;
};
constexpr ExceptionName kExceptionNames[] = {
    {0x040, 0x8c1092f8}, {0x060, 0x8c109308}, {0x080, 0x8c109318}, {0x0a0, 0x8c109334},
    {0x0c0, 0x8c109348}, {0x0e0, 0x8c109360}, {0x100, 0x8c109374}, {0x120, 0x8c109388},
    {0x160, 0x8c109398}, {0x180, 0x8c1093a8}, {0x1a0, 0x8c1093b4}, {0x01c, 0x8c1093c4},
};

}  // namespace

// An 8-byte frame for the formatted output's format and value.
TAVUN_FUNCTION(fn_8c01aace) {
    Fn f(ctx, mem, resume_pc, 0x8c01aace);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01aace: goto entry;
    case 0x8c01ab1a: goto printed;
    case 0x8c01ab2a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = f.ld32(r[4]);
    if (r[14] >= 1 && r[14] <= 4) {
        f.st32(r[15], tools::kGraphicsReportTexts[r[14] - 1]);
    } else {
        f.st32(r[15], tools::kGraphicsReportFormat);
        f.st32(r[15] + 4, r[14]);
    }
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ab1a);
printed:
    if (r[14] != 2) goto done;
    r[4] = tools::kGraphicsFatalText;
    f.call(tools::kFramebufferText, fn_8c031d00, 0x8c01ab2a);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A 256-byte buffer above the six words of the formatted print. An unknown code names 0.
TAVUN_FUNCTION(fn_8c01ab4c) {
    constexpr u32 kArgs = 24, kBuffer = kArgs;
    Fn f(ctx, mem, resume_pc, 0x8c01ab4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ab4c: goto entry;
    case 0x8c01ac2a: goto formatted;
    case 0x8c01ac34: goto written;
    case 0x8c01ac3e: goto shown;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kArgs + 256;
    r[1] = 0;
    for (const ExceptionName& e : kExceptionNames)
        if (r[4] == e.code) r[1] = e.text;
    f.st32(r[15], tools::kExceptionFormat);
    f.st32(r[15] + 4, r[1]);
    f.st32(r[15] + 8, r[5]);
    for (u32 i = 0; i < 3; ++i) f.st32(r[15] + 12 + 4 * i, f.ld32(tools::kExceptionWords[i]));
    r[4] = r[15] + kBuffer;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c01ac2a);
formatted:
    r[4] = r[15] + kBuffer;
    f.call(0x8c01b42e, fn_8c01b42e, 0x8c01ac34);
written:
    r[4] = r[15] + kBuffer;
    f.call(tools::kFramebufferText, fn_8c031d00, 0x8c01ac3e);
shown:
    r[15] += kArgs + 256;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the text, r13 the kind, r12 the code, r11 the kind's name; a 16-byte frame for the
// formatted output.
TAVUN_FUNCTION(fn_8c01ac5c) {
    Fn f(ctx, mem, resume_pc, 0x8c01ac5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ac5c: goto entry;
    case 0x8c01ac72: goto kind_named;
    case 0x8c01ac7a: goto code_named;
    case 0x8c01ac8a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[6];
    r[13] = r[4];
    r[12] = r[5];
    f.call(0x8c016174, fn_8c016174, 0x8c01ac72);
kind_named:
    r[11] = r[0];
    r[4] = r[12];
    f.call(0x8c01617e, fn_8c01617e, 0x8c01ac7a);
code_named:
    if (r[13] == tools::kHeapReportPlainKind) {
        r[4] = r[14];
        f.call(0x8c01b42e, fn_8c01b42e, 0x8c01ac8a);
    } else {
        f.st32(r[15], tools::kHeapReportFormat);
        f.st32(r[15] + 4, r[0]);
        f.st32(r[15] + 8, r[11]);
        f.st32(r[15] + 12, r[14]);
        f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ac8a);
    }
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the port index, r13 the port's analog record.
TAVUN_FUNCTION(fn_8c01aca2) {
    Fn f(ctx, mem, resume_pc, 0x8c01aca2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01aca2: goto entry;
    case 0x8c01acb4: goto serviced;
    case 0x8c01acca: goto next_port;
    case 0x8c01acd6: goto analog_read;
    case 0x8c01ace2: goto digital_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.call(kSerialService, fn_8c02fb92, 0x8c01acb4);
serviced:
    if (f.ld32(ui::kRootWord) == 0) goto done;
    r[14] = 0;
next_port:
    if (r[14] >= tools::kInputPortCount) goto done;
    r[4] = f.ld32(tools::kInputPorts + 4 * r[14]);
    f.call(0x8c022874, fn_8c022874, 0x8c01acd6);
analog_read:
    r[13] = r[0];
    r[4] = f.ld32(tools::kInputPorts + 4 * r[14]);
    f.call(0x8c022840, fn_8c022840, 0x8c01ace2);
digital_read:
    if (f.ld8(r[0] + tools::kDigitalHasData) == 0) {
        r[14] += 1;
        f.loop_head(0x8c01acca);
        goto next_port;
    }
    r[1] = f.ld32(ui::kRootWord);
    r[2] = f.ld8(r[13] + tools::kAnalogFlags);
    if ((r[2] & 1) == 0) f.st32(r[1] + ui::kInputX, f.ld16(r[13] + tools::kAnalogX));
    if ((r[2] & 2) == 0) f.st32(r[1] + ui::kInputY, f.ld16(r[13] + tools::kAnalogY));
    if ((r[2] & 4) == 0) f.st32(r[1] + ui::kInputZ, f.ld16(r[13] + tools::kAnalogZ));
    f.st32(r[1] + ui::kInputStatus, f.ld32(r[0] + 8));
    f.st32(r[1] + ui::kInputStatus + 4, f.ld32(r[0] + 12));
    f.st32(r[1] + ui::kInputStatus + 8, f.ld32(r[0]));
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01aace, fn_8c01aace, 0x8c01ab4c),
    TAVUN_ROW(0x8c01ab4c, fn_8c01ab4c, 0x8c01ac5c),
    TAVUN_ROW(0x8c01ac5c, fn_8c01ac5c, 0x8c01aca2),
    TAVUN_ROW(0x8c01aca2, fn_8c01aca2, 0x8c01ad98),
};

}  // namespace orvex::gen

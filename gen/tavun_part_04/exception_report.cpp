// The exception register report over the debug serial port: a header, the saved register frame
// in rows and single values, the contents of 69 hardware registers, then a wait for a carriage
// return before the code goes into EXPEVT and the port is shut down.
#include "gen/records/debug_serial.h"
#include "gen/tavun_part_04/debug_serial.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ds = debug_serial;
constexpr u32 kStartUp = 0x8c059eec, kShutDown = 0x8c05a090, kCharIn = 0x8c05a056;
constexpr u32 kString = 0x8c05a0e6, kHex = 0x8c05a11c, kRow = 0x8c0582c8;
constexpr u32 kRowWords = 8;
constexpr u32 kSavedWord = 60, kShownInstead = 1;  // the row at word 53 shows word 1 as word 60

u32 frame_word(Fn& f, u32 index) { return f.ld32(f.ld32(ds::kReportFrame) + 4 * index); }

// The report's fixed part after the start-up: one call per step.
struct Step {
    enum Kind { text, hex, row } kind;
    u32 value;  // text: the string; hex: the frame word; row: the label
    u32 first;  // row: the first frame word
};
constexpr Step kSteps[] = {
    {Step::text, 0x8c10d314, 0},  {Step::row, 0x8c10d338, 10}, {Step::row, 0x8c10d344, 18},
    {Step::row, 0x8c10d350, 26},  {Step::row, 0x8c10d35c, 34}, {Step::text, 0x8c10d368, 0},
    {Step::hex, 42, 0},           {Step::text, 0x8c10d370, 0}, {Step::hex, 43, 0},
    {Step::row, 0x8c10d37c, 45},  {Step::row, 0x8c10d38c, 53}, {Step::row, 0x8c10d398, 2},
    {Step::text, 0x8c10d3a8, 0},  {Step::hex, 60, 0},          {Step::text, 0x8c10d3b0, 0},
    {Step::hex, 61, 0},           {Step::text, 0x8c10d3b8, 0}, {Step::hex, 62, 0},
    {Step::text, 0x8c10d3c0, 0},  {Step::hex, 63, 0},          {Step::text, 0x8c10d3c8, 0},
    {Step::hex, 0, 0},            {Step::text, 0x8c10d3d0, 0}, {Step::hex, 64, 0},
    {Step::text, 0x8c10d3d8, 0},  {Step::hex, 65, 0},          {Step::text, 0x8c10d3e0, 0},
    {Step::hex, 66, 0},
};
constexpr u32 kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);
constexpr u32 kSubstitutedRow = 10, kRestoredBefore = 11;
constexpr u32 kFirstStepReturn = 0x8c0580e0;
}  // namespace

// Row: the label, then `count` frame words from `first`, each followed by the value separator,
// then the line end. Registers: r14 the word index, r13 the end index.
TAVUN_FUNCTION(fn_8c0582c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0582c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0582c8: goto entry;
    case 0x8c0582e0: goto labelled;
    case 0x8c0582e6: goto next_word;
    case 0x8c058300: goto word_written;
    case 0x8c05830c: goto separated;
    case 0x8c05831c: goto ended;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[5] + r[6];
    f.call(kString, fn_8c05a0e6, 0x8c0582e0);
labelled:
next_word:
    if (s32(r[14]) >= s32(r[13])) goto line_end;
    r[4] = frame_word(f, r[14]);
    f.call(kHex, fn_8c05a11c, 0x8c058300);
word_written:
    r[4] = ds::kValueSeparator;
    f.call(kString, fn_8c05a0e6, 0x8c05830c);
separated:
    r[14] += 1;
    f.loop_head(0x8c0582e6);
    goto next_word;
line_end:
    r[4] = ds::kLineEnd;
    f.call(kString, fn_8c05a0e6, 0x8c05831c);
ended:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Report. Frame: [sp] the code (halfword), [sp+4] the saved word 60, [sp+8] the port kind.
// Register r14 the register table index.
TAVUN_FUNCTION(fn_8c058090) {
    Fn f(ctx, mem, resume_pc, 0x8c058090);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c058090: goto entry;
    case 0x8c0580ca: goto started;
    case 0x8c058184: goto next_register;
    case 0x8c058198: goto line_started;
    case 0x8c0581a8: goto address_written;
    case 0x8c0581b4: goto address_separated;
    case 0x8c0581c4: goto value_written;
    case 0x8c0581d0: goto value_separated;
    case 0x8c0581e4: goto table_ended;
    case 0x8c058200: goto prompted;
    case 0x8c058208: goto read_char;
    case 0x8c058210: goto char_read;
    default: {
        const int k = step_at(f.at(), kFirstStepReturn, kStepCount);
        if (k < 0) return f.miss();
        step = u32(k) + 1;  // the step after the one that returned
        goto steps;
    }
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 12;
    f.st16(r[15], r[4]);
    r[1] = f.ld16(r[15]) & 0xffff;
    if (r[1] != 0x300 && r[1] != 0x340 && r[1] != 0x380 && r[1] != 0x3c0) goto epilogue;
    f.st32(ds::kReportFrame, r[5]);
    f.call(kStartUp, fn_8c059eec, 0x8c0580ca);
started:
    f.st32(r[15] + 8, r[0]);
steps:
    for (; step < kStepCount; ++step) {
        if (step == kSubstitutedRow) {
            const u32 frame = f.ld32(ds::kReportFrame);
            f.st32(r[15] + 4, f.ld32(frame + 4 * kSavedWord));
            f.st32(frame + 4 * kSavedWord, f.ld32(frame + 4 * kShownInstead));
        } else if (step == kRestoredBefore) {
            f.st32(f.ld32(ds::kReportFrame) + 4 * kSavedWord, f.ld32(r[15] + 4));
        }
        const Step& s = kSteps[step];
        const u32 ret = kFirstStepReturn + 4 * step;
        if (s.kind == Step::row) {
            r[4] = s.value;
            r[5] = s.first;
            r[6] = kRowWords;
            f.call(kRow, fn_8c0582c8, ret);
        } else if (s.kind == Step::hex) {
            r[4] = frame_word(f, s.value);
            f.call(kHex, fn_8c05a11c, ret);
        } else {
            r[4] = s.value;
            f.call(kString, fn_8c05a0e6, ret);
        }
    }
    r[14] = 0;
next_register:
    if (r[14] >= ds::kRegisterCount) goto table_done;
    if ((r[14] & 3) != 0) goto line_started;
    r[4] = ds::kLineEnd;
    f.call(kString, fn_8c05a0e6, 0x8c058198);
line_started:
    r[4] = f.ld32(ds::kRegisterTable + 4 * r[14]);
    f.call(kHex, fn_8c05a11c, 0x8c0581a8);
address_written:
    r[4] = ds::kAddressSeparator;
    f.call(kString, fn_8c05a0e6, 0x8c0581b4);
address_separated:
    r[4] = f.ld32(f.ld32(ds::kRegisterTable + 4 * r[14]));
    f.call(kHex, fn_8c05a11c, 0x8c0581c4);
value_written:
    r[4] = ds::kValueSeparator;
    f.call(kString, fn_8c05a0e6, 0x8c0581d0);
value_separated:
    r[14] += 1;
    f.loop_head(0x8c058184);
    goto next_register;
table_done:
    r[4] = ds::kLineEnd;
    f.call(kString, fn_8c05a0e6, 0x8c0581e4);
table_ended:
    r[4] = f.ld32(r[15] + 8) == 0 ? ds::kScifPrompt : ds::kSciPrompt;
    f.call(kString, fn_8c05a0e6, 0x8c058200);
prompted:
read_char:
    f.call(kCharIn, fn_8c05a056, 0x8c058210);
char_read:
    if ((r[0] & 0xff) != 13) {
        f.loop_head(0x8c058208);
        goto read_char;
    }
    f.st32(ds::kExpevt, f.ld16(r[15]) & 0xffff);
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.jump(kShutDown, fn_8c05a090);
epilogue:
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058090, fn_8c058090, 0x8c0582c8),
    TAVUN_ROW(0x8c0582c8, fn_8c0582c8, 0x8c058354),
};

}  // namespace orvex::gen

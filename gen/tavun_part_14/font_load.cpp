// The font file load task. The start clears the text-load flag and creates the task; the
// handler resets the data loader's slots once, then polls the named file load once per frame
// until it reports the file loaded. A start whose task cannot be created fills no work record.
#include "gen/tavun_part_14/font_load.h"

#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/texture_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace loader;

namespace {
constexpr u32 kResetLoadSlots = 0x8c0a9cb8;
constexpr u32 kNamedFileLoad = 0x8c0c9ab0;
constexpr u32 kLoaded = 1;
}  // namespace

// Start: r8 the name while the task is created.
TAVUN_FUNCTION(fn_8c0f20b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f20b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f20b8: goto entry;
    case 0x8c0f20e0: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.st8(glyph::kFontReady, 0);
    r[15] -= 4;
    f.st32(r[15], 0);
    r[6] = r[5] & 0xff;
    r[4] = 0x8c0f2110;
    r[5] = kFontTaskName;
    r[7] = kFontWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0f20e0);
created:
    r[15] += 4;
    if (r[0] != 0) {
        r[1] = f.ld32(r[0] + task::kData);
        f.st8(r[1] + 0, 0);
        f.st8(r[1] + kFontWorkStep, 0);
        f.st32(r[1] + kFontWorkName, r[8]);
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Handler: r8 the task, r9 its work record.
TAVUN_FUNCTION(fn_8c0f2110) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2110);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2110: goto entry;
    case 0x8c0f2130: goto slots_reset;
    case 0x8c0f2150: goto polled;
    case 0x8c0f2180: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = f.ld32(r[8] + task::kData);
    r[0] = f.ld8(r[9] + kFontWorkStep) & 0xff;
    if (r[0] == 1) goto poll;
    if (r[0] != 0) goto out;
    f.call(kResetLoadSlots, fn_8c0a9cb8, 0x8c0f2130);
slots_reset:
    f.st8(kFontLoadStatus, 0);
    f.st32(glyph::kDrawFileBlock, 0);
    f.st8(r[9] + kFontWorkStep, 1);
poll:
    r[4] = f.ld32(r[9] + kFontWorkName);
    r[5] = 1;
    f.call(kNamedFileLoad, fn_8c0c9ab0, 0x8c0f2150);
polled:
    f.st8(kFontLoadStatus, r[0]);
    if (r[0] != kLoaded) goto out;
    f.st32(glyph::kFontData, f.ld32(glyph::kDrawFileBlock));
    f.st32(glyph::kDrawFileBlock, 0);
    f.st8(glyph::kFontReady, 1);
    r[4] = r[8];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0f2180);
out:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f20b8, fn_8c0f20b8, 0x8c0f2110),
    TAVUN_ROW(0x8c0f2110, fn_8c0f2110, 0x8c0f21dc),
};

}  // namespace orvex::gen

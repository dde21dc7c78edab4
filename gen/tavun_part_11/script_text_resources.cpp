// Scripted-text resources. Each routine pushes pr and keeps nothing else on the stack; call
// sites lie inside the routine in call order. The set-up ignores the results of its loads (the
// glyph table word takes whatever the whole-file load answers, 0 when it failed).
#include "gen/tavun_part_11/script_text_resources.h"

#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_13/file_loads.h"
#include "gen/tavun_part_14/load_machine.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

namespace {

constexpr u32 kLoadWholeFile = 0x8c0ddffc;  // r4 file name: r0 its buffer, 0 when it failed

}  // namespace

TAVUN_FUNCTION(fn_8c0c7308) {
    Fn f(ctx, mem, resume_pc, 0x8c0c7308);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c7308: goto entry;
    case 0x8c0c7318: goto palette_read;
    case 0x8c0c7328: goto formatted;
    case 0x8c0c7338: goto copied;
    case 0x8c0c7368: goto texture_loaded;
    case 0x8c0c7378: goto selected;
    case 0x8c0c7388: goto banked;
    case 0x8c0c73a8: goto table_loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kGlyphPaletteFile;
    r[5] = kGlyphPaletteDescriptor;
    f.call(0x8c0f2ebc, fn_8c0f2ebc, 0x8c0c7318);
palette_read:
    r[4] = f.ld16(kGlyphPaletteDescriptor + kPaletteFormat) & 0xffff;
    f.call(0x8c012530, fn_8c012530, 0x8c0c7328);
formatted:
    r[4] = kGlyphPaletteFirstEntry;
    r[5] = f.ld16(kGlyphPaletteDescriptor + kPaletteCount);
    r[6] = kGlyphPalette;
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c0c7338);
copied:
    f.st32(kGlyphTextureSet, f.ld8(kSettingsByte) == 0 ? kGlyphEntrySettings0 : kGlyphEntryOther);
    f.st32(kGlyphTextureSet + 4, 1);
    r[4] = kGlyphTextureSet;
    f.call(0x8c0f33c6, fn_8c0f33c6, 0x8c0c7368);
texture_loaded:
    r[4] = kGlyphTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0c7378);
selected:
    r[4] = 0;
    r[5] = kGlyphPaletteBank;
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c0c7388);
banked:
    r[4] = f.ld8(kSettingsByte) == 0 ? kGlyphTableFile0 : kGlyphTableFileOther;
    f.call(kLoadWholeFile, fn_8c0ddffc, 0x8c0c73a8);
table_loaded:
    f.st32(kGlyphTable, r[0]);
    f.st32(kTextScriptTable, 0);
    f.st32(kOverlayValue, f.ld32(kOverlayInitial));
    f.st8(kTextStepFlags, 0);
    f.st32(kTextStripKind, 1);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c7488) {
    Fn f(ctx, mem, resume_pc, 0x8c0c7488);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c7488: goto entry;
    case 0x8c0c7490: goto slots_released;
    case 0x8c0c7498: goto loader_reset;
    case 0x8c0c74a8: goto table_freed;
    case 0x8c0c74b8: goto textures_released;
    case 0x8c0c74c4: goto entries_freed;
    case 0x8c0c74d8: goto file_block_freed;
    case 0x8c0c74ec: goto loaded_freed;
    case 0x8c0c7500: goto unpacked_freed;
    case 0x8c0c7514: goto sources_freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a9c54, fn_8c0a9c54, 0x8c0c7490);
slots_released:
    f.call(0x8c0f3bf4, fn_8c0f3bf4, 0x8c0c7498);
loader_reset:
    r[4] = f.ld32(kGlyphTable);
    if (r[4] == 0) goto file_set;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c74a8);
table_freed:
    f.st32(kGlyphTable, 0);
file_set:
    if (f.ld32(kFileSet) == 0) goto file_block;
    r[4] = kFileSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0c74b8);
textures_released:
    r[4] = f.ld32(kFileSet);
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c74c4);
entries_freed:
    f.st32(kFileSet, 0);
    f.st32(kFileSet + 4, 0);
file_block:
    r[4] = f.ld32(kFileBlock);
    if (r[4] == 0) goto loaded_block;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c74d8);
file_block_freed:
    f.st32(kFileBlock, 0);
loaded_block:
    r[4] = f.ld32(kDrawLoadedBlock);
    if (r[4] == 0) goto unpacked_block;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c74ec);
loaded_freed:
    f.st32(kDrawLoadedBlock, 0);
unpacked_block:
    r[4] = f.ld32(kDrawUnpackedBlock);
    if (r[4] == 0) goto sources_block;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c7500);
unpacked_freed:
    f.st32(kDrawUnpackedBlock, 0);
sources_block:
    r[4] = f.ld32(kDrawTextureSources);
    if (r[4] == 0) goto done;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c7514);
sources_freed:
    f.st32(kDrawTextureSources, 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c7570) {
    Fn f(ctx, mem, resume_pc, 0x8c0c7570);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c7570: goto entry;
    case 0x8c0c7588: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kScriptFileBlock);
    if (r[4] == 0) goto done;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c7588);
freed:
    f.st32(kScriptFileBlock, 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c7308, fn_8c0c7308, 0x8c0c7488),
    TAVUN_ROW(0x8c0c7488, fn_8c0c7488, 0x8c0c7570),
    TAVUN_ROW(0x8c0c7570, fn_8c0c7570, 0x8c0c75a0),
};

}  // namespace orvex::gen

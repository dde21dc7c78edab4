// The loading tasks of scenes 0x304, 0x305 and 0x306: one or two picture files loaded and
// unpacked, a texture entry of each, the scene's texture set loaded, the element data registered
// as element group 0, then the task handed to the scene's element-manager routine. One body,
// specialised per scene by the row address.
#include "gen/tavun_part_12/scene_loading.h"

#include "gen/records/char_data.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = scene_tasks;

struct SceneLoad {
    u32 step, blocks, name_words[2], block_count, entries, texture_set;
    u32 list;            // the element data file list, or the word copied onto the stack
    bool list_on_stack;
    u32 group_word4, group_word5, next;
};

constexpr SceneLoad kScene304{st::kScene304Step, st::kScene304Blocks, {0x8c130524, 0x8c130528}, 2,
                              st::kScene304Entries, st::kScene304TextureSet, 0x8c1122d4, true,
                              0x8c130458, 0x8c130460, 0x8c0d3cb4};
constexpr SceneLoad kScene305{st::kScene305Step, st::kScene305Blocks, {0x8c1306b4, 0}, 1,
                              st::kScene305Entries, st::kScene305TextureSet, 0x8c1306b8, false,
                              0x8c130534, 0x8c130538, 0x8c0d414e};
constexpr SceneLoad kScene306{st::kScene306Step, st::kScene306Blocks, {0x8c1315ec, 0}, 1,
                              st::kScene306Entries, st::kScene306TextureSet, 0x8c1123ac, true,
                              0x8c130dec, 0x8c130df0, 0x8c0d76f8};
constexpr u32 kTextureControl = st::scene308_load::kTextureControl;
// The frame: the packed buffer word at +0, the copy of the element file list's word at +4.
constexpr u32 kFrame = 8;
constexpr u32 kPacked = 0, kListCopy = 4;

// r14 the task. Call pcs lie at fixed offsets from the row's own address.
template <u32 kSelf>
void load_scene(Fn& f) {
    constexpr SceneLoad s = kSelf == 0x8c0d3aa8 ? kScene304 : kSelf == 0x8c0d3f34 ? kScene305 : kScene306;
    constexpr bool k304 = kSelf == 0x8c0d3aa8, k305 = kSelf == 0x8c0d3f34;
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x10: goto elements_reset;
    case kSelf + 0x14: goto file0_loaded;
    case kSelf + 0x18: goto file0_unpacked;
    case kSelf + 0x1c: goto file0_freed;
    case kSelf + 0x20: goto file1_loaded;
    case kSelf + 0x24: goto file1_unpacked;
    case kSelf + 0x28: goto file1_freed;
    case kSelf + 0x30: goto entry0_made;
    case kSelf + 0x34: goto entries_made;
    case kSelf + 0x38: goto queued;
    case kSelf + 0x3c: goto slots_reset;
    case kSelf + 0x40: goto done;
    case kSelf + 0x44: goto load_state;
    case kSelf + 0x48: goto block0_freed;
    case kSelf + 0x4c: goto blocks_freed;
    case kSelf + 0x50: goto slots_reset_again;
    case kSelf + 0x54: goto held_forgotten;
    case kSelf + 0x58: goto done;
    case kSelf + 0x60: goto data_state;
    case kSelf + 0x64: goto group_registered;
    case kSelf + 0x68: goto group_owned;
    case kSelf + 0x6c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= kFrame;
    r[14] = r[4];
    if (s.list_on_stack) f.st32(r[15] + kListCopy, f.ld32(s.list));
    switch (f.ld32(s.step)) {
    case 0: goto step0;
    case 16: goto step16;
    case 17:
        if (k304) goto step17;
        goto done;
    case 32: goto step32;
    case 33: goto step33;
    case 34: goto step34;
    case 48: goto step48;
    default: goto done;
    }

step0:
    f.st32(s.blocks, 0);
    f.st32(s.blocks + 4, 0);
    f.call(0x8c060b48, fn_8c060b48, kSelf + 0x10);
elements_reset:
    if (k304) {
        f.st32(st::kScene304Seconds, 20);
        f.st32(st::kScene304Frames, 0);
    }
    f.st32(s.step, 16);
step16:
    r[4] = f.ld32(s.name_words[0]);
    f.call(0x8c0bd75e, fn_8c0bd75e, kSelf + 0x14);
file0_loaded:
    f.st32(r[15] + kPacked, r[0]);
    r[4] = r[0];
    f.call(0x8c0ebeec, fn_8c0ebeec, kSelf + 0x18);
file0_unpacked:
    f.st32(s.blocks, r[0]);
    r[4] = r[15] + kPacked;
    f.call(0x8c0beb70, fn_8c0beb70, kSelf + 0x1c);
file0_freed:
    if (k304) {
        f.st32(s.step, 17);
        goto done;
    }
    f.st32(s.step, 32);
    if (k305) goto step32;
    goto done;

step17:
    r[4] = f.ld32(s.name_words[1]);
    f.call(0x8c0bd75e, fn_8c0bd75e, kSelf + 0x20);
file1_loaded:
    f.st32(r[15] + kPacked, r[0]);
    r[4] = r[0];
    f.call(0x8c0ebeec, fn_8c0ebeec, kSelf + 0x24);
file1_unpacked:
    f.st32(s.blocks + 4, r[0]);
    r[4] = r[15] + kPacked;
    f.call(0x8c0beb70, fn_8c0beb70, kSelf + 0x28);
file1_freed:
    f.st32(s.step, 32);
    goto done;

step32:
    r[4] = s.entries;
    r[5] = f.ld32(s.blocks);
    r[6] = 16;
    r[7] = kTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, kSelf + 0x30);
entry0_made:
    if (s.block_count == 2) {
        r[4] = s.entries + 12;
        r[5] = f.ld32(s.blocks + 4);
        r[6] = 17;
        r[7] = kTextureControl;
        f.call(0x8c0129c0, fn_8c0129c0, kSelf + 0x34);
    }
entries_made:
    f.st32(s.step, 33);
step33:
    r[4] = s.texture_set;
    f.call(0x8c091f22, fn_8c091f22, kSelf + 0x38);
queued:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kSelf + 0x3c);
slots_reset:
    f.st32(s.step, 34);
    if (k304 || k305) {
        for (u32 i = 0; i < (k304 ? 3u : 2u); ++i) f.st32(char_data::kHeldBlocks + 4 * i, 0);
        goto done;
    }
    f.call(0x8c0beb96, fn_8c0beb96, kSelf + 0x40);
    goto done;

step34:
    f.call(0x8c091e82, fn_8c091e82, kSelf + 0x44);
load_state:
    if (r[0] == 0) goto done;
    if (k304) {
        f.st32(s.step, 48);
        goto done;
    }
    r[4] = s.blocks;
    f.call(0x8c0beb70, fn_8c0beb70, kSelf + 0x48);
block0_freed:
    if (!k305) {
        f.st32(s.step, 48);
        goto done;
    }
    r[4] = s.blocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, kSelf + 0x4c);
blocks_freed:
    f.st32(s.step, 48);
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kSelf + 0x50);
slots_reset_again:
    f.call(0x8c0beb96, fn_8c0beb96, kSelf + 0x54);
held_forgotten:
    f.call(0x8c060b48, fn_8c060b48, kSelf + 0x58);
    goto done;

step48:
    r[4] = s.list_on_stack ? r[15] + kListCopy : s.list;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, kSelf + 0x60);
data_state:
    if ((r[0] & 0xffff) == 0) goto done;
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = s.texture_set;
    r[7] = s.group_word4;
    f.push(0);  // group word
    f.push(0);  // group index
    f.push(s.group_word5);
    f.call(0x8c060bf8, fn_8c060bf8, kSelf + 0x64);
group_registered:
    r[15] += 12;
    f.st32(s.step, 0);
    f.call(0x8c0beb96, fn_8c0beb96, kSelf + 0x68);
group_owned:
    r[4] = s.next;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kSelf + 0x6c);
done:
    r[15] += kFrame;
    r[14] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0d3aa8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3aa8);
    load_scene<0x8c0d3aa8>(f);
}
TAVUN_FUNCTION(fn_8c0d3f34) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3f34);
    load_scene<0x8c0d3f34>(f);
}
TAVUN_FUNCTION(fn_8c0d7510) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7510);
    load_scene<0x8c0d7510>(f);
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d3aa8, fn_8c0d3aa8, 0x8c0d3cb4),
    TAVUN_ROW(0x8c0d3f34, fn_8c0d3f34, 0x8c0d414e),
    TAVUN_ROW(0x8c0d7510, fn_8c0d7510, 0x8c0d76f8),
};

}  // namespace orvex::gen

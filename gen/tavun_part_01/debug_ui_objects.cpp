// Debug UI object heads, the plain object, the pointer list, and the constructors, destructors
// and heap forwarders of every class here. Construction stores the class table first and then
// initialises (head as type 1, then re-tagged); destruction releases the contents and re-tags
// the head as type 0; a deleting destructor releases the object last.
// Allocation results are stored untested, as the heap reports its own errors, but nothing is
// written through a missing slot array.
#include "gen/tavun_part_01/debug_ui_objects.h"

#include "gen/records/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_objects;

u32 field(Fn& f, u32 field_offset) { return f.ld32(f.r[14] + field_offset); }

}  // namespace

// The release forwarders: a jump into the heap's release with the registers unchanged.
template <u32 kSelf>
void heap_forwarder(Ctx& ctx, Memory& mem, u32 resume_pc, u32 target) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.jump_reg(kSelf + 2, target);
}

TAVUN_FUNCTION(fn_8c02ba88) { heap_forwarder<0x8c02ba88>(ctx, mem, resume_pc, ui::kHeapRelease); }
TAVUN_FUNCTION(fn_8c02bb2c) { heap_forwarder<0x8c02bb2c>(ctx, mem, resume_pc, ui::kHeapRelease); }
TAVUN_FUNCTION(fn_8c02bd9c) { heap_forwarder<0x8c02bd9c>(ctx, mem, resume_pc, ui::kHeapRelease); }
TAVUN_FUNCTION(fn_8c02bf44) { heap_forwarder<0x8c02bf44>(ctx, mem, resume_pc, ui::kHeapAllocate); }
TAVUN_FUNCTION(fn_8c02bf4a) { heap_forwarder<0x8c02bf4a>(ctx, mem, resume_pc, ui::kHeapRelease); }

// Construct head: r14 keeps the object across the tag.
TAVUN_FUNCTION(fn_8c02ba8e) {
    Fn f(ctx, mem, resume_pc, 0x8c02ba8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ba8e: goto entry;
    case 0x8c02ba9c: goto tagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = ui::kTypePlain;
    r[6] = ui::kNamePlain;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02ba9c);
tagged:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A class constructor: the class table, then the class's initialiser; r0 = the object.
template <u32 kSelf, u32 kClass, u32 kInit>
void class_constructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn init) {
    constexpr u32 kCtorInitialised = kSelf + 0xc;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kCtorInitialised: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + ui::kClassTable, kClass);
    f.call(kInit, init, kCtorInitialised);
initialised:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02baa4) {
    class_constructor<0x8c02baa4, ui::kClassPlain, 0x8c02ba8e>(ctx, mem, resume_pc, fn_8c02ba8e);
}

// Destroy head: re-tagged as type 0, by a jump into the tag setter.
TAVUN_FUNCTION(fn_8c02baba) {
    Fn f(ctx, mem, resume_pc, 0x8c02baba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02baba: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = ui::kTypeDestroyed;
    r[6] = ui::kNameDestroyed;
    ctx.pc = 0x8c02babe;  // the jump site
    return f.jump(0x8c02baf4, fn_8c02baf4);
}

// A destructor: the class's destroy, then with kDeleting and a nonzero r5 the object's release;
// r14 keeps the object, r13 the flag.
template <u32 kSelf, bool kDeleting, u32 kDestroy, u32 kRelease>
void class_destructor(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn destroy, GuestFn release) {
    constexpr u32 kDtorDestroyed = kSelf + 0xa;
    constexpr u32 kDtorReleased = kSelf + 0x10;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kDtorDestroyed: goto destroyed;
    case kDtorReleased: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = kDeleting ? r[5] : 0;
    f.call(kDestroy, destroy, kDtorDestroyed);
destroyed:
    if (r[13] != 0) {
        r[4] = r[14];
        f.call(kRelease, release, kDtorReleased);
    }
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02bac0) {
    class_destructor<0x8c02bac0, true, 0x8c02baba, 0x8c02ba88>(ctx, mem, resume_pc, fn_8c02baba, fn_8c02ba88);
}
TAVUN_FUNCTION(fn_8c02bae2) {
    class_destructor<0x8c02bae2, false, 0x8c02baba, 0x8c02ba88>(ctx, mem, resume_pc, fn_8c02baba, fn_8c02ba88);
}

// Set tag: the type, then a jump into the byte copy of the 16 name bytes.
TAVUN_FUNCTION(fn_8c02baf4) {
    Fn f(ctx, mem, resume_pc, 0x8c02baf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02baf4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kTypeId, r[5]);
    r[4] += ui::kTypeName;
    r[5] = r[6];
    r[6] = ui::kTypeNameBytes;
    ctx.pc = 0x8c02bb00;  // the jump site
    return f.jump(0x8c022b34, fn_8c022b34);
}

TAVUN_FUNCTION(fn_8c02bb0c) {
    Fn f(ctx, mem, resume_pc, 0x8c02bb0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bb0c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + ui::kTypeId);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02bb10) {
    Fn f(ctx, mem, resume_pc, 0x8c02bb10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bb10: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] + ui::kTypeName;
    return f.rts();
}

// List initialise: r14 = the list.
TAVUN_FUNCTION(fn_8c02bb32) {
    Fn f(ctx, mem, resume_pc, 0x8c02bb32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bb32: goto entry;
    case 0x8c02bb3c: goto head_built;
    case 0x8c02bb44: goto tagged;
    case 0x8c02bb54: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c02bb3c);
head_built:
    r[4] = r[14];
    r[5] = ui::kTypeList;
    r[6] = ui::kNameList;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02bb44);
tagged:
    f.st32(r[14] + ui::kCapacity, ui::kInitialCapacity);
    f.st32(r[14] + ui::kCount, 0);
    r[4] = 4 * field(f, ui::kCapacity);
    f.call_reg(ui::kHeapAllocate, 0x8c02bb54);
allocated:
    f.st32(r[14] + ui::kElements, r[0]);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02bb60) {
    class_constructor<0x8c02bb60, ui::kClassList, 0x8c02bb32>(ctx, mem, resume_pc, fn_8c02bb32);
}

// List destroy: the slot array released, then the head re-tagged by a jump.
TAVUN_FUNCTION(fn_8c02bb76) {
    Fn f(ctx, mem, resume_pc, 0x8c02bb76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bb76: goto entry;
    case 0x8c02bb82: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = field(f, ui::kElements);
    f.call_reg(ui::kHeapRelease, 0x8c02bb82);
released:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02bb88;  // the jump site
    return f.jump(0x8c02baba, fn_8c02baba);
}

// The ring buffer's and the command table's constructors and destructors.
TAVUN_FUNCTION(fn_8c02bdc2) {
    class_constructor<0x8c02bdc2, ui::kClassRing, 0x8c02bda2>(ctx, mem, resume_pc, fn_8c02bda2);
}
TAVUN_FUNCTION(fn_8c02bde8) {
    class_destructor<0x8c02bde8, true, 0x8c02bdd8, 0x8c02bd9c>(ctx, mem, resume_pc, fn_8c02bdd8, fn_8c02bd9c);
}
TAVUN_FUNCTION(fn_8c02be0a) {
    class_destructor<0x8c02be0a, false, 0x8c02bdd8, 0x8c02bd9c>(ctx, mem, resume_pc, fn_8c02bdd8, fn_8c02bd9c);
}
TAVUN_FUNCTION(fn_8c02bfd0) {
    class_constructor<0x8c02bfd0, ui::kClassCommands, 0x8c02bf50>(ctx, mem, resume_pc, fn_8c02bf50);
}
TAVUN_FUNCTION(fn_8c02c01e) {
    class_destructor<0x8c02c01e, true, 0x8c02bfe6, 0x8c02bf4a>(ctx, mem, resume_pc, fn_8c02bfe6, fn_8c02bf4a);
}
TAVUN_FUNCTION(fn_8c02c040) {
    class_destructor<0x8c02c040, false, 0x8c02bfe6, 0x8c02bf4a>(ctx, mem, resume_pc, fn_8c02bfe6, fn_8c02bf4a);
}

TAVUN_FUNCTION(fn_8c02bb8a) {
    class_destructor<0x8c02bb8a, true, 0x8c02bb76, 0x8c02bb2c>(ctx, mem, resume_pc, fn_8c02bb76, fn_8c02bb2c);
}
TAVUN_FUNCTION(fn_8c02bbac) {
    class_destructor<0x8c02bbac, false, 0x8c02bb76, 0x8c02bb2c>(ctx, mem, resume_pc, fn_8c02bb76, fn_8c02bb2c);
}

// Grow by half when the count is below the new capacity: r14 = the list.
TAVUN_FUNCTION(fn_8c02bbe4) {
    Fn f(ctx, mem, resume_pc, 0x8c02bbe4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bbe4: goto entry;
    case 0x8c02bc0c: goto reallocated;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kCapacity);
    r[1] = r[1] + u32(s32(r[1]) >> 1);
    if (s32(f.ld32(r[4] + ui::kCount)) >= s32(r[1])) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(r[14] + ui::kCapacity, r[1]);
    r[4] = field(f, ui::kElements);
    r[5] = 4 * r[1];
    f.call_reg(ui::kHeapReallocate, 0x8c02bc0c);
reallocated:
    f.st32(r[14] + ui::kElements, r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Find: r1 = i.
TAVUN_FUNCTION(fn_8c02bc1e) {
    Fn f(ctx, mem, resume_pc, 0x8c02bc1e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bc1e: goto entry;
    case 0x8c02bc22: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
scan:
    if (s32(r[1]) < s32(f.ld32(r[4] + ui::kCount))) {
        if (f.ld32(f.ld32(r[4] + ui::kElements) + 4 * r[1]) == r[5]) {
            r[0] = r[1];
            return f.rts();
        }
        r[1] += 1;
        f.loop_head(0x8c02bc22);
        goto scan;
    }
    r[0] = 0xffffffff;
    return f.rts();
}

// Append: r14 = the list, r13 = the value.
TAVUN_FUNCTION(fn_8c02bc42) {
    Fn f(ctx, mem, resume_pc, 0x8c02bc42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bc42: goto entry;
    case 0x8c02bc56: goto grown;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (field(f, ui::kCount) != field(f, ui::kCapacity)) goto grown;
    f.call(0x8c02bbe4, fn_8c02bbe4, 0x8c02bc56);
grown:
    r[1] = field(f, ui::kCount);
    if (s32(r[1]) < s32(field(f, ui::kCapacity)) && field(f, ui::kElements) != 0) {
        f.st32(field(f, ui::kElements) + 4 * r[1], r[13]);
        f.st32(r[14] + ui::kCount, r[1] + 1);
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Remove at: the later words move down one at a time.
TAVUN_FUNCTION(fn_8c02bc78) {
    Fn f(ctx, mem, resume_pc, 0x8c02bc78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bc78: goto entry;
    case 0x8c02bcb4: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kCount);
    if (s32(r[5]) < 0 || s32(r[5]) >= s32(r[1])) return f.rts();
    r[1] -= 1;
    f.st32(r[4] + ui::kCount, r[1]);
    if (s32(r[5]) >= s32(r[1]) || f.ld32(r[4] + ui::kElements) == 0) return f.rts();
    f.push(ctx.pr);
    r[6] = r[1] - r[5];
    r[2] = f.ld32(r[4] + ui::kElements) + 4 * r[5];
    r[4] = r[2];
    r[5] = r[2] + 4;
    f.call(0x8c022b14, fn_8c022b14, 0x8c02bcb4);
moved:
    ctx.pr = f.pop();
    return f.rts();
}

// Remove the first element equal to r5: find, then a jump into remove-at.
TAVUN_FUNCTION(fn_8c02bcc8) {
    Fn f(ctx, mem, resume_pc, 0x8c02bcc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bcc8: goto entry;
    case 0x8c02bcd0: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    f.push(ctx.pr);
    f.call(0x8c02bc1e, fn_8c02bc1e, 0x8c02bcd0);
found:
    ctx.pr = f.pop();
    r[4] = f.pop();
    r[5] = r[0];
    ctx.pc = 0x8c02bcd4;  // the jump site
    return f.jump(0x8c02bc78, fn_8c02bc78);
}

// Insert before index r5: r14 = the list, r13 = the index, r12 = the value.
TAVUN_FUNCTION(fn_8c02bcd8) {
    Fn f(ctx, mem, resume_pc, 0x8c02bcd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bcd8: goto entry;
    case 0x8c02bcf8: goto grown;
    case 0x8c02bd18: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[5]) < 0 || s32(r[5]) >= s32(f.ld32(r[4] + ui::kCount))) return f.rts();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (field(f, ui::kCount) != field(f, ui::kCapacity)) goto grown;
    f.call(0x8c02bbe4, fn_8c02bbe4, 0x8c02bcf8);
grown:
    if (s32(field(f, ui::kCount)) >= s32(field(f, ui::kCapacity)) || field(f, ui::kElements) == 0) goto out;
    r[5] = field(f, ui::kElements) + 4 * r[13];
    r[4] = r[5] + 4;
    r[6] = 4 * (field(f, ui::kCount) - r[13]);
    f.call(0x8c107698, fn_8c107698, 0x8c02bd18);
moved:
    f.st32(field(f, ui::kElements) + 4 * r[13], r[12]);
    f.st32(r[14] + ui::kCount, field(f, ui::kCount) + 1);
out:
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02bd3c) {
    Fn f(ctx, mem, resume_pc, 0x8c02bd3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bd3c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ui::kCount);
    if (s32(r[5]) < 0 || s32(r[5]) >= s32(r[1]) || s32(r[6]) < 0 || s32(r[6]) >= s32(r[1])) return f.rts();
    r[2] = f.ld32(r[4] + ui::kElements);
    if (r[2] == 0) return f.rts();
    r[3] = f.ld32(r[2] + 4 * r[5]);
    r[7] = f.ld32(r[2] + 4 * r[6]);
    f.st32(r[2] + 4 * r[5], r[7]);
    f.st32(r[2] + 4 * r[6], r[3]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02ba88, fn_8c02ba88, 0x8c02ba8e),
    TAVUN_ROW(0x8c02ba8e, fn_8c02ba8e, 0x8c02baa4),
    TAVUN_ROW(0x8c02baa4, fn_8c02baa4, 0x8c02baba),
    TAVUN_ROW(0x8c02baba, fn_8c02baba, 0x8c02bac0),
    TAVUN_ROW(0x8c02bac0, fn_8c02bac0, 0x8c02bae2),
    TAVUN_ROW(0x8c02bae2, fn_8c02bae2, 0x8c02baf4),
    TAVUN_ROW(0x8c02baf4, fn_8c02baf4, 0x8c02bb0c),
    TAVUN_ROW(0x8c02bb0c, fn_8c02bb0c, 0x8c02bb10),
    TAVUN_ROW(0x8c02bb10, fn_8c02bb10, 0x8c02bb2c),
    TAVUN_ROW(0x8c02bb2c, fn_8c02bb2c, 0x8c02bb32),
    TAVUN_ROW(0x8c02bb32, fn_8c02bb32, 0x8c02bb60),
    TAVUN_ROW(0x8c02bb60, fn_8c02bb60, 0x8c02bb76),
    TAVUN_ROW(0x8c02bb76, fn_8c02bb76, 0x8c02bb8a),
    TAVUN_ROW(0x8c02bb8a, fn_8c02bb8a, 0x8c02bbac),
    TAVUN_ROW(0x8c02bbac, fn_8c02bbac, 0x8c02bbe4),
    TAVUN_ROW(0x8c02bbe4, fn_8c02bbe4, 0x8c02bc1e),
    TAVUN_ROW(0x8c02bc1e, fn_8c02bc1e, 0x8c02bc42),
    TAVUN_ROW(0x8c02bc42, fn_8c02bc42, 0x8c02bc78),
    TAVUN_ROW(0x8c02bc78, fn_8c02bc78, 0x8c02bcc8),
    TAVUN_ROW(0x8c02bcc8, fn_8c02bcc8, 0x8c02bcd8),
    TAVUN_ROW(0x8c02bcd8, fn_8c02bcd8, 0x8c02bd3c),
    TAVUN_ROW(0x8c02bd3c, fn_8c02bd3c, 0x8c02bd9c),
    TAVUN_ROW(0x8c02bd9c, fn_8c02bd9c, 0x8c02bda2),
    TAVUN_ROW(0x8c02bdc2, fn_8c02bdc2, 0x8c02bdd8),
    TAVUN_ROW(0x8c02bde8, fn_8c02bde8, 0x8c02be0a),
    TAVUN_ROW(0x8c02be0a, fn_8c02be0a, 0x8c02be1c),
    TAVUN_ROW(0x8c02bf44, fn_8c02bf44, 0x8c02bf4a),
    TAVUN_ROW(0x8c02bf4a, fn_8c02bf4a, 0x8c02bf50),
    TAVUN_ROW(0x8c02bfd0, fn_8c02bfd0, 0x8c02bfe6),
    TAVUN_ROW(0x8c02c01e, fn_8c02c01e, 0x8c02c040),
    TAVUN_ROW(0x8c02c040, fn_8c02c040, 0x8c02c052),
};

}  // namespace orvex::gen

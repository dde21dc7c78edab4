// The computer opponent's debug page: a page of debug text chosen by the page number from the
// displacement table in the routine's code, then (for all but the last two pages) a tail with
// the fighter's skill values. It prints only while bit 0x20 of the second debug flag word is set.
#include "gen/tavun_part_13/cpu_debug_page.h"

#include <initializer_list>

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/guest_main.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kStartDelayRead = 0x8c0e6f74;  // the start delay of the level and difficulty
constexpr u32 kPrintFlags = guest_main::kDebugFlagWords + 4;
constexpr u32 kPrintBit = 0x20;
constexpr u32 kPageTable = 0x8c0e32c8;  // 15 s16 displacements from kPageTable - 2
constexpr u32 kPageCount = 15;
// The frame: four word tables copied from the program image.
constexpr u32 kTargetClassWords = 0;   // 3 words from 0x8c1134b8
constexpr u32 kActionClassWords = 12;  // 6 words from 0x8c1134c4
constexpr u32 kLatchWords = 36;        // 2 words from 0x8c1134dc
constexpr u32 kTopBitsWords = 44;      // 3 words from 0x8c1134e4
constexpr u32 kFrameSize = 56;

u32 u8f(Fn& f, u32 offset) { return f.ld8(f.r[14] + offset) & 0xff; }
u32 u16f(Fn& f, u32 offset) { return f.ld16(f.r[14] + offset) & 0xffff; }
// A word of a frame table; an index past the table reads on into the frame.
u32 frame_word(Fn& f, u32 table, u32 index) { return f.ld32(f.r[15] + table + 4 * index); }

// Pushes the values (the last first) and the format; r4 = the cell of `row` in the debug column.
void put_line(Fn& f, u32 row, u32 format, std::initializer_list<u32> values) {
    f.r[4] = (u32(f.ld8(kDebugColumn) & 0xff) << 16) | row;
    for (auto v = values.end(); v != values.begin();) f.push(*--v);
    f.push(format);
}

// Page L's label by the reaction variant.
u32 reaction_label(Fn& f) {
    switch (f.ld16(f.r[14] + kReaction)) {
    case 0: return 0x8c1135d8;
    case 1: return 0x8c1135ec;
    default: return 0x8c113600;
    }
}

// The action category of the target, or of the fighter when there is none.
u32 target_category(Fn& f) {
    const u32 target = f.ld32(kOpponent);
    return f.ld8((target != 0 ? target : f.r[14]) + actor::kActionCategory) & 0xff;
}

}  // namespace

// Pushes r14 (the fighter), r13 (the page number), r12 (the second actor), r11 (the shown
// category) and pr, then the 56-byte frame of word tables. Each text line pushes its values and
// format, which are dropped after the call.
TAVUN_FUNCTION(fn_8c0e322e) {
    Fn f(ctx, mem, resume_pc, 0x8c0e322e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e322e: goto entry;
    case 0x8c0e3250: goto copied_target_classes;
    case 0x8c0e325c: goto copied_action_classes;
    case 0x8c0e3268: goto copied_latch_words;
    case 0x8c0e3274: goto copied_top_bits;
    case 0x8c0e32e6: goto page_a;
    case 0x8c0e32ee: goto a1;
    case 0x8c0e32f6: goto a2;
    case 0x8c0e32fe: goto a3;
    case 0x8c0e3306: goto a4;
    case 0x8c0e330e: goto a5;
    case 0x8c0e3316: goto a6;
    case 0x8c0e331e: goto a7;
    case 0x8c0e3326: goto a8;
    case 0x8c0e332e: goto a9;
    case 0x8c0e3336: goto a10;
    case 0x8c0e333e: goto a11;
    case 0x8c0e3454: goto page_b;
    case 0x8c0e345c: goto b1;
    case 0x8c0e3464: goto b2;
    case 0x8c0e346c: goto b3;
    case 0x8c0e3474: goto b4;
    case 0x8c0e347c: goto b5;
    case 0x8c0e3484: goto b6;
    case 0x8c0e348c: goto b7;
    case 0x8c0e3494: goto b8;
    case 0x8c0e3558: goto page_c;
    case 0x8c0e3560: goto c1;
    case 0x8c0e3568: goto c2;
    case 0x8c0e3570: goto c3;
    case 0x8c0e3592: goto page_d;
    case 0x8c0e359a: goto d1;
    case 0x8c0e35a2: goto d2;
    case 0x8c0e35b8: goto page_e;
    case 0x8c0e35c0: goto e1;
    case 0x8c0e35c8: goto e2;
    case 0x8c0e35de: goto page_f;
    case 0x8c0e35e6: goto f1;
    case 0x8c0e35ee: goto f2;
    case 0x8c0e3604: goto page_g;
    case 0x8c0e360c: goto g1;
    case 0x8c0e3614: goto g2;
    case 0x8c0e365c: goto page_h;
    case 0x8c0e3664: goto h1;
    case 0x8c0e366c: goto h2;
    case 0x8c0e3682: goto page_i;
    case 0x8c0e368a: goto i1;
    case 0x8c0e3692: goto i2;
    case 0x8c0e36b0: goto page_j;
    case 0x8c0e36b8: goto j1;
    case 0x8c0e36bc: goto page_k;
    case 0x8c0e36c4: goto k1;
    case 0x8c0e36cc: goto k2;
    case 0x8c0e36e2: goto page_l;
    case 0x8c0e36ea: goto l1;
    case 0x8c0e36f2: goto l2;
    case 0x8c0e3790: goto page_m;
    case 0x8c0e3798: goto m1;
    case 0x8c0e37a0: goto m2;
    case 0x8c0e37a8: goto m3;
    case 0x8c0e37b0: goto m4;
    case 0x8c0e37e6: goto page_n;
    case 0x8c0e37ee: goto n1;
    case 0x8c0e37f6: goto n2;
    case 0x8c0e37fe: goto n3;
    case 0x8c0e3806: goto n4;
    case 0x8c0e380e: goto n5;
    case 0x8c0e3816: goto n6;
    case 0x8c0e3900: goto page_o;
    case 0x8c0e3908: goto o1;
    case 0x8c0e3910: goto o2;
    case 0x8c0e3918: goto o3;
    case 0x8c0e3920: goto o4;
    case 0x8c0e3928: goto o5;
    case 0x8c0e3930: goto o6;
    case 0x8c0e3938: goto o7;
    case 0x8c0e3940: goto o8;
    case 0x8c0e3a08: goto tail1;
    case 0x8c0e3a10: goto tail2;
    case 0x8c0e3a18: goto tail3;
    case 0x8c0e3a20: goto tail4;
    case 0x8c0e3a28: goto tail5;
    case 0x8c0e3a30: goto tail6;
    case 0x8c0e3a38: goto tail7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[13] = r[4];
    r[14] = r[5];
    r[12] = r[6];
    r[1] = r[15] + kTargetClassWords;
    r[2] = 0x8c1134b8;
    r[0] = 12;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0e3250);
copied_target_classes:
    r[1] = r[15] + kActionClassWords;
    r[2] = 0x8c1134c4;
    r[0] = 24;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0e325c);
copied_action_classes:
    r[1] = r[15] + kLatchWords;
    r[2] = 0x8c1134dc;
    r[0] = 8;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0e3268);
copied_latch_words:
    r[1] = r[15] + kTopBitsWords;
    r[2] = 0x8c1134e4;
    r[0] = 12;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0e3274);
copied_top_bits:
    if (!(f.ld32(kPrintFlags) & kPrintBit)) goto done;
    if (r[13] >= kPageCount) goto tail;
    r[1] = kPageTable - 2 + f.ld16(kPageTable + 2 * r[13]);
    switch (f.table_jump(0x8c0e32c4, r[1],
                         {0x8c0e32e6, 0x8c0e3454, 0x8c0e3558, 0x8c0e3592, 0x8c0e35b8, 0x8c0e35de,
                          0x8c0e3604, 0x8c0e365c, 0x8c0e3682, 0x8c0e36b0, 0x8c0e36bc, 0x8c0e36e2,
                          0x8c0e3790, 0x8c0e37e6, 0x8c0e3900})) {
    case 0: goto page_a;
    case 1: goto page_b;
    case 2: goto page_c;
    case 3: goto page_d;
    case 4: goto page_e;
    case 5: goto page_f;
    case 6: goto page_g;
    case 7: goto page_h;
    case 8: goto page_i;
    case 9: goto page_j;
    case 10: goto page_k;
    case 11: goto page_l;
    case 12: goto page_m;
    case 13: goto page_n;
    case 14: goto page_o;
    default: return;
    }
page_a:
    put_line(f, 13, 0x8c1134f0, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e32ee);
a1:
    r[15] += 4;
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e32f6);
a2:
    put_line(f, 17, 0x8c1134fc, {u8f(f, kRangeClass)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e32fe);
a3:
    r[15] += 8;
    r[4] = 0xff0088ff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3306);
a4:
    put_line(f, 18, 0x8c113508, {u16f(f, kScriptGroup)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e330e);
a5:
    r[15] += 8;
    r[4] = 0xffdddd00;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3316);
a6:
    put_line(f, 19, 0x8c113514, {u16f(f, kScriptPick)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e331e);
a7:
    r[15] += 8;
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3326);
a8:
    put_line(f, 20, 0x8c113520, {u8f(f, kScriptByte)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e332e);
a9:
    r[15] += 8;
    put_line(f, 21, 0x8c11352c, {f.ld16(r[14] + kCountdown)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3336);
a10:
    r[15] += 8;
    put_line(f, 22, 0x8c11353c, {f.ld16(r[14] + kCommandFrames)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e333e);
a11:
    r[15] += 8;
    goto tail;
page_b:
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e345c);
b1:
    put_line(f, 13, 0x8c11354c, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3464);
b2:
    r[15] += 4;
    put_line(f, 17, 0x8c1134fc, {u8f(f, kRangeClass)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e346c);
b3:
    r[15] += 8;
    r[4] = 0xffdddd00;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3474);
b4:
    put_line(f, 18, 0x8c113514, {u16f(f, kScriptPick)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e347c);
b5:
    r[15] += 8;
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3484);
b6:
    put_line(f, 19, 0x8c113520, {u8f(f, kScriptByte)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e348c);
b7:
    r[15] += 8;
    put_line(f, 20, 0x8c11352c, {f.ld16(r[14] + kCountdown)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3494);
b8:
    r[15] += 8;
    goto tail;
page_c:
    r[4] = 0xffffffff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3560);
c1:
    f.call(kStartDelayRead, fn_8c0e6f74, 0x8c0e3568);
c2:
    put_line(f, 13, 0x8c11355c, {u8f(f, kStartDelay), r[0]});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3570);
c3:
    r[15] += 12;
    goto tail;
page_d:
    r[4] = 0xffffff00;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e359a);
d1:
    put_line(f, 13, 0x8c113570, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e35a2);
d2:
    r[15] += 4;
    goto tail;
page_e:
    r[4] = 0xff00ff00;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e35c0);
e1:
    put_line(f, 13, 0x8c113580, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e35c8);
e2:
    r[15] += 4;
    goto tail;
page_f:
    r[4] = 0xff0000ff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e35e6);
f1:
    put_line(f, 13, 0x8c113590, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e35ee);
f2:
    r[15] += 4;
    goto tail;
page_g:
    r[4] = 0xff0000ff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e360c);
g1:
    put_line(f, 13, 0x8c11359c, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3614);
g2:
    r[15] += 4;
    goto tail;
page_h:
    r[4] = 0xff0000ff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3664);
h1:
    put_line(f, 13, 0x8c1135ac, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e366c);
h2:
    r[15] += 4;
    goto tail;
page_i:
    r[4] = 0xff00ffff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e368a);
i1:
    put_line(f, 13, 0x8c1135b8, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3692);
i2:
    r[15] += 4;
    goto tail;
page_j:
    r[4] = 0xff888888;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e36b8);
j1:
    goto tail;
page_k:
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e36c4);
k1:
    put_line(f, 13, 0x8c1135c8, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e36cc);
k2:
    r[15] += 4;
    goto tail;
page_l:
    r[4] = 0xff00ffff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e36ea);
l1:
    put_line(f, 23, reaction_label(f), {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e36f2);
l2:
    r[15] += 4;
    goto tail;
page_m:
    r[4] = 0xffff8800;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3798);
m1:
    put_line(f, 13, 0x8c113614, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e37a0);
m2:
    r[15] += 4;
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e37a8);
m3:
    put_line(f, 17, 0x8c113624, {f.ld8(r[12] + actor::kActionCategory) & 0xff});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e37b0);
m4:
    r[15] += 8;
    goto tail;
page_n:
    r[11] = target_category(f);
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e37ee);
n1:
    put_line(f, 13, 0x8c113634, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e37f6);
n2:
    r[15] += 4;
    put_line(f, 14, 0x8c113648, {r[11]});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e37fe);
n3:
    r[15] += 8;
    put_line(f, 15, 0x8c113658, {u8f(f, kRangeClass)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3806);
n4:
    r[15] += 8;
    put_line(f, 16, 0x8c113668, {frame_word(f, kTargetClassWords, f.ld8(kOpponentKind) & 0xff)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e380e);
n5:
    r[15] += 8;
    put_line(f, 17, 0x8c113678, {frame_word(f, kActionClassWords, f.ld8(kCategoryClass + r[11]) & 0xff)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3816);
n6:
    r[15] += 8;
    goto done;
page_o:
    r[11] = target_category(f);
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3908);
o1:
    put_line(f, 13, 0x8c113688, {});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3910);
o2:
    r[15] += 4;
    put_line(f, 14, 0x8c113648, {r[11]});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3918);
o3:
    r[15] += 8;
    put_line(f, 15, 0x8c113658, {u8f(f, kRangeClass)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3920);
o4:
    r[15] += 8;
    put_line(f, 16, 0x8c113668, {frame_word(f, kTargetClassWords, f.ld8(kOpponentKind) & 0xff)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3928);
o5:
    r[15] += 8;
    put_line(f, 17, 0x8c113678, {frame_word(f, kActionClassWords, f.ld8(kCategoryClass + r[11]) & 0xff)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3930);
o6:
    r[15] += 8;
    if (f.ld32(kFlag44) != 0) goto o_latch_colour_kept;
    r[4] = 0xff0000ff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3940);
o8:
o_latch_colour_kept:
    put_line(f, 18, 0x8c1136a0, {frame_word(f, kLatchWords, f.ld32(kFlag44))});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3938);
o7:
    r[15] += 8;
    goto done;
tail:
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3a08);
tail1:
    put_line(f, 14, 0x8c1136b0, {u32(f.ld8(kLevel) & 0xff), f.ld8(kLevelParts + 0), f.ld8(kLevelParts + 1), f.ld8(kLevelParts + 2), f.ld8(kLevelParts + 3), f.ld8(kLevelParts + 4), f.ld8(kLevelParts + 5)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3a10);
tail2:
    r[15] += 32;
    put_line(f, 15, 0x8c1136d0, {frame_word(f, kTopBitsWords, (u8f(f, kPickLevel) >> 6)), u8f(f, kPickLevel) & 0x3f, f.ld8(kLevelBias)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3a18);
tail3:
    r[15] += 16;
    if (r[13] == 7 || r[13] == 10) goto tail_row16_done;
    r[4] = 0xffdd00dd;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3a20);
tail4:
    put_line(f, 16, 0x8c1136e0, {u8f(f, kReactCategory)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3a28);
tail5:
    r[15] += 8;
tail_row16_done:
    r[4] = 0xffff0000;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0e3a30);
tail6:
    put_line(f, 22, 0x8c11353c, {f.ld16(r[14] + kCommandFrames)});
    f.call(0x8c01401c, fn_8c01401c, 0x8c0e3a38);
tail7:
    r[15] += 8;
    goto done;done:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e322e, fn_8c0e322e, 0x8c0e3c12),
};

}  // namespace orvex::gen

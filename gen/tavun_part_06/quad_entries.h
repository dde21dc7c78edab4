#pragma once

// Appends to a QuadList (r4): one textured quad from r5-r7, fr4-fr6 and 13 stack words, or with
// a rotation pivot, three angle words and filter bits from 20 stack words. Callers push the
// words just before the call and release them after it: `push_quad` / `push_pivoted_quad`, the
// call, then `r[15] += kPlainArgs * 4` (or kPivotedArgs) at the call's return.

#include <array>
#include <bit>

#include "gen/guest.h"
#include "gen/records/quad_list.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06de4c);  // plain quad
TAVUN_DECLARE(fn_8c06df92);  // quad with pivot, angles and filter

// The arguments of one quad as the caller passes them.
struct QuadArgs {
    u32 texture, x, y;
    float z = 0.0f, scale_x = 1.0f, scale_y = 1.0f;
    u32 src_x, src_y, width, height;
    u32 mirror = 0, flag2 = 0, aux = 0;
    u32 tex_width, tex_height;
    u32 colour = 0xffffffff;  // all four corners
};
struct PivotArgs {
    u32 pivot_x = 0, pivot_y = 0, pivot_z = 0;
    u32 angle0 = 0, angle1 = 0, angle2 = 0;
    u32 filter = 0;
};

// r4 = the list, r5-r7 and fr4-fr6 as the arguments say, and the stack words pushed last word
// first (argument 0 ends at r15), each store with the caller's pc.
inline void set_quad_registers(Fn& f, u32 list, const QuadArgs& a) {
    f.r[4] = list;
    f.r[5] = a.texture;
    f.r[6] = a.x;
    f.r[7] = a.y;
    f.c.fr[4] = a.z;
    f.c.fr[5] = a.scale_x;
    f.c.fr[6] = a.scale_y;
}
inline std::array<u32, quad_list::kPlainArgs> quad_words(const QuadArgs& a) {
    return {a.src_x, a.src_y, a.width, a.height, a.mirror, a.flag2, a.aux, a.tex_width,
            a.tex_height, a.colour, a.colour, a.colour, a.colour};
}
inline void push_quad(Fn& f, u32 list, const QuadArgs& a) {
    const auto words = quad_words(a);
    for (u32 k = quad_list::kPlainArgs; k-- > 0;) f.push(words[k]);
    set_quad_registers(f, list, a);
}
inline void push_pivoted_quad(Fn& f, u32 list, const QuadArgs& a, const PivotArgs& p) {
    const std::array<u32, 7> extra = {p.pivot_x, p.pivot_y, p.pivot_z, p.angle0,
                                      p.angle1, p.angle2, p.filter};
    for (u32 k = 7; k-- > 0;) f.push(extra[k]);
    const auto words = quad_words(a);
    for (u32 k = quad_list::kPlainArgs; k-- > 0;) f.push(words[k]);
    set_quad_registers(f, list, a);
}

}  // namespace orvex::gen

namespace orvex::gen {

// Arguments of the quad drawing routine: r4 = the entry array, r5 = the count, r6/r7 = the
// origin (sign-extended halfwords), fr4 = the z offset (as a word).
inline void set_draw_args(Fn& f, u32 entries, u32 count, u32 x, u32 y, u32 depth_bits) {
    f.r[4] = entries;
    f.r[5] = count;
    f.r[6] = u32(s32(s16(u16(x))));
    f.r[7] = u32(s32(s16(u16(y))));
    f.c.fr[4] = std::bit_cast<float>(depth_bits);
}

}  // namespace orvex::gen

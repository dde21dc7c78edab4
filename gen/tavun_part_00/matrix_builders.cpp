// Matrix builders. The replacing builders (rotations, translation subtraction, camera
// placement) store XMTRX into a frame buffer A, pop the stack into XMTRX, change A and push
// with A loaded: XMTRX holds the new matrix, the stack its old entries. Frames: r14 and pr
// pushed, then a frame whose word [r15] keeps the argument across the calls and whose 8-byte
// aligned buffers A (and B, the rotations' unchanged copy) r14 points at.
#include "gen/tavun_part_00/matrix_builders.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/matrix.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kFrame = 136;  // argument word, alignment slack, A and B

// r14 and pr pushed, the frame reserved, r14 = its 8-byte aligned buffer A.
void open_frame(Fn& f) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[15] -= kFrame;
    f.r[14] = (f.r[15] + 4 + 7) & ~7u;
}
void close_frame(Fn& f) {
    f.r[15] += kFrame;
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}

float ldf(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void stf(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }

// Rotation step: rows a and b of A from B; new a = c a + s b, new b = c b - s a.
template <u32 RowA, u32 RowB>
void rotate_rows(Fn& f) {
    Ctx& c = f.c;
    c.fpul = f.ld32(f.r[15]) & 0xffff;
    sh4::fsca(c, 0);  // fr0 = s, fr1 = c
    const u32 a = f.r[14], b = f.r[14] + 64;
    for (u32 j = 0; j < 4; ++j) {
        const float ra = ldf(f, b + 16 * j + 4 * RowA), rb = ldf(f, b + 16 * j + 4 * RowB);
        stf(f, a + 16 * j + 4 * RowA, c.fr[1] * ra + c.fr[0] * rb);
        stf(f, a + 16 * j + 4 * RowB, c.fr[1] * rb - c.fr[0] * ra);
    }
}

void subtract_translation(Fn& f) {
    for (u32 i = 0; i < 3; ++i) {
        const u32 at = f.r[14] + 48 + 4 * i;
        stf(f, at, ldf(f, at) - f.c.fr[4 + i]);
    }
}

// Translation = -(rotation part x the position at [r15]).
void place_camera(Fn& f) {
    const u32 v = f.ld32(f.r[15]), a = f.r[14];
    const float vx = ldf(f, v), vy = ldf(f, v + 4), vz = ldf(f, v + 8);
    for (u32 i = 0; i < 3; ++i) {
        const float t = ldf(f, a + 4 * i) * vx + ldf(f, a + 16 + 4 * i) * vy + ldf(f, a + 32 + 4 * i) * vz;
        stf(f, a + 48 + 4 * i, -t);
    }
}

// The replacing builders' body; the copy into B is made for the rotations only.
template <u32 Self, bool CopyB, void (*Change)(Fn&)>
void replace_current(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto stored;
    case Self + 0x18: goto popped;
    case Self + 0x20: goto copied;
    case Self + 0x48: goto pushed;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.st32(r[15], r[4]);
    r[4] = r[14];
    f.call(0x8c024cdc, fn_8c024cdc, Self + 0x10);
stored:
    f.call(0x8c013188, fn_8c013188, Self + 0x18);
popped:
    if (CopyB) {
        r[4] = r[14] + 64;
        r[5] = r[14];
        r[6] = 16;
        f.call(0x8c022b14, fn_8c022b14, Self + 0x20);
    }
copied:
    Change(f);
    r[4] = r[14];
    f.call(0x8c025600, fn_8c025600, Self + 0x48);
pushed:
    close_frame(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c014068) {
    replace_current<0x8c014068, true, rotate_rows<1, 2>>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c014194) {
    replace_current<0x8c014194, true, rotate_rows<2, 0>>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0142b8) {
    replace_current<0x8c0142b8, true, rotate_rows<0, 1>>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0143c6) {
    replace_current<0x8c0143c6, false, subtract_translation>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c01449c) {
    replace_current<0x8c01449c, false, place_camera>(ctx, mem, resume_pc);
}

// Camera position: push a copy, invert XMTRX, store it into A, write its translation to the
// record kept at [r15], and pop the copy back (r0 = the pop's).
TAVUN_FUNCTION(fn_8c014454) {
    Fn f(ctx, mem, resume_pc, 0x8c014454);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014454: goto entry;
    case 0x8c014466: goto pushed;
    case 0x8c01446e: goto inverted;
    case 0x8c014476: goto stored;
    case 0x8c01448c: goto popped;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.st32(r[15], r[4]);
    r[4] = 0;
    f.call(0x8c025600, fn_8c025600, 0x8c014466);
pushed:
    r[4] = 0;
    f.call(0x8c024d08, fn_8c024d08, 0x8c01446e);
inverted:
    r[4] = r[14];
    f.call(0x8c024cdc, fn_8c024cdc, 0x8c014476);
stored:
    r[1] = f.ld32(r[15]);
    for (u32 i = 0; i < 3; ++i) f.st32(r[1] + 4 * i, f.ld32(r[14] + 48 + 4 * i));
    f.call(0x8c013188, fn_8c013188, 0x8c01448c);
popped:
    close_frame(f);
    return f.rts();
}

namespace {
struct Vec3 {
    float x, y, z;
};
Vec3 load_vec(Fn& f, u32 a) { return {ldf(f, a), ldf(f, a + 4), ldf(f, a + 8)}; }
// FIPR of (a, 0) and (b, 0): products in double, summed in order, rounded once.
float dot(const Vec3& a, const Vec3& b) {
    const float va[4] = {a.x, a.y, a.z, 0}, vb[4] = {b.x, b.y, b.z, 0};
    return fpu::dot4(va, vb, 1);
}
Vec3 scaled(const Vec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
float rsqrt(float v) { return 1.0f / std::sqrt(v); }  // FSRRA as the interpreter computes it
}  // namespace

// Look-at: L from eye r4, target r5 and up r6 built in A, then XMTRX = L x XMTRX.
TAVUN_FUNCTION(fn_8c014526) {
    Fn f(ctx, mem, resume_pc, 0x8c014526);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014526: goto entry;
    case 0x8c014640: goto multiplied;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    {
        const Vec3 e = load_vec(f, r[4]), t = load_vec(f, r[5]), u = load_vec(f, r[6]);
        const Vec3 d = {e.x - t.x, e.y - t.y, e.z - t.z};
        const Vec3 fw = scaled(d, rsqrt(dot(d, d)));
        const float k = dot(u, fw);
        Vec3 v = {u.x - k * fw.x, u.y - k * fw.y, u.z - k * fw.z};
        v = scaled(v, rsqrt(dot(v, v)));
        const Vec3 s = {v.y * fw.z - v.z * fw.y, v.z * fw.x - v.x * fw.z, v.x * fw.y - v.y * fw.x};
        const Vec3 rows[3] = {s, v, fw};
        for (u32 i = 0; i < 3; ++i) {
            stf(f, r[14] + 4 * i, rows[i].x);
            stf(f, r[14] + 16 + 4 * i, rows[i].y);
            stf(f, r[14] + 32 + 4 * i, rows[i].z);
            stf(f, r[14] + 48 + 4 * i, -dot(rows[i], e));
        }
        for (u32 j = 0; j < 3; ++j) stf(f, r[14] + 16 * j + 12, 0.0f);
        stf(f, r[14] + 60, 1.0f);
    }
    r[4] = 0;
    r[5] = r[14];
    f.call(0x8c025510, fn_8c025510, 0x8c014640);
multiplied:
    close_frame(f);
    return f.rts();
}

// Euler rotation: r14 keeps the record; the last rotation is a tail call. The order is told by
// the call sites, so a resumed run goes on in the same order.
TAVUN_FUNCTION(fn_8c01465c) {
    Fn f(ctx, mem, resume_pc, 0x8c01465c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01465c: goto entry;
    case 0x8c01466c: goto z_done;
    case 0x8c014674: goto zy_done;
    case 0x8c014682: goto y_done;
    case 0x8c01468a: goto yx_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (r[5] != 0) goto y_first;
    r[4] = f.ld32(r[14] + 8);
    f.call(0x8c0142b8, fn_8c0142b8, 0x8c01466c);
z_done:
    r[4] = f.ld32(r[14] + 4);
    f.call(0x8c014194, fn_8c014194, 0x8c014674);
zy_done:
    r[4] = f.ld32(r[14]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c014068, fn_8c014068);
y_first:
    r[4] = f.ld32(r[14] + 4);
    f.call(0x8c014194, fn_8c014194, 0x8c014682);
y_done:
    r[4] = f.ld32(r[14]);
    f.call(0x8c014068, fn_8c014068, 0x8c01468a);
yx_done:
    r[4] = f.ld32(r[14] + 8);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c0142b8, fn_8c0142b8);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c014068, fn_8c014068, 0x8c014180),
    TAVUN_ROW(0x8c014194, fn_8c014194, 0x8c0142a2),
    TAVUN_ROW(0x8c0142b8, fn_8c0142b8, 0x8c0143c6),
    TAVUN_ROW(0x8c0143c6, fn_8c0143c6, 0x8c01441a),
    TAVUN_ROW(0x8c014454, fn_8c014454, 0x8c01449c),
    TAVUN_ROW(0x8c01449c, fn_8c01449c, 0x8c014526),
    TAVUN_ROW(0x8c014526, fn_8c014526, 0x8c01465c),
    TAVUN_ROW(0x8c01465c, fn_8c01465c, 0x8c01469a),
};

}  // namespace orvex::gen

/* The demo title's scene, one call per guest frame: a shaded backdrop, a textured square, a
 * Gouraud triangle and a translucent square moving over it, and the frame count in
 * seven-segment digits, all sent through the tile accelerator and rendered into the displayed
 * framebuffer. A short tone sounds once a second and a line goes to the serial port every
 * second.
 *
 * Built at -O0 with no library: no division, no floating-point arithmetic (vertex floats are
 * made from integers bit by bit), no structure or array copies the compiler could turn into
 * library calls. */

#include <stdint.h>

typedef uint32_t u32;
typedef int32_t s32;

#define REG32(address) (*(volatile u32*)(address))

/* PVR registers (uncached). */
#define PVR(offset) REG32(0xa05f8000u + (offset))
enum {
    kStartRender = 0x14,
    kFbReadCtrl = 0x44,
    kFbWriteCtrl = 0x48,
    kFbWriteStride = 0x4c,
    kFbReadSof1 = 0x50,
    kFbReadSize = 0x5c,
    kFbWriteSof1 = 0x60,
    kFbXClip = 0x68,
    kFbYClip = 0x6c,
    kTaListInit = 0x144,
};

#define TA_FIFO ((volatile u32*)0xb0000000u)
#define VRAM64(offset) REG32(0xa4000000u + (offset))
#define AICA(offset) REG32(0xa0700000u + (offset))
#define SOUND_RAM(offset) REG32(0xa0800000u + (offset))
#define SERIAL_TX (*(volatile uint8_t*)0xffe8000cu)

enum {
    kWidth = 640,
    kHeight = 480,
    kFramebuffer = 0x200000, /* shown and rendered into */
    kTexture = 0x100000,     /* 16 x 16 RGB565 in scan order */
    kTextureSide = 16,
    kToneSamples = 0x10000,  /* 64 16-bit samples of a square wave */
    kToneLength = 64,
};

/* Parameter control words. */
enum {
    kPcwEndOfList = 0x00000000u,
    kPcwPolygon = 0x80000000u,
    kPcwVertex = 0xe0000000u,
    kPcwEndOfStrip = 0x10000000u,
    kPcwTexture = 1u << 3,
    kPcwGouraud = 1u << 1,
    kListOpaque = 0u << 24,
    kListTranslucent = 2u << 24,
};

/* ISP/TSP instruction words: depth compare "greater or equal", no culling. */
enum {
    kIspGreaterEqual = 6u << 29,
    kIspTexture = 1u << 25,
    kIspGouraud = 1u << 23,
};

/* TSP words: source and destination blend instructions, use alpha, texture size. */
enum {
    kTspOpaque = 1u << 29 | 0u << 26,                 /* one, zero */
    kTspAlphaBlend = 4u << 29 | 5u << 26 | 1u << 20,  /* source alpha, inverse source alpha */
    kTspSize16 = 1u << 3 | 1u,                        /* 16 x 16 texels */
};

extern volatile u32 vblank_count;

/* The f32 bit pattern of an integer of at most 24 bits (exact). */
static u32 f32(s32 value) {
    u32 sign = 0, mantissa, exponent = 150;
    if (value == 0) return 0;
    if (value < 0) {
        sign = 0x80000000u;
        value = -value;
    }
    mantissa = (u32)value;
    while (mantissa < 0x800000u) {
        mantissa <<= 1;
        exponent -= 1;
    }
    return sign | exponent << 23 | (mantissa & 0x7fffffu);
}

static void ta_block(u32 w0, u32 w1, u32 w2, u32 w3, u32 w4, u32 w5, u32 w6, u32 w7) {
    volatile u32* fifo = TA_FIFO;
    fifo[0] = w0;
    fifo[1] = w1;
    fifo[2] = w2;
    fifo[3] = w3;
    fifo[4] = w4;
    fifo[5] = w5;
    fifo[6] = w6;
    fifo[7] = w7;
}

static void header(u32 list, u32 pcw, u32 isp, u32 tsp, u32 tcw) {
    ta_block(kPcwPolygon | list | pcw, kIspGreaterEqual | isp, tsp, tcw, 0, 0, 0, 0);
}

static void end_of_list(void) { ta_block(kPcwEndOfList, 0, 0, 0, 0, 0, 0, 0); }

/* One vertex with packed colour; u and v are f32 bit patterns (0 when untextured). */
static void vertex(s32 x, s32 y, s32 z, u32 u, u32 v, u32 argb, int last) {
    ta_block(kPcwVertex | (last ? kPcwEndOfStrip : 0), f32(x), f32(y), f32(z), u, v, argb, 0);
}

/* A rectangle as a four-vertex strip, the top edge in `top`, the bottom edge in `bottom`. */
static void rect(s32 x0, s32 y0, s32 x1, s32 y1, s32 z, u32 top, u32 bottom) {
    vertex(x0, y0, z, 0, 0, top, 0);
    vertex(x1, y0, z, 0, 0, top, 0);
    vertex(x0, y1, z, 0, 0, bottom, 0);
    vertex(x1, y1, z, 0, 0, bottom, 1);
}

/* Segments a-g of the digits 0-9 in bits 0-6. */
static const uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
static const u32 kPowersOfTen[6] = {100000, 10000, 1000, 100, 10, 1};

/* One seven-segment digit, 24 x 40 pixels, its top-left corner at (x, y). */
static void digit(s32 x, s32 y, u32 value, u32 argb) {
    const s32 w = 24, h = 40, t = 5, m = y + h / 2;
    const u32 on = kSegments[value];
    if (on & 0x01) rect(x + t, y, x + w - t, y + t, 8, argb, argb);
    if (on & 0x02) rect(x + w - t, y + t, x + w, m, 8, argb, argb);
    if (on & 0x04) rect(x + w - t, m, x + w, y + h - t, 8, argb, argb);
    if (on & 0x08) rect(x + t, y + h - t, x + w - t, y + h, 8, argb, argb);
    if (on & 0x10) rect(x, m, x + t, y + h - t, 8, argb, argb);
    if (on & 0x20) rect(x, y + t, x + t, m, 8, argb, argb);
    if (on & 0x40) rect(x + t, m - 2, x + w - t, m + 3, 8, argb, argb);
}

/* The count in six decimal digits (the low six when larger), by subtraction. */
static void counter(s32 x, s32 y, u32 count, u32 argb) {
    int i;
    while (count >= 1000000) count -= 1000000;
    for (i = 0; i < 6; ++i) {
        u32 d = 0;
        while (count >= kPowersOfTen[i]) {
            count -= kPowersOfTen[i];
            ++d;
        }
        digit(x + 32 * i, y, d, argb);
    }
}

/* A position bouncing between `low` and `high`, moved by `*step` each frame. */
static s32 bounce(s32* at, s32* step, s32 low, s32 high) {
    *at += *step;
    if (*at < low || *at > high) {
        *step = -*step;
        *at += 2 * *step;
    }
    return *at;
}

static void set_up_display(void) {
    PVR(kFbReadSof1) = kFramebuffer;
    PVR(kFbWriteSof1) = kFramebuffer;
    PVR(kFbReadSize) = 1u << 20 | (kHeight - 1) << 10 | (kWidth * 2 / 4 - 1);
    PVR(kFbWriteCtrl) = 1;                   /* RGB565 */
    PVR(kFbWriteStride) = kWidth * 2 / 8;
    PVR(kFbXClip) = (u32)(kWidth - 1) << 16;
    PVR(kFbYClip) = (u32)(kHeight - 1) << 16;
    PVR(kFbReadCtrl) = 1u << 2 | 1u;         /* RGB565, display on */
}

/* A checkerboard of 4 x 4 blocks, orange and cream. */
static void write_texture(void) {
    u32 x, y;
    for (y = 0; y < kTextureSide; ++y)
        for (x = 0; x < kTextureSide; x += 2) {
            const u32 texel = ((x >> 2) ^ (y >> 2)) & 1 ? 0xfd20u : 0xffd9u;
            VRAM64(kTexture + 2 * (y * kTextureSide + x)) = texel | texel << 16;
        }
}

/* Channel 0 plays a looping square wave from sound RAM at one sample per output sample. */
static void set_up_tone(void) {
    u32 i;
    for (i = 0; i < kToneLength; i += 2) {
        const u32 level = i < kToneLength / 2 ? 0x1800u : 0xe800u;
        SOUND_RAM(kToneSamples + 2 * i) = level | level << 16;
    }
    AICA(0x2800) = 0x000f;           /* master volume */
    AICA(0x04) = kToneSamples & 0xffff;
    AICA(0x08) = 0;                  /* loop start */
    AICA(0x0c) = kToneLength;        /* loop end */
    AICA(0x10) = 0x001f;             /* fastest attack, no decay */
    AICA(0x14) = 0x0018;             /* release rate: a short fade */
    AICA(0x18) = 0;                  /* octave 0, no fraction */
    AICA(0x24) = 0x0f00;             /* direct send, centre */
    AICA(0x28) = 0x0020;             /* full level, filter off */
}

static void tone(int on) {
    /* KYONEX, KYONB when on, looping 16-bit PCM, start address bits 16-22. */
    AICA(0x00) = 1u << 15 | (on ? 1u << 14 : 0) | 1u << 9 | kToneSamples >> 16;
}

static void serial_line(u32 count) {
    static const char kText[] = "demo: frame ";
    const char* c;
    int i, started = 0;
    for (c = kText; *c; ++c) SERIAL_TX = (uint8_t)*c;
    for (i = 0; i < 6; ++i) {
        u32 d = 0;
        while (count >= kPowersOfTen[i]) {
            count -= kPowersOfTen[i];
            ++d;
        }
        if (d || started || i == 5) {
            SERIAL_TX = (uint8_t)('0' + d);
            started = 1;
        }
    }
    SERIAL_TX = '\n';
}

static int g_ready;
static s32 g_square_x = 60, g_square_dx = 3;
static s32 g_triangle_y = 200, g_triangle_dy = 2;
static s32 g_glass_x = 300, g_glass_dx = -4, g_glass_y = 120, g_glass_dy = 3;
static u32 g_frames, g_tick; /* frames drawn; frames into the current second, 0-59 */

void scene_frame(void) {
    const u32 t0 = 0x3f800000u; /* 1.0 */
    s32 x, y, gx, gy;
    if (!g_ready) {
        set_up_display();
        write_texture();
        set_up_tone();
        g_ready = 1;
    }
    ++g_frames;
    if (++g_tick == 60) g_tick = 0;
    if (g_tick == 1) tone(1);
    if (g_tick == 7) tone(0);
    if (g_tick == 0) serial_line(g_frames);

    x = bounce(&g_square_x, &g_square_dx, 40, 440);
    y = bounce(&g_triangle_y, &g_triangle_dy, 120, 300);
    gx = bounce(&g_glass_x, &g_glass_dx, 40, 440);
    gy = bounce(&g_glass_y, &g_glass_dy, 100, 300);

    PVR(kTaListInit) = 0x80000000u;

    /* Opaque list: backdrop, triangle and counter share a Gouraud header. */
    header(kListOpaque, kPcwGouraud, kIspGouraud, kTspOpaque, 0);
    rect(0, 0, kWidth, kHeight, 1, 0xff102040u, 0xff401040u);
    vertex(520, y, 4, 0, 0, 0xffff3030u, 0);
    vertex(600, y + 140, 4, 0, 0, 0xff30ff30u, 0);
    vertex(440, y + 140, 4, 0, 0, 0xff3030ffu, 1);
    counter(24, 24, vblank_count, 0xffffffffu);
    header(kListOpaque, kPcwTexture, kIspTexture, kTspOpaque | kTspSize16,
           1u << 27 | 1u << 26 | kTexture / 8); /* RGB565, scan order */
    vertex(x, 160, 2, 0, 0, 0xffffffffu, 0);
    vertex(x + 160, 160, 2, t0, 0, 0xffffffffu, 0);
    vertex(x, 320, 2, 0, t0, 0xffffffffu, 0);
    vertex(x + 160, 320, 2, t0, t0, 0xffffffffu, 1);
    end_of_list();

    /* Translucent list: a half-transparent square in front of the others. */
    header(kListTranslucent, kPcwGouraud, kIspGouraud, kTspAlphaBlend, 0);
    rect(gx, gy, gx + 180, gy + 180, 6, 0x8030d0ffu, 0x80ffffffu);
    end_of_list();

    PVR(kStartRender) = 0;
}

// Display and frame-buffer queries. Codes 7 and 8 are the width and the rendered height; codes
// 0-6 and 9-11 are, in order: pixel format, bits per pixel, bytes per line, screen width,
// screen height, display pixel format, display bits per pixel, tile columns, tile rows, tile
// count. The bits-per-pixel table is copied to the frame first (24 bytes at r15); the tile
// count keeps its columns and rows in the two frame words above it. r14 = the result word.
#include "gen/tavun_part_04/display_queries.h"

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace di = gfx_display_image;

constexpr u32 kBitsTable = 0x8c10d120;
constexpr u32 kFbPixelBits = 4, kFbPixelFormat = 8, kFbWidth = 12, kFbHeight = 16, kFbLineStride = 44;
constexpr u32 kFrame = 32;  // the table, then the tile count's columns and rows
constexpr u32 kColumns = 24, kRows = 28;

u32 display(Fn& f, u32 offset) { return f.ld32(di::kBase + offset); }
u32 bits_of(Fn& f, u32 format) { return f.ld32(f.r[15] + 4 * format); }

enum class Query { pixel_format, bits, bytes_per_line, screen_width, screen_height, display_format,
                   display_bits, width, height, tile_columns, tile_rows, tile_count };
constexpr Query kQueries[12] = {Query::pixel_format,   Query::bits,          Query::bytes_per_line,
                                Query::screen_width,   Query::screen_height, Query::display_format,
                                Query::display_bits,   Query::width,         Query::height,
                                Query::tile_columns,   Query::tile_rows,     Query::tile_count};

}  // namespace

TAVUN_FUNCTION(fn_8c0532e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0532e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0532e0: goto entry;
    case 0x8c053460: goto done;
    case 0x8c053480: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    for (u32 i = 0; i < 6; ++i) f.st32(r[15] + 4 * i, f.ld32(kBitsTable + 4 * i));
    if (r[4] > 11) goto done;
    r[14] = r[6];
    switch (kQueries[r[4]]) {
    case Query::width: f.st32(r[14], r[5] ? f.ld32(r[5] + kFbWidth) : display(f, di::kWidth)); break;
    case Query::height:
        if (r[5] != 0) {
            f.st32(r[14], f.ld32(r[5] + kFbHeight));
        } else if (display(f, di::kStripMode) != 0) {
            f.st32(r[14], display(f, di::kStripSize));
        } else {
            r[1] = display(f, di::kModeFlags);
            r[2] = display(f, di::kHeight);
            f.st32(r[14], (r[1] & 1) == 0 && (r[1] & 0x2c) == 0x20 ? u32(s32(r[2]) / 2) : r[2]);
        }
        break;
    case Query::pixel_format:
        f.st32(r[14], r[5] ? f.ld32(r[5] + kFbPixelFormat) : display(f, di::kPixelFormat));
        break;
    case Query::bits:
        f.st32(r[14], r[5] ? f.ld32(r[5] + kFbPixelBits) : bits_of(f, display(f, di::kPixelFormat)));
        break;
    case Query::bytes_per_line:
        if (r[5] != 0) {
            f.st32(r[14], f.ld32(r[5] + kFbLineStride) * 8);
        } else {
            r[1] = u32(s32(bits_of(f, display(f, di::kPixelFormat))) / 8);
            f.st32(r[14], display(f, di::kWidth) * r[1]);
        }
        break;
    case Query::screen_width: f.st32(r[14], display(f, di::kWidth)); break;
    case Query::screen_height: f.st32(r[14], display(f, di::kHeight)); break;
    case Query::display_format: f.st32(r[14], display(f, di::kPixelFormat)); break;
    case Query::display_bits: f.st32(r[14], bits_of(f, display(f, di::kPixelFormat))); break;
    case Query::tile_columns:
    case Query::tile_rows:
        r[7] = r[5];
        r[1] = r[4] == 9 ? r[14] : 0;
        r[6] = r[4] == 9 ? 0 : r[14];
        r[5] = r[1];
        r[4] = display(f, di::kModeFlags);
        f.call(0x8c042380, fn_8c042380, 0x8c053460);
        goto done;
    case Query::tile_count:
        r[7] = r[5];
        r[4] = display(f, di::kModeFlags);
        r[5] = r[15] + kColumns;
        r[6] = r[15] + kRows;
        f.call(0x8c042380, fn_8c042380, 0x8c053480);
    counted:
        f.st32(r[14], f.ld32(r[15] + kColumns) * f.ld32(r[15] + kRows));
        break;
    }
done:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0532e0, fn_8c0532e0, 0x8c0534c0),
};

}  // namespace orvex::gen

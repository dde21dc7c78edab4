// The fight frame handler. It waits for the fight's start flag, then clears the display's float
// triple blocks, creates the sixteen display tasks and installs the running handler; meanwhile it
// ends the opening strips once one has arrived and asks for the final's music once.
#include "gen/tavun_part_11/fight_frame.h"

#include "gen/records/fight_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/tavun_part_11/fight_handlers.h"
#include "gen/tavun_part_12/fight_music.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// The sixteen display tasks in creation order.
struct DisplayTask {
    u32 handler, name, list, work;
};
constexpr DisplayTask kDisplayTasks[] = {
    {0x8c0a7964, 0x8c111c30, kDisplayList, 188},    // round clock
    {0x8c0a6f8c, 0x8c111c38, kRoundTaskList, 188},  // panel 0
    {0x8c0a774c, 0x8c111c40, kDisplayList, 4},
    {0x8c0a6f8c, 0x8c111c38, kRoundTaskList, 188},  // panel 1
    {0x8c0a774c, 0x8c111c40, kDisplayList, 4},
    {0x8c0a71bc, 0x8c111c40, kRoundTaskList, 20},   // gauge 0
    {0x8c0a71bc, 0x8c111c40, kRoundTaskList, 20},   // gauge 1
    {0x8c0a77c0, 0x8c111c40, kDisplayList, 4},
    {0x8c0a77c0, 0x8c111c40, kDisplayList, 4},
    {0x8c0a8090, 0x8c111c48, kRoundTaskList, 3},    // round start
    {0x8c0a8b88, 0x8c111c50, kRoundTaskList, 3},
    {0x8c0a8b88, 0x8c111c50, kRoundTaskList, 3},
    {0x8c0a8138, 0x8c111c5c, kRoundTaskList, 3},
    {0x8c0a8138, 0x8c111c68, kRoundTaskList, 3},
    {0x8c0a9318, 0x8c111c74, kRoundTaskList, 4},
    {0x8c0a9318, 0x8c111c7c, kRoundTaskList, 4},
};
constexpr u32 kDisplayTaskCount = 16;
constexpr u32 kCreateReturns = 0x8c0cb104;  // return of the first creation; 8 bytes apart
constexpr u32 kCreateStride = 8;

// Literal floats of the panels.
constexpr u32 kClockDepth = 0x8c0cb29c, kPanel0Depth = 0x8c0cb2a8, kPanel1Depth = 0x8c0cb378;

// The frame: the user word of the task creations.
constexpr u32 kFrame = 4;

void clear_group(Fn& f, u32 group) {
    for (u32 k = 0; k < 4; ++k)
        for (u32 w = 0; w < 3; ++w) f.st32(group + 12 * k + 4 * w, 0);
    f.st16(group + 0x30, 0);
}

void clear_triple_sets(Fn& f) {
    for (u32 i = 0; i < 4; ++i)
        for (u32 w = 0; w < 3; ++w) f.st32(kTripleSetsD + 12 * i + 4 * w, 0);
    f.st16(kTripleSetsDCount, 0);
    for (u32 i = 0; i < 4; ++i) {
        const u32 c = kTripleSetsC + kTripleSetCSize * i;
        for (u32 j = 0; j < 4; ++j)
            for (u32 w = 0; w < 3; ++w) f.st32(c + 12 * j + 4 * w, 0);
        f.st16(c + 0x30, 0);
        f.st16(c + 0x32, 0);
        f.st8(c + 0x34, 0);
        for (u32 j = 0; j < 3; ++j) clear_group(f, kTripleSetsA + kTripleSetASize * i + kTripleGroupSize * j);
        for (u32 j = 0; j < 2; ++j) clear_group(f, kTripleSetsB + kTripleSetBSize * i + kTripleGroupSize * j);
    }
}

void panel(Fn& f, u32 w, u32 index, u32 x, u32 y, u32 depth) {
    f.st32(w + 0x08, index);
    f.st16(w + 0x14, x);
    f.st16(w + 0x16, y);
    f.st32(w + 0x18, f.ld32(depth));
    f.st32(w + 0x0c, 0xffffffff);
    f.st8(w + 0xb8, 0);
}

void gauge(Fn& f, u32 w, u32 player) {
    for (u32 b = 5; b <= 8; ++b) f.st8(w + b, 0xff);
    f.st32(w + 0x0c, 0);
    f.st8(w + 0x00, player);
    f.st32(w + 0x10, 0);
    f.st8(w + 0x01, 0);
    f.st8(w + 0x02, 1);
    f.st8(w + 0x03, 0);
}

void player_bytes(Fn& f, u32 w, u32 player, u32 option) {
    f.st8(w + 0, player);
    f.st8(w + 1, option);
}

// The fields of display task `step`'s work record w.
void fill_display_work(Fn& f, u32 step, u32 w) {
    switch (step) {
    case 0:
        panel(f, w, 0, 256, u32(-128), kClockDepth);
        f.st8(w + 0xba, 0);
        break;
    case 1: panel(f, w, 0, u32(-296), 16, kPanel0Depth); break;
    case 3: panel(f, w, 1, 640, 16, kPanel1Depth); break;
    case 2: case 7: case 14: f.st32(w, 0); break;
    case 4: case 8: case 15: f.st32(w, 1); break;
    case 5: gauge(f, w, 0); break;
    case 6: gauge(f, w, 1); break;
    case 9: case 12: player_bytes(f, w, 0, 0); break;
    case 13: player_bytes(f, w, 1, 0); break;
    case 10: player_bytes(f, w, 0, 0x40); break;
    case 11: player_bytes(f, w, 1, 0x40); break;
    default: break;
    }
}

}  // namespace

// r14 the task.
TAVUN_FUNCTION(fn_8c0caee0) {
    Fn f(ctx, mem, resume_pc, 0x8c0caee0);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c0caee0: goto entry;
    case 0x8c0caef0: goto counters_cleared;
    case 0x8c0cb190: goto started;
    case 0x8c0cb1a0: goto switched;
    case 0x8c0cb1c0: goto music_asked;
    default: {
        const int s = step_at(f.at(), kCreateReturns, kDisplayTaskCount, kCreateStride);
        if (s < 0) return f.miss();
        step = u32(s);
        goto created;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= kFrame;
    r[14] = r[4];
    f.call(0x8c08d0f4, fn_8c08d0f4, 0x8c0caef0);
counters_cleared:
    if ((f.ld32(kFightFlags) & kFightStarts) == 0) goto started;
    clear_triple_sets(f);
    for (; step < kDisplayTaskCount; ++step) {
        f.st32(r[15], 0);
        r[4] = kDisplayTasks[step].handler;
        r[5] = kDisplayTasks[step].name;
        r[6] = kDisplayTasks[step].list;
        r[7] = kDisplayTasks[step].work;
        f.call(0x8c079918, fn_8c079918, kCreateReturns + kCreateStride * step);
    created:
        // A failed creation (no task) is not written through.
        if (r[0] != 0) fill_display_work(f, step, f.ld32(r[0] + task::kData));
    }
    r[4] = 0x8c0cb596;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0cb190);
started:
    r[4] = r[14];
    f.call(0x8c0aabe0, fn_8c0aabe0, 0x8c0cb1a0);
switched:
    if ((f.ld8(kTransitionFlags) & kStripArrived) == 0) goto done;
    if ((f.ld32(kFightFlags) & kMusicRequested) != 0) goto music_asked;
    r[4] = 1;
    f.call(0x8c0cbea0, fn_8c0cbea0, 0x8c0cb1c0);
music_asked:
    f.st32(kFightFlags, f.ld32(kFightFlags) | kMusicRequested);
    f.st8(kTransitionFlags, f.ld8(kTransitionFlags) | kEndStrips);
done:
    r[15] += kFrame;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0caee0, fn_8c0caee0, 0x8c0cb596),
};

}  // namespace orvex::gen

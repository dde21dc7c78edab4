// The sound server's tick pass: the stream table, the voice sets, the stream objects, the
// sound files, then every sound object in use and the timing records, always in that order,
// with the time each stage took.
#include "gen/tavun_part_01/sound_server_tick.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_02/file_queue_service.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_object_states.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kPassTime = 0x8c116bdc;    // `sound_server_pass_time`
constexpr u32 kStageTimes = 0x8c116be0;  // `sound_server_stage_times`, five words
constexpr u32 kStreamTableStep = 0x8c034968;
constexpr u32 kStreamObjectPoll = 0x8c01fa98;
constexpr u32 kSoundFileStep = 0x8c0350e2;
constexpr u32 kObjectStep = 0x8c035c94;
constexpr u32 kTimingService = 0x8c036428;
}  // namespace

// r13 = t0, r14 = the end of the last stage, r12 = the sound object visited.
TAVUN_FUNCTION(fn_8c01e384) {
    Fn f(ctx, mem, resume_pc, 0x8c01e384);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e384: goto entry;
    case 0x8c01e392: goto started;
    case 0x8c01e39a: goto stage_1;
    case 0x8c01e3a2: goto time_1;
    case 0x8c01e3aa: goto stored_1;
    case 0x8c01e3b2: goto stage_2;
    case 0x8c01e3ba: goto time_2;
    case 0x8c01e3c2: goto stored_2;
    case 0x8c01e3ca: goto stage_3;
    case 0x8c01e3d2: goto time_3;
    case 0x8c01e3da: goto stored_3;
    case 0x8c01e3e2: goto stage_4;
    case 0x8c01e3ea: goto time_4;
    case 0x8c01e3f2: goto stored_4;
    case 0x8c01e3f8: goto object;
    case 0x8c01e402: goto stepped;
    case 0x8c01e412: goto stage_5;
    case 0x8c01e41a: goto time_5;
    case 0x8c01e422: goto stored_5;
    case 0x8c01e42a: goto stored_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e392);
started:
    r[13] = r[0];
    r[14] = r[0];
    f.call(kStreamTableStep, fn_8c034968, 0x8c01e39a);
stage_1:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e3a2);
time_1:
    r[4] = r[14];
    r[5] = r[0];
    r[14] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e3aa);
stored_1:
    f.st32(kStageTimes, r[0]);
    f.call(0x8c034290, fn_8c034290, 0x8c01e3b2);
stage_2:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e3ba);
time_2:
    r[4] = r[14];
    r[5] = r[0];
    r[14] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e3c2);
stored_2:
    f.st32(kStageTimes + 4, r[0]);
    f.call(kStreamObjectPoll, fn_8c01fa98, 0x8c01e3ca);
stage_3:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e3d2);
time_3:
    r[4] = r[14];
    r[5] = r[0];
    r[14] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e3da);
stored_3:
    f.st32(kStageTimes + 8, r[0]);
    f.call(kSoundFileStep, fn_8c0350e2, 0x8c01e3e2);
stage_4:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e3ea);
time_4:
    r[4] = r[14];
    r[5] = r[0];
    r[14] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e3f2);
stored_4:
    f.st32(kStageTimes + 12, r[0]);
    r[12] = kTable;
object:
    r[4] = r[12];
    if (f.ld8(r[12] + kInUse) == 1) f.call(kObjectStep, fn_8c035c94, 0x8c01e402);
stepped:
    r[12] += kSize;
    if (r[12] < kTableEnd) {
        f.loop_head(0x8c01e3f8);
        goto object;
    }
    f.call(kTimingService, fn_8c036428, 0x8c01e412);
stage_5:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01e41a);
time_5:
    r[4] = r[14];
    r[5] = r[0];
    r[14] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e422);
stored_5:
    f.st32(kStageTimes + 16, r[0]);
    r[4] = r[13];
    r[5] = r[14];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01e42a);
stored_pass:
    f.st32(kPassTime, r[0]);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01e384, fn_8c01e384, 0x8c01e448),
};

}  // namespace orvex::gen

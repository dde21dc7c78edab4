#pragma once

// The element task lifecycle: start, attach, stop, stopping an element's sprite sub-tasks or
// everything, and the finished and has-task tests.

#include "gen/guest.h"
#include "gen/records/elements.h"
#include "gen/records/task.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c061224);  // attach: r4 = element, r5 = task, r6 = group; r0 = -1 replaced, 0
TAVUN_DECLARE(fn_8c061388);  // stop every element task and sprite sub-task
TAVUN_DECLARE(fn_8c061440);  // stop the sprite sub-tasks of element r4, group r5
TAVUN_DECLARE(fn_8c06154c);  // start: r4 = element, r5 = origin mode, r6 = group; r0 = task or 0
TAVUN_DECLARE(fn_8c061622);  // stop element r4, group r5
TAVUN_DECLARE(fn_8c06175a);  // r0 = 1 when element r4, group r5 has no task or is done
TAVUN_DECLARE(fn_8c0617a4);  // r0 = 1 when element r4, group r5 has a task

// Sets the stop bit in the flags word at `offset` of task `t`'s work area: the task deletes
// itself on its next run.
inline void request_element_stop(Fn& f, u32 t, u32 offset) {
    const u32 flags = f.ld32(t + task::kData) + offset;
    f.st16(flags, f.ld16(flags) | elements::kFlagStop);
}

}  // namespace orvex::gen

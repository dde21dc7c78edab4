#pragma once

// Action-script opcodes that set one field of the actor or raise one request: 0xA000, 0xA001,
// 0xA004 to 0xA00A, 0xA00D, 0xA010, 0xA011. r4 = first operand word, r5 = ActorRecord, r6 =
// TaskRecord; r0 = operand words consumed.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c097e38);  // 0xA000: signal_f2 = w0 (0xffff stored too)
TAVUN_DECLARE(fn_8c097e5a);  // 0xA001: first pass: request animation w0
TAVUN_DECLARE(fn_8c098024);  // 0xA004: request bit 0 with parameter w0
TAVUN_DECLARE(fn_8c09805a);  // 0xA005: request bit 1
TAVUN_DECLARE(fn_8c098094);  // 0xA006: request bit 2
TAVUN_DECLARE(fn_8c0980ce);  // 0xA007: request bit 3
TAVUN_DECLARE(fn_8c098104);  // 0xA008: nothing
TAVUN_DECLARE(fn_8c09811a);  // 0xA009: the side's byte = low byte of w0
TAVUN_DECLARE(fn_8c098160);  // 0xA00A: request bit 4
TAVUN_DECLARE(fn_8c098510);  // 0xA00D: script_frames_400 = 0
TAVUN_DECLARE(fn_8c09879c);  // 0xA010: first pass: pass mark
TAVUN_DECLARE(fn_8c0987cc);  // 0xA011: exit_mask_42e = w0 | 0xf000

}  // namespace orvex::gen

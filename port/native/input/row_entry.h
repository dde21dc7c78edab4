#pragma once

// The row entry of a batch transcription `uni_<hex>`: `call_transcribed_<hex>` runs it through
// `call_transcribed` with its guest address and name.

#include "port/native/movement/transcribed.h"

#define TAVUN_TRANSCRIBED_ROW_ENTRY(hex)                              \
    void call_transcribed_##hex(Ctx& ctx, Memory& mem) {              \
        call_transcribed<uni_##hex>(0x##hex, "uni_" #hex, ctx, mem); \
    }

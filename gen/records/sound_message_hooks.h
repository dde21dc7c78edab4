#pragma once

// The sound library's two message sets (stream and voice): hook routine and argument words and
// the buffers their message routines format into, and the image word beside them.

#include "runtime/memory.h"

namespace orvex::gen::sound_messages {

inline constexpr u32 kStreamHook = 0x8c1220a8;  // stream_message_hook (0: none)
inline constexpr u32 kStreamArg = 0x8c1220ac;
inline constexpr u32 kVoiceHook = 0x8c1220b0;  // voice_message_hook (0: none)
inline constexpr u32 kVoiceArg = 0x8c1220b4;
inline constexpr u32 kImageConstantWord = 0x8c1220b8;
inline constexpr u32 kStreamBuffer = 0x8c159bc8;  // 296 bytes
inline constexpr u32 kStreamBufferSize = 296;
inline constexpr u32 kVoiceBuffer = 0x8c159d18;  // 256 bytes
inline constexpr u32 kVoiceBufferSize = 256;

}  // namespace orvex::gen::sound_messages

#pragma once

// Sound data kinds, the area mirror in `SoundRequestSystem`, the `SoundDataBlock` header and the
// `SoundLoadRecord` shared by the data-block and bank loaders.

#include "runtime/memory.h"

namespace orvex::gen::sound::data {

// Kind ids, the four characters as a little-endian word.
inline constexpr u32 kSmsb = 0x42534d53;
inline constexpr u32 kSmpb = 0x42504d53;
inline constexpr u32 kSosb = 0x42534f53;
inline constexpr u32 kSpsr = 0x52535053;
inline constexpr u32 kSfpb = 0x42504653;
inline constexpr u32 kSfob = 0x424f4653;
inline constexpr u32 kSfpw = 0x57504653;
inline constexpr u32 kSmdb = 0x42444d53;
inline constexpr u32 kSmlt = 0x544c4d53;

// Mirror of the `SoundAreaTable` in `SoundRequestSystem`: 8-byte areas {offset, size}.
inline constexpr u32 kMirrorSmsb = 176;
inline constexpr u32 kMirrorSmpb = 304;
inline constexpr u32 kMirrorSosb = 432;
inline constexpr u32 kMirrorSpsr = 560;
inline constexpr u32 kMirrorSfpb = 688;
inline constexpr u32 kMirrorSfob = 816;
inline constexpr u32 kMirrorSfpw = 824;
inline constexpr u32 kMirrorSmdb = 832;
inline constexpr u32 kAreaSize = 8;
inline constexpr u32 kIndexedAreas = 16;

// `SoundDataBlock` header.
inline constexpr u32 kBlockKind = 0;
inline constexpr u32 kBlockFormat = 4;  // u8, must be 2
inline constexpr u32 kBlockSize = 8;
inline constexpr u32 kBlockFormatVersion = 2;
// The checksum covers bytes 4 to size - 9 and is stored at size - 8.
inline constexpr u32 kChecksumExcluded = 12;

// `SoundLoadRecord` at `SoundRequestSystem` +1080.
inline constexpr u32 kLoadRecord = 1080;
inline constexpr u32 kLoadTransferBlock = 0;
inline constexpr u32 kLoadSource = 4;
inline constexpr u32 kLoadKind = 8;
inline constexpr u32 kLoadBlockSize = 12;
inline constexpr u32 kLoadIndex = 16;
inline constexpr u32 kLoadDestination = 20;
inline constexpr u32 kLoadRemaining = 24;
inline constexpr u32 kLoadSum = 28;
inline constexpr u32 kLoadSummed = 32;
inline constexpr u32 kLoadOwner = 36;
inline constexpr u32 kLoadChunk = 40;  // `SoundRequestSystem` +1120

inline constexpr u32 kErrKindMismatch = 0x09000001;
inline constexpr u32 kErrBadFormat = 0x09000002;
inline constexpr u32 kErrBadIndex = 0x09000004;
inline constexpr u32 kErrBankTooLarge = 0x09000005;
inline constexpr u32 kErrChecksum = 0x09000006;
inline constexpr u32 kErrAreaNotSet = 0x09000110;

inline constexpr u32 kLoadChunkLimit = 0x200000;

}  // namespace orvex::gen::sound::data

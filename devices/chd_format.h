#pragma once

#include "runtime/memory.h"

// Constants and small helpers of the CHD (compressed hunks of data) version 5 container.
namespace orvex::gdrom::chd {

inline constexpr u32 kHeaderBytes = 124;
inline constexpr u32 kVersion = 5;
inline constexpr u32 kCdFrameBytes = 2448;   // sector data and subcode of one CD frame
inline constexpr u32 kCdSectorBytes = 2352;
inline constexpr u32 kCdSubcodeBytes = 96;
// Far above any CD image (hunks of 19,584 bytes, some 70,000 of them); bounds hostile headers.
inline constexpr u32 kMaxHunkBytes = 1u << 22;
inline constexpr u32 kMaxHunks = 1u << 20;

constexpr u32 fourcc(const char (&s)[5]) {
    return u32(u8(s[0])) << 24 | u32(u8(s[1])) << 16 | u32(u8(s[2])) << 8 | u32(u8(s[3]));
}

// Codec tags of the header's compressor slots.
inline constexpr u32 kCodecZlib = fourcc("zlib");
inline constexpr u32 kCodecLzma = fourcc("lzma");
inline constexpr u32 kCodecZstd = fourcc("zstd");
inline constexpr u32 kCodecCdZlib = fourcc("cdzl");
inline constexpr u32 kCodecCdLzma = fourcc("cdlz");
inline constexpr u32 kCodecCdZstd = fourcc("cdzs");
inline constexpr u32 kCodecCdFlac = fourcc("cdfl");

// Metadata tags of CD and GD-ROM track descriptions.
inline constexpr u32 kTagCdTrack = fourcc("CHTR");
inline constexpr u32 kTagCdTrack2 = fourcc("CHT2");
inline constexpr u32 kTagGdTrackOld = fourcc("CHGT");
inline constexpr u32 kTagGdTrack = fourcc("CHGD");

// How a hunk is stored, as the compressed map codes it.
enum MapType : u8 {
    kCodec0 = 0,  // kCodec0 + k: compressed with the header's codec k
    kCodec3 = 3,
    kUncompressed = 4,
    kSelf = 5,    // a copy of an earlier hunk
    kParent = 6,  // in a parent file (not supported)
    kRleSmall = 7,
    kRleLarge = 8,
    kSelf0 = 9,
    kSelf1 = 10,
    kParentSelf = 11,
    kParent0 = 12,
    kParent1 = 13,
};

inline u16 be16(const u8* p) { return u16(p[0] << 8 | p[1]); }
inline u32 be24(const u8* p) { return u32(p[0]) << 16 | u32(p[1]) << 8 | p[2]; }
inline u32 be32(const u8* p) { return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]; }
inline u64 be48(const u8* p) { return u64(be16(p)) << 32 | be32(p + 2); }
inline u64 be64(const u8* p) { return u64(be32(p)) << 32 | be32(p + 4); }

// CRC-16 (polynomial 0x1021, initial value 0xFFFF) of the hunk map and of every hunk.
u16 crc16(const u8* data, size_t size);

}  // namespace orvex::gdrom::chd

#pragma once

// A kind-0x80 sprite of element 3 in group 1 (record 13) with its frame table, image table and
// size factors, on top of the frame lookup's fixture; the block move runs translated.

#include "gen/records/draw_record.h"
#include "gen/records/elements.h"
#include "gen/records/libc.h"
#include "tests/gen/frame_lookup/lookup_fixture.h"

namespace orvex::gen::test {

inline constexpr u32 kSprite = 0x8c400000;
inline constexpr u32 kRecord = kSprite + elements::kSpriteDrawRecord;
inline constexpr u32 kImageSetAddress = 0x8c500000;
inline constexpr u32 kImageTable = 0x8c501000;
inline constexpr u32 kFrames = 0x8c502000;
inline constexpr u32 kSizeFactors = 0x8c1104a0;
inline constexpr u32 kElementNumber = 3, kGroupNumber = 1, kRecordNumber = 13;
inline constexpr u32 kAppendList = 0x8c092cfc;
inline constexpr u32 kCameraStep = 0x8c0db580;

class SpriteTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        using namespace elements;
        for (u32 n = 0; n <= 64; n += 4) {  // the block move's entry tables (program image)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        stubs.allow(0x8c0fc4f4);
        for (u32 t : {0x8c060abcu, 0x8c060ad8u, 0x8c060b10u}) stubs.allow(t);
        for (u32 i = 0; i < 8; ++i) mem.put_float(kSizeFactors + 4 * i, 0.5f * float(i + 1));
        mem.put32(kElementBase + 4 * kGroupNumber, kRecordNumber - kElementNumber);
        mem.put32(element_record(kRecordNumber) + kDrawRecord, kImageSetAddress);
        mem.put32(element_record(kRecordNumber) + kTextureSizes, kImageTable);
        mem.put16(kSprite + kSubtaskState + kSeqElement, kElementNumber);
        mem.put16(kSprite + kSubtaskState + kSeqGroup, kGroupNumber);
        mem.put32(kSprite + kSubtaskState + kSeqImageEntries, kFrames);
    }
    // Frame entry n.
    void frame_entry(u32 n, u16 type, s16 filter, u16 image, u16 u, u16 v, u16 w, u16 h) {
        const u32 a = kFrames + elements::kFrameEntrySize * n;
        mem.put16(a + 0, type);
        mem.put16(a + 2, u16(filter));
        mem.put16(a + 4, image);
        mem.put16(a + 6, u);
        mem.put16(a + 8, v);
        mem.put16(a + 10, w);
        mem.put16(a + 12, h);
    }
    void image_entry(u32 n, u16 w, u16 h) {
        mem.put16(kImageTable + 4 * n, w);
        mem.put16(kImageTable + 4 * n + 2, h);
    }
};

}  // namespace orvex::gen::test

#pragma once

// The fixture of the stream object tests: the sound-file layer, the buffer pool and the
// cache maintenance stubbed by address, the stream routines that call each other running
// translated, and readers of the call trace.

#include <string>
#include <vector>

#include "gen/records/stream_object.h"
#include "gen/records/stream_pack.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {

namespace st = sound::stream_object;

class StreamTest : public SoundObjectTest {
protected:
    static constexpr u32 kOpenFile = 0x8c034d26, kFileBytes = 0x8c03514e,
                         kSectorsByName = 0x8c035188, kBytesByName = 0x8c0351b0,
                         kStartFile = 0x8c034c6e, kFileChunk = 0x8c035144, kFileArm = 0x8c034ebc,
                         kSectorsDone = 0x8c03510a, kRunState = 0x8c034e3a,
                         kCacheRange = 0x8c035dc2, kMessage = 0x8c0340d2;
    static constexpr u32 kName = 0x8c3b0000;

    struct TraceRecord {
        u32 code, phase, count, a, b, c;
        bool operator==(const TraceRecord&) const = default;
    };

    void SetUp() override {
        SoundObjectTest::SetUp();
        for (u32 a : {0x8c01ead8u, 0x8c01f382u, 0x8c01f3a8u, 0x8c01f466u, 0x8c01f5a2u, 0x8c01f680u,
                      0x8c01f6ccu, 0x8c01f764u, 0x8c01f97eu, 0x8c01fa14u, 0x8c01fc3cu, 0x8c01fd6cu})
            stubs.allow(a);
        noting(kOpenFile, returns(kFileRecord));
        noting(kStartFile, returns(kFileRecord));
        noting(kFileBytes, returns(2049));
        StubResult done;  // 3 sectors delivered, into the word r5
        done.r0 = 1;
        done.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 3); };
        noting(kSectorsDone, done);
        noting(kRunState, returns(st::kStateComplete));
        for (u32 a : {kFileChunk, kFileArm, kCacheRange, kMessage}) noting(a, returns(0));
        for (u32 n = 0; n < st::kCount * st::kSize; n += 4) mem.put32(st::kTable + n, 0);
        for (u32 n = 0; n < st::kPackSlots; ++n) mem.put32(st::kPackTable + 4 * n, 0);
        for (u32 n = 0; n < st::kTraceRecords * st::kTraceRecordSize; n += 4)
            mem.put32(st::kTrace + n, 0xffffffff);
        for (u32 n = 0; n < 32; n += 4) mem.put32(st::kTraceCounts + n, 0);
        mem.put32(st::kTraceIndex, 0);
        mem.put32(st::kCacheMaintenance, 0);
        mem.record(kName).text(0, "SOUND.BIN");
    }
    static u32 stream(u32 k) { return st::kTable + st::kSize * k; }
    TraceRecord trace(u32 k) const {
        const u32 a = st::kTrace + st::kTraceRecordSize * k;
        return {mem.get8(a), mem.get8(a + 1), mem.get16(a + 2), mem.get32(a + 4), mem.get32(a + 8),
                mem.get32(a + 12)};
    }
    // The records written so far (the index counts them from a cleared ring).
    std::vector<TraceRecord> traces() const {
        std::vector<TraceRecord> out;
        for (u32 k = 0; k < mem.get32(st::kTraceIndex); ++k) out.push_back(trace(k));
        return out;
    }
    void clear_trace() {
        mem.put32(st::kTraceIndex, 0);
        for (u32 n = 0; n < 32; n += 4) mem.put32(st::kTraceCounts + n, 0);
    }
    // An allocated object `k` of `sectors` sectors at `position`, in `state`.
    u32 place_stream(u32 k, u32 state, u32 sectors = 100, u32 position = 0) {
        const u32 o = stream(k);
        for (u32 n = 0; n < st::kSize; n += 4) mem.put32(o + n, 0);
        mem.record(o)
            .byte(st::kInUse, 1)
            .byte(st::kState, u8(state))
            .word(st::kSizeSectors, sectors)
            .word(st::kSizeBytes, sectors * 2048)
            .word(st::kPosition, position)
            .word(st::kChunk, 512)
            .word(st::kBaseSector, 1000)
            .word(st::kOpenArg, 0x44)
            .text(st::kName, "SOUND.BIN");
        return o;
    }
    std::string text_at(u32 a, u32 n) const {
        std::string s;
        for (u32 i = 0; i < n; ++i) s.push_back(char(mem.get8(a + i)));
        return s;
    }
};

}  // namespace orvex::gen::test

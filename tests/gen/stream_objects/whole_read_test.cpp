// Stream objects end to end over the translated sound-file records: a file layer double holds
// one file, and a ring-source double (a method table of stubs over a plain memory area) stands
// in for the voice module's buffers. A file is opened by name, sized, read whole and polled to
// state 3; a stream pack is loaded and an entry looked up.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/sound_file.h"
#include "gen/records/stream_object.h"
#include "gen/records/stream_pack.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_pack_loaders.h"
#include "gen/tavun_part_01/stream_pack_lookup.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_02/sound_files.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

namespace st = sound::stream_object;
namespace sf = sound::file;
namespace sp = sound::stream_pack;

// File layer entries and the voice module's buffer maker and region split.
constexpr u32 kOpen = 0x8c03d24e, kClose = 0x8c03d448, kPosition = 0x8c03d47a,
              kSeek = 0x8c03d4b4, kRead = 0x8c03d4ee, kCancel = 0x8c03d562,
              kStatus = 0x8c03d5f6, kSize = 0x8c03d632, kSizeWithArgument = 0x8c03d6ca, kNewBuffer = 0x8c038308,
              kSplit = 0x8c038bd4;
// The ring-source double's method table and methods.
constexpr u32 kMethods = 0x8c3f0000, kRelease = 0x8c3f1000, kReset = 0x8c3f1010,
              kAcquire = 0x8c3f1020, kGiveBack = 0x8c3f1030, kHandOver = 0x8c3f1040,
              kLevel = 0x8c3f1050;
constexpr u32 kBuffers = 0x8c3e0000;  // buffer objects, 0x40 apart
constexpr u32 kHandle = 0x8c3d5000;
constexpr u32 kName = 0x8c3b0000;

class StreamWholeRead : public SoundTest {
protected:
    // A linear buffer: free space from `filled` to the end, data from `taken` to `filled`.
    struct Buffer {
        u32 memory, size, filled = 0, taken = 0;
        bool live = true;
    };

    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        for (u32 a : {0x8c033c68u, 0x8c033c90u, 0x8c01ead8u, 0x8c01f382u, 0x8c01f3a8u, 0x8c01f466u,
                      0x8c01f680u, 0x8c01f6ccu, 0x8c01f764u, 0x8c01f892u, 0x8c01f97eu, 0x8c01fa14u,
                      0x8c01fa98u, 0x8c01fb9cu, 0x8c01fc20u, 0x8c01fc04u, 0x8c034b2cu, 0x8c034bd6u,
                      0x8c034c66u, 0x8c034c6eu, 0x8c034d26u, 0x8c034e12u, 0x8c034e3au, 0x8c034e3eu,
                      0x8c034e68u, 0x8c034ebcu, 0x8c034ef0u, 0x8c034f64u, 0x8c0350d4u, 0x8c0350e2u,
                      0x8c03510au, 0x8c035144u, 0x8c03514eu, 0x8c01fc3cu, 0x8c01fd6cu, 0x8c01f542u})
            stubs.allow(a);
        mem.put32(0x8c121c68, 0);  // lock depth
        mem.put32(sf::kPoolBFirst, 16);
        mem.put32(sf::kPoolBCount, 16);
        for (u32 n = 0; n < sf::kCount * sf::kSize; n += 4) mem.put32(sf::kTable + n, 0);
        for (u32 n = 0; n < st::kCount * st::kSize; n += 4) mem.put32(st::kTable + n, 0);
        for (u32 n = 0; n < st::kPackSlots; ++n) mem.put32(st::kPackTable + 4 * n, 0);
        mem.put32(st::kTraceIndex, 0);
        mem.put32(st::kCacheMaintenance, 0);
        mem.record(kName).text(0, "VOICE.BIN");
        stub_file_layer();
        stub_buffers();
    }

    void stub_file_layer() {
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = kHandle;
            position = 0;
        };
        stubs.stub(kOpen, open);
        stubs.stub(kClose, returns(0));
        stubs.stub(kCancel, returns(0));
        StubResult size;
        size.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = u32(file.size()); };
        stubs.stub(kSize, size);
        stubs.stub(kSizeWithArgument, size);
        StubResult where;
        where.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = position; };
        stubs.stub(kPosition, where);
        StubResult seek;
        seek.action = [this](sh4::Ctx& c, Memory&) {
            position = c.r[5];
            c.r[0] = 0;
        };
        stubs.stub(kSeek, seek);
        // A read lands at once: r5 sectors from the position into r6; the status then says done.
        StubResult read;
        read.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 n = 0; n < 2048 * c.r[5]; ++n) {
                const u32 at = 2048 * position + n;
                m.write8(c.r[6] + n, at < file.size() ? file[at] : 0);
            }
            position += c.r[5];
            ++reads;
            c.r[0] = c.r[5];
        };
        stubs.stub(kRead, read);
        stubs.stub(kStatus, returns(1));
    }

    void stub_buffers() {
        mem.put32(kMethods + 12, kRelease);
        mem.put32(kMethods + 20, kReset);
        mem.put32(kMethods + 24, kAcquire);
        mem.put32(kMethods + 28, kGiveBack);
        mem.put32(kMethods + 32, kHandOver);
        mem.put32(kMethods + 36, kLevel);
        StubResult make;
        make.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 object = kBuffers + 0x40 * u32(buffers.size());
            buffers[object] = Buffer{c.r[4], c.r[5]};
            m.write32(object, kMethods);
            c.r[0] = object;
        };
        stubs.stub(kNewBuffer, make);
        StubResult release;
        release.action = [this](sh4::Ctx& c, Memory&) { buffers.at(c.r[4]).live = false; };
        stubs.stub(kRelease, release);
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) {
            const Buffer& b = buffers.at(c.r[4]);
            c.r[0] = c.r[5] == 0 ? b.size - b.filled : b.filled - b.taken;
        };
        stubs.stub(kLevel, level);
        // Acquire: the free side from `filled`, the data side from `taken`, at most r6 bytes.
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            Buffer& b = buffers.at(c.r[4]);
            const u32 from = c.r[5] == 0 ? b.filled : b.taken;
            const u32 have = c.r[5] == 0 ? b.size - b.filled : b.filled - b.taken;
            const u32 length = s32(c.r[6]) < s32(have) ? c.r[6] : have;
            m.write32(c.r[7], b.memory + from);
            m.write32(c.r[7] + 4, length);
        };
        stubs.stub(kAcquire, acquire);
        // Hand-over to the data side makes the bytes data; give back returns what was acquired.
        StubResult hand_over;
        hand_over.action = [this](sh4::Ctx& c, Memory& m) {
            Buffer& b = buffers.at(c.r[4]);
            if (c.r[5] == 1) b.filled += m.read32(c.r[6] + 4);
            else b.taken += m.read32(c.r[6] + 4);
        };
        stubs.stub(kHandOver, hand_over);
        stubs.stub(kGiveBack, returns(0));
        stubs.stub(kReset, returns(0));
        StubResult split;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        stubs.stub(kSplit, split);
    }

    // Runs `fn` with r4-r7 as a guest call; r0 afterwards.
    u32 call(GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }

    std::vector<u8> file;
    u32 position = 0;
    u32 reads = 0;
    std::map<u32, Buffer> buffers;
};

TEST_F(StreamWholeRead, OpenSizeReadPollFree) {
    for (u32 n = 0; n < 5000; ++n) file.push_back(u8(n * 7 + 1));
    constexpr u32 kDestination = 0x8c380000;
    const u32 object = call(fn_8c01f542, kName, 0);
    ASSERT_EQ(object, st::kTable);
    EXPECT_FALSE(buffers.at(kBuffers).live);  // the opener's scratch buffer went back
    const u32 sectors = call(fn_8c01fb9c, object);
    EXPECT_EQ(sectors, 3u);
    EXPECT_EQ(call(fn_8c01f892, object, sectors, kDestination), 3u);
    EXPECT_EQ(s8(mem.get8(object + st::kState)), 2);
    // The tick's two steps: the sound files stream, the stream objects follow.
    for (int tick = 0; tick < 4 && s8(mem.get8(object + st::kState)) == 2; ++tick) {
        call(fn_8c0350e2, 0);
        call(fn_8c01fa98, 0);
    }
    EXPECT_EQ(call(fn_8c01fc20, object), 3u);
    EXPECT_EQ(mem.get32(object + st::kPosition), 3u);
    EXPECT_EQ(mem.get32(object + st::kTransferred), 3u);
    EXPECT_EQ(mem.get32(object + st::kFile), 0u);        // record closed
    EXPECT_EQ(mem.get32(object + st::kDestination), 0u); // destination released
    for (u32 n = 0; n < 5000; ++n) ASSERT_EQ(mem.get8(kDestination + n), file[n]) << n;
    call(fn_8c01f6cc, object);
    EXPECT_EQ(mem.get8(object), 0);
    for (u32 k = 0; k < sf::kCount; ++k) EXPECT_EQ(mem.get8(sf::kTable + sf::kSize * k), 0) << k;
}

TEST_F(StreamWholeRead, PackLoadedAndEntryLookedUp) {
    // Index sector: mark, 3 entries at byte offsets 0x10000, 0x12000, 0x13800 with their sizes.
    const u32 index[] = {0x4b4150, 3, 0x10000, 0x2000, 0x12000, 0x1801, 0x13800, 100};
    for (u32 w : index)
        for (u32 i = 0; i < 4; ++i) file.push_back(u8(w >> (8 * i)));
    file.resize(2048, 0);
    constexpr u32 kRecord = 0x8c3a0000;
    for (u32 n = 0; n < 0x100; n += 4) mem.put32(kRecord + n, 0xcccccccc);
    stubs.allow(0x8c01eb70);  // the synchronous read
    stubs.allow(0x8c01eb34);  // its pause
    stubs.allow(0x8c01eb3e);
    stubs.stub(0x8c020152, returns(0));  // the file layer's service step
    ASSERT_EQ(call(fn_8c01edc4, 7, kName, 0x55, kRecord), 0u);
    EXPECT_EQ(mem.get32(st::kPackTable + 4 * 7), kRecord);
    EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 3u);
    EXPECT_EQ(mem.get8(st::kTable), 0);  // the loader's stream object is free again
    // Entry 2: first sector 32 + 4 + 4, one sector.
    constexpr u32 kNameOut = 0x8c3c0000, kWords = 0x8c3c0100;
    ctx.r[15] -= 8;
    mem.put32(ctx.r[15], kWords + 4);
    mem.put32(ctx.r[15] + 4, kWords + 8);
    EXPECT_EQ(call(fn_8c01fd6c, 7, 2, kNameOut, kWords), 0u);
    ctx.r[15] += 8;
    EXPECT_EQ(mem.get32(kWords), 0x55u);
    EXPECT_EQ(mem.get32(kWords + 4), 32u + 4 + 4);
    EXPECT_EQ(mem.get32(kWords + 8), 1u);
    EXPECT_EQ(mem.get_string(kNameOut), "VOICE.BIN");
}

}  // namespace
}  // namespace orvex::gen::test

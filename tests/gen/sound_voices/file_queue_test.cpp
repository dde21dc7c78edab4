// File queue records: opening over a source, the module's counted start-up and shutdown, ids of
// queued entries, queueing by name, stop and start, the accessors and their messages (format
// word and argument as pushed).
#include <gtest/gtest.h>

#include "gen/records/file_queue.h"
#include "gen/records/sound_message_hooks.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace file_queue;

constexpr u32 kMessage = 0x8c04e718;
constexpr u32 kSourceRecord = 0x8c2d0000, kSourceOps = 0x8c2d0100, kLaneCount = 0x8c2d1000;
constexpr u32 kOpenFile = 0x8c034d98, kFileBytes = 0x8c03514e, kEndTransfer = 0x8c034e12,
              kCancelRead = 0x8c034ef0;
constexpr u32 kFileRecord = 0x8c2c0000;
constexpr u32 kPath = 0x8c2b0000;

class FileQueue : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e6d0u, 0x8c04e6e8u, 0x8c04e700u, 0x8c0fc8a0u, 0x8c0fc218u, 0x8c0fc9f4u,
                      0x8c0360c0u, 0x8c03638au, 0x8c036184u, 0x8c03623au, 0x8c03672cu, 0x8c036730u})
            stubs.allow(a);
        stubs.stub(kMessage);
        mem.put32(kSourceRecord, kSourceOps);
        mem.put32(kSourceOps + 36, kLaneCount);
        stubs.stub(kLaneCount, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 0 ? space : data; }});
        stubs.stub(kOpenFile, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = open_fails ? 0 : kFileRecord; }});
        stubs.stub(kFileBytes, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = file_bytes; }});
        stubs.stub(kEndTransfer);
        stubs.stub(kCancelRead);
        mem.put_string(kPath, "SOUND/TRACK01.ADX");
        ctx.sr = 0x40000000;
    }
    u32 call(GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    u32 open() { return call(fn_8c0360e8, kSourceRecord); }
    u32 queue(u32 record, u32 sectors = 3) {
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], sectors);
        const u32 id = call(fn_8c03623a, record, kPath, 5, 7);
        ctx.r[15] += 4;
        return id;
    }
    // The messages since the last clear: {format, first argument word}.
    std::vector<std::pair<u32, u32>> messages() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kMessage)) out.push_back({c.stack[0], c.stack[1]});
        return out;
    }
    u32 space = 0x10000, data = 0, file_bytes = 2049;
    bool open_fails = false;
};

TEST_F(FileQueue, OpenMeasuresTheSourceAndTakesRecordsInOrder) {
    const u32 record = open();
    EXPECT_EQ(record, kTable);
    EXPECT_EQ(mem.get8(record + kInUse), 1u);
    EXPECT_EQ(mem.get32(record + kSource), kSourceRecord);
    EXPECT_EQ(mem.get32(record + kCapacity), 0x10000u);
    EXPECT_EQ(mem.get32(record + kFillThreshold), 0xccccu);
    for (u32 k = 1; k < 8; ++k) EXPECT_EQ(open(), kTable + kRecordSize * k);
    stubs.calls.clear();
    EXPECT_EQ(open(), 0u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].first, kMsgNoRecord);
    EXPECT_EQ((ctx.sr >> 4) & 15, 0u) << "the section is left";
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c0360e8, 0), 0u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].first, kMsgNullSource);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(FileQueue, QueuedEntriesCountTheirIds) {
    const u32 record = open();
    EXPECT_EQ(queue(record), 1u);
    EXPECT_EQ(queue(record), 2u);
    EXPECT_EQ(mem.get8(record + kState), 0u) << "a stopped record stays stopped";
    const u32 e = kTable + kEntries + kEntrySize;
    EXPECT_EQ(mem.get_string(e + kName), "SOUND/TRACK01.ADX");
    EXPECT_EQ(mem.get32(e + kOpenArg), 5u);
    EXPECT_EQ(mem.get32(e + kStartSector), 7u);
    EXPECT_EQ(mem.get32(e + kSectorCount), 3u);
    for (u32 k = 2; k < 16; ++k) queue(record);
    EXPECT_EQ(queue(record), 0xffffffffu) << "the 17th";
    EXPECT_EQ(mem.get32(record + kCount), 16u);
    // After a stop the ids go on from the entry before the tail (entry 15).
    call(fn_8c03638a, record);
    EXPECT_EQ(queue(record), 17u);
    call(fn_8c03638a, record);
    mem.put32(kTable + kEntries + kEntrySize * 15, 0x7fffffff);
    EXPECT_EQ(queue(record), 0u);
    // A started record with an empty queue starts serving.
    call(fn_8c03638a, record);
    call(fn_8c036340, record);
    EXPECT_EQ(mem.get8(record + kState), 1u);
    queue(record);
    EXPECT_EQ(mem.get8(record + kState), 2u);
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c03623a, record, 0), 0xffffffffu);
    EXPECT_EQ(messages(), (std::vector<std::pair<u32, u32>>{{kMsgNullName, 0}}));
}

TEST_F(FileQueue, QueueingByNameRoundsUpToSectors) {
    struct Case {
        u32 bytes, sectors;
    };
    for (const Case& c : {Case{2049, 2}, Case{2048, 1}, Case{1, 1}}) {
        const u32 record = open();
        file_bytes = c.bytes;
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c0361dc, record, kPath), 1u);
        EXPECT_EQ(mem.get32(record + kEntries + kSectorCount), c.sectors);
        EXPECT_EQ(mem.get32(record + kEntries + kStartSector), 0u);
        ASSERT_EQ(stubs.calls_to(kEndTransfer).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kEndTransfer)[0].r[0], kFileRecord);
        EXPECT_EQ(stubs.calls_to(kOpenFile)[0].r[1], kSourceRecord);
        call(fn_8c036184, record);
    }
    // A file that cannot be opened is reported with its name and nothing is queued.
    const u32 record = open();
    open_fails = true;
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c0361dc, record, kPath), 0xffffffffu);
    EXPECT_EQ(messages(), (std::vector<std::pair<u32, u32>>{{kMsgOpenFailed, kPath}}));
    EXPECT_EQ(mem.get32(record + kCount), 0u);
    EXPECT_TRUE(stubs.calls_to(kFileBytes).empty());
    EXPECT_TRUE(stubs.calls_to(kEndTransfer).empty());
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(FileQueue, StopEndsTheFileAndStartRestarts) {
    const u32 record = open();
    queue(record);
    call(fn_8c036340, record);
    EXPECT_EQ(mem.get8(record + kState), 2u);
    mem.record(record).word(kFile, kFileRecord).byte(kTransferStarted, 1).word(kFileSectors, 9).word(kStopWord, 4);
    stubs.calls.clear();
    call(fn_8c036340, record);  // a started record is stopped first
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kCancelRead);
    EXPECT_EQ(stubs.calls[1].target, kEndTransfer);
    EXPECT_EQ(stubs.calls[1].r[0], kFileRecord);
    EXPECT_EQ(mem.get32(record + kFile), 0u);
    EXPECT_EQ(mem.get8(record + kTransferStarted), 0u);
    for (u32 off : {kFileSectors, kTail, kHead, kCount, kStopWord}) EXPECT_EQ(mem.get32(record + off), 0u);
    EXPECT_EQ(mem.get8(record + kState), 1u);
    EXPECT_EQ(mem.get32(record + kEntries + kId), 1u) << "entries keep their contents";
}

TEST_F(FileQueue, AccessorsAndTheirMessages) {
    const u32 record = open();
    queue(record);
    queue(record);
    mem.put32(record + kEntries + kEntrySize + kProgress, 33);
    EXPECT_EQ(call(fn_8c036492, record), 2u);
    EXPECT_EQ(call(fn_8c0364b0, record, 0), 1u);
    EXPECT_EQ(call(fn_8c0364b0, record, 1), 2u);
    EXPECT_EQ(call(fn_8c03650c, record, 2), record + kEntries + kEntrySize + kName);
    EXPECT_EQ(call(fn_8c0365f2, record, 2), 33u);
    EXPECT_EQ(call(fn_8c036590, record, 1), 0u);
    EXPECT_EQ(call(fn_8c036474, record), 0u);
    call(fn_8c0363ec, record, 1);
    EXPECT_EQ(mem.get8(record + kPaused), 1u);
    call(fn_8c0363ec, record, 2);
    EXPECT_EQ(mem.get8(record + kPaused), 0u);
    call(fn_8c0366ee, record, 0x301);
    EXPECT_EQ(mem.get8(record + kRepeat), 1u);
    for (u32 value : {0u, 0x10000u}) {
        call(fn_8c036654, record, value);
        EXPECT_EQ(call(fn_8c036692, record), value);
    }
    stubs.calls.clear();
    call(fn_8c036654, record, 0x10001);
    call(fn_8c036654, record, 0xffffffff);
    EXPECT_EQ(call(fn_8c0364b0, record, 2), 0xffffffffu);
    EXPECT_EQ(call(fn_8c036590, record, 9), 0xffffffffu);
    EXPECT_EQ(call(fn_8c03650c, record, 9), 0u);
    EXPECT_EQ(messages(), (std::vector<std::pair<u32, u32>>{{kMsgBadThreshold, 0x10001},
                                                            {kMsgBadThreshold, 0xffffffff},
                                                            {kMsgBadIndex, 2},
                                                            {kMsgNoEntry, 9},
                                                            {kMsgNoEntry, 9}}));
    EXPECT_EQ(call(fn_8c036692, record), 0x10000u);
    // Null records.
    struct Null {
        GuestFn fn;
        u32 r0;
    };
    for (const Null& n : {Null{fn_8c036474, 0xffffffff}, Null{fn_8c036492, 0xffffffff},
                          Null{fn_8c0364b0, 0xffffffff}, Null{fn_8c03650c, 0}, Null{fn_8c036590, 0xffffffff},
                          Null{fn_8c0365f2, 0}, Null{fn_8c036692, 0xffffffff}}) {
        stubs.calls.clear();
        EXPECT_EQ(call(n.fn, 0, 1), n.r0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].first, kMsgNullRecord);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    for (GuestFn fn : {fn_8c0363ec, fn_8c0366ee, fn_8c036654, fn_8c036340, fn_8c03638a}) {
        stubs.calls.clear();
        call(fn, 0, 1);
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    stubs.calls.clear();
    call(fn_8c036184, 0);
    EXPECT_TRUE(stubs.calls.empty()) << "close of a null record is silent";
}

TEST_F(FileQueue, ModuleStartUpAndShutdownAreCounted) {
    mem.put32(sound_messages::kStreamHook, 0x1234);
    call(fn_8c036734);
    EXPECT_EQ(mem.get32(sound_messages::kStreamHook), 0u);
    call(fn_8c036734);
    EXPECT_EQ(mem.get32(kUsers), 2u);
    const u32 record = open();
    queue(record);
    call(fn_8c036772);
    EXPECT_EQ(mem.get8(record + kInUse), 1u);
    EXPECT_EQ(mem.get32(record + kCount), 1u);
    call(fn_8c036772);
    EXPECT_EQ(mem.get32(kUsers), 0u);
    for (u32 a = kTable; a < kTable + kRecordCount * kRecordSize; a += 4) ASSERT_EQ(mem.get32(a), 0u);
    call(fn_8c036772);
    EXPECT_EQ(mem.get32(kUsers), 0xffffffffu);
}

}  // namespace
}  // namespace orvex::gen::test

// The container loader: areas registered, entries handed to the bank loader piece by piece, the
// piece completions driven one by one, buffers finished and continued.
#include <gtest/gtest.h>

#include "gen/records/sound_data_area.h"
#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_container_loader.h"
#include "tests/gen/sound/sound_fixture.h"
#include "tests/gen/sound_api/loader_stubs.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace dt = sound::data;
namespace mb = sound::memory_block;

constexpr u32 kParams = 0x8c01bb58, kBankLoad = 0x8c01c110, kAreaSet = 0x8c032760;
constexpr u32 kTransferBlock = kMemoryBlockTable + 2 * mb::kRecordSize;
constexpr u32 kCaller = kMemoryBlockTable + 5 * mb::kRecordSize;
constexpr u32 kBuffer = 0x8c280000;
constexpr u32 kLoad = kSystem + kMultiBankBlock;
constexpr u32 kCallerCallback = 0x8c0a0000;

struct Entry {
    u32 kind, area, offset, area_size, has_data, data_size;
};
// A piece handed to the bank loader: kind, area, address, size.
struct Piece {
    u32 kind, area, address, size;
    bool operator==(const Piece&) const = default;
};

class SoundContainerLoader : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        for (u32 h : {kTransferBlock, kCaller}) mem.put32(h + mb::kTag, mb::kTagAllocated);
        for (u32 a : {0x8c031f78u, 0x8c032360u, 0x8c0323d8u, 0x8c0322d8u, 0x8c032510u, 0x8c032014u,
                      0x8c01bae0u, 0x8c0fc7e0u, 0x8c01c882u, 0x8c01c558u, 0x8c01c736u})
            stubs.allow(a);
        stubs.stub(kParams, block_params_stub());
        StubResult bank;
        bank.r0 = 0;
        bank.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[4], kTransferBlock);
            pieces.push_back({c.r[5], c.r[6], m.read32(c.r[4] + mb::kSrc), m.read32(c.r[4] + mb::kSize)});
        };
        stubs.stub(kBankLoad, bank);
        stubs.stub(kAreaSet, returns(0));
        stubs.stub(kCallerCallback, returns(0));
        mem.put32(kLoad + 0, kTransferBlock);
        for (u32 n = 32; n < 32 + 65 * 32; n += 4) mem.put32(kLoad + n, 0xffffffff);
    }
    // A first buffer: header, entries, then `payload` bytes; the caller's block describes it.
    void lay_first(const std::vector<Entry>& entries, u32 payload, u32 count_word = 0) {
        mem.record(kBuffer).word(0, dt::kSmlt).word(8, count_word ? count_word : u32(entries.size()));
        for (u32 i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            mem.record(kBuffer + 32 + 32 * i)
                .word(0, e.kind).word(4, e.area).word(8, e.offset).word(12, e.area_size)
                .word(16, e.has_data).word(20, e.data_size);
        }
        describe(kBuffer, 32 + 32 * u32(entries.size()) + payload);
    }
    void describe(u32 address, u32 count, u32 callback = kCallerCallback) {
        mem.record(kCaller).word(mb::kSrc, address).word(mb::kSize, count).word(mb::kState, 0)
            .word(mb::kCallback, callback).word(mb::kCallbackArg, 0x77);
    }
    void start_case() {
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        pieces.clear();
        stubs.calls.clear();
    }
    void load_buffer(u32 code = 0) {
        fill_registers();
        ctx.r[4] = kCaller;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c558));
        EXPECT_EQ(ctx.r[0], code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
    // The bank loader has moved the last piece: the transfer block runs its callback.
    void complete_piece() {
        fill_registers();
        ctx.r[4] = kLoad;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c736));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
    void expect_finished() {
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 1u);
        EXPECT_EQ(mem.get32(kLoad + 28), 0u);
        EXPECT_EQ(stubs.calls_to(kCallerCallback).size(), 1u);
    }
    std::vector<Piece> pieces;
};

constexpr u32 kPayload2 = kBuffer + 32 + 64;

TEST_F(SoundContainerLoader, EntriesInOrderThenTheFinish) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        u32 payload;
        std::vector<Piece> pieces;
        std::size_t registered;
    };
    const Case cases[] = {
        {"two entries",
         {{dt::kSmsb, 1, 0x10000, 0x1000, 1, 0x100}, {dt::kSosb, 2, 0x20000, 0x1000, 1, 0x200}},
         0x300,
         {{dt::kSmsb, 1, kPayload2, 0x100}, {dt::kSosb, 2, kPayload2 + 0x100, 0x200}},
         2},
        {"an unregistered area still loads",
         {{dt::kSmsb, 1, 0x10000, 0xffffffff, 1, 0x100}, {dt::kSosb, 2, 0x20000, 0x1000, 1, 0x200}},
         0x300,
         {{dt::kSmsb, 1, kPayload2, 0x100}, {dt::kSosb, 2, kPayload2 + 0x100, 0x200}},
         1},
        {"an entry without data is skipped",
         {{dt::kSmsb, 1, 0x10000, 0x1000, 0, 0x100}, {dt::kSosb, 2, 0x20000, 0x1000, 1, 0x200}},
         0x200,
         {{dt::kSosb, 2, kPayload2, 0x200}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_first(c.entries, c.payload);
        start_case();
        load_buffer();
        EXPECT_EQ(stubs.calls_to(kAreaSet).size(), c.registered);
        for (std::size_t n = 1; n < c.pieces.size(); ++n) {
            EXPECT_EQ(mem.get32(kCaller + mb::kState), 2u);
            complete_piece();
        }
        complete_piece();
        EXPECT_EQ(pieces, c.pieces);
        expect_finished();
    }
}

TEST_F(SoundContainerLoader, BufferEndingWithAnEntryMovesToTheNextEntry) {
    // A 0x8000-byte buffer whose payload ends exactly with entry 0's data.
    const u32 first_payload = 0x8000 - 32 - 64;
    lay_first({{dt::kSmsb, 1, 0x10000, 0x10000, 1, first_payload}, {dt::kSosb, 2, 0x30000, 0x1000, 1, 0x200}},
              first_payload);
    start_case();
    load_buffer();
    complete_piece();
    expect_finished();
    EXPECT_EQ(mem.get32(kLoad + 12), 1u);  // entry_index

    constexpr u32 kNext = 0x8c290000;
    describe(kNext, 0x200);
    start_case();
    load_buffer();
    EXPECT_EQ(pieces, (std::vector<Piece>{{dt::kSosb, 2, kNext, 0x200}}));
    complete_piece();
    expect_finished();
}

TEST_F(SoundContainerLoader, EntryLongerThanTheBufferGoesOnInTheNext) {
    const u32 first_payload = 0x8000 - 32 - 96;
    lay_first({{dt::kSmsb, 1, 0x10000, 0x10000, 1, 0x100},
               {dt::kSmsb, 2, 0x20000, 0x10000, 1, 0x9000},
               {dt::kSosb, 3, 0x30000, 0x1000, 1, 0x80}},
              first_payload);
    start_case();
    load_buffer();
    complete_piece();
    complete_piece();
    expect_finished();
    const std::vector<Piece> first = {{dt::kSmsb, 1, kBuffer + 128, 0x100},
                                      {dt::kSmsb, 2, kBuffer + 128 + 0x100, first_payload - 0x100}};
    EXPECT_EQ(pieces, first);

    constexpr u32 kNext = 0x8c290000;
    const u32 rest = 0x9000 - (first_payload - 0x100);
    describe(kNext, rest + 0x80);
    start_case();
    load_buffer();
    complete_piece();
    complete_piece();
    EXPECT_EQ(pieces, (std::vector<Piece>{{dt::kSmsb, 2, kNext, rest}, {dt::kSosb, 3, kNext + rest, 0x80}}));
    expect_finished();
}

TEST_F(SoundContainerLoader, Refusals) {
    struct Case {
        const char* name;
        u32 count_word;
        u32 payload;
        u32 area_code;
        u32 callback;
        u32 code;
        std::size_t registered;
    };
    const Case cases[] = {
        {"65 entries", 65, 0x100, 0, kCallerCallback, kErrBadValue, 0},
        {"negative entry count", 0xffffffff, 0x100, 0, kCallerCallback, kErrBadValue, 0},
        {"area setter refuses", 0, 0x100, dt::kErrBadIndex, kCallerCallback, dt::kErrBadIndex, 1},
        {"no payload", 0, 0, 0, kCallerCallback, 0, 2},
        {"no payload, caller without callback", 0, 0, 0, 0xffffffff, 0, 2},
        {"65 entries, caller without callback", 65, 0x100, 0, 0xffffffff, kErrBadValue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kAreaSet, returns(c.area_code));
        lay_first({{dt::kSmsb, 1, 0x10000, 0x1000, 1, 0x80}, {dt::kSosb, 2, 0x20000, 0x1000, 1, 0x80}},
                  c.payload, c.count_word);
        describe(kBuffer, 32 + 64 + c.payload, c.callback);
        start_case();
        load_buffer(c.code);
        EXPECT_TRUE(pieces.empty());
        EXPECT_EQ(stubs.calls_to(kAreaSet).size(), c.registered);
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 0u);
        expect_reported(c.code ? 0x8c01c558 : 0, c.code);
    }
    // The wrapper reports the same code again under its own address.
    stubs.stub(kAreaSet, returns(0));
    lay_first({}, 0x100, 65);
    start_case();
    fill_registers();
    ctx.r[4] = kCaller;
    ASSERT_TRUE(run(fn_8c01c52c));
    EXPECT_EQ(ctx.r[0], kErrBadValue);
    expect_reported(0x8c01c52c, kErrBadValue);
    // A null block or a closed library is refused at once.
    start_case();
    fill_registers();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c01c558));
    EXPECT_EQ(ctx.r[0], kErrNullHandle);
    mem.put32(kSystemPointer, 0);
    ctx.r[4] = kCaller;
    ASSERT_TRUE(run(fn_8c01c558));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace orvex::gen::test

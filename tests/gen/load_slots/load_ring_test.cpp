// Load request ring: queueing and refusal, wrapping indices, a request served over several
// calls, failures, and the step with its vertical-blank wait.
#include <gtest/gtest.h>

#include "gen/records/load_slots.h"
#include "gen/tavun_part_09/load_ring.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace lr = load_ring;

constexpr u32 kOpen = 0x8c01f542;
constexpr u32 kSectors = 0x8c01fb9c;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kRead = 0x8c01f892;
constexpr u32 kState = 0x8c01fc20;
constexpr u32 kRelease = 0x8c01f6cc;
constexpr u32 kVblank = 0x8c0115b6;
constexpr u32 kName = 0x8c300000;
constexpr u32 kStatusWord = 0x8c300100;
constexpr u32 kDestWord = 0x8c300104;
constexpr u32 kStream = 0x8c400000;
constexpr u32 kBuffer = 0x8c500000;

class LoadRing : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc990);
        stubs.allow(0x8c1055dc);
        stubs.allow(0x8c0a9a7c);
        mem.put_string(kName, "SOUND.BIN");
        stubs.stub(kOpen, returns(kStream));
        stubs.stub(kSectors, returns(3));
        stubs.stub(kAlloc, returns(kBuffer));
        stubs.stub(kRead, returns(0));
        stubs.stub(kState, returns(3));
        stubs.stub(kRelease);
        stubs.stub(kVblank, returns(0xeeee));
    }
    void indices(u8 write, u8 read) {
        mem.put8(lr::kRequestWrite, write);
        mem.put8(lr::kRequestRead, read);
    }
    void queue(u32 status = kStatusWord) {
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = status;
        ctx.r[6] = kDestWord;
        ASSERT_TRUE(run(fn_8c0a9ba4));
    }
    void serve() {
        fill_registers();
        ASSERT_TRUE(run(fn_8c0a9a7c));
    }
};

TEST_F(LoadRing, FifteenRequestsFitTheSixteenthIsRefused) {
    indices(3, 3);
    for (u32 n = 0; n < 15; ++n) {
        mem.put32(kStatusWord, 0);
        queue();
        EXPECT_EQ(mem.get32(kStatusWord), lr::kQueued) << n;
    }
    EXPECT_EQ(mem.get8(lr::kRequestWrite), 2);  // wrapped past 15
    const u32 entry = lr::request(1);
    EXPECT_EQ(mem.get_string(entry + lr::kName), "SOUND.BIN");
    EXPECT_EQ(mem.get32(entry + lr::kDest), kDestWord);
    EXPECT_EQ(mem.get32(entry + lr::kStatus), kStatusWord);
    mem.clear_logs();
    queue();
    EXPECT_EQ(mem.get32(kStatusWord), lr::kRefused);
    EXPECT_EQ(mem.get8(lr::kRequestWrite), 2);
    EXPECT_EQ(mem.get8(lr::kRequestRead), 3);
    queue(0);  // refused without a status word: nothing else is written
    EXPECT_EQ(mem.get8(lr::kRequestWrite), 2);
}

TEST_F(LoadRing, QueueFillsTheEntryInOrder) {
    indices(15, 3);
    mem.put32(lr::request(15) + lr::kStream, 0x1234);
    mem.clear_logs();
    queue();
    EXPECT_EQ(mem.get8(lr::kRequestWrite), 0);
    std::vector<u32> addresses;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) addresses.push_back(s.address);
    const u32 e = lr::request(15);
    ASSERT_GE(addresses.size(), 5u);
    EXPECT_EQ(addresses[0], lr::kRequestWrite);
    EXPECT_EQ(addresses[1], kStatusWord);
    EXPECT_EQ(addresses[2], e + lr::kStream);
    EXPECT_EQ(addresses[addresses.size() - 2], e + lr::kDest);
    EXPECT_EQ(addresses.back(), e + lr::kStatus);
    EXPECT_EQ(mem.get32(e + lr::kStream), 0u);
}

TEST_F(LoadRing, ARequestIsServedOverSeveralCalls) {
    indices(0, 15);
    mem.put32(lr::request(15) + lr::kStream, 0);
    mem.put32(lr::request(15) + lr::kStatus, kStatusWord);
    mem.put32(lr::request(15) + lr::kDest, kDestWord);
    mem.put_string(lr::request(15) + lr::kName, "A.BIN");
    stubs.script(kState, {returns(1), returns(2), returns(3)});
    serve();  // opens, allocates, requests the read, polls once
    EXPECT_EQ(mem.get32(kDestWord), kBuffer);
    ASSERT_EQ(stubs.calls_to(kOpen).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], lr::request(15) + lr::kName);
    EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 3u * 2048);
    const std::vector<StubCall> reads = stubs.calls_to(kRead);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].r[0], kStream);
    EXPECT_EQ(reads[0].r[1], 3u);
    EXPECT_EQ(reads[0].r[2], kBuffer);
    EXPECT_EQ(mem.get8(lr::kRequestRead), 15);
    serve();  // polls only
    EXPECT_EQ(stubs.calls_to(kOpen).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kState).size(), 2u);
    mem.put32(kStatusWord, lr::kQueued);
    serve();  // state 3: size, release, next entry
    EXPECT_EQ(mem.get32(kStatusWord), 3u * 2048);
    ASSERT_EQ(stubs.calls_to(kRelease).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], kStream);
    EXPECT_EQ(mem.get8(lr::kRequestRead), 0);  // wrapped
    EXPECT_EQ(mem.get32(lr::request(15) + lr::kStream), kStream);  // keeps the released handle
    const std::size_t calls = stubs.calls.size();
    serve();  // empty ring
    EXPECT_EQ(stubs.calls.size(), calls);
}

TEST_F(LoadRing, FailuresEndTheRequestWithMinus3) {
    struct Case {
        const char* name;
        u32 stream, buffer;
        u32 stream_left;
        std::size_t releases;
    };
    const Case cases[] = {
        {"missing file", 0, kBuffer, 0, 0},
        {"no buffer: the stream is released", kStream, 0, kStream, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kOpen, returns(c.stream));
        stubs.stub(kAlloc, returns(c.buffer));
        indices(5, 4);
        mem.put32(lr::request(4) + lr::kStream, 0);
        mem.put32(lr::request(4) + lr::kStatus, kStatusWord);
        mem.put32(lr::request(4) + lr::kDest, kDestWord);
        mem.put32(kStatusWord, lr::kQueued);
        serve();
        EXPECT_EQ(mem.get32(kStatusWord), lr::kFailed);
        EXPECT_EQ(mem.get32(lr::request(4) + lr::kStream), c.stream_left);
        EXPECT_EQ(stubs.calls_to(kRelease).size(), c.releases);
        EXPECT_TRUE(stubs.calls_to(kRead).empty());
        EXPECT_EQ(mem.get8(lr::kRequestRead), 5);
    }
}

TEST_F(LoadRing, ServeAndWaitWaitsEvenWhenEmpty) {
    indices(7, 7);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0a9a64));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kVblank);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0a9a74u);
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test

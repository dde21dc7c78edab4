#pragma once

// Stage files in guest memory for the stage loaders' tests: index blocks built from (kind,
// offset) entries, and the stubs of the file, unpack, release and texture services.

#include <utility>
#include <vector>

#include "gen/records/stage_globals.h"
#include "gen/records/stage_loader.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kFormat = 0x8c0fc934;
inline constexpr u32 kStreamStart = 0x8c0e9498;
inline constexpr u32 kStreamDone = 0x8c0e9478;
inline constexpr u32 kUnpack = 0x8c0ebeec;
inline constexpr u32 kRelease = 0x8c0beb70;
inline constexpr u32 kGroupRelease = 0x8c0bea54;
inline constexpr u32 kElementGroup = 0x8c060d00;
inline constexpr u32 kPaletteFormat = 0x8c012530;
inline constexpr u32 kPaletteUpload = 0x8c0125a2;
inline constexpr u32 kSourceFill = 0x8c0129b4;
inline constexpr u32 kEntryFill = 0x8c0129c0;
inline constexpr u32 kTexturesRelease = 0x8c012928;
inline constexpr u32 kSetRegister = 0x8c091f22;
inline constexpr u32 kQueueIdle = 0x8c091e82;
inline constexpr u32 kList4Count = 0x8c087550;
inline constexpr u32 kSetLoader = 0x8c0bc214;
inline constexpr u32 kSlotReset = 0x8c0a9cb8;
inline constexpr u32 kWholeFile = 0x8c0bd75e;
inline constexpr u32 kUpload = 0x8c0f33c6;

class StageLoadingTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The held-block release clears the word it is given.
        StubResult release;
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        stubs.stub(kRelease, release);
        stubs.allow(kSourceFill);
        stubs.allow(kEntryFill);
        for (u32 target : {kFormat, kElementGroup, kPaletteFormat, kPaletteUpload, kSetRegister,
                           kGroupRelease, kTexturesRelease, kSlotReset, kUpload})
            stubs.stub(target, returns(0));
    }

    // An index block at `base`: count, then kind << 24 | offset per entry.
    void put_index(u32 base, const std::vector<std::pair<u32, u32>>& entries) {
        mem.put32(base, u32(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i)
            mem.put32(base + 4 + 4 * u32(i), entries[i].first << 24 | entries[i].second);
    }

    // The targets of the stub calls from `from` on.
    std::vector<u32> targets_since(std::size_t from) const {
        std::vector<u32> out;
        for (std::size_t i = from; i < stubs.calls.size(); ++i) out.push_back(stubs.calls[i].target);
        return out;
    }

    // The stores outside the run's stack, in order, as (address, value).
    std::vector<std::pair<u32, u64>> global_stores() const {
        std::vector<std::pair<u32, u64>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x1000 || s.address >= kStackTop) out.emplace_back(s.address, s.value);
        return out;
    }

    void expect_texture(u32 entries, u32 sources, u32 k, u32 image, u32 number) {
        using namespace stage_loader;
        const u32 source = sources + kSourceSize * k;
        const u32 entry = entries + kEntrySize * k;
        EXPECT_EQ(mem.get32(source + kSourceImage), image) << k;
        EXPECT_EQ(mem.get32(source + 4), 0u) << k;
        EXPECT_EQ(mem.get32(source + 16), 0u) << k;
        EXPECT_EQ(mem.get32(source + 20), 0u) << k;
        EXPECT_EQ(mem.get32(entry + kEntrySource), source) << k;
        EXPECT_EQ(mem.get32(entry + kEntryControl), kControlWord) << k;
        EXPECT_EQ(mem.get32(entry + kEntryNumber), number) << k;
    }
};

}  // namespace orvex::gen::test

#pragma once

// A computer-controlled fighter and its opponent in the fixture memory, the callees of the
// computer opponent stubbed, and helpers that name what a run called and stored.

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kFighter = 0x8c3a0000;   // side 0
inline constexpr u32 kOpponent = 0x8c3a1000;  // side 1
inline constexpr u32 kChannel = 0x8c3a3000;

// Callees by address.
inline constexpr u32 kFindOpponent = 0x8c0a3836;
inline constexpr u32 kInputChannel = 0x8c07a3e2;
inline constexpr u32 kFeedCommand = 0x8c08104c;
inline constexpr u32 kAnswerAction = 0x8c08148c;
inline constexpr u32 kSideThreatens = 0x8c0b8096;
inline constexpr u32 kChanceTest = 0x8c0e5b58;
inline constexpr u32 kWeightedPick = 0x8c0e5be0;
inline constexpr u32 kRefreshRange = 0x8c0e532c;
inline constexpr u32 kDecide = 0x8c0e7410;
inline constexpr u32 kRand = 0x8c0fc8b8;

class CpuTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, 0x200);        // side 0, computer-controlled
        mem.put32(kOpponent + actor::kDescriptor, 0x1 << 2);    // side 1
        stubs.stub(kFindOpponent, returns(kOpponent));
        stubs.stub(kInputChannel, returns(kChannel));
    }
    void no_opponent() { stubs.stub(kFindOpponent, returns(0)); }
    // The call targets of the run, in order.
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    u32 count(u32 target) const { return u32(stubs.calls_to(target).size()); }
    u32 flags23c() const { return mem.get32(kFighter + cpu::kFlags23c); }
    void set_flags23c(u32 v) { mem.put32(kFighter + cpu::kFlags23c, v); }
    // The stores outside the stack, as (address, size, value).
    std::vector<StoreRecord> effects() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x100 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    void reset_run() {
        mem.clear_logs();
        stubs.calls.clear();
    }
};

inline StoreRecord store(u32 address, u32 size, u64 value, u32 pc) { return {address, size, value, pc}; }

}  // namespace orvex::gen::test

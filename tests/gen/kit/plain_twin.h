#pragma once

// The storm run's check against the plain run. Every run of a GuestTest leaves a digest: its
// registers, cycles and deadline, and the stores, polls and stub calls it made. A test in storm
// mode runs itself once more in a plain child process (the same test of the same executable,
// TAVUN_GEN_STORM=0) and compares the two lists run by run, so that a storm run that ends
// differently fails even where the test's own assertions look at less.

#include <string>
#include <vector>

#include "runtime/ctx.h"

namespace orvex::gen::test {

struct RunDigest {
    u64 registers = 0;  // general, float and control registers, the pc excepted
    u64 cycles = 0;     // cycles and deadline
    u64 stores = 0;
    u64 polls = 0;
    u64 calls = 0;
    bool operator==(const RunDigest&) const = default;
};

// A 64-bit FNV-1a over plain values.
class Digest {
public:
    template <class T>
    Digest& add(const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
        return *this;
    }
    u64 value() const { return h_; }

private:
    u64 h_ = 0xcbf29ce484222325ull;
};

u64 register_digest(const sh4::Ctx& ctx);

// In a plain child: where its digests go (TAVUN_GEN_DIGESTS), else empty.
std::string digest_output();
void write_digests(const std::string& path, const std::vector<RunDigest>& runs);

// Runs `test` (Suite.Name) of this executable in plain mode and returns its digests; false
// when the child could not be run or wrote nothing readable.
bool plain_twin_digests(const std::string& test, std::vector<RunDigest>& out);

// Failures naming each run and part where `storm` and `plain` differ; `switches[i]` says where
// run i was switched.
void expect_same_digests(const std::vector<RunDigest>& storm, const std::vector<RunDigest>& plain,
                         const std::vector<std::string>& switches);

}  // namespace orvex::gen::test

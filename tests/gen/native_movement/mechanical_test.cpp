// The mechanical transcriptions of the movement batch against their translated twins: frames,
// store pcs, registers (scratch ones too), cycles, polls and the way each call ends.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "port/native/movement/mechanical.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c3c0000, kTriple = 0x8c3c1000, kCells = 0x8c3c2000;

DifferentialCase mechanical_case(const std::string& name, u32 address, sh4::GuestFn native,
                                 std::function<void(FixtureMemory&, sh4::Ctx&)> state) {
    DifferentialCase c;
    c.name = name;
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        state(mem, ctx);
    };
    return c;
}

TEST(MovementBatch, MechanicalTranscriptionsLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (s16 count : {s16(5), s16(1), s16(0), s16(-3)}) {
        for (auto [address, native, offset] :
             {std::tuple{0x8c076eacu, &tavun::call_transcribed_8c076eac, 0x4feu},
              std::tuple{0x8c076edeu, &tavun::call_transcribed_8c076ede, 0x500u}}) {
            cases.push_back(mechanical_case("timer " + std::to_string(offset) + " at " + std::to_string(count),
                                            address, native, [count, offset](FixtureMemory& mem, sh4::Ctx& ctx) {
                                                ctx.r[4] = kActor;
                                                mem.put16(kActor + offset, u16(count));
                                            }));
        }
    }
    cases.push_back(mechanical_case("command-mark clear", 0x8c07cbd8, tavun::call_transcribed_8c07cbd8,
                                    [](FixtureMemory& mem, sh4::Ctx&) {
                                        for (u32 i = 0; i < 16; ++i) mem.put32(0x8c217500 + 4 * i, 0x11111111 * i);
                                    }));
    for (auto [value, set, clear] : {std::tuple{0x00f0u, 0x0f00u, 0x0030u}, std::tuple{0x8000u, 0x0001u, 0xffffu}}) {
        cases.push_back(mechanical_case("mask apply", 0x8c09eb60, tavun::call_transcribed_8c09eb60,
                                        [=](FixtureMemory& mem, sh4::Ctx& ctx) {
                                            ctx.r[4] = kTriple;
                                            mem.put16(kTriple, u16(value));
                                            mem.put16(kTriple + 2, u16(set));
                                            mem.put16(kTriple + 4, u16(clear));
                                        }));
    }
    for (u32 index : {0u, 1u, 7u}) {
        cases.push_back(mechanical_case("cell write " + std::to_string(index), 0x8c0cf610,
                                        tavun::call_transcribed_8c0cf610, [index](FixtureMemory&, sh4::Ctx& ctx) {
                                            ctx.r[4] = kCells;
                                            ctx.r[5] = index;
                                            ctx.r[6] = 0xabcd1234;
                                        }));
    }
    for (u32 position : {0u, 5u, 0x12345u}) {
        cases.push_back(mechanical_case("class word " + std::to_string(position), 0x8c0bca26,
                                        tavun::call_transcribed_8c0bca26, [position](FixtureMemory& mem, sh4::Ctx& ctx) {
                                            ctx.r[4] = position;
                                            mem.put8(0x8c35b058 + (position & 0xffff), u8(2 + position % 3));
                                            for (u32 row = 0; row < 19; ++row)
                                                mem.put32(0x8c35b1d8 + 152 * row + 0x24, 0xc1a50000 + row);
                                        }));
    }
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

}  // namespace
}  // namespace orvex::gen::test

#pragma once

// A guest test for the team choice scenes: player records, the selection-scene globals, quad
// lists and helpers to script rand, read QuadEntries and pick out the stores of interest.

#include <optional>
#include <vector>

#include "gen/fpu.h"
#include "gen/records/libc.h"
#include "gen/records/player.h"
#include "gen/records/quad_list.h"
#include "gen/records/select_scene.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace sel = select_scene;
namespace q = quad_list;

inline constexpr u32 kRand = 0x8c0fc8b8;
inline constexpr u32 kSdiv = 0x8c0fc218;
inline constexpr u32 kSmod = 0x8c0fc374;
inline constexpr u32 kMovmemWords = 0x8c0fc4f4;
inline constexpr u32 kMovmemBytes = 0x8c0fc658;
inline constexpr u32 kEvent = 0x8c0a2060;
inline constexpr u32 kInput = 0x8c07a47e;
inline constexpr u32 kSelectTextures = 0x8c01306a;

// A QuadEntry as read back from guest memory.
struct Quad {
    s16 texture, x, y;
    float z;
    s16 src_x, src_y, width, height;
    u8 flags, aux;
    float scale_x, scale_y;
    s16 tex_width, tex_height;
    u32 colour[4], offset_colour[4];
    float pivot[3];
    u32 angle[3];
    u32 filter;
};

// A guest call as a test expects it: the target and the arguments that matter.
struct Call {
    u32 target;
    std::optional<u32> r4 = std::nullopt, r5 = std::nullopt, r6 = std::nullopt,
                       r7 = std::nullopt, stack0 = std::nullopt;
};

class TeamTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The block copies' entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
    }
    // A block copy as the routine was asked for it: r0 bytes from r2 to r1.
    struct Copy {
        u32 target, count, to, from;
        bool operator==(const Copy&) const = default;
    };
    // Stubs the block copy at `target` with one that records its registers and copies natively.
    void record_copies(u32 target) {
        StubResult result;
        result.action = [this, target](sh4::Ctx& c, Memory& m) {
            copies.push_back({target, c.r[0], c.r[1], c.r[2]});
            for (u32 i = 0; i < c.r[0]; ++i) m.write8(c.r[1] + i, m.read8(c.r[2] + i));
        };
        stubs.stub(target, result);
    }
    std::vector<Copy> copies;
    // A TaskRecord at `record` whose work record is at `work`.
    void task_with_work(u32 record, u32 work) { mem.put32(record + 0x10, work); }
    // rand returns these values in turn (the last repeats).
    void rand_results(const std::vector<u32>& values) {
        std::vector<StubResult> results;
        for (u32 v : values) results.push_back(returns(v));
        stubs.script(kRand, results);
    }
    Quad quad(u32 entry) const {
        Quad d{};
        d.texture = s16(mem.get16(entry + q::kTexture));
        d.x = s16(mem.get16(entry + q::kX));
        d.y = s16(mem.get16(entry + q::kY));
        d.z = mem.get_float(entry + q::kZ);
        d.src_x = s16(mem.get16(entry + q::kSrcX));
        d.src_y = s16(mem.get16(entry + q::kSrcY));
        d.width = s16(mem.get16(entry + q::kWidth));
        d.height = s16(mem.get16(entry + q::kHeight));
        d.flags = mem.get8(entry + q::kFlags);
        d.aux = mem.get8(entry + q::kAux);
        d.scale_x = mem.get_float(entry + q::kScaleX);
        d.scale_y = mem.get_float(entry + q::kScaleY);
        d.tex_width = s16(mem.get16(entry + q::kTexWidth));
        d.tex_height = s16(mem.get16(entry + q::kTexHeight));
        for (u32 i = 0; i < 4; ++i) {
            d.colour[i] = mem.get32(entry + q::kColour + 4 * i);
            d.offset_colour[i] = mem.get32(entry + q::kOffsetColour + 4 * i);
        }
        for (u32 i = 0; i < 3; ++i) {
            d.pivot[i] = mem.get_float(entry + q::kPivotX + 4 * i);
            d.angle[i] = mem.get32(entry + q::kAngles + 4 * i);
        }
        d.filter = mem.get32(entry + q::kFilter);
        return d;
    }
    // The stores outside the stack area below kStackTop, in order.
    std::vector<StoreRecord> global_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x2000 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    static u32 fbits(float v) { return fpu::bits(v); }
    // The stub calls, in order, against the expected targets and arguments.
    void expect_calls(const std::vector<Call>& expected) const {
        ASSERT_EQ(targets().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const StubCall& c = stubs.calls[i];
            const Call& e = expected[i];
            EXPECT_EQ(c.target, e.target);
            const std::optional<u32> args[4] = {e.r4, e.r5, e.r6, e.r7};
            for (u32 k = 0; k < 4; ++k) {
                if (args[k]) {
                    EXPECT_EQ(c.r[k], *args[k]) << "r" << 4 + k;
                }
            }
            if (e.stack0) {
                EXPECT_EQ(c.stack[0], *e.stack0);
            }
        }
    }
};

}  // namespace orvex::gen::test

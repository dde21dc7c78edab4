// The native extra-channel operations: what each writes into one channel, the muted selector,
// and the 16.16 partial-product multiply.

#include <set>

#include "port/native/animation/extra_channel.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using Op = u32 (*)(u32, u32, u32);

constexpr u32 kOperands = 0x8c300000;
constexpr u32 kBlock = 0x8c310000;
constexpr u32 kBlockBytes = 0x64;

// One expected store: offset in the block, width in bytes, value.
struct Field {
    u32 offset;
    u32 size;
    u32 value;
};

struct Member {
    const char* name;
    Op op;
    u32 length;
    std::vector<u16> operands;
    std::vector<Field> first;   // selector 1
    std::vector<Field> second;  // selector 2
};

// Every field the common order stores, as 0, with the row's values replacing some.
std::vector<Field> zeros(u32 k, u32 mode, std::vector<Field> values, bool keep_velocity = false) {
    std::vector<Field> out = {{0x28 + k, 4, 0}, {0x20 + k, 4, 0}, {0x40 + k, 4, 0},
                              {0x34 + k, 4, 0}, {0x30 + k / 4, 1, mode}};
    if (!keep_velocity) out.push_back({0x18 + k, 4, 0});
    for (const Field& v : values) {
        bool replaced = false;
        for (Field& f : out)
            if (f.offset == v.offset) f = v, replaced = true;
        if (!replaced) out.push_back(v);
    }
    return out;
}

const Member kMembers[] = {
    {"noop", uni_extra_noop, 0, {0x1234}, {}, {}},
    {"reset", uni_extra_reset_channel, 0, {0x1234}, zeros(0, 1, {}), zeros(4, 1, {})},
    {"raw16", uni_extra_raw_channel16, 2, {0xfffe},
     zeros(0, 1, {{0x28, 4, 0xfffffffe}}), zeros(4, 1, {{0x2c, 4, 0xfffffffe}})},
    {"scaled256", uni_extra_scaled_channel256, 2, {0x8001},
     zeros(0, 1, {{0x18, 4, 0xff800100}}), zeros(4, 1, {{0x1c, 4, 0xff800100}})},
    {"pair16", uni_extra_scaled_pair16, 4, {0x0102, 0xfff0},
     zeros(0, 1, {{0x18, 4, 0x10200}, {0x20, 4, 0xffffff00}}),
     zeros(4, 1, {{0x1c, 4, 0x10200}, {0x24, 4, 0xffffff00}})},
    // The flagged word of the first channel is cleared for either selector.
    {"scaled16", uni_extra_scaled_channel16, 2, {0x0003},
     zeros(0, 1, {{0x20, 4, 0x30}}, true),
     {{0x2c, 4, 0}, {0x24, 4, 0x30}, {0x40, 4, 0}, {0x38, 4, 0}, {0x31, 1, 1}}},
    // Factor read unsigned: 0xffff gives 2 * 0xffff; 0x100 << 8 = 1.0 in 16.16.
    {"relative", uni_extra_scaled_pair_relative, 4, {0x0100, 0xffff},
     zeros(0, 2, {{0x18, 4, 0x1fffe}, {0x34, 4, 0x1fffe}}),
     zeros(4, 2, {{0x1c, 4, 0x1fffe}, {0x38, 4, 0x1fffe}})},
    {"flag4", uni_extra_flag4_channel16, 2, {0x8000},
     zeros(0, 4, {{0x40, 4, 0xffff8000}}), zeros(4, 4, {{0x44, 4, 0xffff8000}})},
    {"flag8", uni_extra_flag8_channel16, 2, {0x0007},
     zeros(0, 8, {{0x40, 4, 7}}), zeros(4, 8, {{0x44, 4, 7}})},
    {"shift8", uni_extra_shift_right8_channel16, 2, {0x8000},
     zeros(0, 1, {{0x28, 4, u32(-128)}}), zeros(4, 1, {{0x2c, 4, u32(-128)}})},
    {"flag16 pair", uni_extra_flag16_pair16, 4, {0x0010, 0xff00},
     zeros(0, 16, {{0x18, 4, 0x1000}, {0x58, 2, 0xffff}, {0x5c, 4, 0}}),
     zeros(4, 16, {{0x1c, 4, 0x1000}, {0x5a, 2, 0xffff}, {0x60, 4, 0}})},
    {"flag16 triplet", uni_extra_flag16_triplet16, 6, {0x0010, 0x0002, 0x7f00},
     zeros(0, 16, {{0x18, 4, 0x1000}, {0x20, 4, 0x20}, {0x58, 2, 0x7f}, {0x5c, 4, 0}}),
     zeros(4, 16, {{0x1c, 4, 0x1000}, {0x24, 4, 0x20}, {0x5a, 2, 0x7f}, {0x60, 4, 0}})},
    {"aux noop", uni_extra_aux_noop, 0, {}, {}, {}},
    {"aux reset", uni_extra_aux_reset_float1, 0, {},
     {{0x00, 4, 0x3f800000}, {0x08, 4, 0}, {0x10, 4, 0}},
     {{0x04, 4, 0x3f800000}, {0x0c, 4, 0}, {0x14, 4, 0}}},
    {"aux pair", uni_extra_aux_pair_scaled4, 4, {0xffff, 0x0100},
     {{0x08, 4, 0xfffffffc}, {0x10, 4, 0x400}}, {{0x0c, 4, 0xfffffffc}, {0x14, 4, 0x400}}},
};

class NativeExtraChannelTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        tavun::view::enter(mem);
    }
    void prepare(const Member& m) {
        mem.put_bytes(kBlock, std::vector<u8>(kBlockBytes, 0xa5));
        for (std::size_t i = 0; i < m.operands.size(); ++i) mem.put16(kOperands + 2 * u32(i), m.operands[i]);
    }
    u32 get(const Field& f) const {
        return f.size == 1 ? mem.get8(kBlock + f.offset)
             : f.size == 2 ? mem.get16(kBlock + f.offset)
                           : mem.get32(kBlock + f.offset);
    }
};

TEST_F(NativeExtraChannelTest, EachMemberWritesItsChannelOnly) {
    for (const Member& m : kMembers) {
        for (u32 selector : {1u, 2u, 0x101u}) {
            SCOPED_TRACE(std::string(m.name) + " selector " + std::to_string(selector));
            prepare(m);
            const auto before = mem.snapshot();
            EXPECT_EQ(m.op(kOperands, kBlock, selector), m.length);
            const std::vector<Field>& fields = selector == 2 ? m.second : m.first;
            std::set<u32> allowed;
            for (const Field& f : fields) {
                EXPECT_EQ(get(f), f.value) << "field +0x" << std::hex << f.offset;
                for (u32 b = 0; b < f.size; ++b) allowed.insert(kBlock + f.offset + b);
            }
            for (const ByteChange& change : mem.diff(before))
                EXPECT_TRUE(allowed.count(change.address)) << std::hex << change.address;
        }
    }
}

TEST_F(NativeExtraChannelTest, OtherSelectorsOnlyReportTheLength) {
    for (const Member& m : kMembers) {
        for (u32 selector : {0u, 3u, 0x100u, 0xffu}) {
            SCOPED_TRACE(std::string(m.name) + " selector " + std::to_string(selector));
            prepare(m);
            const auto before = mem.snapshot();
            EXPECT_EQ(m.op(kOperands, kBlock, selector), m.length);
            EXPECT_TRUE(mem.diff(before).empty());
        }
    }
}

TEST_F(NativeExtraChannelTest, MultiplyTruncatesEachPartialProduct) {
    struct Case {
        u32 v, f, result;
    };
    const Case cases[] = {
        {0x00018000, 3, 4},
        {0xffff8000, 3, 0xfffffffe},
        {0x00010000, 0x1fffe, 0x1fffe},
        {0x000000ff, 0x10000, 0xff},
        {0, 12345, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(uni_extra_multiply_parts(c.v, c.f), c.result) << std::hex << c.v;
}

}  // namespace
}  // namespace orvex::gen::test

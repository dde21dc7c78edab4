// The value-level extra-channel and section-10 operations against the translated routines:
// same operand length and the same RAM changes for every selector or flag.

#include <string>

#include "gen/tavun_part_07/aux_channels.h"
#include "gen/tavun_part_07/channel_ops.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "port/native/animation/extra_channel.h"
#include "port/native/animation/sec10_records.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

using Op = u32 (*)(u32, u32, u32);

constexpr u32 kOperands = 0x8c300000;
constexpr u32 kTarget = 0x8c310000;

struct Pair {
    const char* name;
    Op native;
    sh4::GuestFn twin;
};

const Pair kChannelOps[] = {
    {"noop", uni_extra_noop, fn_8c08394c},
    {"reset", uni_extra_reset_channel, fn_8c083966},
    {"raw16", uni_extra_raw_channel16, fn_8c0839e8},
    {"scaled256", uni_extra_scaled_channel256, fn_8c083a70},
    {"pair16", uni_extra_scaled_pair16, fn_8c083afc},
    {"scaled16", uni_extra_scaled_channel16, fn_8c083b9c},
    {"relative", uni_extra_scaled_pair_relative, fn_8c083c20},
    {"flag4", uni_extra_flag4_channel16, fn_8c083cf2},
    {"flag8", uni_extra_flag8_channel16, fn_8c083d80},
    {"shift8", uni_extra_shift_right8_channel16, fn_8c083e0e},
    {"flag16 pair", uni_extra_flag16_pair16, fn_8c083ea4},
    {"flag16 triplet", uni_extra_flag16_triplet16, fn_8c083f64},
    {"aux noop", uni_extra_aux_noop, fn_8c084c14},
    {"aux reset", uni_extra_aux_reset_float1, fn_8c084c2e},
    {"aux pair", uni_extra_aux_pair_scaled4, fn_8c084d02},
};

const Pair kRecordOps[] = {
    {"nop", uni_sec10_record_nop, fn_8c084e7c},
    {"type0 w0", uni_sec10_record_type0_w0, fn_8c084e96},
    {"type1 w0", uni_sec10_record_type1_w0, fn_8c084ef0},
    {"type2 w0", uni_sec10_record_type2_w0, fn_8c084f4a},
    {"type3 w0", uni_sec10_record_type3_w0, fn_8c084fa4},
    {"type1 w2", uni_sec10_record_type1_w2, fn_8c085000},
    {"type2 w2", uni_sec10_record_type2_w2, fn_8c08506c},
    {"type3 w4", uni_sec10_record_type3_w4, fn_8c0850d0},
    {"type1 w4", uni_sec10_record_type1_w4, fn_8c085160},
    {"type2 w4", uni_sec10_record_type2_w4, fn_8c085234},
    {"type1 w6", uni_sec10_record_type1_w6, fn_8c0852a2},
    {"type2 w6", uni_sec10_record_type2_w6, fn_8c0853d6},
    {"type3 w6", uni_sec10_record_type3_w6, fn_8c08544c},
};

const std::vector<u16> kOperandSets[] = {
    {0x0102, 0x0304, 0x0506},
    {0x8000, 0xffff, 0xff00},
    {0xf080, 0x8181, 0x7fff},
    {0x00fe, 0x3a05, 0x1040},
};

class NativeAnimationTwinTest : public ValueTwinTest {
protected:
    void prepare(const std::vector<u16>& operands) {
        mem.put_bytes(kTarget, std::vector<u8>(0x64, 0xa5));
        for (std::size_t i = 0; i < operands.size(); ++i) mem.put16(kOperands + 2 * u32(i), operands[i]);
    }
    void compare(const Pair& p, std::initializer_list<u32> selectors) {
        for (const std::vector<u16>& operands : kOperandSets) {
            for (u32 selector : selectors) {
                SCOPED_TRACE(std::string(p.name) + " selector " + std::to_string(selector) +
                             " operand " + std::to_string(operands[0]));
                prepare(operands);
                expect_same([&] { return p.native(kOperands, kTarget, selector); }, p.twin,
                            kOperands, kTarget, selector);
            }
        }
    }
};

TEST_F(NativeAnimationTwinTest, ExtraChannelOperations) {
    for (const Pair& p : kChannelOps) compare(p, {0, 1, 2, 3, 0x102});
}

TEST_F(NativeAnimationTwinTest, SectionTenRecordOperations) {
    for (const Pair& p : kRecordOps) compare(p, {0, 1, 2, 0x101});
}

TEST_F(NativeAnimationTwinTest, RecordInitialiserAndMultiply) {
    prepare({});
    expect_same([] { uni_8c0854e0(kTarget); return 0u; }, fn_8c0854e0, kTarget, 0, 0, 0, 0, false);
    struct Case {
        u32 v, f;
    };
    for (const Case& c : {Case{0x00018000, 3}, Case{0xffff8000, 3}, Case{0x12345678, 0x1fffe},
                          Case{0x80000000, 0xffff}, Case{0x7fffffff, 0x10000}}) {
        SCOPED_TRACE(c.v);
        expect_same([&] { return uni_extra_multiply_parts(c.v, c.f); }, fn_8c0840fa, c.v, c.f);
    }
}

}  // namespace
}  // namespace orvex::gen::test

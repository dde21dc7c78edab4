// The classification reads the class table of the character's CharDataRecord: u16 sub-table
// offsets first (0xffff: take entry 0's), then per sub-table a header length and the class bytes
// 0x50 bytes later; the high nibble of a class byte picks one of 16 class map entries.
#include "port/native/classification/classification.h"

#include <stdexcept>

#include "gen/records/game_state.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
namespace gs = orvex::gen::game_state;
using std::uint32_t;

namespace {

constexpr uint32_t kDataRowIndex = 0x8c35b058;
constexpr uint32_t kClassTables = 0x8c35b1fc;  // CharDataRecord +0x24
constexpr uint32_t kCharDataSize = 152;
constexpr uint32_t kClassMap = 0x8c111630;
constexpr uint32_t kNoOffset = 0xffff;
constexpr uint32_t kClassBytes = 0x50;
constexpr uint32_t kCancelFlags = 0x800010;
constexpr uint32_t kCancelSurcharge = 112;
constexpr uint32_t kCostUnit = 28;

// ActorRecord and command record fields.
constexpr uint32_t kDescriptor = 0xdc, kCharId = 0xea, kActionId = 0xec, kSubTable = 0xf7, kFlagWord = 0xf8;
constexpr uint32_t kCommandAction = 0x00, kCost0 = 0x22, kCost1 = 0x23, kCancelMode = 0x2a;
constexpr uint32_t kDescriptorWord = 0x12;  // PlayerRecord s16

// The pending actions and the input-action lists.
constexpr uint32_t kPendingHeldByte = 0x497, kPendingHeldBit = 0x08, kNoAction = 0xffff;
constexpr uint32_t kActionFlags494 = 0x494, kStateByte48e = 0x48e;
constexpr uint32_t kCandidateIndex = 0x8c3599c0, kIndexStorePc = 0x8c0a4460;

uint32_t consume_pending(uint32_t actor, uint32_t field, uint32_t pc) {
    if (view::ld8u(actor + kPendingHeldByte) & kPendingHeldBit) return 0xffffffff;
    const uint32_t pending = view::ld16s(actor + field);
    if ((pending & 0xffff) != kNoAction) view::st16(pc, actor + field, kNoAction);
    return pending;
}

uint32_t side_of(uint32_t descriptor) { return (descriptor >> 2) & 3; }

uint32_t class_table(uint32_t position) {
    const uint32_t row = view::ld8u(kDataRowIndex + (position & 0xffff));
    return view::ld32(kClassTables + kCharDataSize * row);
}

uint32_t sub_table_offset(uint32_t table, uint32_t sub) {
    const uint32_t offset = view::ld16u(table + 2 * (sub & 0xff));
    return offset == kNoOffset ? view::ld16u(table) : offset;
}

uint32_t class_bits(uint32_t position, uint32_t sub, uint32_t action) {
    return uni_action_classification(position, sub, action) & 0xf0;
}

int32_t gauge(uint32_t side, uint32_t index) {
    return int16_t(uni_team_resource_raw(side, index) & 0xffff);
}

}  // namespace

extern "C" {

uint32_t uni_team_resource_raw(uint32_t side, uint32_t index) {
    return view::ld32((gs::player_record(side) + gs::kTeamResource + 4 * index) & ~3u);
}

uint32_t uni_action_classification(uint32_t position, uint32_t sub, uint32_t action) {
    const uint32_t table = class_table(position);
    if (table == 0) return view::ld8s(kClassMap);
    const uint32_t set = table + sub_table_offset(table, sub);
    const uint32_t code = view::ld8u(set + view::ld16u(set) + kClassBytes + (action & 0xffff));
    return view::ld8s(kClassMap + (code >> 4));
}

uint32_t uni_action_classification_cycles(uint32_t position, uint32_t sub) {
    const uint32_t table = class_table(position);
    if (table == 0) return 145;
    return view::ld16u(table + 2 * (sub & 0xff)) == kNoOffset ? 181 : 178;
}

uint32_t uni_action_cancel_classification(uint32_t position, uint32_t sub, uint32_t first, uint32_t second,
                                          uint32_t flags) {
    return tavun::cancel_kind(class_bits(position, sub, first), class_bits(position, sub, second), flags);
}

uint32_t uni_command_resources_available(uint32_t actor, uint32_t command) {
    const uint32_t side = side_of(view::ld32(actor + kDescriptor));
    const int32_t g0 = gauge(side, 0);
    const int32_t g1 = gauge(side, 1);
    int32_t cost0 = int32_t((view::ld8u(command + kCost0) & 0x1f) * kCostUnit);
    int32_t cost1 = int32_t((view::ld8u(command + kCost1) & 0x1f) * kCostUnit);
    if (view::ld8u(command + kCancelMode) < 2) {
        const uint32_t kind = uni_action_cancel_classification(
            view::ld16u(actor + kCharId), view::ld8u(actor + kSubTable), view::ld16u(actor + kActionId),
            view::ld16u(command + kCommandAction), view::ld32(actor + kFlagWord));
        if (kind & 3) cost1 += kCancelSurcharge;
    }
    return g1 >= cost1 && g0 >= cost0 ? 1 : 0;
}

uint32_t uni_8c0a42c8(uint32_t descriptor) {
    return view::ld16s(gs::player_record(side_of(descriptor)) + kDescriptorWord);
}

uint32_t uni_action_candidate_consume_pending_f2(uint32_t actor) { return consume_pending(actor, 0xf2, 0x8c07794c); }
uint32_t uni_action_candidate_consume_pending_f4(uint32_t actor) { return consume_pending(actor, 0xf4, 0x8c07799c); }

uint32_t uni_8c0a4410(uint32_t actor, const UniSec4Calls* calls) {
    if (!calls || !calls->invoke) throw std::logic_error("input-action selection 0x8c0a4410: no call table");
    uint32_t list = 0x8c12b3dc, length = 21;
    if (view::ld8u(actor + kActionFlags494) & 1)
        list = 0x8c12b450, length = 6;
    else if (view::ld8u(actor + kStateByte48e) & 2)
        list = 0x8c12b430, length = 8;
    for (uint32_t i = 0; i < length; ++i) {
        view::st8(kIndexStorePc, kCandidateIndex, i);
        const uint32_t proposal = calls->invoke(calls->user, view::ld32(list + 4 * i), 0, actor, 0, 0) & 0xffff;
        if (proposal != kNoAction) return uint32_t(int32_t(int16_t(proposal)));
    }
    return 0xffffffff;
}

}  // extern "C"

uint32_t tavun::cancel_kind(uint32_t c1, uint32_t c2, uint32_t flags) {
    if (c1 == 0x50 || c1 == 0x60) return c2 == 0x50 ? 1 : c2 == 0x60 ? 2 : 0;
    if (c1 != 0x40) return 0;
    if (c2 == 0x50 || c2 == 0x60) return 1;
    if (c2 == 0x40) return (flags & kCancelFlags) ? 4 : 0;
    return 0;
}

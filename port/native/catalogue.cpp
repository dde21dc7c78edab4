#include "port/native/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <array>
#include <iterator>
#include <utility>

#include "port/native/animation/overrides.h"
#include "port/native/classification/candidates.h"
#include "port/native/classification/contracts.h"
#include "port/native/combat/combat_entries.h"
#include "port/native/creation/creation_contracts.h"
#include "port/native/input/candidates.h"
#include "port/native/input/command_matcher.h"
#include "port/native/input/input_records.h"
#include "port/native/movement/action_switch.h"
#include "port/native/movement/fighter_control.h"
#include "port/native/movement/mechanical.h"
#include "port/native/movement/status_bits.h"
#include "port/native/script_ops/script_entries.h"
#include "port/native/sound_queue/entries.h"

namespace tavun::overrides {

namespace {

// Native entries not built into this program yet.
constexpr Entry kNotBuilt = nullptr;

constexpr OptInRow kGroupA[] = {
    {"uni_a029_context_regs", 0x8c0991be, kNotBuilt, report_a029_context_entries, "(explicit opt-in)"},  // tavun::call_a029_context
    {"uni_a029_event_dispatch", 0x8c08258c, kNotBuilt, report_a029_event_dispatch_entries, "(queue+dispatcher, explicit opt-in)"},  // call_a029_08258c
    {"uni_a029_079230_regs", 0x8c079230, kNotBuilt, report_a029_leaf_entries, "(explicit opt-in)"},  // call_a029_leaf_logged
    {"uni_a029_0c3b34_regs", 0x8c0c3b34, kNotBuilt, report_a029_handler_entries, "(explicit opt-in)"},  // call_a029_handler_logged
    {"uni_a029_0c6338_regs", 0x8c0c6338, kNotBuilt, report_a029_dispatch_entries, "(explicit opt-in)"},  // call_a029_dispatch_logged
    {"uni_a029_0c6200_regs", 0x8c0c6200, kNotBuilt, report_a029_6200_entries, "(explicit opt-in)"},  // call_a029_6200_logged
    {"uni_a029_0c62d6_regs", 0x8c0c62d6, kNotBuilt, report_a029_62d6_entries, "(explicit opt-in)"},  // call_a029_62d6_logged
    {"uni_a029_0939b0_regs", 0x8c0939b0, kNotBuilt, report_a029_939b0_entries, "(explicit opt-in)"},  // call_a029_939b0_logged
    {"uni_a029_0bf808_regs", 0x8c0bf808, kNotBuilt, report_a029_bf808_entries, "(explicit opt-in)"},  // call_a029_bf808_logged
    {"uni_a029_0bf2b8_regs", 0x8c0bf2b8, kNotBuilt, report_a029_callees_compose_entries, "(explicit opt-in)"},  // call_a029_bf2b8_logged
    {"uni_a029_0825e4_regs", 0x8c0825e4, kNotBuilt, report_a029_callees_compose_entries, "(explicit opt-in)"},  // call_a029_0825e4_logged
    {"uni_a029_0bca62_regs", 0x8c0bca62, kNotBuilt, report_a029_callees_compose_entries, "(explicit opt-in)"},  // call_a029_0bca62_logged
    {"uni_a029_0b1788_regs", 0x8c0b1788, kNotBuilt, report_a029_callees_compose_entries, "(explicit opt-in)"},  // call_a029_0b1788_logged
    {"uni_a029_0b16d4_regs", 0x8c0b16d4, tavun::call_a029_0b16d4_logged, report_a029_callees_compose_entries, "(explicit opt-in)"},
    {"uni_a029_08d170_regs", 0x8c08d170, tavun::call_a029_08d170_logged, report_a029_callees_compose_entries, "(explicit opt-in)"},
    {"uni_a029_0c4ace_regs", 0x8c0c4ace, kNotBuilt, report_a029_ec94_pair_entries, "(explicit opt-in)"},  // call_a029_4ace_logged
    {"uni_a029_0c4c32_regs", 0x8c0c4c32, kNotBuilt, report_a029_ec94_pair_entries, "(explicit opt-in)"},  // call_a029_4c32_logged
    {"uni_a029_0c5588_regs", 0x8c0c5588, kNotBuilt, report_a029_ec94_remaining_entries, "(explicit opt-in)"},  // call_a029_5588_logged
    {"uni_a029_0c56f4_regs", 0x8c0c56f4, kNotBuilt, report_a029_ec94_remaining_entries, "(explicit opt-in)"},  // call_a029_56f4_logged
    {"uni_a029_0c5854_regs", 0x8c0c5854, kNotBuilt, report_a029_ec94_remaining_entries, "(explicit opt-in)"},  // call_a029_5854_logged
    {"uni_a029_0c5b42_regs", 0x8c0c5b42, kNotBuilt, report_a029_ec94_remaining_entries, "(explicit opt-in)"},  // call_a029_5b42_logged
    {"uni_a029_0c5c38_regs", 0x8c0c5c38, kNotBuilt, report_a029_ec94_remaining_entries, "(explicit opt-in)"},  // call_a029_5c38_logged
    {"uni_a029_0c5238_regs", 0x8c0c5238, kNotBuilt, report_a029_ec94_bcde_entries, "(explicit opt-in)"},  // call_a029_5238_logged
    {"uni_a029_0c53e0_regs", 0x8c0c53e0, kNotBuilt, report_a029_ec94_bcde_entries, "(explicit opt-in)"},  // call_a029_53e0_logged
    {"uni_a029_0c4f9c_regs", 0x8c0c4f9c, kNotBuilt, report_a029_ec94_bcde_entries, "(explicit opt-in)"},  // call_a029_4f9c_logged
    {"uni_a029_0c59e0_regs", 0x8c0c59e0, kNotBuilt, report_a029_ec94_bcde_entries, "(explicit opt-in)"},  // call_a029_59e0_logged
    {"uni_a029_0c4d9c_regs", 0x8c0c4d9c, kNotBuilt, report_a029_ec94_bcde_entries, "(explicit opt-in)"},  // call_a029_4d9c_logged
    {"uni_a029_0a2060_regs", 0x8c0a2060, kNotBuilt, report_a029_event_dispatch_entries, "(explicit opt-in)"},  // call_a029_0a2060
};

constexpr VariableRow kCreationChain[] = {
    {0x8c0967f0, uni_creation_effect_cpu},
    {0x8c096ab0, uni_creation_projectile_cpu},
    {0x8c06eddc, uni_effect_action_update_cpu},
    {0x8c06eae4, uni_projectile_action_update_cpu},
    {0x8c0a377a, uni_descriptor_fighter_context_cpu},
    {0x8c0a3806, uni_parent_actor_context_cpu},
    {0x8c0d0c60, uni_indexed_parent_context_cpu},
    {0x8c08d170, uni_creation_counter_cpu},
};
constexpr VariableRow kCreationCallers[] = {
    {0x8c097ea0, tavun::uni_script_a002_cpu},  // uni_script_a002_cpu
    {0x8c097f58, tavun::uni_script_a003_cpu},  // uni_script_a003_cpu
};
constexpr VariableRow kScriptA000[] = {{0x8c097e38, tavun::call_script_a000}};  // call_script_a000
constexpr VariableRow kResourceGate[] = {{0x8c07e94c, tavun::call_command_resources_logged}};  // call_command_resources_logged
constexpr VariableRow kCancelClassification[] = {{0x8c07ee94, tavun::call_cancel_classification_logged}};  // call_cancel_classification_logged
constexpr VariableRow kActionClassification[] = {{0x8c0b6388, tavun::call_action_classification_logged}};  // call_action_classification_logged

constexpr VariableGroup kGroupB[] = {
    {"TAVUN_C_CREATION_CHAIN", kCreationChain,
     "tavun C override selected: experimental creation chain CPU contracts and shared C stages; "
     "original allocators/internal callees\n"},
    {"TAVUN_C_SEC4_CREATION_CALLERS", kCreationCallers,
     "tavun C override selected: A002/A003 CPU callers; native creation helpers\n"},
    {"TAVUN_C_SEC4_A000", kScriptA000, "tavun C override selected: 0x8c097e38 uni_script_a000\n"},
    {"TAVUN_C_RESOURCE_GATE", kResourceGate,
     "tavun C override selected: 0x8c07e94c uni_command_resources_available\n"},
    {"TAVUN_C_CANCEL_CLASSIFICATION", kCancelClassification,
     "tavun C override selected: 0x8c07ee94 uni_action_cancel_classification\n"},
    {"TAVUN_C_ACTION_CLASSIFICATION", kActionClassification,
     "tavun C override selected: 0x8c0b6388 uni_action_classification\n"},
};

// name, address, entry, in the default set, `named` only, address spellings
constexpr ListedRow kTableC[] = {
    {"uni_team_resource_raw", 0x8c0a5a50, tavun::call_team_resource_raw_logged, false, false, false},  // call_team_resource_raw_logged
    {"uni_normal_attack_is_far", 0x8c07ff10, tavun::call_normal_attack_is_far, true, false, true},  // call_normal_attack_is_far
    {"uni_record_contact_pair", 0x8c0b4c86, tavun::call_record_contact_pair, true, false, true},  // call_record_contact_pair
    {"uni_combat_scaled_parameter", 0x8c0a500c, tavun::call_combat_scaled_parameter, true, false, true},  // call_combat_scaled_parameter
    {"uni_combat_receiver_scale", 0x8c0a522c, tavun::call_combat_receiver_scale, true, false, true},  // call_combat_receiver_scale
    {"uni_combat_damage_bucket_scale", 0x8c0a52ca, tavun::call_combat_damage_bucket_scale, true, false, true},  // call_combat_damage_bucket_scale
    {"uni_combat_compute_damage_effect", 0x8c0a5378, tavun::call_combat_compute_damage_effect, true, false, true},  // call_combat_compute_damage_effect
    {"uni_script_a006", 0x8c098094, tavun::call_script_a006, true, false, false},  // call_script_a006
    {"uni_script_a033", 0x8c0997cc, tavun::call_script_a033, true, false, false},  // call_script_a033
    {"uni_script_a031", 0x8c099684, tavun::call_script_a031, false, true, false},  // call_script_a031
    {"uni_script_a03a", 0x8c099a48, tavun::call_script_a03a, false, true, false},  // call_script_a03a
    {"uni_script_a042", 0x8c09a126, tavun::call_script_a042, true, false, false},  // call_script_a042
    {"uni_script_a034", 0x8c099846, tavun::call_script_a034, true, false, false},  // call_script_a034
    {"uni_script_a035", 0x8c099886, tavun::call_script_a035, true, false, false},  // call_script_a035
    {"uni_script_a022", 0x8c098d44, tavun::call_script_a022, true, false, false},  // call_script_a022
    {"uni_script_a078", 0x8c09c8f8, tavun::call_script_a078, true, false, false},  // call_script_a078
    {"uni_script_a02f", 0x8c0995ee, tavun::call_script_a02f, true, false, false},  // call_script_a02f
    {"uni_script_a01e", 0x8c098b8a, tavun::call_script_a01e, true, false, false},  // call_script_a01e
    {"uni_script_a021", 0x8c098cd6, tavun::call_script_a021, true, false, false},  // call_script_a021
    {"uni_script_a03f", 0x8c099e34, tavun::call_script_a03f, false, false, false},  // call_script_a03f
    {"uni_script_a093", 0x8c09d8e8, tavun::call_script_a093, true, false, false},  // call_script_a093
    {"uni_script_a060", 0x8c09b860, tavun::call_script_a060, true, false, false},  // call_script_a060
    {"uni_script_a061", 0x8c09b892, tavun::call_script_a061, false, false, false},  // call_script_a061
    {"uni_script_a04d", 0x8c09a92c, tavun::call_script_a04d, true, false, false},  // call_script_a04d
    {"uni_script_a011", 0x8c0987cc, tavun::call_script_a011, true, false, false},  // call_script_a011
    {"uni_script_a009", 0x8c09811a, tavun::call_script_a009, true, false, false},  // call_script_a009
    {"uni_script_a075", 0x8c09c6b8, tavun::call_script_a075, true, false, false},  // call_script_a075
    {"uni_select_input_action", 0x8c0a4410, tavun::call_select_input_action, false, false, true},  // call_select_input_action
    {"uni_action_candidate_consume_pending_f2", 0x8c07794c, tavun::call_action_candidate_pending_f2, false, false, true},  // call_action_candidate_pending_f2
    {"uni_action_candidate_consume_pending_f4", 0x8c07799c, tavun::call_action_candidate_pending_f4, false, false, true},  // call_action_candidate_pending_f4
    {"uni_action_candidate_input_08000100", 0x8c077a44, tavun::call_action_candidate_input, false, false, true},  // call_action_candidate_input
    {"uni_action_candidate_input_080d10", 0x8c077a9c, tavun::call_action_candidate_input_d10, false, false, true},  // call_action_candidate_input_d10
    {"uni_action_candidate_input_080a6c", 0x8c0779ec, tavun::call_action_candidate_input_a6c, false, false, true},  // call_action_candidate_input_a6c
    {"uni_action_candidate_input_080cd0", 0x8c077bfc, tavun::call_action_candidate_input_cd0, false, false, true},  // call_action_candidate_input_cd0
    {"uni_action_candidate_input_080842", 0x8c077c4e, tavun::call_action_candidate_input_842, false, false, true},  // call_action_candidate_input_842
    {"uni_action_candidate_input_080dd0", 0x8c077d82, tavun::call_action_candidate_input_dd0, false, false, true},  // call_action_candidate_input_dd0
    {"uni_action_candidate_input_state_flags", 0x8c077b92, tavun::call_action_candidate_input_state_flags, false, false, true},  // call_action_candidate_input_state_flags
    {"uni_action_candidate_input_080034", 0x8c077d12, tavun::call_action_candidate_input_0034, false, false, true},  // call_action_candidate_input_0034
    {"uni_action_candidate_input_07ffd8", 0x8c077cb6, tavun::call_action_candidate_input_ffd8, false, false, true},  // call_action_candidate_input_ffd8
    {"uni_action_candidate_input_state_94", 0x8c077af4, tavun::call_action_candidate_state94, false, false, true},  // call_action_candidate_state94
    {"uni_action_candidate_input_078768", 0x8c078768, tavun::call_action_candidate_input_078768, false, false, true},  // call_action_candidate_input_078768
    {"uni_request_transfer", 0x8c055784, tavun::call_request_transfer_override, true, false, false},
    {"uni_request_confirm", 0x8c0556f0, tavun::call_request_confirm_override, true, false, false},
    {"uni_request_send", 0x8c05567c, tavun::call_request_send_override, true, false, false},
    {"uni_request_consumer", 0x8c04b3d4, tavun::call_request_consumer_override, true, false, false},
};

constexpr OptInRow kGroupD[] = {
    {"uni_extra_aux_noop", 0x8c084c14, tavun::call_extra_aux_noop_logged, report_aux_noop_entries, "(explicit opt-in)"},
    {"uni_extra_aux_reset_float1", 0x8c084c2e, tavun::call_extra_aux_reset_float1_logged, report_aux_reset_entries, "(explicit opt-in)"},
    {"uni_extra_scaled_pair_relative", 0x8c083c20, tavun::call_extra_scaled_pair_relative_logged, report_relative_entries, "(explicit opt-in)"},
    {"uni_extra_raw_channel16", 0x8c0839e8, tavun::call_extra_raw_channel16_logged, report_raw_entries, "(explicit opt-in)"},
    {"uni_extra_flag4_channel16", 0x8c083cf2, tavun::call_extra_flag4_channel16_logged, report_flag4_entries, "(explicit opt-in)"},
    {"uni_extra_scaled_channel256", 0x8c083a70, tavun::call_extra_scaled_channel256_logged, report_scale256_entries, "(explicit opt-in)"},
    {"uni_extra_scaled_pair16", 0x8c083afc, tavun::call_extra_scaled_pair16_logged, report_pair_entries, "(explicit opt-in)"},
    {"uni_extra_reset_channel", 0x8c083966, tavun::call_extra_reset_channel_logged, report_reset_entries, "(explicit opt-in)"},
    {"uni_extra_scaled_channel16", 0x8c083b9c, tavun::call_extra_scaled_channel16_logged, report_extra_entries, "(explicit opt-in)"},
};

constexpr OptInRow kGroupE[] = {
    {"uni_extra_noop", 0x8c08394c, tavun::call_observed_dispatch_0, report_observed_dispatch_entries, "(explicit opt-in)"},
    {"uni_sec10_record_nop", 0x8c084e7c, tavun::call_observed_dispatch_1, report_observed_dispatch_entries, "(explicit opt-in)"},
    {"uni_sec10_record_type0_w0", 0x8c084e96, tavun::call_observed_dispatch_2, report_observed_dispatch_entries, "(explicit opt-in)"},
    {"uni_sec10_record_type2_w0", 0x8c084f4a, tavun::call_observed_dispatch_3, report_observed_dispatch_entries, "(explicit opt-in)"},
    {"uni_sec10_record_type2_w2", 0x8c08506c, tavun::call_observed_dispatch_4, report_observed_dispatch_entries, "(explicit opt-in)"},
    {"uni_sec10_record_type2_w4", 0x8c085234, tavun::call_observed_dispatch_5, report_observed_dispatch_entries, "(explicit opt-in)"},
};

constexpr BatchRow kMovement[] = {
    {0x8c06e3a8, tavun::call_transcribed_8c06e3a8, "uni_8c06e3a8", 1},
    {0x8c076870, tavun::call_transcribed_8c076870, "uni_8c076870", 1},
    {0x8c0dc6b4, tavun::call_transcribed_8c0dc6b4, "uni_8c0dc6b4", 1},
    {0x8c076eac, tavun::call_transcribed_8c076eac, "uni_8c076eac", 1},
    {0x8c076ede, tavun::call_transcribed_8c076ede, "uni_8c076ede", 1},
    {0x8c0773f8, tavun::call_transcribed_8c0773f8, "uni_8c0773f8", 1},
    {0x8c07cbd8, tavun::call_transcribed_8c07cbd8, "uni_8c07cbd8", 1},
    {0x8c09eb60, tavun::call_transcribed_8c09eb60, "uni_8c09eb60", 1},
    {0x8c0a4a78, tavun::call_transcribed_8c0a4a78, "uni_8c0a4a78", 1},
    {0x8c0cf610, tavun::call_transcribed_8c0cf610, "uni_8c0cf610", 1},
    {0x8c0dcaa8, tavun::call_transcribed_8c0dcaa8, "uni_8c0dcaa8", 0},
    {0x8c0dcb04, tavun::call_transcribed_8c0dcb04, "uni_8c0dcb04", 0},
    {0x8c0bca26, tavun::call_transcribed_8c0bca26, "uni_8c0bca26", 1},
};

constexpr BatchRow kInput[] = {
    {0x8c07ffd8, tavun::call_transcribed_8c07ffd8, "uni_8c07ffd8", 1},
    {0x8c080034, tavun::call_transcribed_8c080034, "uni_8c080034", 1},
    {0x8c080842, tavun::call_transcribed_8c080842, "uni_8c080842", 1},
    {0x8c080a6c, tavun::call_transcribed_8c080a6c, "uni_8c080a6c", 1},
    {0x8c080cd0, tavun::call_transcribed_8c080cd0, "uni_8c080cd0", 1},
    {0x8c080d10, tavun::call_transcribed_8c080d10, "uni_8c080d10", 1},
    {0x8c080d84, tavun::call_transcribed_8c080d84, "uni_8c080d84", 1},
    {0x8c080dd0, tavun::call_transcribed_8c080dd0, "uni_8c080dd0", 1},
    {0x8c0a36ea, tavun::call_transcribed_8c0a36ea, "uni_8c0a36ea", 1},
    {0x8c07914e, tavun::call_transcribed_8c07914e, "uni_8c07914e", 0},
    {0x8c07a210, tavun::call_transcribed_8c07a210, "uni_8c07a210", 1},
    {0x8c07a3e2, tavun::call_transcribed_8c07a3e2, "uni_8c07a3e2", 1},
    {0x8c07a920, tavun::call_transcribed_8c07a920, "uni_8c07a920", 1},
    {0x8c07dd9c, tavun::call_transcribed_8c07dd9c, "uni_8c07dd9c", 1},
    {0x8c07f724, tavun::call_transcribed_8c07f724, "uni_8c07f724", 1},
    {0x8c080120, tavun::call_transcribed_8c080120, "uni_8c080120", 1},
    {0x8c08026c, tavun::call_transcribed_8c08026c, "uni_8c08026c", 1},
    {0x8c0803d8, tavun::call_transcribed_8c0803d8, "uni_8c0803d8", 1},
    {0x8c080488, tavun::call_transcribed_8c080488, "uni_8c080488", 1},
    {0x8c080534, tavun::call_transcribed_8c080534, "uni_8c080534", 1},
    {0x8c0805e0, tavun::call_transcribed_8c0805e0, "uni_8c0805e0", 1},
    {0x8c080688, tavun::call_transcribed_8c080688, "uni_8c080688", 0},
    {0x8c080764, tavun::call_transcribed_8c080764, "uni_8c080764", 1},
    {0x8c080828, tavun::call_transcribed_8c080828, "uni_8c080828", 0},
    {0x8c0a3668, tavun::call_transcribed_8c0a3668, "uni_8c0a3668", 1},
    {0x8c0a3cac, tavun::call_transcribed_8c0a3cac, "uni_8c0a3cac", 1},
};

// One counter pair per family report, in the order of ReportId.
Report g_reports[] = {
    {"a029_context"},  // report_a029_context_entries
    {"a029_event_dispatch"},  // report_a029_event_dispatch_entries
    {"a029_leaf"},  // report_a029_leaf_entries
    {"a029_handler"},  // report_a029_handler_entries
    {"a029_dispatch"},  // report_a029_dispatch_entries
    {"a029_6200"},  // report_a029_6200_entries
    {"a029_62d6"},  // report_a029_62d6_entries
    {"a029_939b0"},  // report_a029_939b0_entries
    {"a029_bf808"},  // report_a029_bf808_entries
    {"a029_callees_compose"},  // report_a029_callees_compose_entries
    {"a029_ec94_pair"},  // report_a029_ec94_pair_entries
    {"a029_ec94_remaining"},  // report_a029_ec94_remaining_entries
    {"a029_ec94_bcde"},  // report_a029_ec94_bcde_entries
    {"extra_aux_noop"},  // report_aux_noop_entries
    {"extra_aux_reset_float1"},  // report_aux_reset_entries
    {"extra_scaled_pair_relative"},  // report_relative_entries
    {"extra_raw_channel16"},  // report_raw_entries
    {"extra_flag4_channel16"},  // report_flag4_entries
    {"extra_scaled_channel256"},  // report_scale256_entries
    {"extra_scaled_pair16"},  // report_pair_entries
    {"extra_reset_channel"},  // report_reset_entries
    {"extra_scaled_channel16"},  // report_extra_entries
    {"observed_dispatch"},  // report_observed_dispatch_entries
};

// The observed-dispatch rows count one by one, under their transcription names.
Report g_observed_rows[std::size(kGroupE)] = {
    {kGroupE[0].name}, {kGroupE[1].name}, {kGroupE[2].name},
    {kGroupE[3].name}, {kGroupE[4].name}, {kGroupE[5].name},
};

void print_line(const Report& r) {
    std::fprintf(stderr, "tavun C %s: entries=%llu returns=%llu\n", r.name,
                 static_cast<unsigned long long>(r.entries),
                 static_cast<unsigned long long>(r.returns));
}

template <int I>
void print_report() {
    if constexpr (I == report_observed_dispatch_entries) {
        for (const Report& row : g_observed_rows) print_line(row);
    } else {
        print_line(g_reports[I]);
    }
}

template <int... I>
constexpr auto make_printers(std::integer_sequence<int, I...>) {
    return std::array<void (*)(), sizeof...(I)>{&print_report<I>...};
}
constexpr auto kPrinters = make_printers(std::make_integer_sequence<int, std::size(g_reports)>{});

}  // namespace

void register_report(ReportId index) {
    Report& r = g_reports[index];
    if (r.registered) return;
    r.registered = true;
    std::atexit(kPrinters[index]);
}

Report& report(ReportId index) { return g_reports[index]; }

Report& observed_dispatch_row(int row) { return g_observed_rows[row]; }

const std::span<const OptInRow> kA029OptIns = kGroupA;
const std::span<const VariableGroup> kVariableGroups = kGroupB;
const std::span<const ListedRow> kListed = kTableC;
const std::span<const OptInRow> kExtraChannelOptIns = kGroupD;
const std::span<const OptInRow> kObservedDispatch = kGroupE;
const std::span<const BatchRow> kTranscribedMovement = kMovement;
const std::span<const BatchRow> kTranscribedInput = kInput;

}  // namespace tavun::overrides

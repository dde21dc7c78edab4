#pragma once

// The damage pipeline, the normal-attack range test and the contact-pair recorder as plain
// functions of guest RAM (through the RAM view, which must be set): each returns what the guest
// routine of the same role returns, and the cycle functions the guest cycles it spends.

#include <cstdint>

extern "C" {

std::uint32_t uni_combat_scaled_parameter(std::uint32_t position, std::uint32_t modifiers, std::uint32_t row,
                                          std::uint32_t kind);
float uni_combat_receiver_scale(std::uint32_t receiver, std::uint32_t position, std::uint32_t row);
float uni_combat_damage_bucket_scale(std::uint32_t selector);
std::int32_t uni_combat_compute_damage_effect_timed(std::uint32_t selector, std::uint32_t parameter_position,
                                                    std::uint32_t unused, std::uint32_t receiver,
                                                    std::uint32_t position, std::uint32_t modifiers,
                                                    std::uint32_t row, std::uint32_t kind,
                                                    std::uint32_t* cycles);
std::int32_t uni_combat_compute_damage_effect(std::uint32_t selector, std::uint32_t parameter_position,
                                              std::uint32_t unused, std::uint32_t receiver, std::uint32_t position,
                                              std::uint32_t modifiers, std::uint32_t row, std::uint32_t kind);
std::uint32_t uni_normal_attack_is_far(std::uint32_t actor, std::uint32_t flags);
std::uint32_t uni_record_contact_pair(std::uint32_t box_a, std::uint32_t box_b);

std::uint32_t uni_combat_scaled_parameter_cycles(std::uint32_t position, std::uint32_t modifiers, std::uint32_t kind);
std::uint32_t uni_combat_receiver_scale_cycles(std::uint32_t receiver, std::uint32_t position, std::uint32_t row);
std::uint32_t uni_combat_damage_bucket_scale_cycles(std::uint32_t selector);

std::uint32_t uni_select_external_parameters(std::uint32_t position);
std::uint32_t uni_resolve_external_parameter(std::uint32_t position, std::uint32_t i);
std::uint32_t uni_read_external_combat_parameter(std::uint32_t position, std::uint32_t row, std::uint32_t column);
std::uint32_t uni_opponent_side(std::uint32_t side);
std::uint32_t uni_descriptor_opponent_side(std::uint32_t descriptor);
std::uint32_t uni_fighter_horizontal_distance(std::uint32_t descriptor);
}

namespace tavun::combat {

// The parameter byte of a damage effect (entry 1 of the parameter position's table), 0 when
// absent; the health of the selector's team slot.
std::uint32_t parameter_byte(std::uint32_t selector, std::uint32_t parameter_position);
std::int32_t slot_health(std::uint32_t selector);

}  // namespace tavun::combat

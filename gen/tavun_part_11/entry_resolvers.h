#pragma once

// Entry resolvers over tables that begin with u16 entry offsets: the command table, the action
// byte table and the computer opponent's tables; and the command table's getter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bcd48);  // r4 descriptor, r5 selector, r6 variant, r7 entry: cpu_table_5c
TAVUN_DECLARE(fn_8c0bcda8);  // r4 selector (255: cpu_data_b), r5 entry: cpu_table_68
TAVUN_DECLARE(fn_8c0bce14);  // r4 entry: cpu_data_a
TAVUN_DECLARE(fn_8c0bce5c);  // r4 selector: command_table_20
TAVUN_DECLARE(fn_8c0bce94);  // r4 selector, r5 entry: command_table_20
TAVUN_DECLARE(fn_8c0bd2ba);  // r4 selector, r5 entry: byte_table_58

}  // namespace orvex::gen

#pragma once

// The catalogue of the 141 native replacements that the override selection may install, in the
// order it appends them. A row whose native entry is not built into this program holds a null
// entry: the selection still lists and announces it, and the runtime's override table drops it.

#include <cstdint>
#include <span>

#include "runtime/ctx.h"

namespace tavun::overrides {

using orvex::u32;
using orvex::u64;
using Entry = orvex::sh4::GuestFn;

// The family reports of the opt-in rows.
enum ReportId : int {
    report_a029_context_entries,
    report_a029_event_dispatch_entries,
    report_a029_leaf_entries,
    report_a029_handler_entries,
    report_a029_dispatch_entries,
    report_a029_6200_entries,
    report_a029_62d6_entries,
    report_a029_939b0_entries,
    report_a029_bf808_entries,
    report_a029_callees_compose_entries,
    report_a029_ec94_pair_entries,
    report_a029_ec94_remaining_entries,
    report_a029_ec94_bcde_entries,
    report_aux_noop_entries,
    report_aux_reset_entries,
    report_relative_entries,
    report_raw_entries,
    report_flag4_entries,
    report_scale256_entries,
    report_pair_entries,
    report_reset_entries,
    report_extra_entries,
    report_observed_dispatch_entries,
};

// Process-wide entry counters of one family, printed at exit once registered.
struct Report {
    const char* name;  // as printed: "tavun C <name>: entries=... returns=..."
    u64 entries = 0;
    u64 returns = 0;
    bool registered = false;
};
// Registers the report with atexit unless it already is.
void register_report(ReportId report);
Report& report(ReportId report);
// The counters of one observed-dispatch row (0 to 5), printed by that family's report.
Report& observed_dispatch_row(int row);

// Groups A, D and E: explicit opt-ins taken by name or lower-case address only.
struct OptInRow {
    const char* name;
    u32 address;
    Entry entry;
    ReportId report;
    const char* suffix;  // the message's ending after the name
};

// Group B: rows switched on by the presence of a variable.
struct VariableRow {
    u32 address;
    Entry entry;
};
struct VariableGroup {
    const char* variable;
    std::span<const VariableRow> rows;
    const char* message;
};

// Table C: rows tested with `selected` (or `named` where marked).
struct ListedRow {
    const char* name;
    u32 address;
    Entry entry;
    bool in_default_set;
    bool named_only;
    bool address_spellings;  // `selected` also takes "0x8c0a500c" and "0x8C0A500C"
};

// The transcribed movement and input batches.
struct BatchRow {
    u32 address;
    Entry entry;
    const char* name;
    std::uint8_t in_default_set;
};

extern const std::span<const OptInRow> kA029OptIns;           // group A
extern const std::span<const VariableGroup> kVariableGroups;  // group B
extern const std::span<const ListedRow> kListed;              // table C, rows C1 to C45
extern const std::span<const OptInRow> kExtraChannelOptIns;   // group D
extern const std::span<const OptInRow> kObservedDispatch;     // group E
extern const std::span<const BatchRow> kTranscribedMovement;
extern const std::span<const BatchRow> kTranscribedInput;

// The creation counter's address, which group A may already have appended.
inline constexpr u32 kCreationCounter = 0x8c08d170;

}  // namespace tavun::overrides

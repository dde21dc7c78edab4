#include "port/native/override_selection.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "port/native/catalogue.h"
#include "runtime/guest_calls.h"

namespace tavun::overrides {

namespace {

using List = std::optional<std::string_view>;

std::string hex_lower(u32 address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", address);
    return text;
}

std::string hex_upper(u32 address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", address);
    return text;
}

template <class Visit>
void for_each_token(std::string_view list, Visit visit) {
    for (;;) {
        const std::size_t comma = list.find(',');
        visit(list.substr(0, comma));
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
    }
}

struct Selection {
    List list;  // absent, or the text of TAVUN_C_FUNCS ("none" for the none state)
    bool by_default = false;
    bool none = false;
};

Selection read_selection() {
    const char* value = std::getenv("TAVUN_C_FUNCS");
    if (!value) return {std::nullopt, true, false};
    const std::string_view text = value;
    if (text.empty()) return {text, true, false};
    if (text == "none" || text == "0") return {"none", false, true};
    return {text, false, false};
}

class Builder {
public:
    void append(u32 address, Entry entry) { list_.emplace_back(address, entry); }
    void announce(u32 address, std::string_view name, const char* suffix = nullptr) {
        std::fprintf(stderr, "tavun C override selected: 0x%08x %.*s%s%s\n", address,
                     int(name.size()), name.data(), suffix ? " " : "", suffix ? suffix : "");
    }
    OverrideList take() { return std::move(list_); }
    bool empty() const { return list_.empty(); }

private:
    OverrideList list_;
};

// Groups A, D and E: by name or lower-case address, each row registering its report.
void add_opt_ins(Builder& out, List list, std::span<const OptInRow> rows) {
    for (const OptInRow& row : rows) {
        if (!named(list, row.name) && !named(list, hex_lower(row.address))) continue;
        out.append(row.address, row.entry);
        register_report(row.report);
        out.announce(row.address, row.name, row.suffix);
    }
}

void add_variable_groups(Builder& out, List list) {
    for (const VariableGroup& group : kVariableGroups) {
        if (!std::getenv(group.variable)) continue;
        for (const VariableRow& row : group.rows) {
            const bool taken_by_group_a =
                row.address == kCreationCounter &&
                (named(list, "uni_a029_08d170_regs") || named(list, hex_lower(kCreationCounter)));
            if (!taken_by_group_a) out.append(row.address, row.entry);
        }
        std::fputs(group.message, stderr);
    }
}

void add_listed(Builder& out, const ListedRow& row, bool take) {
    if (!take) return;
    out.append(row.address, row.entry);
    out.announce(row.address, row.name);
}

bool listed_row_wanted(const ListedRow& row, List list) {
    if (row.named_only) return named(list, row.name);
    return selected(list, row.name, row.address, row.address_spellings);
}

void add_batch(Builder& out, const Selection& s, std::span<const BatchRow> rows,
               std::string_view batch_name, const char* suffix) {
    for (const BatchRow& row : rows) {
        const bool wanted = (row.in_default_set && (s.by_default || named(s.list, "all"))) ||
                            named(s.list, batch_name) || named(s.list, row.name) ||
                            named(s.list, hex_lower(row.address));
        if (!wanted) continue;
        out.append(row.address, row.entry);
        out.announce(row.address, row.name, suffix);
    }
}

}  // namespace

bool named(List list, std::string_view wanted) {
    if (!list || wanted.empty()) return false;
    bool found = false;
    for_each_token(*list, [&](std::string_view token) { found = found || token == wanted; });
    return found;
}

bool selected(List list, std::string_view name, u32 address, bool address_spellings) {
    if (!list || list->empty()) return false;
    if (named(list, "all") || named(list, name)) return true;
    return address_spellings &&
           (named(list, hex_lower(address)) || named(list, hex_upper(address)));
}

OverrideList select_overrides() {
    const Selection s = read_selection();
    Builder out;
    add_opt_ins(out, s.list, kA029OptIns);
    add_variable_groups(out, s.list);
    const ListedRow& team_resource = kListed.front();
    add_listed(out, team_resource, listed_row_wanted(team_resource, s.list));
    for (std::size_t i = 1; i < kListed.size(); ++i) {
        const ListedRow& row = kListed[i];
        const bool action_candidate = i >= 27 && i <= 40;  // rows C28 to C41: never default
        if (action_candidate) {
            add_listed(out, row, listed_row_wanted(row, s.list));
        } else if (!s.none) {
            add_listed(out, row,
                       (row.in_default_set && s.by_default) || listed_row_wanted(row, s.list));
        }
    }
    add_opt_ins(out, s.list, kExtraChannelOptIns);
    add_opt_ins(out, s.list, kObservedDispatch);
    if (s.by_default) {
        std::fputs("tavun C override: default boot configuration, request tramo, the transcribed "
                   "movement batch, the contact module and the combat pipeline adapted\n",
                   stderr);
    }
    if (s.none) {
        std::fputs("tavun C override: translated baseline selected (TAVUN_C_FUNCS=none)\n", stderr);
    } else {
        add_batch(out, s, kTranscribedMovement, "uni_transcribed_movement",
                  "(transcribed movement batch)");
        add_batch(out, s, kTranscribedInput, "uni_transcribed_input", "(transcribed input batch)");
    }
    if (!s.by_default && !s.none && s.list && !s.list->empty() && out.empty()) {
        std::fprintf(stderr, "tavun C override: no matching function in TAVUN_C_FUNCS=%.*s\n",
                     int(s.list->size()), s.list->data());
    }
    return out.take();
}

}  // namespace tavun::overrides

void tavun_configure_manual_functions() {
    orvex::sh4::set_function_overrides(tavun::overrides::select_overrides());
}

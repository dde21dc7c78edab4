#include "gen/units.h"

#include <algorithm>

#include "runtime/guest_calls.h"

namespace orvex::gen {

namespace {

std::deque<UnitTable>& unit_list() {
    static std::deque<UnitTable> list;
    return list;
}

}  // namespace

const std::deque<UnitTable>& units() { return unit_list(); }

const std::vector<Row>& detail::register_unit(const char* name, const Row* begin,
                                              const Row* end) {
    UnitTable& unit = unit_list().emplace_back();
    unit.name = name;
    if (begin && end && begin < end) unit.rows.assign(begin, end);
    std::stable_sort(unit.rows.begin(), unit.rows.end(), [](const Row& a, const Row& b) {
        return (a.entry.address & sh4::kAddrMask) < (b.entry.address & sh4::kAddrMask);
    });
    std::vector<sh4::FunctionEntry> table;
    table.reserve(unit.rows.size());
    for (const Row& row : unit.rows) table.push_back(row.entry);
    sh4::register_functions(table.data(), table.size());
    return unit.rows;
}

}  // namespace orvex::gen

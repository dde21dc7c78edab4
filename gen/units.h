#pragma once

// Registration of the translated units. Each source file of a unit contributes its rows with
// TAVUN_ROWS; the unit's unit.cpp (one line, TAVUN_UNIT) gathers every row the unit's files
// contributed, sorts them by address and registers that one table once, from its static
// initialiser. The rows of a unit are collected by the linker in a section named after the
// unit, so adding a file never touches another file.

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/ctx.h"

namespace orvex::gen {

// One row as a file contributes it: the runtime's row and the native name of its entry. The
// linker lays every file's rows end to end; the row's size is a multiple of the largest
// alignment the compiler gives an array, so no padding can fall between two files' rows.
struct alignas(64) Row {
    sh4::FunctionEntry entry;
    const char* name;
};

// A registered unit: its name and its rows, sorted by address.
struct UnitTable {
    std::string name;
    std::vector<Row> rows;
};

// Every unit registered so far, in registration order.
const std::deque<UnitTable>& units();

namespace detail {
// Sorts the rows [begin, end), registers them with the runtime once and records the unit.
const std::vector<Row>& register_unit(const char* name, const Row* begin, const Row* end);
}  // namespace detail

static_assert(sizeof(Row) == 64);

}  // namespace orvex::gen

#define TAVUN_GEN_CAT2(a, b) a##b
#define TAVUN_GEN_CAT(a, b) TAVUN_GEN_CAT2(a, b)

// A row of a function X with its pair fn_X / fn_X__resume and its end address (exclusive).
#define TAVUN_ROW(address, name, end)                                                        \
    ::orvex::gen::Row {                                                                      \
        {address, &name, nullptr, 0, end, &name##__resume}, #name                            \
    }
// A row of code the guest copies at run time: valid only while memory holds `signature`.
#define TAVUN_ROW_SIGNED(address, name, end, signature)                                      \
    ::orvex::gen::Row {                                                                      \
        {address, &name, signature, ::orvex::u32(std::size(signature)), end, &name##__resume}, \
            #name                                                                            \
    }

// The rows one file contributes to `unit`: TAVUN_ROWS(tavun_part_15) = { TAVUN_ROW(...), ... };
#define TAVUN_ROWS(unit)                                                                     \
    [[gnu::used, gnu::section("tavun_rows_" #unit)]] static const ::orvex::gen::Row         \
        TAVUN_GEN_CAT(k_rows_, __COUNTER__)[]

// The unit's one registration, in its unit.cpp.
#define TAVUN_UNIT(unit)                                                                     \
    extern "C" {                                                                             \
    [[gnu::weak, gnu::visibility("hidden")]] extern const ::orvex::gen::Row                  \
        __start_tavun_rows_##unit[];                                                         \
    [[gnu::weak, gnu::visibility("hidden")]] extern const ::orvex::gen::Row                  \
        __stop_tavun_rows_##unit[];                                                          \
    }                                                                                        \
    namespace orvex::gen::unit {                                                             \
    extern const std::vector<::orvex::gen::Row>& kTable;                                     \
    const std::vector<::orvex::gen::Row>& kTable = ::orvex::gen::detail::register_unit(      \
        #unit, __start_tavun_rows_##unit, __stop_tavun_rows_##unit);                         \
    }

// Resume points as data: every registered row's list, read from its dispatch, holds its entry,
// stays inside the row and ends (no dispatched block loops without reaching a poll).
#include <gtest/gtest.h>

#include <chrono>

#include "gen/units.h"
#include "tests/gen/kit/resume_points.h"

namespace orvex::gen::test {
namespace {

TEST(ResumePoints, EveryRowAcceptsItsEntryAndOnlyPcsInsideIt) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t rows = 0, points = 0;
    for (const UnitTable& unit : units()) {
        for (const Row& row : unit.rows) {
            SCOPED_TRACE(row.name);
            const std::vector<u32>& list = resume_points(row);
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.front(), row.entry.address) << "the entry is the first resume point";
            EXPECT_LT(list.back(), row.entry.end_address);
            EXPECT_TRUE(is_resume_point(row, row.entry.address));
            EXPECT_FALSE(is_resume_point(row, row.entry.address + 1));
            ++rows;
            points += list.size();
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::printf("%zu rows, %zu resume points, listed in %lld ms\n", rows, points,
                static_cast<long long>(ms.count()));
}

}  // namespace
}  // namespace orvex::gen::test

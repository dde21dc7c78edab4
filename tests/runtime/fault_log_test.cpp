#include "runtime/fault_log.h"

#include <gtest/gtest.h>

namespace orvex::mem {
namespace {

TEST(FaultLog, CountsRepeatsAndFormatsSortedLines) {
    FaultLog log;
    EXPECT_EQ(log.format(), "");
    log.record(0x02000000, 4, true);
    log.record(0x02000000, 2, false);
    log.record(0x02000000, 2, false);
    log.record(0x00400000, 1, false);
    EXPECT_EQ(log.total, 4u);
    EXPECT_EQ(log.format(),
              "0x00400000 r1 x1\n"
              "0x02000000 r2 x2\n"
              "0x02000000 w4 x1\n");
    log.clear();
    EXPECT_EQ(log.total, 0u);
    EXPECT_TRUE(log.records().empty());
}

TEST(FaultLog, KeepsAtMostItsLimitOfDistinctFaults) {
    FaultLog log;
    for (std::uint32_t i = 0; i < FaultLog::kMaxRecords; ++i) log.record(0x10000000 + 4 * i, 4, false);
    log.record(0x20000000, 4, false);  // no room
    log.record(0x10000000, 4, false);  // a repeat still counts
    EXPECT_EQ(log.dropped, 1u);
    EXPECT_EQ(log.total, FaultLog::kMaxRecords + 2);
    EXPECT_EQ(log.records().size(), FaultLog::kMaxRecords);
    EXPECT_EQ(log.records()[0].count, 2u);
    const std::string text = log.format();
    EXPECT_NE(text.find("(1 more unique faults not recorded)\n"), std::string::npos);
}

}  // namespace
}  // namespace orvex::mem

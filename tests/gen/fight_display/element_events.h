#pragma once

// Names a run's element-manager calls in order ("start e", "stop e", "done e") after checking
// their fixed arguments (start parameter 1, group 2). Other calls are named by `others`; a
// name ending in a space gets r4 appended. Calls named nowhere are left out.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/gen/kit/callee_stubs.h"

namespace orvex::gen::test {

inline constexpr u32 kElementStart = 0x8c06154c;
inline constexpr u32 kElementStop = 0x8c061622;
inline constexpr u32 kElementDone = 0x8c06175a;

inline std::vector<std::string> element_events(const std::vector<StubCall>& calls,
                                               const std::map<u32, std::string>& others = {}) {
    std::vector<std::string> out;
    for (const StubCall& c : calls) {
        const std::string e = std::to_string(c.r[0]);
        if (c.target == kElementStart) {
            EXPECT_EQ(c.r[1], 1u);
            EXPECT_EQ(c.r[2], 2u);
            out.push_back("start " + e);
        } else if (c.target == kElementStop || c.target == kElementDone) {
            EXPECT_EQ(c.r[1], 2u);
            out.push_back((c.target == kElementStop ? "stop " : "done ") + e);
        } else if (auto it = others.find(c.target); it != others.end()) {
            out.push_back(it->second.back() == ' ' ? it->second + e : it->second);
        }
    }
    return out;
}

}  // namespace orvex::gen::test

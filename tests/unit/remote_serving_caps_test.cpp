// The server's caps within the descriptors the process may open: as asked
// when they fit, else each lowered so that all of them at once fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/remote/serving_caps.h"

namespace {

using host::remote::ServingCaps;

// Gives capsWithin the wanted caps and a number of free descriptors and compares the three caps it
// returns. In the lowered rows they add up to what is free: 435 + 64 + 435 = 934.
struct CapsRow {
    const char* name;
    ServingCaps wanted;
    long freeDescriptors;
    ServingCaps caps;
};

// GoogleTest finds this by its name and prints the row's name instead of its bytes.
void PrintTo(const CapsRow& row, std::ostream* out) { *out << row.name; }

class ServingCapsWithin : public testing::TestWithParam<CapsRow> {};

TEST_P(ServingCapsWithin, FitTheFreeDescriptors) {
    const CapsRow& row = GetParam();
    const ServingCaps caps = host::remote::capsWithin(row.wanted, row.freeDescriptors);
    EXPECT_EQ(caps.maxClients, row.caps.maxClients);
    EXPECT_EQ(caps.maxWaitingSockets, row.caps.maxWaitingSockets);
    EXPECT_EQ(caps.maxConnections, row.caps.maxConnections);
    // No cap falls below 1, so with nothing free the three still need 3 descriptors; hence the
    // floor.
    EXPECT_LE(host::remote::descriptorsFor(caps), std::max(row.freeDescriptors, 3L));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServingCapsWithin,
    testing::Values(CapsRow{"as_asked_when_they_fit", {64, 64, 512}, 10000, {64, 64, 512}},
                    CapsRow{"exactly_enough", {64, 64, 512}, 640, {64, 64, 512}},
                    CapsRow{"two_thousand_clients_in_a_limit_of_1024", {2000, 64, 512}, 934, {435, 64, 435}},
                    CapsRow{"the_usual_clients_in_a_small_limit", {64, 64, 512}, 166, {64, 20, 82}},
                    CapsRow{"ten_thousand_clients", {10000, 64, 512}, 10000, {9424, 64, 512}},
                    CapsRow{"nothing_free", {64, 64, 512}, 0, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

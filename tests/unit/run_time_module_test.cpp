// Modules opened at run time: one of this build is opened once and called;
// one of another build, or one that is missing, is refused with a reason.
#include <gtest/gtest.h>

#include "platform/run_time_module.h"
#include "modules/test_module.h"

namespace {

const std::filesystem::path folder = SCRIPTROLLER_TEST_MODULES;

const test::TestModule* open(const char* name, std::string& why) {
    return static_cast<const test::TestModule*>(platform::openModuleTable(folder, name, sizeof(test::TestModule), why));
}

TEST(RunTimeModule, OneOfThisBuildIsOpenedOnceAndCalled) {
    std::string why;
    const test::TestModule* module = open("current", why);
    ASSERT_NE(module, nullptr) << why;
    EXPECT_EQ(module->answer(), 42);
    EXPECT_EQ(open("current", why), module);
}

TEST(RunTimeModule, OneOfAnotherBuildOrMissingIsRefused) {
    struct Row {
        const char* name;
        const char* reason;
    };
    for (const Row row : {Row{"stale", "belongs to another build"}, Row{"missing", "missing.so"}}) {
        std::string why;
        EXPECT_EQ(open(row.name, why), nullptr) << row.name;
        EXPECT_NE(why.find(row.reason), std::string::npos) << row.name << ": " << why;
    }
    std::string why;
    EXPECT_EQ(platform::openModuleTable(folder, "current", sizeof(test::TestModule) + 1, why), nullptr);
}

}  // namespace

#pragma once

// The table of the small modules the loader's tests open.
namespace test {

struct TestModule {
    int (*answer)();
};

}  // namespace test

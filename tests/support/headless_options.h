#pragma once

#include <string>
#include <vector>

#include "host/common/host_options.h"
#include "support/tape_run.h"

namespace test {

// Host options of a headless run in dir, as the command line gives them
// after --headless (e.g. "--adapter", "ega", "--", "h"); throws on bad ones.
host::HostOptions headlessOptions(const TempDir& dir, const std::vector<std::string>& options = {});

}  // namespace test

#pragma once

#include <string>
#include <vector>

#include "host/common/host_options.h"
#include "host/common/run_context.h"
#include "support/tape_run.h"

namespace test {

// Host options of a headless run in dir, as the command line gives them
// after --headless (e.g. "--adapter", "ega", "--", "h"); throws on bad ones.
host::HostOptions headlessOptions(const TempDir& dir, const std::vector<std::string>& options = {});

// The context of a run that plays this tape, the document readers linked in
// (where the program opens them as a module).
host::RunContext headlessContext(const std::string& tape);

}  // namespace test

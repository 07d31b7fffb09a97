/*
 * Reads the names of the output files from the environment; an unset variable and an empty one
 * both come back as an empty name.
 */
#include "host/common/host_files.h"

#include <cstdlib>

#include "host/common/key_log_format.h"

namespace host {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

HostFiles hostFilesFromEnvironment() {
    return {variable(keyLogVariable), variable("SCRIPTROLLER_WINDOW_STATS"), variable("SCRIPTROLLER_WINDOW_FRAMES"),
            variable("SCRIPTROLLER_TERMINAL_STATS")};
}

}  // namespace host

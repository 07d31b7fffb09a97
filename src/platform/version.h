#pragma once

namespace platform {

// The program's version: the project's, and the git description when it was
// built from a checkout, e.g. "0.1.0 (git 1a2b3c4)". Written at build time.
extern const char* const versionText;

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

// The names of the files that stand in for a file being replaced while its
// new version is written. They start with a dot, so that DOS lists them as
// hidden and the file dialogs never show them, and they cannot be guessed.
namespace machine::dos {

// A fresh name such as ".~SRL3F09A2C1.TMP".
std::string temporaryName();

// Whether a host name is one of those, or one that earlier versions of the
// program left behind ("~SRL0000.TMP" to "~SRL9999.TMP").
bool isTemporaryName(std::string_view name);

}  // namespace machine::dos

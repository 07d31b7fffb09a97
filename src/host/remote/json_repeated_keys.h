#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::remote {

// The first key that an object of the JSON text names twice, or nullopt
// when none does (or the text is no JSON). A parser keeps the last of two
// such fields without a word; what the API is sent must say one thing.
std::optional<std::string> repeatedKey(std::string_view json);

}  // namespace host::remote

#pragma once

#include <string>

#include <boost/json/value.hpp>

namespace app {

// JSON as text for people and tools: numbers in the plain decimal form
// ("12.5", "50"), not the exponent form Boost.JSON writes ("1.25E1").
std::string jsonText(const boost::json::value& value);

}  // namespace app

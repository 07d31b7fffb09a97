/*
 * Writes a JSON value as compact text by walking it recursively. Objects, arrays and doubles are
 * formatted here; strings, integers, booleans and null are left to Boost.JSON.
 */
#include "app/json_text.h"

#include <boost/json/serialize.hpp>

#include <charconv>
#include <cmath>

namespace app {

namespace {

void append(std::string& out, const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto& field : value.get_object()) {
            if (!first) out += ',';
            first = false;
            // Wrapped in a value so that the key is quoted and escaped like any other string.
            out += boost::json::serialize(boost::json::value(field.key()));
            out += ':';
            append(out, field.value());
        }
        out += '}';
        return;
    }
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value.get_array()) {
            if (!first) out += ',';
            first = false;
            append(out, element);
        }
        out += ']';
        return;
    }
    case boost::json::kind::double_: {
        const double number = value.get_double();
        // JSON has no infinity or NaN.
        if (!std::isfinite(number)) {
            out += "null";
            return;
        }
        // to_chars gives the shortest text that reads back as the same number, at most 24
        // characters for a double. It writes no closing null, hence the end pointer below.
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, number);
        out.append(text, result.ptr);
        return;
    }
    default: out += boost::json::serialize(value); return;
    }
}

}  // namespace

std::string jsonText(const boost::json::value& value) {
    std::string out;
    append(out, value);
    return out;
}

}  // namespace app

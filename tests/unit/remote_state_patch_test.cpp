// What a page is sent of each new state report: only the fields that
// changed since the report it holds, each whole.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host/remote/state_patch.h"

namespace {

namespace json = boost::json;

json::object parsed(const char* text) { return json::parse(text).as_object(); }

TEST(RemoteStatePatch, HoldsTheChangedFieldsOnlyAndMakesTheNewReportFromTheOld) {
    const struct {
        const char* name;
        const char* from;  // nullptr: the page holds none yet
        const char* to;
        const char* patch;
    } rows[] = {
        {"the first report goes whole", nullptr, R"({"a":1,"b":null})", R"({"a":1,"b":null})"},
        {"nothing changed", R"({"a":1,"b":[1,2]})", R"({"a":1,"b":[1,2]})", "{}"},
        {"a counter moved", R"({"a":1,"bands":4})", R"({"a":1,"bands":5})", R"({"bands":5})"},
        {"a value became null", R"({"rollSeconds":1.5})", R"({"rollSeconds":null})", R"({"rollSeconds":null})"},
        {"an object goes whole when any of it changed", R"({"preview":{"first":1,"mark":2,"lines":["a","b"]}})",
         R"({"preview":{"first":1,"mark":3,"lines":["a","b"]}})",
         R"({"preview":{"first":1,"mark":3,"lines":["a","b"]}})"},
        {"a field that is gone is null", R"({"a":1,"voice":{"fault":"x"}})", R"({"a":1})", R"({"voice":null})"},
        {"a new field comes", R"({"a":1})", R"({"a":1,"readingLine":7})", R"({"readingLine":7})"},
    };
    for (const auto& row : rows) {
        const std::optional<json::object> from = row.from ? std::optional(parsed(row.from)) : std::nullopt;
        const json::object to = parsed(row.to);
        const json::object patch = host::remote::statePatch(from ? &*from : nullptr, to);
        EXPECT_EQ(patch, parsed(row.patch)) << row.name;
        // The page assigns the patch's fields over what it holds; a field gone stays as null.
        json::object page = from.value_or(json::object{});
        for (const auto& field : patch) page[field.key()] = field.value();
        for (const auto& field : page) {
            const json::value* now = to.if_contains(field.key());
            EXPECT_EQ(now ? *now : json::value(nullptr), field.value()) << row.name << ": " << field.key();
        }
    }
}

}  // namespace

/*
 * Compares two reports by their top-level fields, in one pass over each.
 */
#include "host/remote/state_patch.h"

namespace host::remote {

boost::json::object statePatch(const boost::json::object* from, const boost::json::object& to) {
    if (!from) return to;
    boost::json::object patch;
    for (const auto& field : to) {
        const boost::json::value* before = from->if_contains(field.key());
        if (!before || *before != field.value()) patch[field.key()] = field.value();
    }
    // Removed names show only in the old report: {"a":1,"b":2} followed by {"a":1} gives
    // {"b":null}.
    for (const auto& field : *from) {
        if (!to.contains(field.key())) patch[field.key()] = nullptr;
    }
    return patch;
}

}  // namespace host::remote

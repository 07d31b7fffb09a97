#pragma once

#include <boost/json/object.hpp>

namespace host::remote {

// What a page that holds the last state report it was sent needs to hold
// the next one: the fields whose values differ, each whole (a field that
// is gone becomes null). Without a last report, the whole report. The page
// assigns the fields over its copy, so a remote is sent the counters that
// move while the display rolls, and the preview only when its lines move.
boost::json::object statePatch(const boost::json::object* from, const boost::json::object& to);

}  // namespace host::remote

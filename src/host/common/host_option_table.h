#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/common/host_options.h"

namespace host {

// Where the help and the manual list an option: what a person uses first,
// in this order, then what tests and the emulation use.
enum class HelpSection { Hosts, Display, Serving, Voice, Drives, About, Testing };

// One host option: how it is parsed and how the usage and the help show it.
struct HostOptionRow {
    std::string_view name;   // as typed: "--adapter"; empty for a row only the help shows
    std::string_view needs;  // the message when the value is missing; empty for an option without one
    // Takes the option (and its value) into the options; the fault when the value is bad.
    std::optional<UsageError> (*apply)(HostOptions& options, const std::string& value);
    std::string_view usage;     // the option's part of the usage, or empty when another row gives it
    std::string_view helpName;  // as the help lists it
    std::string_view help;
    HelpSection section = HelpSection::Display;  // a row of the display's need not say so
};

// Every host option; the help lists each section's in this order.
std::span<const HostOptionRow> hostOptionTable();

// The heading the help and the manual give a section.
std::string_view helpSectionHeading(HelpSection section);
// What a FILE named on the command line does, in one line.
std::string_view openFileHelp();
// What the words after the options do, in one line.
std::string_view commandTailHelp();

}  // namespace host

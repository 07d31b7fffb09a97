#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/common/host_options.h"

namespace host::remote {

class RemoteServer;

// The lines that say where the pages are, exactly in this form:
//   scriptroller: reading screen at http://ADDR:PORT/view#TOKEN
//   scriptroller: remote at http://ADDR:PORT/remote#TOKEN
// for the address listened on and, when that is every address (0.0.0.0 or
// ::), for each of the machine's other IPv4 addresses too.
std::vector<std::string> pageAnnouncements(const RemoteServer& server, const std::vector<std::string>& otherAddresses);

// The machine's IPv4 addresses of interfaces that are up, loopback left out.
std::vector<std::string> nonLoopbackAddresses();

// Starts the server of --serve with the pairing token (from --serve-token-file
// or new) and writes the announcements to diagnostics, with the remote's
// address as a QR code when diagnostics go to a terminal. Gives the server,
// or a message saying why it could not start.
std::variant<std::shared_ptr<RemoteServer>, std::string> startServing(const HostOptions& options,
                                                                      std::ostream& diagnostics,
                                                                      bool diagnosticsIsTerminal);

}  // namespace host::remote

/*
 * Brings the server up in a fixed order: caps, token, server, announcements. The caps come first
 * because the server is built with them, and the announcements last because they need its address,
 * port and token. A failure with the token or the server comes back as a message in the variant,
 * and no announcement is written then.
 */
#include "host/remote/start_serving.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <ostream>
#include <stdexcept>

#include "platform/descriptor_reserve.h"
#include "platform/open_file_limit.h"
#include "host/remote/pairing_token.h"
#include "host/remote/qr_text.h"
#include "host/remote/remote_server.h"
#include "host/remote/serving_caps.h"

namespace host::remote {

namespace {

bool everyAddress(const std::string& address) { return address == "0.0.0.0" || address == "::"; }

// The caps within the descriptors the process may have: the limit raised
// as far as they need, the reserve for an emergency save taken first, and
// a word when fewer page sockets can be had than were asked for.
ServingCaps capsForDescriptors(const ServingCaps& wanted, std::ostream& diagnostics) {
    // The reserve comes before the count so that what it holds open is counted among the others.
    platform::reserveDescriptors();
    const long others = platform::openDescriptorCount() + programDescriptors + serverOwnDescriptors;
    // With 20 open, others is 60, and default caps ask for a limit of 700. If only 256 can be had,
    // 196 are left: 24 waiting sockets, 64 clients and 108 connections.
    const long limit = platform::raiseOpenFileLimit(others + descriptorsFor(wanted));
    const ServingCaps caps = capsWithin(wanted, limit - others);
    // Only the page sockets are reported, as theirs is the cap that comes from an option; the
    // other two shrink silently.
    if (caps.maxClients < wanted.maxClients) {
        diagnostics << "scriptroller: --serve-max-clients " << wanted.maxClients << " is lowered to " << caps.maxClients
                    << ": this program may open " << limit << " files at once (ulimit -n)\n";
    }
    return caps;
}

// The colons of an IPv6 address would be read as the start of a port, so ::1 becomes [::1].
std::string urlHost(const std::string& address) {
    return address.find(':') != std::string::npos ? "[" + address + "]" : address;
}

}  // namespace

std::vector<std::string> nonLoopbackAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    // A failure gives an empty list, and the announcements then name just the address listened on.
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

std::vector<std::string> pageAnnouncements(const RemoteServer& server, const std::vector<std::string>& otherAddresses) {
    std::vector<std::string> hosts{server.address()};
    if (everyAddress(server.address())) hosts.insert(hosts.end(), otherAddresses.begin(), otherAddresses.end());
    std::vector<std::string> lines;
    for (const std::string& host : hosts) {
        const std::string base = "http://" + urlHost(host) + ":" + std::to_string(server.port());
        // The token stands after the #, the part of a URL that a browser does not send with its
        // request.
        lines.push_back("scriptroller: reading screen at " + base + "/view#" + server.token());
        lines.push_back("scriptroller: remote at " + base + "/remote#" + server.token());
    }
    return lines;
}

std::variant<std::shared_ptr<RemoteServer>, std::string> startServing(const HostOptions& options,
                                                                      std::ostream& diagnostics,
                                                                      bool diagnosticsIsTerminal) {
    ServerSettings settings;
    // options.serve must hold a value: it is read without a test.
    settings.address = options.serve->address;
    settings.port = options.serve->port;
    ServingCaps wanted;
    wanted.maxClients = options.serveMaxClients;
    settings.caps = capsForDescriptors(wanted, diagnostics);
    if (options.serveTokenFile) {
        TokenFromFile kept = tokenFromFile(*options.serveTokenFile);
        // A token file that gives no token ends the start; no new token takes its place, as pages
        // that know the kept one would then be turned away.
        if (!kept.token) return "--serve-token-file: " + kept.error;
        if (!kept.warning.empty()) diagnostics << "scriptroller: warning: --serve-token-file " << kept.warning << '\n';
        settings.token = *kept.token;
    } else {
        try {
            settings.token = newPairingToken();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
    }
    std::shared_ptr<RemoteServer> server;
    try {
        server = std::make_shared<RemoteServer>(settings);
    } catch (const std::runtime_error& error) {
        return "--serve: " + std::string(error.what());
    }
    const std::vector<std::string> others =
        everyAddress(settings.address) ? nonLoopbackAddresses() : std::vector<std::string>{};
    for (const std::string& line : pageAnnouncements(*server, others)) diagnostics << line << '\n';
    if (diagnosticsIsTerminal) {
        const std::string host = others.empty() ? settings.address : others.front();
        diagnostics << qrText("http://" + urlHost(host) + ":" + std::to_string(server->port()) + "/remote#" +
                              server->token());
    }
    // The lines must not linger in a buffer while the server already runs.
    diagnostics.flush();
    return server;
}

}  // namespace host::remote

#pragma once

namespace host::remote {

// What the server holds at most at once, each a cap of its own. Each holds a descriptor.
struct ServingCaps {
    int maxClients = 64;  // page sockets that have shown the token
    // Sockets still waiting for their hello: when they are as many as this
    // the one that has waited longest goes, so that sockets without the
    // token never keep a page out.
    int maxWaitingSockets = 64;
    // HTTP connections: when all are taken, one that has not sent a whole
    // request yields its place to a new one.
    int maxConnections = 512;
    bool operator==(const ServingCaps&) const = default;
};

// Descriptors the server needs beyond one a client: the listener, the event
// loop's own, a connection accepted before it is turned away.
inline constexpr int serverOwnDescriptors = 8;
// Descriptors the rest of the program may open while it serves: a window,
// the sound, the script's files, the recogniser's model.
inline constexpr int programDescriptors = 32;

inline long descriptorsFor(const ServingCaps& caps) {
    return static_cast<long>(caps.maxClients) + caps.maxWaitingSockets + caps.maxConnections;
}

// The caps lowered as far as needed, so that all of them at once fit in
// freeDescriptors: the sockets that wait get an eighth, the connections
// half of the rest, the page sockets what remains; none falls below 1.
ServingCaps capsWithin(const ServingCaps& wanted, long freeDescriptors);

}  // namespace host::remote

/*
 * Cuts the wanted caps to fit only when their sum exceeds the free descriptors, taking the shares
 * in turn, each from what the earlier ones left.
 */
#include "host/remote/serving_caps.h"

#include <algorithm>

namespace host::remote {

ServingCaps capsWithin(const ServingCaps& wanted, long freeDescriptors) {
    if (descriptorsFor(wanted) <= freeDescriptors) return wanted;
    auto atMost = [](int cap, long share) { return static_cast<int>(std::min<long>(cap, std::max<long>(share, 1))); };
    ServingCaps caps;
    // With 400 free and 64, 64 and 512 wanted: 50 waiting sockets, 175 connections at first, 64
    // clients, then 286 connections.
    caps.maxWaitingSockets = atMost(wanted.maxWaitingSockets, freeDescriptors / 8);
    caps.maxConnections = atMost(wanted.maxConnections, (freeDescriptors - caps.maxWaitingSockets) / 2);
    caps.maxClients = atMost(wanted.maxClients, freeDescriptors - caps.maxWaitingSockets - caps.maxConnections);
    // What the page sockets leave goes back to the connections.
    caps.maxConnections = atMost(wanted.maxConnections, freeDescriptors - caps.maxWaitingSockets - caps.maxClients);
    return caps;
}

}  // namespace host::remote

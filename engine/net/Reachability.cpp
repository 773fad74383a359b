/*
 * Walks the system's interface list and answers from the first entry that qualifies; a forced
 * answer, when set, is returned before the system is asked, and a failed getifaddrs counts as not
 * reachable.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::net {

namespace {
std::optional<Reachability> g_forced;
}

Reachability ReachabilityOf(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) return Reachability::ViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

Reachability InternetReachability() {
    if (g_forced) return *g_forced;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability r = ReachabilityOf(list);
    freeifaddrs(list);
    return r;
}

void ForceReachability(std::optional<Reachability> forced) { g_forced = forced; }

}  // namespace engine::net

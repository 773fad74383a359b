#pragma once
// Whether the machine can reach a network: any interface other than loopback that is up and has
// an address. Tests and settings can force the answer.
#include <optional>

struct ifaddrs;

namespace engine::net {

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

Reachability InternetReachability();
// A forced answer for every later query; nullopt asks the machine again.
void ForceReachability(std::optional<Reachability> forced);

// The decision over an interface list as getifaddrs returns it.
Reachability ReachabilityOf(const ifaddrs* interfaces);

}  // namespace engine::net

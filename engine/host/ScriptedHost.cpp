/*
 * Records each call, runs the method's reaction and returns the result set for it.
 */
#include "engine/host/ScriptedHost.h"

namespace engine {

int ScriptedHost::CountOf(const std::string& method) const {
    int n = 0;
    for (auto& c : calls_) n += c.method == method;
    return n;
}

HostValue ScriptedHost::Handle(const std::string& method, const std::vector<std::string>& args) {
    calls_.push_back({method, args});
    // Runs before the lookup, so a SetResult inside it changes this very call.
    if (auto r = reactions_.find(method); r != reactions_.end() && r->second) r->second(args);
    auto v = results_.find(method);
    return v == results_.end() ? HostValue{} : v->second;
}

}  // namespace engine

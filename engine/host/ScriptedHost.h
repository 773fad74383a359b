#pragma once
// A host for tests: records every call, returns the values it was given and sends the answers it
// was told to send when a method is called.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace engine {

class ScriptedHost : public Host {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    using Reaction = std::function<void(const std::vector<std::string>& args)>;

    // What a method returns from now on (nothing until set).
    void SetResult(const std::string& method, HostValue value) { results_[method] = std::move(value); }
    // Runs when the method is called, e.g. to queue an answer with host::Answer.
    void OnCall(const std::string& method, Reaction r) { reactions_[method] = std::move(r); }
    // Queues an answer as the phone would send it.
    void Send(const std::string& object, const std::string& method, const std::string& arg = {}) {
        host::Answer(object, method, arg);
    }

    const std::vector<CallRecord>& calls() const { return calls_; }
    int CountOf(const std::string& method) const;
    // Links it was asked to open; each counts as opened.
    const std::vector<std::string>& links() const { return links_; }
    bool OpenLink(const std::string& url) override {
        links_.push_back(url);
        return true;
    }

protected:
    HostValue Handle(const std::string& method, const std::vector<std::string>& args) override;

private:
    std::vector<CallRecord> calls_;
    std::vector<std::string> links_;
    std::map<std::string, HostValue> results_;
    std::map<std::string, Reaction> reactions_;
};

}  // namespace engine

#pragma once
// The application paths: where packed and downloaded asset bundles are taken from. A node of
// the event tree without listeners of its own.
#include <string>
#include <utility>

#include "core/messages/EventNode.h"

namespace TolvaneFrameWork {

class AppMgr : public EventNode {
public:
    static engine::Handle<AppMgr> Instance;
    void Awake() override;
    // Plain folder paths (the bundles are local files).
    const std::string& InnerResPathUrl() const { return _innerResPath; }
    const std::string& ExternalResPathUrl() const { return _externalResPath; }
    // Takes the packed bundles from another folder (a test's own, never the source tree).
    void SetInnerResPath(std::string path) { _innerResPath = std::move(path); }

private:
    std::string _innerResPath, _externalResPath;
};

}  // namespace TolvaneFrameWork

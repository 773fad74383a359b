/*
 * Publishes the path node as a shared handle and fills in its two folder paths on waking.
 */
#include "core/resources/AppMgr.h"

#include "engine/data/Files.h"

namespace TolvaneFrameWork {

engine::Handle<AppMgr> AppMgr::Instance;

void AppMgr::Awake() {
    Instance = this;
    _innerResPath = engine::files::AssetsDir().string();
    _externalResPath = engine::files::DataDir().string();
}

}  // namespace TolvaneFrameWork

// Any text as a host answer to each receiver on the host list, delivered as the phone would: no
// crash, and the login flags keep one of the states an answer can give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/GameMgr.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    std::string answer(reinterpret_cast<const char*>(data), size);
    engine::World::Reset();
    engine::host::Install(std::make_unique<engine::ScriptedHost>());
    (void)Pellix::Ads::AdsManager::Instance();
    (void)SDKConroller::Instance();
    engine::World::Get().Step(1.0f / 60);
    for (const auto& r : engine::host::Receivers()) engine::host::Answer(r.object, r.method, answer);
    engine::World::Get().Step(1.0f / 60);
    if (GameMgr::IsLoginSuccess && GameMgr::IsLogining) std::abort();
    (void)engine::DesktopHost::PhoneLanguage(answer);
    int arena = engine::DesktopHost::ArenaLanguage(answer);
    if (arena < 0 || arena > 7) std::abort();
    return 0;
}

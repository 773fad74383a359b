#pragma once
// Asks the version-switch server for the integer switch value of this app's package, version
// and sales channel, and keeps a non-zero answer in the stored settings so that later runs
// answer without the network. Nothing starts the query on its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class HttpPost : public engine::Component {
public:
    using Callback = std::function<void(const std::string&)>;

    // Query fragments, set to their defaults on first use: the address prefix (the server from
    // the build settings, or the stored setting kServerKey, and the query path), "name=" with
    // the package name and "platform=" with the channel name (both percent-encoded).
    static std::string& ip();
    static std::string& gameName();
    static std::string& platform();
    // The stored setting that, when present, replaces the build's server address.
    static constexpr const char* kServerKey = "version_switch_server";
    static constexpr const char* kPath = "/gameapi/Quib_INIT.php?";

    // gameName + "&version=" + version + "&" + platform; also the key of the cached answer.
    static std::string gameUrl();
    static std::string url() { return ip() + gameUrl(); }

    // Delivers the switch value as text, from the cache or the server; "0" when there is none.
    void GetVersionSwitch(Callback callback);
    // The host's channel and package name; nothing without a host or when the call fails.
    std::optional<std::string> getApkChannel();
    std::optional<std::string> getApkPackageName();
    engine::Routine SendGet(std::string url, Callback callback);
    engine::Routine SendPost(std::string url, std::vector<std::pair<std::string, std::string>> form);
    static bool IsNetworkReach();

    // A decimal 32-bit integer, optionally signed, with optional surrounding blanks.
    static std::optional<int32_t> ParseInt32(const std::string& text);
    // Back to the defaults (tests, and a change of build settings).
    static void ResetFragments();
};

// An empty companion component.
class MyHttp : public engine::Component {};

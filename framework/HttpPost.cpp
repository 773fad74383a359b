/*
 * Builds a query from three shared text fragments and answers it from the stored settings or,
 * failing that, over HTTP. GetVersionSwitch first lets the host replace the channel and package
 * fragments, then looks for a stored answer under gameUrl(), and only then starts SendGet. The
 * fragments are static, so a change made through one component is seen by the others until
 * ResetFragments.
 */
#include "framework/HttpPost.h"

#include <cctype>
#include <charconv>

#include "framework/BuildConfig.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"

namespace {

std::string Fragment(const std::string& key, const std::string& value) {
    return engine::net::FormEncode({{key, value}});
}

struct Fragments {
    std::string ip, gameName, platform;
    Fragments() { Reset(); }
    // Rebuilds all three fragments, which also discards a channel or package name taken from the
    // host.
    void Reset() {
        std::string server = engine::Prefs::GetString(HttpPost::kServerKey, "");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // case-sensitive prefix test.
        if (!server.empty() && server.rfind("https://", 0) != 0) {
            // The query is only ever sent over checked TLS.
            engine::LogWarning("version-switch server is not an https address, ignored: " + server);
            server.clear();
        }
        if (server.empty()) server = AndroidMainfestConfig::versionSwitchServer;
        while (!server.empty() && server.back() == '/') server.pop_back();
        // kPath starts with a slash, so the trailing ones were stripped to leave exactly one at
        // the join.
        ip = server + HttpPost::kPath;
        gameName = Fragment("name", AndroidMainfestConfig::packageName);
        platform = Fragment("platform", "oppo");
    }
};

Fragments& State() {
    // Built on the first call, so a server setting stored later has no effect until Reset runs
    // again.
    static Fragments f;
    return f;
}

// A missing host is a normal case and stays silent; an answer that is not text is logged. Both
// leave the caller's fragment unchanged.
std::optional<std::string> AskHost(const char* method) {
    auto& h = engine::host::Current();
    if (!h.available()) return std::nullopt;
    engine::HostValue v = h.Call(method);
    if (v.kind != engine::HostValue::Kind::Text) {
        engine::LogError(std::string("err:") + method);
        return std::nullopt;
    }
    return v.text;
}

}  // namespace

std::string& HttpPost::ip() { return State().ip; }
std::string& HttpPost::gameName() { return State().gameName; }
std::string& HttpPost::platform() { return State().platform; }
void HttpPost::ResetFragments() { State().Reset(); }

std::string HttpPost::gameUrl() {
    // Package a.b, version 1.0 and channel oppo give "name=a.b&version=1.0&platform=oppo".
    // Changing the order or the encoding would orphan answers already stored under the old key.
    return gameName() + "&" + Fragment("version", AndroidMainfestConfig::bundleVersion) + "&" + platform();
}

std::optional<std::string> HttpPost::getApkChannel() { return AskHost(engine::host::kGetApkChannel); }
std::optional<std::string> HttpPost::getApkPackageName() { return AskHost(engine::host::kGetApkPackageName); }

bool HttpPost::IsNetworkReach() {
    return engine::net::InternetReachability() != engine::net::Reachability::NotReachable;
}

std::optional<int32_t> HttpPost::ParseInt32(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // " +7 " parses as 7, while "+-7" keeps its plus and is rejected.
    if (b < e && text[b] == '+' && b + 1 < e && text[b + 1] != '-') ++b;  // from_chars takes '-' only

    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // The whole trimmed text must be consumed: "12a" stops early and 2147483648 is out of range,
    // so both give nothing.
    if (ec != std::errc{} || p != text.data() + e) return std::nullopt;
    return v;
}

// The callback may run before this returns (stored answer or no network) or later from the
// coroutine. The fragments must be updated first, since they form both the key and the query.
void HttpPost::GetVersionSwitch(Callback callback) {
    if (auto channel = getApkChannel()) platform() = Fragment("platform", *channel);
    if (auto package = getApkPackageName()) gameName() = Fragment("name", *package);
    std::string cached = engine::Prefs::GetString(gameUrl(), "0");
    if (cached != "0") {
        if (callback) callback(cached);
        return;
    }
    if (IsNetworkReach()) {
        StartCoroutine(SendGet(url(), std::move(callback)));
        return;
    }
    engine::LogInfo("网络不可用");
    if (callback) callback("0");
}

engine::Routine HttpPost::SendGet(std::string address, Callback callback) {
    engine::LogInfo("SendGet");
    // The key belongs to the query that was sent, whatever the fragments become meanwhile.
    std::string key = gameUrl();
    engine::net::HttpHandle request = engine::net::Get(address);
    // The condition points at the frame's own handle: a shared handle captured by value inside the
    // co_await expression was released twice (g++ 12, seen by the address sanitizer).
    const engine::net::HttpHandle* pending = &request;
    co_await engine::WaitUntil([pending] { return (*pending)->done; });
    if (!request->ok()) {
        engine::LogInfo(request->error);
        if (callback) callback("0");
        co_return;
    }
    auto value = ParseInt32(request->body);
    // A zero or non-numeric body is still delivered but not stored, so the next call asks the
    // server again. The raw text is kept, including any blanks around the number.
    if (value && *value != 0) engine::Prefs::SetString(key, request->body);
    if (callback) callback(request->body);
    engine::LogInfo(request->body);
}

// Parameters are taken by value so that they live in the coroutine frame across the wait. The
// outcome is only logged.
engine::Routine HttpPost::SendPost(std::string address, std::vector<std::pair<std::string, std::string>> form) {
    engine::net::HttpHandle request = engine::net::Post(address, engine::net::FormEncode(form));
    // The condition points at the frame's own handle: a shared handle captured by value inside the
    // co_await expression was released twice (g++ 12, seen by the address sanitizer).
    const engine::net::HttpHandle* pending = &request;
    co_await engine::WaitUntil([pending] { return (*pending)->done; });
    engine::LogInfo(request->error.empty() ? request->body : request->error);
}

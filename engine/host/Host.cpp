/*
 * Carries calls from the app to the current host by method name, and the host's answers back as
 * messages to scene objects. A call runs at once through Call and Handle and returns a value; an
 * answer waits in a queue until Deliver sends it in the Input phase of a later frame. Names are
 * checked against two fixed lists, Methods() and Receivers(). The queue and the host sit in one
 * State, which Install connects to the world's services and the script actions.
 */
#include "engine/host/Host.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/LinkOpener.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

HostValue HostValue::Bool(bool v) {
    HostValue r;
    r.kind = Kind::Bool;
    r.boolean = v;
    return r;
}
HostValue HostValue::Int(int32_t v) {
    HostValue r;
    r.kind = Kind::Int;
    r.integer = v;
    return r;
}
HostValue HostValue::Text(std::string v) {
    HostValue r;
    r.kind = Kind::Text;
    r.text = std::move(v);
    return r;
}

namespace {
nlohmann::json ToJson(const HostValue& v) {
    switch (v.kind) {
        case HostValue::Kind::Bool: return v.boolean;
        case HostValue::Kind::Int: return v.integer;
        case HostValue::Kind::Text: return v.text;
        case HostValue::Kind::None: break;
    }
    return nullptr;
}
}  // namespace

// The name is looked up before Handle runs, so a host sees only names from Methods(). An unknown
// name is still traced, with known false and a null result, and the caller's AsBool or AsInt then
// gives its fallback.
HostValue Host::Call(const std::string& method, const std::vector<std::string>& args) {
    const auto& known = host::Methods();
    HostValue result;
    bool exists = std::find(known.begin(), known.end(), method) != known.end();
    if (exists) {
        result = Handle(method, args);
    } else {
        LogWarning("host has no method " + method);
    }
    trace::Event("host_call", {{"method", method}, {"args", args}, {"result", ToJson(result)}, {"known", exists}});
    return result;
}

// Only queues the answer. Object and text must match an entry in Receivers() letter for letter, or
// Deliver drops it; the same holds for EnterGameCentre and its three c's.
void Host::EndVideo(VideoEnd how) {
    host::Answer(host::kChannelAdObject, how == VideoEnd::Failed ? "onVideoFailed" : "onVideoClose");
}

void Host::EnterGameCentre() { host::Answer(host::kChannelAdObject, "enterVivoGameCenterSucccess"); }

bool Host::OpenLink(const std::string& url) {
    LogInfo("host: this host opens no links");
    return false;
}

bool NoHost::OpenLink(const std::string& url) {
    LogInfo("no host: link not opened");
    return false;
}

void NoHost::EndVideo(VideoEnd how) {
    LogInfo(std::string("no host: nothing answers that a video ") + (how == VideoEnd::Failed ? "failed" : "was closed"));
}

void NoHost::EnterGameCentre() { LogInfo("no host: nothing answers from a game centre"); }

HostValue NoHost::Handle(const std::string& method, const std::vector<std::string>& args) {
    std::string line = "host call " + method;
    for (auto& a : args) line += " " + a;
    LogInfo(line + " (no host)");
    return {};
}

namespace host {

// A method added to a host's Handle must be listed here too, or Call turns it away first.
const std::vector<std::string>& Methods() {
    static const std::vector<std::string> m = {
        kIsOpenGameBox, kGetApkChannel,   kGetApkPackageName,       kGetLanguageType,
        kShowBannerAd,  kCloseBannerAd,   kLoadBanner,              kShowInterstitialAd,
        kHideNativeInterstitialAd,        kShowRewardVideoAd,       kGetLogoIndex,
        kQuit,
    };
    return m;
}

// Used twice: Install allows each pair on the world, and Deliver checks every answer against the
// list.
const std::vector<Receiver>& Receivers() {
    static const std::vector<Receiver> r = {
        {kAdFacadeObject, "callByAndroid"},
        {kSdkObject, "OnResponseClient"},
        {kChannelAdObject, "onVideoComplete"},
        {kChannelAdObject, "onVideoFailed"},
        {kChannelAdObject, "onVideoClose"},
        {kChannelAdObject, "onVideoShow"},
        {kChannelAdObject, "enterVivoGameCenterSucccess"},
        {kArenaRewardObject, "GetJudgeLanguageType"},
    };
    return r;
}

// Object and method must match as a pair: "onVideoShow" passes for kChannelAdObject but not for
// kSdkObject.
bool IsReceiver(const std::string& object, const std::string& method) {
    const auto& r = Receivers();
    return std::find(r.begin(), r.end(), Receiver{object, method}) != r.end();
}

namespace {
struct Pending {
    std::string object, method, arg;
    int64_t frame;  // queued during (or after) this frame
};

struct State {
    // Starts as NoHost, and Install replaces null with NoHost, so Current() has a host to return.
    std::unique_ptr<Host> host = std::make_unique<NoHost>();
    std::vector<Pending> pending;
    size_t dropped = 0;  // answers refused since the last delivery
};
State& S() {
    // Allocated once and not deleted, so the state outlasts static destructors and the last host's
    // destructor does not run at exit.
    static State* s = new State();
    return *s;
}

// Sends the answers queued in earlier frames, oldest first. One queued in frame 10 is held back in
// frame 10 and sent in frame 11.
void Deliver() {
    auto& s = S();
    int64_t now = Time::frameCount();
    std::vector<Pending> due;
    auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                       [now](const Pending& p) { return p.frame < now; });
    // Due answers leave the queue before the first is sent, because a receiver may call Answer,
    // which grows s.pending. Such an answer carries the current frame and waits for the next.
    due.assign(std::make_move_iterator(s.pending.begin()), std::make_move_iterator(split));
    s.pending.erase(s.pending.begin(), split);
    for (auto& p : due) {
        bool delivered = false;
        if (!IsReceiver(p.object, p.method)) {
            LogWarning("host answer " + p.object + "." + p.method + " has no receiver on the host list; dropped");
        } else {
            delivered = World::Get().SendMessageTo(p.object, p.method, p.arg);
        }
        trace::Event("host_answer",
                     {{"object", p.object}, {"method", p.method}, {"arg", p.arg}, {"delivered", delivered}});
    }
    if (s.dropped) {
        LogWarning(std::to_string(s.dropped) + " host answers over the queue's cap of " +
                   std::to_string(kMaxPendingAnswers) + " dropped");
        s.dropped = 0;
    }
}
}  // namespace

void Install(std::unique_ptr<Host> h) {
    auto& s = S();
    s.host = h ? std::move(h) : std::make_unique<NoHost>();
    World& w = World::Get();
    for (auto& r : Receivers()) w.AllowMessage(r.object, r.method);
    // On a reset the queue is emptied before the host's own Reset, so earlier answers are lost
    // while one queued from inside Reset stays.
    w.AddService("host.answers", Phase::Input, Deliver, [] {
        S().pending.clear();
        S().dropped = 0;
        S().host->Reset();
    });
    w.AddService("host.tick", Phase::EndFrame, [] { S().host->Tick(); });
    // {"host": "showBannerAd"} or {"host": {"method": "showRewardVideoAd", "args": ["1"]}}
    script::RegisterAction("host", [](const nlohmann::json& v, const nlohmann::json&) {
        if (v.is_string()) {
            Call(v.get<std::string>());
        } else if (v.is_object() && v.contains("method") && v["method"].is_string()) {
            std::vector<std::string> args;
            // Arguments reach the host as text: [1, true, "a"] becomes "1", "true" and "a". An
            // "args" that is no array is passed over.
            if (v.contains("args") && v["args"].is_array())
                for (auto& a : v["args"]) args.push_back(a.is_string() ? a.get<std::string>() : a.dump());
            Call(v["method"].get<std::string>(), args);
        } else {
            LogWarning("script: host expects a method name or {\"method\", \"args\"}");
        }
    });
    // {"video": "failed"} or {"video": "closed"}: the rewarded video ends without its reward.
    script::RegisterAction("video", [](const nlohmann::json& v, const nlohmann::json&) {
        if (v == "failed") {
            Current().EndVideo(Host::VideoEnd::Failed);
        } else if (v == "closed") {
            Current().EndVideo(Host::VideoEnd::Closed);
        } else {
            LogWarning("script: video expects \"failed\" or \"closed\", got " + v.dump());
        }
    });
    // {"game_centre": true}: the player came back from the phone maker's game centre.
    script::RegisterAction("game_centre", [](const nlohmann::json& v, const nlohmann::json&) {
        // Only the JSON value true counts; 1 and "true" end in the warning.
        if (v == true) {
            Current().EnterGameCentre();
        } else {
            LogWarning("script: game_centre expects true, got " + v.dump());
        }
    });
}

Host& Current() { return *S().host; }

// Stamps the answer with the current frame for Deliver to compare. 300 answers sent to an empty
// queue in one frame leave the first 256 waiting and 44 counted as dropped.
void Answer(const std::string& object, const std::string& method, const std::string& arg) {
    auto& s = S();
    // A host that floods the app must not grow the queue or the log without end: the rest of
    // a flood is only counted, in one line at the next delivery.
    if (s.pending.size() >= kMaxPendingAnswers) {
        ++s.dropped;
        return;
    }
    s.pending.push_back({object, method, arg, Time::frameCount()});
}

size_t PendingAnswers() { return S().pending.size(); }

bool OpenLink(const std::string& url) {
    if (!links::IsOpenable(url)) {
        // Dumping the refused text as JSON escapes quotes and control characters, and the replace
        // handler keeps invalid UTF-8 from throwing.
        LogWarning("host: link refused, only http and https links open: " +
                   nlohmann::json(url).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return false;
    }
    bool opened = Current().OpenLink(url);
    trace::Event("open_url", {{"url", url}, {"opened", opened}});
    return opened;
}

}  // namespace host
}  // namespace engine

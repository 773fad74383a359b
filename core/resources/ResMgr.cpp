/*
 * Loads assets by name, from packed resources or from bundles, and caches them. Awake reads the
 * tables that say where each name lives; Load answers from the cache or queues a request, and
 * Update starts queued requests up to a limit and finishes the done ones in a later frame. A
 * finished request caches its asset before it calls the listeners, reaching the manager through
 * ResMgr::Instance. The cache is trimmed by stack levels: PushAssetStack counts what is loaded,
 * and PopAssetStack counts down and removes what falls below one.
 */
#include "core/resources/ResMgr.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/resources/AppMgr.h"
#include "core/resources/AssetBundlePackage.h"
#include "core/helpers/DebugUtil.h"
#include "engine/data/Files.h"
#include "engine/runtime/GameObject.h"

namespace TolvaneFrameWork {

engine::Handle<ResMgr> ResMgr::Instance;

namespace {
// Empty fields are kept: "a||b" gives "a", "" and "b", and an empty string gives one empty field,
// so f[0] exists for every caller.
std::vector<std::string> SplitAll(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// Lines up to the first empty one.
std::vector<std::string> ListLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes first, so a blank line in a file with Windows line ends also
        // stops the list.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        lines.push_back(line);
    }
    return lines;
}

void Deliver(const std::vector<LoadListenerPtr>& listeners, const engine::AssetPtr& asset) {
    for (auto& l : listeners)
        if (l && *l) (*l)(asset);
}

// Compares the listener pointers, not the functions behind them: two separate listeners with the
// same body are both called.
void AddOnce(std::vector<LoadListenerPtr>& list, const LoadListenerPtr& l) {
    if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
}

engine::AssetType TypeFromName(const std::string& s, engine::AssetType fallback) {
    if (s == "text") return engine::AssetType::Text;
    if (s == "audio") return engine::AssetType::AudioClip;
    if (s == "template") return engine::AssetType::Template;
    return fallback;
}
}  // namespace

// ---------------------------------------------------------------- packed resources
ResRequestInfo::ResRequestInfo(std::string assetName, std::string path, LoadListenerPtr listener,
                               engine::AssetType type, bool keep, bool async) {
    AssetName = std::move(assetName);
    _assetFulName = std::move(path);
    AssetType = type;
    IsKeepInMemory = keep;
    _isAsync = async;
    _listLoadListener.push_back(std::move(listener));
}

// An async request is polled and counts as unfinished until DoLoad has created it; a synchronous
// one is done as soon as DoLoad has run.
bool ResRequestInfo::IsDone() const { return _isAsync ? (_request && _request->isDone()) : _isDone; }

engine::AssetPtr ResRequestInfo::AssetLoaded() const {
    if (_isAsync) return _request ? _request->asset() : nullptr;
    return _assetLoaded;
}

void ResRequestInfo::DoLoad() {
    if (_isAsync) {
        _request = std::make_unique<engine::ResourceRequest>(engine::Resources::LoadAsync(_assetFulName, AssetType));
    } else {
        _isDone = true;
        _assetLoaded = engine::Resources::Load(_assetFulName, AssetType);
    }
}

void ResRequestInfo::OnLoadResfinish() {
    engine::AssetPtr asset = AssetLoaded();
    // A failed load is not cached, so a later Load of the name tries again; the listeners still
    // get null. Caching comes before delivery, so a listener that loads the same name is answered
    // from the cache.
    if (asset && ResMgr::Instance) {
        ResMgr::Instance->AddLoadedAsset(AssetName, AssetPack(asset, IsKeepInMemory));
        ResMgr::Instance->AddAssetToName(AssetName);
    }
    Deliver(_listLoadListener, asset);
}

void ResRequestInfo::AddLoadListener(LoadListenerPtr listener, const std::string&) {
    AddOnce(_listLoadListener, listener);
}

// ---------------------------------------------------------------- bundles
WWWRequestInfo::WWWRequestInfo(std::string abName, bool keep, bool async) {
    IsKeepInMemory = keep;
    _isAsync = async;
    std::string platform = AssetBundlePackage::Utility::GetPlatformName();
    std::string tail = platform + "/" + abName;
    std::filesystem::path external = engine::files::DataDir() / AssetBundlePackage::Define::EnvDir / "AbPrefab" / platform / abName;
    bool useExternal = false;
    if (std::filesystem::exists(external) && ResMgr::Instance) {
        // A downloaded copy is used only when it matches the digest packed with the app.
        auto& digests = ResMgr::Instance->BundleDigests();
        auto it = digests.find(abName);
        // A bundle without a listed digest falls back to the packed copy, and its file is then not
        // hashed.
        useExternal = it != digests.end() && AssetBundlePackage::Utility::Md5file(external.string()) == it->second;
    }
    std::string inner = AppMgr::Instance ? AppMgr::Instance->InnerResPathUrl() : engine::files::AssetsDir().string();
    std::string outer = AppMgr::Instance ? AppMgr::Instance->ExternalResPathUrl() : engine::files::DataDir().string();
    if (useExternal) {
        AbPath = outer;
        // For a bundle "ui" on Linux this ends in "/Wexa/AbPrefab/linux/ui"; the packed path below
        // ends in "/AbPrefab/linux/ui".
        _assetFulName = AbPath + "/" + AssetBundlePackage::Define::EnvDir + "/AbPrefab/" + tail;
    } else {
        AbPath = inner;
        _assetFulName = AbPath + "/AbPrefab/" + tail;
    }
    // Moved last, because the paths and the digest lookup above still read abName.
    AssetName = std::move(abName);
}

// The file is read at once even for an async request; _isAsync only decides how the assets named
// in the bundle are loaded. A failed read also counts as done, so Update can finish the request
// and its listeners hear of it.
void WWWRequestInfo::DoLoad() {
    auto bytes = engine::files::ReadFile(_assetFulName);
    if (bytes) bytes_ = std::move(*bytes);
    else error_ = "cannot read the bundle";
    _isDone = true;
}

void WWWRequestInfo::AddLoadListener(LoadListenerPtr listener, const std::string& assetName) {
    if (!listener) return;
    AddOnce(DicFinishListener[assetName], listener);
}

// An entry is either a plain path string or an object with "path" and an optional "type". An empty
// result means no usable entry. The caller's type is changed only by a known type name beside a
// valid path, so {"path": "a/b", "type": "audio"} selects AudioClip.
std::string ResMgr::BundlePath(const nlohmann::json& bundle, const std::string& fullName, engine::AssetType& type) {
    // A bundle is outside data: a field of another type must not throw (json::value would).
    if (!bundle.is_object()) return {};
    auto it = bundle.find(fullName);
    if (it == bundle.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (!it->is_object()) return {};
    auto path = it->find("path");
    if (path == it->end() || !path->is_string()) return {};
    if (auto t = it->find("type"); t != it->end() && t->is_string()) type = TypeFromName(t->get<std::string>(), type);
    return path->get<std::string>();
}

void WWWRequestInfo::OnLoadResfinish() {
    nlohmann::json bundle;
    bool ok = error_.empty();
    if (ok) {
        // With exceptions turned off, bad JSON comes back as a discarded value, which is tested
        // next.
        bundle = nlohmann::json::parse(bytes_, nullptr, false);
        if (bundle.is_discarded() || !bundle.is_object()) {
            ok = false;
            error_ = "not a bundle";
        }
    }
    if (!ok) DebugUtil::Error(_assetFulName + ":" + error_, true);
    bytes_.clear();
    ResMgr* mgr = ResMgr::Instance.get();
    for (auto& [assetName, listeners] : DicFinishListener) {
        if (!ok || !mgr) {
            Deliver(listeners, nullptr);
            continue;
        }
        const AbInfo* info = mgr->GetAbInfo(assetName);
        std::string path;
        // Starts again from the request's type for each asset, so a type named by one bundle entry
        // does not carry over to the next.
        engine::AssetType type = AssetType;
        if (info) path = ResMgr::BundlePath(bundle, info->FullName, type);
        if (!_isAsync) {
            engine::AssetPtr asset = path.empty() ? nullptr : engine::Resources::Load(path, type);
            // Caching the null means later loads of this name get null from the cache without
            // reading the bundle again.
            mgr->AddLoadedAsset(assetName, AssetPack(asset, IsKeepInMemory));  // also when the bundle lacks it
            Deliver(listeners, asset);
            mgr->AddAssetToName(assetName);
        } else {
            bool keep = IsKeepInMemory;
            std::string name = assetName;
            // The request is destroyed when Update is done with it, while the routine may still be
            // waiting, so the routine needs its own listener list.
            auto ls = listeners;
            // The lambda captures nothing: parameters are copied into the coroutine frame, while
            // captures would die with the temporary lambda at the first wait.
            mgr->StartCoroutine([](std::string name, std::string path, engine::AssetType type, bool keep,
                                   std::vector<LoadListenerPtr> ls) -> engine::Routine {
                engine::ResourceRequest req;
                if (!path.empty()) {
                    req = engine::Resources::LoadAsync(path, type);
                    // Point at the frame's own request: a shared handle captured by value inside the
                    // co_await expression was released twice (g++ 12, seen by the address sanitizer).
                    const engine::ResourceRequest* pending = &req;
                    co_await engine::WaitUntil([pending] { return pending->isDone(); });
                }
                // Waits even when there is no path, so the listeners are not called from inside
                // OnLoadResfinish.
                co_await engine::NextFrame();
                // Fetched again, since the manager may have gone during the waits; the listeners
                // then get null.
                ResMgr* m = ResMgr::Instance.get();
                if (m && req.isDone()) {
                    m->AddLoadedAsset(name, AssetPack(req.asset(), keep));
                    Deliver(ls, req.asset());
                    m->AddAssetToName(name);
                } else {
                    Deliver(ls, nullptr);
                }
            }(name, path, type, keep, ls));
        }
    }
}

// ---------------------------------------------------------------- loader
int ResMgr::ProcessorLimit(unsigned cores) { return static_cast<int>(std::min(std::max(1u, cores), 8u)); }

void ResMgr::Awake() {
    Instance = this;
    // hardware_concurrency may return 0 when the count is unknown; the limit turns 0 into 1 and 16
    // into 8.
    _validProcessorCount = ProcessorLimit(std::thread::hardware_concurrency());
    // A table that cannot be read stays empty. Without digests, downloaded bundles are not used.
    if (auto res = engine::files::ReadAsset("res")) LoadResIni(*res);
    if (auto ver = engine::files::ReadAsset("ver")) LoadAbVer(*ver);
    if (auto md5 = engine::files::ReadAsset(AssetBundlePackage::Define::AbAssetMd5FileName)) LoadBundleDigests(*md5);
}

void ResMgr::LoadResIni(const std::string& text) {
    for (const auto& line : ListLines(text)) {
        auto f = SplitAll(line, '=');
        if (f.size() < 2 || f[0].empty()) {
            DebugUtil::Warning("res: bad line \"" + line + "\"", false);
            continue;
        }
        if (_dicResInfoIni.count(f[0])) {
            DebugUtil::Warning("res: " + f[0] + " listed twice; the first entry is used", false);
            continue;
        }
        // "icon=ui/common" maps icon to "ui/common/icon", and "icon=" maps it to "icon". Fields
        // after a second '=' are ignored.
        _dicResInfoIni[f[0]] = f[1].empty() ? f[0] : f[1] + "/" + f[0];
    }
}

void ResMgr::LoadAbVer(const std::string& text) {
    for (const auto& line : ListLines(text)) {
        auto f = SplitAll(line, '|');
        if (f.size() < 3 || f[0].empty() || f[2].empty()) {
            DebugUtil::Warning("ver: bad line \"" + line + "\"", false);
            continue;
        }
        // The first entry for a name wins, as in LoadResIni, but without a warning.
        if (_dicAbInfoIni.count(f[0])) continue;
        // "hero|.prefab|ui" passes "hero", "hero.prefab" and "ui"; the middle field may be empty.
        _dicAbInfoIni[f[0]] = AbInfo(f[0], f[0] + f[1], f[2]);
    }
}

void ResMgr::LoadBundleDigests(const std::string& text) {
    for (const auto& line : ListLines(text)) {
        auto f = SplitAll(line, '|');
        // Here a repeated name takes the last digest, unlike the two tables above.
        if (f.size() >= 2) bundleMd5_[f[0]] = f[1];
    }
}

// The pointer leads into the map, whose entries do not move when others are added.
const AbInfo* ResMgr::GetAbInfo(const std::string& name) const {
    auto it = _dicAbInfoIni.find(name);
    return it == _dicAbInfoIni.end() ? nullptr : &it->second;
}

// Tries the cache, then the bundle table, then the packed table, so a name in both tables comes
// from its bundle. A cached or unknown name calls the listener before Load returns; otherwise the
// request is only queued, and Update starts it.
void ResMgr::Load(const std::string& assetName, LoadListenerPtr listener, std::optional<engine::AssetType> assetType,
                  bool isKeepInMemory, bool isAsync) {
    auto cached = _dicLoadedAssets.find(assetName);
    if (cached != _dicLoadedAssets.end()) {
        if (listener && *listener) (*listener)(cached->second.Asset);
        return;
    }
    engine::AssetType type = assetType.value_or(engine::AssetType::Template);
    if (const AbInfo* info = GetAbInfo(assetName)) {
        // Requests for assets of one bundle share that bundle's pending load.
        if (auto* w = FindPending<WWWRequestInfo>(info->AbName)) {
            // The joining asset takes the type, keep and async settings of the request already
            // pending; its own are not used.
            w->AddLoadListener(listener, assetName);
            return;
        }
        auto req = std::make_unique<WWWRequestInfo>(info->AbName, isKeepInMemory, isAsync);
        req->AssetType = type;
        req->AddLoadListener(listener, assetName);
        _listWaiting.push_back(std::move(req));
        return;
    }
    auto res = _dicResInfoIni.find(assetName);
    if (res != _dicResInfoIni.end()) {
        // Packed resources are matched by asset name, since each request loads one asset.
        if (auto* r = FindPending<ResRequestInfo>(assetName)) {
            r->AddLoadListener(listener, assetName);
            return;
        }
        _listWaiting.push_back(
            std::make_unique<ResRequestInfo>(assetName, res->second, listener, type, isKeepInMemory, isAsync));
        return;
    }
    if (listener && *listener) (*listener)(nullptr);
    DebugUtil::Error("资源都不存在于列表中，assetName:" + assetName, true);
}

void ResMgr::Update() {
    // Finish before starting, so even a synchronous load is delivered in the following frame.
    for (size_t i = 0; i < _listLoading.size();) {
        if (_listLoading[i]->IsDone()) {
            std::unique_ptr<WWWOrResRequestBase> r = std::move(_listLoading[i]);
            // The request leaves the list before LoadFinish runs, so the list is in order while
            // listeners are called. The next request slides into slot i, so i does not advance.
            _listLoading.erase(_listLoading.begin() + static_cast<std::ptrdiff_t>(i));
            LoadFinish(r.get());
            continue;
        }
        ++i;
    }
    // Starts the oldest first. With a limit of 8, three loading and ten waiting, five start now
    // and five stay queued.
    while (static_cast<int>(_listLoading.size()) < _validProcessorCount && !_listWaiting.empty()) {
        std::unique_ptr<WWWOrResRequestBase> r = std::move(_listWaiting.front());
        _listWaiting.erase(_listWaiting.begin());
        _listLoading.push_back(std::move(r));
        // A synchronous load blocks here, yet holds its place in _listLoading until the next
        // Update.
        _listLoading.back()->DoLoad();
    }
}

// Reads only the cache and starts no load. A name cached with a null asset returns null without
// the error.
engine::AssetPtr ResMgr::GetPreLoadAsset(const std::string& name) {
    auto it = _dicLoadedAssets.find(name);
    if (it != _dicLoadedAssets.end()) return it->second.Asset;
    DebugUtil::Error("资源 " + name + " 没有预加载", true);
    return nullptr;
}

void ResMgr::AddLoadedAsset(const std::string& name, AssetPack pack) {
    // A name enters cacheOrder_ once. Caching it again replaces the pack, StackCount included, but
    // keeps its place in the order.
    if (!_dicLoadedAssets.count(name)) cacheOrder_.push_back(name);
    _dicLoadedAssets[name] = std::move(pack);
}

void ResMgr::AddAssetToName(const std::string& name) {
    // Assets loaded before the first push need a bottom level to be listed in.
    if (mAssetStack.empty()) mAssetStack.emplace_back();
    mAssetStack.back().push_back(name);
}

void ResMgr::PushAssetStack() {
    std::vector<std::string> names;
    // Walks the names in load order, which the map does not keep. Every cached asset gains one
    // count and is listed in the new level, to be counted down by the matching pop.
    for (const auto& n : cacheOrder_) {
        auto it = _dicLoadedAssets.find(n);
        if (it == _dicLoadedAssets.end()) continue;
        ++it->second.StackCount;
        names.push_back(n);
    }
    mAssetStack.push_back(std::move(names));
}

void ResMgr::PopAssetStack() {
    if (mAssetStack.empty()) return;
    std::vector<std::string> top = std::move(mAssetStack.back());
    mAssetStack.pop_back();
    std::vector<std::string> marked;
    for (const auto& n : top) {
        auto it = _dicLoadedAssets.find(n);
        if (it == _dicLoadedAssets.end()) continue;
        // A count of 2 falls to 1 and the asset stays; a count of 1 falls to 0 and it is marked,
        // unless it is kept in memory. A name listed twice in the level is counted down twice and
        // may be marked twice, which DeleteAsset tolerates.
        if (--it->second.StackCount < 1 && !it->second.IsKeepInMemory) marked.push_back(n);
    }
    for (const auto& n : marked) DeleteAsset(n);
    // Runs last, once the cache has let go of the marked packs.
    GC();
}

void ResMgr::DeleteAsset(const std::string& name) {
    auto it = _dicLoadedAssets.find(name);
    if (it == _dicLoadedAssets.end()) return;
    _dicLoadedAssets.erase(it);
    // The name is still read after the map entry is gone and while cacheOrder_ shifts, so it must
    // be a string held outside both, as those in PopAssetStack are.
    cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), name), cacheOrder_.end());
}

}  // namespace TolvaneFrameWork

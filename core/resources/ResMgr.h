#pragma once
// The asset loader: assets by short name from its cache, from an asset bundle named in the
// bundle list "ver", or from the packed resources named in the resource list "res". Loads run
// through a queue pumped once a frame, a bounded number at a time.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Resources.h"

namespace TolvaneFrameWork {

using LoadListener = std::function<void(engine::AssetPtr)>;
// Listeners are compared by identity: the same listener object added twice is called once.
using LoadListenerPtr = std::shared_ptr<LoadListener>;

struct AbInfo {
    std::string AssetName, FullName, AbName;
    AbInfo() = default;
    AbInfo(std::string a, std::string f, std::string b)
        : AssetName(std::move(a)), FullName(std::move(f)), AbName(std::move(b)) {}
};

struct AssetPack {
    bool IsKeepInMemory = false;
    engine::AssetPtr Asset;
    int StackCount = 0;
    AssetPack() = default;
    AssetPack(engine::AssetPtr asset, bool keep) : IsKeepInMemory(keep), Asset(std::move(asset)) {}
};

class ResMgr;

class WWWOrResRequestBase {
public:
    virtual ~WWWOrResRequestBase() = default;
    virtual bool IsDone() const = 0;
    virtual engine::AssetPtr AssetLoaded() const = 0;
    virtual void DoLoad() = 0;
    virtual void OnLoadResfinish() = 0;
    virtual void AddLoadListener(LoadListenerPtr listener, const std::string& assetName) = 0;

    std::string AssetName;
    std::string _assetFulName;
    engine::AssetType AssetType = engine::AssetType::Template;
    bool IsKeepInMemory = false;

protected:
    bool _isAsync = false;
    bool _isDone = false;
    engine::AssetPtr _assetLoaded;
};

class ResRequestInfo : public WWWOrResRequestBase {
public:
    ResRequestInfo(std::string assetName, std::string path, LoadListenerPtr listener, engine::AssetType type,
                   bool keep, bool async);
    bool IsDone() const override;
    engine::AssetPtr AssetLoaded() const override;
    void DoLoad() override;
    void OnLoadResfinish() override;
    void AddLoadListener(LoadListenerPtr listener, const std::string& assetName) override;

private:
    std::vector<LoadListenerPtr> _listLoadListener;
    std::unique_ptr<engine::ResourceRequest> _request;
};

// One asset bundle read from disk: a JSON object mapping each entry's full name to a packed
// resource path (and optionally its type: {"path": ..., "type": "text"|"audio"|"template"}).
class WWWRequestInfo : public WWWOrResRequestBase {
public:
    WWWRequestInfo(std::string abName, bool keep, bool async);
    bool IsDone() const override { return _isDone; }
    engine::AssetPtr AssetLoaded() const override { return nullptr; }
    void DoLoad() override;
    void OnLoadResfinish() override;
    void AddLoadListener(LoadListenerPtr listener, const std::string& assetName) override;

    std::string AbPath;
    std::map<std::string, std::vector<LoadListenerPtr>> DicFinishListener;

private:
    std::string bytes_;
    std::string error_;
};

class ResMgr : public engine::Component {
public:
    static engine::Handle<ResMgr> Instance;

    // What a bundle's JSON holds for an asset's full name: a text is its packed path; an object
    // gives "path" and, when it is a known name, "type" (both texts). Anything else, a missing
    // entry included, gives no path and leaves `type` alone.
    static std::string BundlePath(const nlohmann::json& bundle, const std::string& fullName, engine::AssetType& type);

    void Awake() override;
    void Update() override;

    // The listener (may be null) receives the asset, or null on failure. No type means template.
    void Load(const std::string& assetName, LoadListenerPtr loadListener,
              std::optional<engine::AssetType> assetType = std::nullopt, bool isKeepInMemory = false,
              bool isAsync = true);
    engine::AssetPtr GetPreLoadAsset(const std::string& assetName);
    bool IsResFileHasAsset(const std::string& assetName) const { return _dicResInfoIni.count(assetName) != 0; }
    const AbInfo* GetAbInfo(const std::string& assetName) const;
    void AddLoadedAsset(const std::string& assetName, AssetPack pack);
    void AddAssetToName(const std::string& assetName);
    void PushAssetStack();
    void PopAssetStack();
    void DeleteAsset(const std::string& assetName);
    void GC() {}

    int ValidProcessorCount() const { return _validProcessorCount; }
    bool IsCached(const std::string& name) const { return _dicLoadedAssets.count(name) != 0; }
    size_t LoadingCount() const { return _listLoading.size(); }
    size_t WaitingCount() const { return _listWaiting.size(); }
    // Reads the two lists from text (tests use it; Awake reads the packed "res" and "ver").
    void LoadResIni(const std::string& text);
    void LoadAbVer(const std::string& text);
    // The bundle digests that make a downloaded bundle trustworthy ("<bundle>|<md5>" lines).
    const std::map<std::string, std::string>& BundleDigests() const { return bundleMd5_; }
    void LoadBundleDigests(const std::string& text);

    static int ProcessorLimit(unsigned cores);

private:
    void LoadFinish(WWWOrResRequestBase* request) { request->OnLoadResfinish(); }
    // The running, else waiting, request of that kind and name.
    template <class T>
    T* FindPending(const std::string& name) const {
        for (auto* list : {&_listLoading, &_listWaiting})
            for (auto& r : *list)
                if (auto* t = dynamic_cast<T*>(r.get()); t && t->AssetName == name) return t;
        return nullptr;
    }

    int _validProcessorCount = 1;
    std::map<std::string, std::string> _dicResInfoIni;
    std::map<std::string, AbInfo> _dicAbInfoIni;
    std::map<std::string, AssetPack> _dicLoadedAssets;
    std::vector<std::string> cacheOrder_;  // insertion order of the cache, for scopes
    std::vector<std::unique_ptr<WWWOrResRequestBase>> _listLoading;
    std::vector<std::unique_ptr<WWWOrResRequestBase>> _listWaiting;
    std::vector<std::vector<std::string>> mAssetStack;
    std::map<std::string, std::string> bundleMd5_;
};

}  // namespace TolvaneFrameWork

#pragma once
// The registry of the window-toolkit windows (the tip window and the star game's windows), their
// common base and the tip window.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/helpers/DefineGame.h"
#include "core/windows/UIType.h"
#include "engine/runtime/Component.h"
#include "engine/ui/toolkit/Toolkit.h"



// A toolkit window whose package follows from its type: "UI_" + the part of the member name
// after '_' (the whole name when there is none), added from `packageResPath` at construction.
class UIBase : public engine::toolkit::Window {
public:
    UIBase(E_UIType uiType, std::string packageResPath);
    const std::string& PackageName() const { return packageName_; }
    E_UIType UIType() const { return uiType_; }
    virtual std::string PackageResPath() const { return packageResPath_; }

    void HideSelf();
    // Pop-in: scale from 0 with a small overshoot.
    void ShowAnim();
    // Pop-out, then hide, then the callback.
    void HideAnim(std::function<void()> callBack = {});

    static std::string PackageNameFor(E_UIType t);

protected:
    void OnInit() override;
    virtual void OnMyInitUI() {}

private:
    E_UIType uiType_;
    std::string packageResPath_;
    std::string packageName_;
};

class UITip : public UIBase {
public:
    explicit UITip(E_UIType uiType);
    static UITip* Instance() { return instance_; }
    ~UITip() override;
    void ShowTip(const std::string& tip);
    engine::toolkit::TextField* Label() const { return _labelTip; }

protected:
    void OnMyInitUI() override;

private:
    static UITip* instance_;
    engine::toolkit::TextField* _labelTip = nullptr;
    engine::toolkit::Transition* _animTip = nullptr;
};

class UIMgr : public engine::Component {
public:
    static UIMgr* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void PreLoadUI();
    // Builds and registers the star game's windows: runs the window hooks its catalogue entry
    // installed (SceneHooks::AddWindows); nothing when no game installed any.
    void PreLoadUI_Star();
    // Disposes the windows of the types the games' entries declared (SceneHooks::AddWindowTypes),
    // in their order; a type not registered is passed over.
    void DisposeUI_Star();
    void DisposeUI(E_UIType type);
    void DisposeAllUI();
    void ShowUI(E_UIType type);
    void HideUI(E_UIType type);
    UIBase* Get(E_UIType type) const;

    // Registers a window. A type that is registered already keeps its window: the new one is
    // dropped, the refusal is logged and the answer is false (a second tap on a game button
    // during the fade builds the windows a second time).
    bool Register(std::shared_ptr<UIBase> window);
    // The same, refusing a registered type before `make` runs: building a window adds its
    // package and may claim a single instance (the tip), which a refused copy must not do.
    bool Register(E_UIType type, const std::function<std::shared_ptr<UIBase>()>& make);
    bool IsRegistered(E_UIType type) const { return _dicUI.count(type) != 0; }

private:
    static inline engine::Handle<UIMgr> instance_;
    std::map<E_UIType, std::shared_ptr<UIBase>> _dicUI;
};

// The framework's own toolkit packages ("Star/UI/UI_Tip", "Star/UI/Res_Common",
// "Star/UI/Res_Component"). Idempotent.
void RegisterFrameworkPackages();

#pragma once
// The persistent SDK manager: the edition's start-up mode and ad-channel kind, the hand-over to
// the hall, the exit entry and the quit confirmation panel. Its advert operations are empty in
// this edition; adverts go through the ad facade.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

enum class E_StartUpType : int32_t {
    None = 0,
    Addit = 1,
    FirstUI = 2,
    SecondUI = 3,
    Max = 4,
    Vintrel = 5,
    Vorrigan = 6,
    VorriganEvaluating = 7,
    VorriganMore = 8,
};
std::string ToString(E_StartUpType type);

enum class E_AdType : int32_t { None = 0, Tencent = 1, Google4399S = 2, Google = 3, Oppo = 4, XiaoMi = 5, Vivo = 6, Max = 7 };
std::string ToString(E_AdType type);

class SDKManager : public engine::Component {
public:
    // Finds the manager in the loaded scenes or creates the object "SDKManager"; it survives
    // scene loads.
    static SDKManager* Instance();
    static void Init();

    E_StartUpType StartUp = E_StartUpType::FirstUI;
    E_AdType adType = E_AdType::Oppo;
    bool IsAuditTime = true;
    bool IsShowAdmob = false;
    bool preFullIsViedo = false;
    // The quit panel's template path; empty for none.
    std::string QuitPanelPrefab = "SDK/QuitGamePanel";

    void GoToHall(E_StartUpType startUpType);
    void ExitGame();
    void QuitApplication();
    bool IsSDK(E_AdType ad) const { return ad == adType; }
    void ShowBanner(float changeTime, int adPosition);
    void ShowFullBanner(bool isVideo, std::function<void(std::string, std::string)> callBack);
    void ShowBanner() {}
    void ShowFullBaner() {}
    void RemoveFullBanner() {}
    void RemoveAllBanner() {}
    void ShowInterstitial() {}
    void ShowRewardedVideo() {}
    void InitAdmob() {}
    void InitSDK(const std::string&) {}
    void LoadInterstitial(bool) {}
    void LoadRewardedVideo(bool) {}
    bool IsInterstitialReady() const { return false; }
    bool IsRewardedVideoReady() const { return false; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine AutoBanner(float changeTime);
    static inline engine::Handle<SDKManager> instance_;
    engine::Coroutine autoBanner_;
};

// The quit confirmation: a root button and "BG/Back" close it, "BG/Quit" leaves the app.
class QuitGamePanel : public engine::Component {
public:
    static QuitGamePanel* instance() { return instance_.get(); }
    static void OpenPanel();
    void Open();
    void Close();
    void ExitGame();
    engine::GameObject* Desc() const { return desc_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<QuitGamePanel> instance_;
    engine::Handle<engine::GameObject> desc_;
};

#pragma once
// The persistent root of the app: fixes the screen behaviour, creates the framework's managers in
// a fixed order, keeps the banner refreshing, ticks the timer heap every frame and saves stored
// settings on pause and resume.
#include <map>
#include <string>
#include <vector>

#include "core/data/LoginState.h"
#include "core/helpers/DefineGame.h"
#include "engine/l10n/StringTable.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

class GameMgr : public engine::Component {
public:
    static GameMgr* Instance() { return instance_.get(); }
    // The login answers, kept below the ad layer that writes them (core/data/LoginState.h).
    static inline bool& IsLoginSuccess = LoginState::success;
    static inline bool& IsLogining = LoginState::underWay;
    // Seed the random generator from the clock at start-up; the app turns this off when a seed
    // was given on the command line, so replays stay repeatable.
    static inline bool SeedFromClock = true;

    std::string GoEventMgr = "GameMgr/EventHub";  // template of the event hub object
    std::string AudioBtnClick = "click";           // toolkit button click sound
    std::vector<engine::Handle<engine::GameObject>> WindowLists;  // panels currently open
    bool IsShowBanner = true;
    bool IsUseEngineAds = false;
    bool IsUseGoogleAds = false;
    bool IsUsePolyAds = false;
    float HallShowPopUpTimer = 0;
    bool IsChinese = true;

    // Open panels keep WindowLists up to date through these; nothing happens without a root.
    static void AddWindow(engine::GameObject* panel);
    static void RemoveWindow(engine::GameObject* panel);

    void ChangeLanguage(const std::string& languageName);
    // "1" landscape, "2" portrait, anything else nothing.
    void ChangeScreenCh(const std::string& orientationIndex);
    void InitAds();
    // Makes AudioBtnClick the toolkit buttons' click sound.
    void OnLoadScene();
    // The toolkit's default font and string source as set by the last language switch.
    const std::string& DefaultFont() const { return defaultFont_; }
    const engine::l10n::StringTable* StringSource() const { return stringSource_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine ShowAdBanner();
    void SetUpToolkit();
    static inline engine::Handle<GameMgr> instance_;
    std::map<std::string, engine::l10n::StringTable> _dicLanguageRes;  // language name -> toolkit strings
    const engine::l10n::StringTable* stringSource_ = nullptr;
    std::string defaultFont_ = "minijz";
    std::function<void()> popupTask_;
};

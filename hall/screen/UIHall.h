#pragma once
// The hall controller: orientation and language, the game buttons and what each item name
// launches, the settings, store and sign-in panels, the groups of each start-up variant, and the
// hall's tip layer through which its panels show the message box.
//
// The statics are what the hall's panels use to reach the hall they live in; they keep pointing
// at the last hall after the scene is left (handles read empty once destroyed).
#include <map>
#include <optional>
#include <string>

#include "core/messages/Subscription.h"
#include "core/scenes/SceneMgr.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "hall/economy/EGameId.h"

namespace engine::ui {
class Button;
class Dropdown;
}  // namespace engine::ui

namespace MiniGamesHall {

class UIHall : public engine::Component {
public:
    static inline engine::Handle<UIHall> instance;
    static inline engine::Handle<engine::GameObject> tipUI;      // the hall's tip layer, child "TipUI"
    static inline engine::Handle<engine::GameObject> coinEffect; // the coin flight effect's object
    static inline engine::Handle<engine::GameObject> imageCoin;  // the coin icon every flight lands on
    static inline engine::Handle<engine::GameObject> signUI;     // the daily sign-in panel
    static inline bool IsFirstPanel = false;

    // Set by the scene.
    engine::Handle<engine::GameObject> shopUI;     // free coins, opened by "ButtonStore"
    engine::Handle<engine::GameObject> storeUI;    // the ad-click task; hidden at start
    engine::Handle<engine::GameObject> settingUI;  // opened by "ButtonSetting"
    engine::Handle<engine::ui::Button> btn_More;

    // Found at creation.
    engine::Handle<engine::GameObject> FirstPanel;
    engine::Handle<engine::ui::Dropdown> _dpList;
    std::map<int, std::string> _dicIndexLang;

    // Launches a game after the coin system agrees that it is open.
    // The hall's panels show the tip layer before they show the message box, and hide it (taking
    // it off the open-window list) from the box's OK action.
    static void ShowTipLayer();
    static void HideTipLayer();

    void UnlockGame(EGameId gameId, const std::string& gameName);
    // Launches an item of the hall's lists by its exact name; any other name shows "Unopen".
    void OnItemClick(const std::string& itemName);
    void OnDropDownListValChanged(int index);
    void SetTipUI();
    void QuitGame();
    void JumpLeisureSubject();
    void OnBtnFacebookShareClick() {}
    // Writes the hall's labels in the current language.
    void RefreshTexts();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The scene an item name of the hall's lists opens through the scene switch (case matters);
    // none for an item whose scene is no E_SceneType member (the second list opens those by name).
    static std::optional<E_SceneType> SceneOfItem(const std::string& itemName);
    // The table's launch: preparation steps, then the scene through the fader. A name outside
    // the table, or a scene not built into this app, shows the "Unopen" tip; false then.
    static bool Launch(const std::string& itemName);
    // The item's before-launch step from its game's catalogue entry, when it has one.
    static void RunBeforeLaunch(const std::string& itemName);
    // Makes the stored hall language ("中文" or "English") current, as the hall does at creation.
    static void ApplyStoredLanguage();

private:
    void BuyGame(EGameId gameId);
    void ShowPanel(engine::GameObject* panel);
    engine::GameObject* Child(const std::string& path) const;
    engine::ui::Button* ChildButton(const std::string& path) const;
    void Bind(engine::ui::Button* button, std::function<void()> action);
    Subscriptions subs_;  // the bus listener and the dropdown binding, gone with the hall
};

}  // namespace MiniGamesHall

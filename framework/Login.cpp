/*
 * Wires the login buttons to the component in Awake and, in Start, settles the case where no login
 * is configured. A click on the wifi button goes through the SDK controller's Login, whose
 * callback leads to GoToHallScene.
 */
#include "framework/Login.h"

#include "core/helpers/DebugUtil.h"
#include "framework/GameMgr.h"
#include "core/scenes/SceneMgr.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/SDKConroller.h"

namespace {
// The button at `path` in the scene, bound to `action` and shown only when `shown`; a missing
// button is logged and left alone.
void SetUpButton(const char* path, bool shown, engine::Handle<Login> self, void (Login::*action)()) {
    engine::GameObject* go = engine::GameObject::Find(path);
    engine::ui::Button* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        DebugUtil::Error(std::string("Login: no button at ") + path);
        return;
    }
    // The button can outlive this component, so the handle is tested at each click. A hidden
    // button gets its listener too.
    button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
    go->SetActive(shown);
}
}  // namespace

void Login::Awake() {
    engine::Handle<Login> self(this);
    SetUpButton("Canvas/ButtonLogin", SDKConroller::UseWifiLogin, self, &Login::OnBtnLoginClick);
    SetUpButton("Canvas/ButtonFaceBookLogin", SDKConroller::UseFBLogin, self, &Login::OnBtnFacebookClick);
}

void Login::Start() {
    if (SDKConroller::UseWifiLogin || SDKConroller::UseFBLogin) return;
    // Set before the camera lookup, so a scene without that camera still counts as logged in.
    GameMgr::IsLoginSuccess = true;
    engine::GameObject* go = engine::GameObject::Find("Camera");
    auto* camera = go ? go->GetComponent<engine::render::Camera>() : nullptr;
    if (!camera) {
        DebugUtil::Error("Login: no camera named Camera");
        return;
    }
    camera->backgroundColor = engine::Color(54 / 255.0f, 54 / 255.0f, 54 / 255.0f, 1);
}

void Login::OnBtnLoginClick() {
    engine::Handle<Login> self(this);
    // The callback may arrive after this component is gone, hence the handle instead of a plain
    // this.
    SDKConroller::Instance()->Login([self] {
        if (self) self->GoToHallScene();
    });
}

void Login::GoToHallScene() {
    // Needs the SceneMgr that GameMgr::Awake creates; without one the scene stays and an error is
    // logged.
    if (SceneMgr* mgr = SceneMgr::Instance()) mgr->LoadSceneAsync(E_SceneType::Hall, true);
    else DebugUtil::Error("从_Init场景启动");
}

/*
 * Builds the arena scene in code and runs the match inside it. Build makes the root, camera,
 * managers and canvas, then passes one Context through the screen builders so that they can fill
 * fields and bind buttons. The root's Start takes what was gathered there, creates the GameManager
 * and wires it to the widgets and the name field. From then on Update feeds key presses in, steps
 * the match once, and copies its camera, names and leaderboard text out to the engine objects.
 */
#include "games/arena_snake/ArenaScene.h"

#include <string>

#include "framework/GameMgr.h"
#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/messages/Subscription.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AdvertisementManager.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaScreens.h"
#include "games/arena_snake/ArenaTables.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/ArenaView.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MoveJoystick.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SceneSeams.h"
#include "games/arena_snake/SkinGridItem.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/SoundManager.h"
#include "games/arena_snake/XpManager.h"
#include "sdk/ADManager.h"

namespace Brevan::Kesmiro {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;

// The button bindings of the scene, removed with it.
struct Bindings : engine::Component {
    Subscriptions subs;
};

// Adds a new AudioSource on every call, so several clips can sit on one object, each with its own
// loop setting.
engine::AudioSource* Source(GameObject* go, const char* clip, bool loop) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->setClip(Kit::SoundClip(clip));
    s->setLoop(loop);
    return s;
}

}  // namespace

// Defined here rather than in the header, where GameManager is only forward-declared: unique_ptr
// needs the complete type to delete it.
ArenaRoot::ArenaRoot() = default;
ArenaRoot::~ArenaRoot() = default;

// Publishes this root for Instance(). The scene sets landscape itself only when there is no
// GameMgr to ask.
void ArenaRoot::Awake() {
    instance_ = this;
    if (GameMgr* g = GameMgr::Instance()) g->ChangeScreenCh("1");
    else engine::render::Screen::SetOrientation(engine::render::Orientation::Landscape);
}

void ArenaRoot::Start() {
    // The arena draws from its own source, seeded from the app's generator (so --seed replays).
    auto random = std::make_unique<SeededRandom>(static_cast<uint64_t>(engine::Random::Range(0, 1 << 30)));
    gm_ = std::make_unique<GameManager>(ArenaConfig{}, std::move(random));
    // With no widgets set, an empty SceneWidgets stands in, so the seams are handed an object
    // either way.
    FillSceneSeams(*gm_, widgets ? widgets : std::make_shared<SceneWidgets>());
    if (nameField) {
        // The callbacks copy the handle and test it on each call. Once the field is destroyed,
        // reading gives an empty name and writing does nothing.
        engine::Handle<ui::InputField> field = nameField;
        gm_->names.nameText = [field] { return field ? field->text() : std::string(); };
        gm_->names.fillNameText = [field](const std::string& s) {
            if (field) field->SetTextWithoutNotify(s);
        };
    }
    // Runs after the seams and name callbacks are in place, since the match may use them as it
    // starts. The camera and labels are then synced once without waiting for the first Update.
    gm_->Start();
    if (myCamera) myCamera->transform()->setPosition({gm_->cameraPos.x, gm_->cameraPos.y, -10});
    SyncLabels();
}

void ArenaRoot::Update() {
    // The match is null until Start has run and again after OnDestroy.
    if (!gm_) return;
    using engine::Input;
    using engine::KeyCode;
    // Keys typed into the name field are the name, not shortcuts.
    const bool typing = nameField && nameField->isFocused();
    // Each key flag is assigned afresh every frame, before Frame reads it, so a press lasts for
    // one step and is not left over for the next.
    gm_->keys.H = !typing && Input::GetKeyDown(KeyCode::H);
    // Q (the human's snake dies) and M (the first snake dies) are developer keys.
    const bool developer = !typing && engine::input::DeveloperKeys();
    gm_->keys.Q = developer && Input::GetKeyDown(KeyCode::Q);
    gm_->keys.M = developer && Input::GetKeyDown(KeyCode::M);
    gm_->Frame(engine::Time::deltaTime());
    // Read after Frame, so the camera and the names below show the positions of this step and not
    // the last one.
    if (myCamera) {
        myCamera->transform()->setPosition({gm_->cameraPos.x, gm_->cameraPos.y, -10});
        myCamera->orthographicSize = gm_->cameraSize;
    }
    SyncLabels();
    // The refresh counter tells when the list has changed, so the text is set once per refresh.
    // Without a boardText the shown count stays behind, and a text assigned later catches up.
    if (boardText && gm_->leaderboard.refreshes != boardShown_) {
        boardShown_ = gm_->leaderboard.refreshes;
        boardText->setText(gm_->leaderboard.leaderList);
    }
}

// Labels are created on demand and paired with the match's list by index. The pool only grows, and
// the loop below indexes gm_->labels by the pool's size, so the match's list must not get shorter.
void ArenaRoot::SyncLabels() {
    if (!nameCanvas) return;
    while (labels_.size() < gm_->labels.size()) {
        GameObject* go = GameObject::Create("Name", nameCanvas->transform());
        auto* t = go->AddComponent<engine::render::TextRenderer>();
        t->style.size = 26;
        t->style.shadow.enabled = true;
        t->pixelsPerUnit = 60;
        t->sortingOrder = 500;
        labels_.push_back(t);
    }
    // nameTxt is an index into the labels; -1 equals no index, so without a player no name gets
    // the human's colour.
    const int human = gm_->myPlayer ? gm_->myPlayer->nameTxt : -1;
    // The labels hang from the name canvas: its world-to-local matrix, worked out once for all.
    engine::Transform* canvas = nameCanvas->transform();
    const engine::Mat4 toCanvas = canvas->worldToLocalMatrix();
    for (size_t i = 0; i < labels_.size(); ++i) {
        auto* t = labels_[i].get();
        if (!t) continue;
        const NameLabel& l = gm_->labels[i];
        if (t->text != l.text) t->text = l.text;
        t->style.color = static_cast<int>(i) == human ? look::kHumanName : Color(1, 1, 1, 0.92f);
        const engine::Vec3 at{l.position.x, l.position.y, -0.5f};
        engine::Transform* tr = t->transform();
        // Under the canvas the world point goes through the matrix, with w = 1 so that the
        // canvas's offset counts. A label moved to another parent is placed in world space
        // instead.
        if (tr->parent() == canvas) tr->setLocalPosition(engine::Vec3(toCanvas * engine::Vec4(at, 1)));
        else tr->setPosition(at);
    }
}

// A newer root may already have registered itself in Awake, so the instance is cleared only if it
// is still this one.
void ArenaRoot::OnDestroy() {
    gm_.reset();
    if (instance_.get() == this) instance_ = {};
}

// A press before the match exists, or outside the main menu, is ignored.
void ArenaRoot::OnStart() {
    if (gm_ && gm_->gameState == GameState::MainMenu) gm_->StartGame(false);
}

// Invoke is given the method by name, so the string must match the one registered just before it.
void loadingEnable::Start() {
    RegisterMethod("dispear", [this] { dispear(); });
    Invoke("dispear", 2);
}

void loadingEnable::dispear() { gameObject()->SetActive(false); }

void ArenaScene::Register(engine::Registry& r) { r.Scene("SnakeMain", Build); }

// These values are static and outlive the scene: without this, item numbers, joystick directions
// and sound flags would carry over into the next run in the same process.
void ArenaScene::ResetStatics() {
    Items::IDs = 1;
    MoveJoystick::direction = {0, 0};
    FireJoystick::direction = {0, 0};
    FireJoystick::angle = 0;
    FireJoystick::isDown = false;
    Player::isCanPlayEatSou = false;
    SkinGridItem::isCanPlayButSou = false;
    tables::ResetForTests();
    ArenaText::ResetForTests();
}

void ArenaScene::Build() {
    // The channel ad manager first: the reward glue reads its ad strategy when it wakes. It
    // survives scene loads, so a later visit finds it already there.
    ADManager::Create();

    GameObject* root = GameObject::Create("GameManager");
    auto* arena = root->AddComponent<ArenaRoot>();
    auto* bindings = root->AddComponent<Bindings>();
    arena->widgets = std::make_shared<SceneWidgets>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    // Half the visible height, so 18 world units from top to bottom until Update copies the
    // match's own size.
    camera->orthographicSize = 9;
    camera->backgroundColor = look::kWorld;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    cam->transform()->setPosition({50, 50, -10});
    arena->myCamera = camera;
    auto* view = GameObject::Create("Arena")->AddComponent<ArenaView>();
    arena->nameCanvas = GameObject::Create("NameCanvas");

    // The managers, in the order they wake: the menus before the glue that hides their buttons.
    GameObject* managers = GameObject::Create("Managers");
    auto* gui = managers->AddComponent<GUiManager>();
    auto* xp = managers->AddComponent<XpManager>();
    auto* skins = managers->AddComponent<SkinManager>();
    auto* analytics = managers->AddComponent<AnalyticLogManager>();
    managers->AddComponent<GameServicesController>();
    auto* house = managers->AddComponent<AdvertisementManager>();
    GameObject* glue = GameObject::Create(MyAdsManager::kObjectName);
    auto* ads = glue->AddComponent<MyAdsManager>();
    glue->AddComponent<adController>();
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->bgSound = Source(soundObject, "loop_tune", true);
    sound->butSound = Source(soundObject, "click", false);
    sound->eatSound = Source(soundObject, "eat", false);
    (void)xp;

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    // The context is a local and ends with Build, so click handlers must copy what they need from
    // it. Its subs pointer leads into the root's Bindings component and lives as long as that
    // does.
    screens::Context c;
    c.canvas = canvas->transform();
    c.root = arena;
    c.gui = gui;
    c.ads = ads;
    c.skins = skins;
    c.sound = sound;
    c.analytics = analytics;
    c.house = house;
    c.widgets = arena->widgets;
    c.subs = &bindings->subs;
    // Drawn in this order: the menus under the pop-ups, the opening screen over everything.
    screens::BuildMainMenu(c);
    screens::BuildInGame(c);
    screens::BuildSkinShop(c);
    screens::BuildBoosterPopUp(c);
    screens::BuildCoinPanel(c);
    screens::BuildEndPopUps(c);
    screens::BuildWalletPopUps(c);
    screens::BuildOpening(c);
    // Set only now, because BuildSkinShop is what fills skinSelect_Panel.
    view->cover = skins->skinSelect_Panel;
    // Captions in Arabic run from the right edge of their box.
    for (ui::Text* t : canvas->gameObject()->GetComponentsInChildren<ui::Text>(true)) t->naturalAlignment = true;
}

}  // namespace Brevan::Kesmiro

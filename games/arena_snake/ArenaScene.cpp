#include "games/arena_snake/ArenaScene.h"

#include <string>

#include "core/boot/GameMgr.h"
#include "core/kit/Kit.h"
#include "core/messages/Subscription.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaView.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MoveJoystick.h"

namespace Brevan::Kesmiro {

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

std::string T(const char* key) { return engine::l10n::Translate(std::string("Arena/") + key); }

// The menus' labels and panels as the match writes them.
class ScreenMenus : public ArenaMenus {
public:
    engine::Handle<ui::Text> score, maxScore, yourScoreText, bestText, gameOverScore;
    engine::Handle<GameObject> mainMenu, inGame, gameOver;
    void scoreInGameTxt(int v) override {
        if (score) score->setText(T("长度") + " " + std::to_string(v));
    }
    void maxScoreInGameTxt(int v) override {
        if (maxScore) maxScore->setText(T("最高") + " " + std::to_string(v));
    }
    void yourScore(int v) override {
        if (yourScoreText) yourScoreText->setText(T("上局得分") + " " + std::to_string(v));
        if (gameOverScore) gameOverScore->setText(T("你的分数") + " " + std::to_string(v));
    }
    void higheScoreEndGameTxt(int v) override {
        if (bestText) bestText->setText(T("最高分") + " " + std::to_string(v));
    }
    void SetStartGameUI() override {
        Show(mainMenu, false);
        Show(gameOver, false);
        Show(inGame, true);
    }
    void HideInGameMenuPanel() override {
        Show(inGame, false);
        Show(gameOver, true);
    }
    void SetEndGameUI() override {
        Show(gameOver, false);
        Show(mainMenu, true);
    }

private:
    static void Show(engine::Handle<GameObject>& g, bool on) {
        if (g) g->SetActive(on);
    }
};

// The human's board line and name stand out in the board's own red tone.
constexpr Color kBoardHuman = Color::Rgb(0xDE4D4E);

GameObject* BuildSticks(Transform* parent) {
    auto* layer = Kit::Fill(parent, "Sticks");
    // Steering: a wide touch area at the lower left with a base ring and a knob.
    auto* area = Kit::At(layer, "MoveJoystick", {0, 0}, {360, 360}, {200, 250}, {0.5f, 0.5f});
    Kit::Shape(area->gameObject(), Color(0, 0, 0, 0.001f), ui::ShapeKind::Circle)->raycastTarget = true;
    auto* base = Kit::Shape(area, "Back", {230, 230}, Color(1, 1, 1, 0.12f), ui::ShapeKind::Circle);
    auto* rim = Kit::Shape(base->transform(), "Rim", {230, 230}, Color(1, 1, 1, 0.35f), ui::ShapeKind::Ring);
    rim->outline = 6;
    auto* knob = Kit::Shape(area, "Knob", {104, 104}, Color(1, 1, 1, 0.85f), ui::ShapeKind::Circle);
    knob->shadow = true;
    auto* move = area->gameObject()->AddComponent<MoveJoystick>();
    move->movementRange = 90;
    move->buttonBack = base->rectTransform();
    move->buttonKnob = knob->rectTransform();

    // Boost: a round button at the lower right with a drawn bolt and its caption.
    auto* boost = Kit::At(layer, "FireJoystick", {1, 0}, {170, 170}, {-170, 240}, {0.5f, 0.5f});
    auto* disc = Kit::Shape(boost->gameObject(), look::kAccent.WithAlpha(0.9f), ui::ShapeKind::Circle, 0, true);
    disc->raycastTarget = true;
    auto* ring = Kit::Shape(boost, "Rim", {170, 170}, Color(1, 1, 1, 0.5f), ui::ShapeKind::Ring);
    ring->outline = 5;
    // Two arrows pointing ahead: "faster".
    for (float x : {-16.0f, 14.0f}) {
        auto* arrow = Kit::ShapeAt(boost, "Arrow", {44, 44}, {x, 14}, theme::kCoin, ui::ShapeKind::Polygon);
        arrow->sides = 3;
        arrow->transform()->setLocalEulerAngles({0, 0, -90});
    }
    Kit::LabelAt(boost, "Text", T("加速"), theme::kFontSmall, {0.5f, 0.5f}, {0, -58}, {160, 36});
    auto* fire = boost->gameObject()->AddComponent<FireJoystick>();
    fire->isJusrPress = true;
    fire->buttonBack = boost;
    return layer->gameObject();
}

}  // namespace

ArenaRoot::ArenaRoot() = default;
ArenaRoot::~ArenaRoot() = default;

void ArenaRoot::Awake() {
    instance_ = this;
    if (GameMgr* g = GameMgr::Instance()) g->ChangeScreenCh("1");
    else engine::render::Screen::SetOrientation(engine::render::Orientation::Landscape);
}

void ArenaRoot::Start() {
    // The arena draws from its own source, seeded from the app's generator (so --seed replays).
    auto random = std::make_unique<SeededRandom>(static_cast<uint64_t>(engine::Random::Range(0, 1 << 30)));
    gm_ = std::make_unique<GameManager>(ArenaConfig{}, std::move(random));
    if (menus) gm_->menusSink = std::move(menus);
    if (nameField) {
        engine::Handle<ui::InputField> field = nameField;
        gm_->names.nameText = [field] { return field ? field->text() : std::string(); };
        gm_->names.fillNameText = [field](const std::string& s) {
            if (field) field->SetTextWithoutNotify(s);
        };
    }
    gm_->Start();
    if (myCamera) myCamera->transform()->setPosition({gm_->cameraPos.x, gm_->cameraPos.y, -10});
    SyncLabels();
}

void ArenaRoot::Update() {
    if (!gm_) return;
    using engine::Input;
    using engine::KeyCode;
    // Keys typed into the name field are the name, not shortcuts.
    const bool typing = nameField && nameField->isFocused();
    gm_->keys.H = !typing && Input::GetKeyDown(KeyCode::H);
    gm_->keys.Q = !typing && Input::GetKeyDown(KeyCode::Q);
    gm_->keys.M = !typing && Input::GetKeyDown(KeyCode::M);
    gm_->Frame(engine::Time::deltaTime());
    if (myCamera) {
        myCamera->transform()->setPosition({gm_->cameraPos.x, gm_->cameraPos.y, -10});
        myCamera->orthographicSize = gm_->cameraSize;
    }
    SyncLabels();
    if (boardText && gm_->leaderboard.refreshes != boardShown_) {
        boardShown_ = gm_->leaderboard.refreshes;
        boardText->setText(gm_->leaderboard.leaderList);
    }
}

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
    const int human = gm_->myPlayer ? gm_->myPlayer->nameTxt : -1;
    for (size_t i = 0; i < labels_.size(); ++i) {
        auto* t = labels_[i].get();
        if (!t) continue;
        const NameLabel& l = gm_->labels[i];
        if (t->text != l.text) t->text = l.text;
        t->style.color = static_cast<int>(i) == human ? look::kHumanName : Color(1, 1, 1, 0.92f);
        t->transform()->setPosition({l.position.x, l.position.y, -0.5f});
    }
}

void ArenaRoot::OnDestroy() {
    gm_.reset();
    if (instance_.get() == this) instance_ = {};
}

void ArenaRoot::OnStart() {
    if (gm_ && gm_->gameState == GameState::MainMenu) gm_->StartGame(false);
}

void ArenaRoot::OnHome() {
    // The arena has no place in the scene switch's list: the hall is loaded by its name.
    engine::World::Get().LoadScene("Hall");
}

void loadingEnable::Start() {
    RegisterMethod("dispear", [this] { dispear(); });
    Invoke("dispear", 2);
}

void loadingEnable::dispear() { gameObject()->SetActive(false); }

void ArenaScene::Register(engine::Registry& r) { r.Scene("SnakeMain", Build); }

void ArenaScene::ResetStatics() {
    Items::IDs = 1;
    MoveJoystick::direction = {0, 0};
    FireJoystick::direction = {0, 0};
    FireJoystick::angle = 0;
    FireJoystick::isDown = false;
    Player::isCanPlayEatSou = false;
}

void ArenaScene::Build() {
    GameObject* root = GameObject::Create("GameManager");
    auto* arena = root->AddComponent<ArenaRoot>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9;
    camera->backgroundColor = look::kWorld;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    cam->transform()->setPosition({50, 50, -10});
    arena->myCamera = camera;

    GameObject::Create("Arena")->AddComponent<ArenaView>();
    arena->nameCanvas = GameObject::Create("NameCanvas");

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto menus = std::make_unique<ScreenMenus>();

    // In game: the scores at the top left, the board at the top right, the sticks below.
    auto* inGame = Kit::Fill(c, "InGameMenuPanel");
    auto* scoreCard = Kit::At(inGame, "Scores", {0, 1}, {300, 110}, {170, -75}, {0.5f, 0.5f});
    Kit::Shape(scoreCard->gameObject(), Color(0, 0, 0, 0.32f), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
    menus->score = Kit::LabelAt(scoreCard, "scoreInGameTxt", T("长度") + " 0", theme::kFontBody, {0.5f, 0.5f}, {0, 22},
                                {280, 44});
    menus->maxScore = Kit::LabelAt(scoreCard, "maxScoreInGameTxt", T("最高") + " 0", theme::kFontSmall, {0.5f, 0.5f},
                                   {0, -24}, {280, 36}, theme::kTextMuted);
    auto* board = Kit::At(inGame, "Leaderboard", {1, 1}, {300, 250}, {-170, -140}, {0.5f, 0.5f});
    Kit::Shape(board->gameObject(), Color(0, 0, 0, 0.32f), ui::ShapeKind::RoundedRect, theme::kCornerRadius);
    Kit::LabelAt(board, "Title", T("排行榜"), theme::kFontSmall, {0.5f, 1}, {0, -26}, {280, 36}, theme::kCoin);
    ui::Text* list = Kit::LabelAt(board, "leaderList", "", theme::kFontSmall, {0.5f, 0.5f}, {0, -22}, {260, 190},
                                  theme::kText, ui::TextAnchor::UpperLeft);
    list->richText = true;
    BuildSticks(inGame);
    inGame->gameObject()->SetActive(false);

    // The end of a match: the score over the arena for a moment.
    auto* over = Kit::Fill(c, "GameOverPanel");
    Kit::LabelAt(over, "Title", T("游戏结束"), theme::kFontHuge, {0.5f, 0.5f}, {0, 60}, {800, 100}, theme::kText);
    menus->gameOverScore = Kit::LabelAt(over, "yourScore", "", theme::kFontTitle, {0.5f, 0.5f}, {0, -30}, {800, 70},
                                        theme::kCoin);
    over->gameObject()->SetActive(false);

    // The main menu over the running arena: the title, the name field, start and home.
    auto* menu = Kit::Fill(c, "MainMenu");
    Kit::Shape(menu->gameObject(), Color(0, 0, 0, 0.35f), ui::ShapeKind::Rect);
    ui::Image* card = Kit::Place(Kit::Panel(menu, "Card", {560, 520}), {0, 40});
    Kit::PopOnShow::Add(menu, card);
    Transform* k = card->transform();
    Kit::LabelAt(k, "Title", T("蛇群竞技场"), theme::kFontTitle + 8, {0.5f, 0.5f}, {0, 190}, {520, 70}, theme::kText);
    menus->yourScoreText = Kit::LabelAt(k, "yourScoreTxt", "", theme::kFontSmall, {0.5f, 0.5f}, {-120, 128}, {250, 36},
                                        theme::kTextMuted);
    menus->bestText = Kit::LabelAt(k, "higheScoreEndGameTxt", "", theme::kFontSmall, {0.5f, 0.5f}, {120, 128},
                                   {250, 36}, theme::kCoin);
    ui::InputField* field = ui::CreateInputField("nameText", k, T("输入你的名字"), {440, 76});
    Kit::Place(static_cast<ui::RectTransform*>(field->transform()), {0, 40});
    field->characterLimit = 16;
    arena->nameField = field;
    arena->boardText = list;
    ui::Button* start = Kit::Place(Kit::PillButton(k, "ButtonStart", T("开始游戏"), {380, 100}, look::kAccent), {0, -80});
    ui::Button* home = Kit::Place(Kit::PillButton(k, "ButtonHome", T("返回大厅"), {260, 80}, theme::kSurfaceRaised,
                                                  theme::kFontSmall),
                                  {0, -190});
    menus->mainMenu = menu->gameObject();
    menus->inGame = inGame->gameObject();
    menus->gameOver = over->gameObject();
    arena->menus = std::move(menus);

    // The buttons call the root; the bindings live as long as the root.
    struct Bindings : engine::Component {
        Subscriptions subs;
    };
    auto* b = root->AddComponent<Bindings>();
    b->subs.Bind(start, start->onClick, [] {
        if (ArenaRoot* r = ArenaRoot::Instance()) r->OnStart();
    });
    b->subs.Bind(home, home->onClick, [] {
        if (ArenaRoot* r = ArenaRoot::Instance()) r->OnHome();
    });

    // The cover while the arena starts.
    auto* cover = Kit::Fill(c, "loading");
    Kit::Shape(cover->gameObject(), look::kWorld, ui::ShapeKind::Rect)->raycastTarget = true;
    Kit::LabelAt(cover, "Title", T("蛇群竞技场"), theme::kFontHuge, {0.5f, 0.5f}, {0, 30}, {900, 100}, look::kAccent);
    Kit::LabelAt(cover, "Text", T("加载中"), theme::kFontBody, {0.5f, 0.5f}, {0, -50}, {600, 50}, theme::kTextMuted);
    cover->gameObject()->AddComponent<loadingEnable>();
}

}  // namespace Brevan::Kesmiro

// "PuzzleBall_WidgetSamples": the game's button widgets and its one-button dialog, which neither
// the level select nor a level uses, each on a button of its own; no hall item opens it.
#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Units.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "games/puzzle_ball/ButtonWidgets.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "games/puzzle_ball/PuzzleUi.h"
#include "games/puzzle_ball/SceneBase.h"

namespace MiniGames::PuzzleBall {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::l10n::Translate;
using namespace ui_parts;

// A pill button carrying the widget W, with a line under it saying what it does.
template <class W>
W* Sample(Transform* parent, const std::string& name, const char* caption, const char* note, Vec2 at, Color colour) {
    // The pill and the note under it are placed from one point: the pill reaches 42 below it and
    // the note's box starts at 66 - 20 = 46, which leaves 4 between them. Caption and note are
    // both looked up under the same prefix.
    ui::Button* b = Kit::PillAt(parent, name, Translate(std::string("Orlaven/") + caption), {300, 84}, at, colour);
    Kit::LabelAt(parent, name + "Note", Translate(std::string("Orlaven/") + note), theme::kFontSmall, {0.5f, 0.5f},
                 {at.x, at.y - 66}, {320, 40}, theme::kTextMuted)
        ->minFontSize = 16;
    // The widget joins the pill's own object, beside its Button. It is returned so that the caller
    // can set its options; a caller with none to set drops the pointer.
    return b->gameObject()->AddComponent<W>();
}

// The sound button: a speaker whose waves show while the effects are on and a red bar across it
// while they are off.
ButtonSoundToggle* SoundButton(Transform* parent, Vec2 at) {
    ui::Button* b = Kit::RoundControl<ui::Button>(parent, "ButtonSoundToggle", {0.5f, 0.5f}, at, 96, theme::kSurfaceRaised);
    Transform* t = b->transform();
    // Body and cone belong to neither the On nor the Off group, so the speaker stays visible in
    // both states.
    Kit::ShapeAt(t, "Body", {14, 20}, {-16, 0}, theme::kText, ui::ShapeKind::Rect);
    ui::Image* cone = Kit::ShapeAt(t, "Cone", {34, 34}, {-6, 0}, theme::kText, ui::ShapeKind::Polygon);
    // Three sides make the polygon a triangle, and the quarter turn lays it on its side as the
    // speaker's cone.
    cone->sides = 3;
    cone->transform()->setLocalEulerAngles({0, 0, 90});
    // Gathers both waves under one object, so that a single switch shows or hides them.
    auto* on = Kit::Rect(t, "On", {96, 96});
    // Two rings around the same centre, 22 and 38 across, give one wave inside the other.
    for (float r : {22.0f, 38.0f}) {
        ui::Image* wave = Kit::ShapeAt(on, "Wave", {r, r}, {4, 0}, theme::kText, ui::ShapeKind::Ring);
        wave->outline = 4;
        wave->type = ui::ImageType::Filled;
        wave->fillMethod = ui::FillMethod::Radial360;
        wave->fillOrigin = 1;
        // A quarter fill leaves a 90 degree arc of the ring. It runs counterclockwise from the
        // fill's origin, so turning the image back by 45, half the arc, centres it on that origin;
        // a clockwise fill would need the opposite turn.
        wave->setFillAmount(0.25f);
        wave->fillClockwise = false;
        wave->transform()->setLocalEulerAngles({0, 0, -45});
    }
    auto* off = Kit::Rect(t, "Off", {96, 96});
    Kit::ShapeAt(off, "Bar", {64, 8}, {0, 0}, theme::kDanger, ui::ShapeKind::Capsule)->transform()->setLocalEulerAngles({0, 0, 45});
    auto* w = b->gameObject()->AddComponent<ButtonSoundToggle>();
    w->on = on->gameObject();
    w->off = off->gameObject();
    return w;
}
}  // namespace

// Lays the samples out in two columns at x = -170 and 170. Rows of pills are 170 apart, and a pill
// with its note takes 42 + 86 = 128 of that, so there are 42 between rows.
void PuzzleScene::BuildWidgetSamples() {
    engine::Time::setTargetFrameRate(60);
    Kit::MainCamera(engine::units::CanvasToWorld(1280) / 2, look::kBackground);
    // The sound and music players the widgets switch.
    if (!GameMaster::instance) engine::World::Get().Instantiate("PuzzleBall/GameMaster");

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    Title(root, "TextTitle", Translate("Orlaven/管道滚球的小部件"), theme::kFontTitle, {0, -70}, {640, 70}, {0.5f, 1});

    auto* dialog = Sample<ButtonOpenDialog>(root, "ButtonOpenDialog", "对话框", "打开单按钮对话框", {-170, 360}, theme::kPrimary);
    dialog->dialogType = DialogType::Ok;
    dialog->dialogShow = DialogShow::STACK;
    auto* replay = Sample<ButtonReplay>(root, "ButtonReplay", "重玩", "问过再重新载入本页", {170, 360}, theme::kPrimary);
    // Makes the widget ask first, as its note says, before the page is loaded again.
    replay->showConfirmDialog = true;
    Sample<ButtonGotoScene>(root, "ButtonGotoScene", "关卡列表", "停下音乐，去关卡列表", {-170, 190}, theme::kSurfaceRaised);
    // The caption says pause, but by its note the button fades out to the level list.
    Sample<ButtonPause>(root, "ButtonPause", "暂停", "淡出到关卡列表", {170, 190}, theme::kSurfaceRaised);
    Sample<ButtonPlay>(root, "ButtonPlay", "开始", "只响一声按钮声", {-170, 20}, theme::kSuccess);
    Sample<ButtonRate>(root, "ButtonRate", "评价", "记下已经评价过", {170, 20}, theme::kWarning);
    Sample<ButtonQuitGame>(root, "ButtonQuitGame", "退出", "退出游戏", {-170, -150}, theme::kDanger);

    SoundButton(root, {170, -140});
    // The round button is not made by Sample, so its note is added here. At -216 it lines up with
    // the note of the quit button beside it, at -150 - 66.
    Kit::LabelAt(root, "ButtonSoundToggleNote", Translate("Orlaven/音效开关"), theme::kFontSmall, {0.5f, 0.5f}, {170, -216}, {320, 40},
                 theme::kTextMuted);
    ui::Toggle* sound = ui::CreateToggle("ToggleSound", root, Translate("Orlaven/音效"), {300, 64});
    // CreateToggle takes a size but no place, so the toggle is placed afterwards, below the last
    // row of notes.
    Kit::Place(RT(sound), {-170, -320});
    // This switch and the music one each get their own component, since effects and music have
    // separate stored flags.
    sound->gameObject()->AddComponent<ToggleSound>();
    ui::Toggle* music = ui::CreateToggle("ToggleMusic", root, Translate("Orlaven/音乐"), {300, 64});
    Kit::Place(RT(music), {170, -320});
    music->gameObject()->AddComponent<ToggleMusic>();

    // Comes last, so that dialogs opened by the samples are drawn over them.
    BuildDialogLayer(root);
}

}  // namespace MiniGames::PuzzleBall

/*
 * Runs a puzzle level from its loading to the win dialog, with the skip dialog and the hint button
 * beside it. Start takes the mode, world and level from the stored settings, gives the record to
 * the board and remembers the level as the place to continue. Finishing takes two calls, by a free
 * skip or a skip by video alike: OnComplete stores the progress at once and OnBallToGoal brings
 * the win dialog half a second later. From there the next button moves the current level on and
 * loads a scene again. Timers and videos answer late, so their callbacks go through handles or the
 * static instance.
 */
#include "games/puzzle_ball/MainController.h"

#include "core/data/ReliveData.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "core/timers/Timer.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/Board.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/Utils.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"
#include "sdk/SDKConroller.h"

namespace MiniGames::PuzzleBall {

namespace tween = engine::tween;
using Pellix::Ads::AdsManager;

namespace {
// Through the scene switch and its fader; straight through the fader when the switch is absent.
void Go(E_SceneType scene) {
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(scene, true);
    else
        CUtils::LoadScene(scene, true);
}

void StopSounds() {
    if (Sound* s = Sound::instance.get()) s->StopLooping();
    if (Music* m = Music::instance.get()) m->Stop();
}
}  // namespace

void MainController::Awake() {
    BaseController::Awake();
    instance = this;
}

void MainController::OnDestroy() {
    // Cleared only while it still points here, so that a controller which woke in the meantime
    // keeps its place.
    if (instance.get() == this) instance.reset();
}

void MainController::Start() {
    BaseController::Start();
    const LevelMode mode = Prefs::currentMode();
    const int world = Prefs::currentWorld(), level = Prefs::currentLevel();
    std::shared_ptr<Level> record = Utils::GetLevel(mode, world, level);
    Board* board = Board::instance.get();
    if (!record || !board) {
        // Nothing to play: back to the list, which says so.
        engine::LogError("puzzle ball: level " + std::to_string(level) + " of world " + std::to_string(world) + " (" +
                         ModeName(mode) + ") cannot be played");
        // Left in a static for the level select to pick up, because this scene and its objects are
        // about to go.
        Utils::pendingSelectMessage = engine::l10n::Translate("Orlaven/这一关无法载入");
        // Marks the level as over although nothing was played: SkipLevelDialog tests this flag
        // alone, and without it a video could count a level that never loaded.
        isComplete = true;
        Go(E_SceneType::PuzzleBall_SelectLevel);
        return;
    }
    board->LoadLevel(record);
    loaded_ = true;
    // Stored only after the board has its level, so a level that can't be played doesn't become
    // the place to continue.
    Prefs::setContinuePlayMode(mode);
    Prefs::setContinuePlayWorld(world);
    Prefs::setContinuePlayLevel(level);
    Utils::SetMusic(false);
    engine::Handle<MainController> self(this);
    // Runs from the timer with no delay instead of within Start. It gives skipLevelTr the x of
    // hintTr and keeps its y; if either is missing, nothing moves.
    Timer::Schedule(this, 0, [self] {
        if (!self || !self->skipLevelTr || !self->hintTr) return;
        engine::Vec3 p = self->skipLevelTr->position();
        self->skipLevelTr->setPosition({self->hintTr->position().x, p.y, 0});
    });
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_PuzzleBall);
    engine::trace::Event("puzzle_level", {{"mode", ModeName(mode)}, {"world", world}, {"level", level},
                                          {"target", record->targetMove}, {"size", record->size}});
}

// Stores the progress and shows nothing. It works from the current level in the settings, so it
// has to run before WinDialog::OnNextClick moves that on.
void MainController::OnComplete() {
    isComplete = true;
    const LevelMode mode = Prefs::currentMode();
    const int w = Prefs::currentWorld(), l = Prefs::currentLevel();
    // The frontier moves only when the frontier level itself is finished: with level 7 unlocked,
    // finishing 7 unlocks 8, while replaying 3 leaves it at 7. After the last level it stands at
    // NUMLEVEL, one past the last index, and the next world is unlocked.
    if (l == Prefs::GetUnlockedLevel(mode, w)) {
        Prefs::SetUnlockedLevel(mode, w, l + 1);
        if (l == Const::NUMLEVEL - 1) Prefs::UnlockWorld(mode, w + 1);
    }
    Prefs::setContinuePlayMode(mode);
    // The place to continue follows a replay too, unlike the frontier: finishing level 3 again
    // sets it to 4. The last level of a world leads to level 0 of the next.
    if (l == Const::NUMLEVEL - 1 && w + 1 < Const::NUMWORLD) {
        Prefs::setContinuePlayWorld(w + 1);
        Prefs::setContinuePlayLevel(0);
    } else if (l == Const::NUMLEVEL - 1) {
        // The last level of the last world: there is no world after it, and the list opens on it.
        Prefs::setContinuePlayWorld(w);
        Prefs::setContinuePlayLevel(l);
    } else {
        Prefs::setContinuePlayWorld(w);
        Prefs::setContinuePlayLevel(l + 1);
    }
    // The frontier is read again here, so the event carries its value after the update.
    engine::trace::Event("puzzle_complete", {{"mode", ModeName(mode)}, {"world", w}, {"level", l},
                                             {"frontier", Prefs::GetUnlockedLevel(mode, w)}});
}

void MainController::OnBallToGoal() {
    engine::Handle<MainController> self(this);
    // The scene may be left within this half second, and then the handle is empty and no dialog is
    // shown.
    Timer::Schedule(this, 0.5f, [self] {
        if (self) self->ShowWin();
    });
}

void MainController::ShowWin() {
    // REPLACE_CURRENT closes whatever dialog is still up, so the win dialog doesn't end up stacked
    // on it.
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
    Sound::Effect(Sound::Others::Win);
}

void MainController::SkipLevel() {
    // A solved or skipped level has nothing left to skip: a second skip would move the progress
    // on again.
    if (isComplete || !loaded_) return;
    Sound::Click();
    // The frontier level is skipped through the dialog and its video. One behind it was passed
    // before and is skipped for free: with level 7 unlocked, 7 asks and 5 goes straight on to
    // OnComplete.
    if (Prefs::currentLevel() == Prefs::unlockedLevel()) {
        if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(DialogType::SkipLevel, DialogShow::REPLACE_CURRENT);
        return;
    }
    engine::trace::Event("puzzle_skip", {{"video", false}});
    OnComplete();
    OnBallToGoal();
}

void MainController::OnBackHome() {
    StopSounds();
    if (SceneMgr* sm = SceneMgr::Instance()) sm->LoadSceneAsync(E_SceneType::Hall, true);
}

void MainController::OnBackMain() {
    StopSounds();
    if (SceneMgr* sm = SceneMgr::Instance()) sm->LoadSceneAsync(E_SceneType::PuzzleBall_SelectLevel, true);
}

void MainController::ReturnSelectLevel() { CUtils::LoadScene(E_SceneType::PuzzleBall_SelectLevel, true); }

// ---------------------------------------------------------------- win dialog

void WinDialog::Start() {
    Dialog::Start();
    // Levels are stored from 0 and shown from 1, so level 0 reads as 1.
    if (levelName)
        levelName->setText(engine::text::Format(engine::l10n::Translate("Orlaven/level {0}"), Prefs::currentLevel() + 1));
    StartCoroutine(RevealStars());
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

engine::Routine WinDialog::RevealStars() {
    // Read before the first wait, because OnNextClick may change the current level while the stars
    // are still coming.
    const int n = Prefs::GetNumStar(Prefs::currentWorld(), Prefs::currentLevel());
    std::vector<engine::Vec3> places;
    for (auto& s : stars) {
        // A missing star still gets an entry, which keeps places and stars on the same index.
        places.push_back(s ? s->transform()->localPosition() : engine::Vec3(0));
        if (s) s->SetActive(false);
    }
    co_await engine::WaitSeconds(0.5f);
    // The loop is bounded by n and the number of stars, not by this table, so a fourth star would
    // need a fourth chime here.
    const Sound::Others chimes[] = {Sound::Others::Star1, Sound::Others::Star2, Sound::Others::Star3};
    for (int i = 0; i < n && i < static_cast<int>(stars.size()); ++i) {
        engine::GameObject* s = stars[static_cast<size_t>(i)].get();
        if (!s) continue;
        s->SetActive(true);
        engine::Transform* t = s->transform();
        const engine::Vec3 place = places[static_cast<size_t>(i)];
        // The star starts 40 above its place, seven times as large and faint, and settles within
        // 0.3 seconds. The wait at the end of the loop is just as long, so one star lands before
        // the next begins. It ends at scale 1, whatever scale it was made with.
        t->setLocalPosition(place + engine::Vec3(0, 40, 0));
        t->setLocalScale({7, 7, 1});
        if (auto* img = s->GetComponent<engine::ui::Image>()) {
            img->setAlpha(0.3f);
            tween::FadeTo(img, 1, 0.3f, this);
        }
        tween::LocalMoveTo(t, place, 0.3f).SetEase(tween::Ease::OutSine);
        tween::ScaleTo(t, 1.0f, 0.3f).SetEase(tween::Ease::OutSine);
        Sound::Effect(chimes[i]);
        co_await engine::WaitSeconds(0.3f);
    }
}

void WinDialog::OnNextClick() {
    // A load at once (no fader) takes this dialog with the scene.
    engine::Handle<WinDialog> self(this);
    const int l = Prefs::currentLevel();
    if (l < Const::NUMLEVEL - 1) {
        const int next = l + 1;
        Prefs::setCurrentLevel(next);
        const int mark = Prefs::gateMark();
        // Every tenth level is a gate until the mark has reached it. With the mark at 9, finishing
        // level 9 gives next = 10 and leads to the level select, with the mark left alone; with
        // the mark at 10 the same step plays level 10 at once. Between gates the mark is simply
        // raised, so next = 11 moves it from 10 to 11.
        if (mark < next && next % 10 == 0) {
            // A gate: it opens in the level select.
            Go(E_SceneType::PuzzleBall_SelectLevel);
        } else {
            if (mark < next) Prefs::setGateMark(next);
            Sound::Click();
            Go(E_SceneType::PuzzleBall_Main);
        }
    } else {
        // The last level of a world has no next one here: the current level stays as it is and the
        // player chooses in the list.
        Go(E_SceneType::PuzzleBall_SelectLevel);
    }
    if (self) Close();
}

// ---------------------------------------------------------------- skip dialog

void SkipLevelDialog::Show() {
    Dialog::Show();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SkipLevelDialog::OnYes() {
    Sound::Click();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Handle<SkipLevelDialog> self(this);
    // The controller is looked up when the video ends, not before, as the scene may have changed
    // by then. The level may also have been finished meanwhile, and the test of isComplete keeps
    // it from being counted twice. The dialog closes either way, if it still exists.
    ads->ShowVideo([self] {
        MainController* mc = MainController::instance.get();
        if (mc && !mc->isComplete) {
            engine::trace::Event("puzzle_skip", {{"video", true}});
            mc->OnComplete();
            mc->OnBallToGoal();
        }
        if (self) self->Close();
    }, engine::Handle<engine::Object>(this));
}

// ---------------------------------------------------------------- hint button

void PuzzleBall_ButtonGetHint::Awake() {
    // A button set beforehand is kept; otherwise the one on this object is used.
    if (!buttonGetHint) buttonGetHint = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = buttonGetHint.get()) {
        b->setInteractable(true);
        engine::Handle<PuzzleBall_ButtonGetHint> self(this);
        subs_.Bind(b, b->onClick, [self] {
            if (self) self->ButtonGetHint_OnClick();
        });
    }
}

void PuzzleBall_ButtonGetHint::OnEnable() {
    // Each showing of the panel offers the video again, after a spinner that gave up.
    time = 0;
    if (imageLoading) imageLoading->gameObject()->SetActive(false);
    if (buttonGetHint) buttonGetHint->setInteractable(true);
    if (textContent) textContent->setText(engine::l10n::Translate("Orlaven/看一段视频，显示通往终点的路线"));
}

void PuzzleBall_ButtonGetHint::Update() {
    // The spinner's active state is itself the sign that a video is awaited, so there is no
    // separate flag and the time counts only while it shows.
    if (!imageLoading || !imageLoading->gameObject()->activeSelf()) return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (time < ReliveData::loadAdLimitTime) {
        // Half a turn per second whatever the frame rate: a frame of 1/60 second turns it by 3
        // degrees.
        imageLoading->transform()->Rotate({0, 0, -180 * dt});
        return;
    }
    // The wait has run out: the spinner goes, and the button stays off until OnEnable turns it on
    // at the next showing. The video's callback is not withdrawn, so a reward that comes later
    // still reveals the path.
    if (textContent) textContent->setText(LanguageDefine::Get(LanguageKey::GetHint));
    time = 0;
    imageLoading->gameObject()->SetActive(false);
    if (buttonGetHint) buttonGetHint->setInteractable(false);
}

void PuzzleBall_ButtonGetHint::ButtonGetHint_OnClick() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    Sound::Click();
    if (imageLoading) {
        // Set back before the spinner shows, since Update goes on adding to it from there; time
        // left from an earlier click would shorten this wait.
        time = 0;
        imageLoading->gameObject()->SetActive(true);
    }
    engine::Handle<PuzzleBall_ButtonGetHint> self(this);
    ads->ShowVideo([self] {
        if (self) self->Reveal();
    }, engine::Handle<engine::Object>(this));
}

void PuzzleBall_ButtonGetHint::OnLoadADFinished() {
    engine::Handle<PuzzleBall_ButtonGetHint> self(this);
    auto reveal = [self] {
        if (self) self->Reveal();
    };
    // With a LoadAdsFinished present the reveal is handed to it; without one nothing would ever
    // call it, so it runs at once.
    if (LoadAdsFinished* hand = LoadAdsFinished::instance())
        hand->InitAd(reveal);
    else
        reveal();
}

void PuzzleBall_ButtonGetHint::Reveal() {
    if (imageLoading) imageLoading->gameObject()->SetActive(false);
    Board* board = Board::instance.get();
    // The click's video and OnLoadADFinished both end in this method, so a second arrival finds
    // the board's reveal already begun and doesn't start another.
    if (!board || board->hintBeginShowing) return;
    engine::trace::Event("puzzle_hint", {});
    // On the board: the panel's close button deactivates this button, and the reveal that was
    // paid for must come to its end whatever the panel does.
    board->StartCoroutine(board->IESHowHint());
}

}  // namespace MiniGames::PuzzleBall

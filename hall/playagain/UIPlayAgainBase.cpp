/*
 * Binds a play-again panel to its child objects by name and fills in the result of a run. Init
 * finds the buttons and labels, then calls the derived panel's OnInit, so it must run before
 * ShowScoreLabels can show anything. A missing child is logged and leaves its handle empty, and
 * later code skips empty handles. Restarting is left to the derived panel, while going home loads
 * the hall scene.
 */
#include "hall/playagain/UIPlayAgainBase.h"

#include "core/helpers/DebugUtil.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;

namespace {
// Looks one level down only, so a child moved under another object is no longer found. Of two
// children with the same name the first wins.
engine::GameObject* DirectChild(engine::Transform* parent, const std::string& name) {
    for (engine::Transform* ch : parent->children())
        if (ch->gameObject()->name == name) return ch->gameObject();
    DebugUtil::Error("UIPlayAgainBase: no child " + name);
    return nullptr;
}
template <class T>
T* ChildComponent(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = DirectChild(parent, name);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c) DebugUtil::Error("UIPlayAgainBase: child " + name + " lacks its widget");
    return c;
}
}  // namespace

void UIPlayAgainBase::Init() {
    if (_hasInit) return;
    engine::Handle<UIPlayAgainBase> self(this);
    if (auto* b = ChildComponent<ui::Button>(transform(), "ButtonPlayAgain"))
        b->onClick.AddListener([self] { if (self) self->OnPlayBtnClick(); });
    if (auto* b = ChildComponent<ui::Button>(transform(), "ButtonHome"))
        b->onClick.AddListener([self] { if (self) self->OnBackHomeBtnClick(); });
    _goScoreCurrent = DirectChild(transform(), "GoScoreCurrent");
    _goScoreHigh = DirectChild(transform(), "GoHighScore");
    _labelScoreCurrent = ChildComponent<ui::Text>(transform(), "TextScore");
    _labelScoreHigh = ChildComponent<ui::Text>(transform(), "TextHighScore");
    _labelOverHead = ChildComponent<ui::Text>(transform(), "TextOverHead");
    _labelTips = ChildComponent<ui::Text>(transform(), "TextTips");
    // Called after the binding, so a derived panel can use the labels in its OnInit. The flag is
    // set only afterwards: hasInit() still reads false in there, and calling Init again from it
    // would bind the buttons twice.
    OnInit();
    _hasInit = true;
}

void UIPlayAgainBase::OnPlayBtnClick() { OnRestartBtnClick(); }

void UIPlayAgainBase::OnBackHomeBtnClick() {
    if (SceneMgr* scenes = SceneMgr::Instance()) scenes->LoadSceneAsync(E_SceneType::Hall, true);
}

std::string UIPlayAgainBase::BestScoreStrFormat() const { return engine::l10n::Translate("历史最高得分:{0}"); }
std::string UIPlayAgainBase::BeatPercentPeople() const { return engine::l10n::Translate("超越了小伙伴"); }

// Exactly one of the two headings is active. `best` is printed as given, so the caller must raise
// it first on a record. The last comparison is strict: with overHeadAbove at 9, a score of 9 hides
// the beat-percent line and 10 shows it.
void UIPlayAgainBase::ShowScoreLabels(int32_t score, int32_t best, bool newBest, int32_t overHeadAbove) {
    if (_goScoreHigh) _goScoreHigh->SetActive(newBest);
    if (_goScoreCurrent) _goScoreCurrent->SetActive(!newBest);
    if (_labelScoreCurrent) _labelScoreCurrent->setText(std::to_string(score));
    if (_labelScoreHigh) _labelScoreHigh->setText(LanguageDefine::Format(BestScoreStrFormat(), {std::to_string(best)}));
    if (_labelOverHead) {
        _labelOverHead->setText(LanguageDefine::Format(BeatPercentPeople(), {GetOverHeadPercent(score)}));
        _labelOverHead->gameObject()->SetActive(score > overHeadAbove);
    }
}

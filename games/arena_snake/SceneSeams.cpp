/*
 * Connects the match's small interfaces to the scene's managers. FillSceneSeams creates one
 * adapter for each interface and hands it to the GameManager, which then calls through it. The
 * adapters keep no manager pointer: they ask for the current instance on every call, so a manager
 * may appear or go away during a match. Only the menu adapter holds state, the widgets it shares
 * with its creator.
 */
#include "games/arena_snake/SceneSeams.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/XpManager.h"

namespace Brevan::Kesmiro {

namespace {

// Falls back to the base class when the shop is gone, so the match still gets a usable skin
// instead of an empty one.
class ShopSkins : public SkinSource {
public:
    Skin selectedSkin() override {
        SkinManager* s = SkinManager::instance();
        return s ? s->selectedSkin : SkinSource::selectedSkin();
    }
    Skin GetRandomSkin(RandomSource& random) override {
        SkinManager* s = SkinManager::instance();
        return s ? s->GetRandomSkin(random) : SkinSource::GetRandomSkin(random);
    }
};

// Forwards the match's statistics; a call made while there is no XpManager is dropped, not kept
// for later.
class Levels : public XpSink {
public:
    void ResetValuesForStart() override {
        if (XpManager* x = XpManager::instance()) x->ResetValuesForStart();
    }
    void AddKill() override {
        if (XpManager* x = XpManager::instance()) x->AddKill();
    }
    void AddEatableMass() override {
        if (XpManager* x = XpManager::instance()) x->AddEatableMass();
    }
    void CalculateXPtoAdd() override {
        if (XpManager* x = XpManager::instance()) x->CalculateXPtoAdd();
    }
};

// Number labels go through Put, while the length and the booster times use the manager's own
// methods. The widget pointer must not be null, as it is used unchecked; the handles inside it may
// be empty.
class Menus : public ArenaMenus {
public:
    explicit Menus(std::shared_ptr<SceneWidgets> w) : w_(std::move(w)) {}
    static void Put(engine::Handle<engine::ui::Text>& l, int v) {
        if (l) l->setText(std::to_string(v));
    }
    void scoreInGameTxt(int v) override {
        if (GUiManager* g = GUiManager::instance()) g->ShowLength(v);
    }
    void maxScoreInGameTxt(int v) override {
        if (GUiManager* g = GUiManager::instance()) Put(g->maxScoreInGameTxt, v);
    }
    void yourScore(int v) override {
        if (GUiManager* g = GUiManager::instance()) Put(g->yourScore, v);
    }
    void higheScoreEndGameTxt(int v) override {
        if (GUiManager* g = GUiManager::instance()) Put(g->higheScoreEndGameTxt, v);
    }
    void growBoosterTimeImage(float f) override {
        // The flag picks the booster: false for grow here, true for ghost below.
        if (GUiManager* g = GUiManager::instance()) g->ShowBoosterTime(false, f);
    }
    void ghostBoosterTimeImage(float f) override {
        if (GUiManager* g = GUiManager::instance()) g->ShowBoosterTime(true, f);
    }
    void PlayEatAudio() override {
        if (GUiManager* g = GUiManager::instance()) g->PlayEatAudio();
    }
    void SetStartGameUI() override {
        if (GUiManager* g = GUiManager::instance()) g->SetStartGameUI();
    }
    void SetEndGameUI() override {
        if (GUiManager* g = GUiManager::instance()) g->SetEndGameUI();
    }
    void HideInGameMenuPanel() override {
        if (GUiManager* g = GUiManager::instance()) g->ShowPanel(g->InGameMenuPanel, false);
    }
    void ShowResurgencePopUp(bool on) override {
        // The handle is read at the time of the call, so a widget stored in the shared struct
        // after the seams were filled is still found.
        if (w_->resurgencePopUp) w_->resurgencePopUp->SetActive(on);
    }
    void ShowNoBut(bool on) override {
        if (w_->no_But) w_->no_But->SetActive(on);
    }

private:
    std::shared_ptr<SceneWidgets> w_;
};

// These are static calls, so no instance has to be looked up first.
class DesignEvents : public AnalyticsSink {
public:
    void ClassicModeStartCount() override { AnalyticLogManager::ClassicModeStartCount(); }
    void ClassicModeRewardedStartCount() override { AnalyticLogManager::ClassicModeRewardedStartCount(); }
    void ClassicScore(int s) override { AnalyticLogManager::ClassicScore(s); }
    void GhostBoosterUse() override { AnalyticLogManager::GhostBoosterUse(); }
    void GrowBoosterUse() override { AnalyticLogManager::GrowBoosterUse(); }
};

class RewardVideos : public AdsSeam {
public:
    bool isAds_GG0() const override {
        MyAdsManager* m = MyAdsManager::instance();
        // A missing manager counts as adverts off, the same answer as the interface's default, so
        // the match does not wait for a video that nobody can show.
        return !m || m->isAds_GG0;
    }
    void PreLoadVideo() override {
        if (MyAdsManager* m = MyAdsManager::instance()) m->PreLoadVideo();
    }
    void SetRewardAdsVideo(int id) override {
        if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(id);
    }
    void showAd() override {
        // Goes through the current adController rather than MyAdsManager, so this can work or do
        // nothing independently of the calls above.
        if (adController* a = adController::current()) a->showAd();
    }
};

}  // namespace

// Replaces all five seams at once. The widgets are moved into the menu adapter; a caller that
// wants to fill the handles later must keep its own shared pointer.
void FillSceneSeams(GameManager& gm, std::shared_ptr<SceneWidgets> widgets) {
    gm.skinSource = std::make_unique<ShopSkins>();
    gm.xpSink = std::make_unique<Levels>();
    gm.menusSink = std::make_unique<Menus>(std::move(widgets));
    gm.analyticsSink = std::make_unique<DesignEvents>();
    gm.adsSeam = std::make_unique<RewardVideos>();
}

}  // namespace Brevan::Kesmiro

#pragma once
// One cell of the skin shop: the skin drawn as a short snake, and exactly one state shown: use
// (unlocked, not selected), selected (a tap goes back to the default skin), buy (for coins, or
// by videos for a video-reward skin) or locked (a veteran skin whose level is still ahead).
#include <array>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/arena_snake/ArenaSkins.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Kesmiro {

class SkinGridItem : public engine::Component {
public:
    using Go = engine::Handle<engine::GameObject>;
    using Label = engine::Handle<engine::ui::Text>;
    using Picture = engine::Handle<engine::ui::Image>;

    Skin skin;
    SkinType type = SkinType::premium;
    int skinId = 0;  // 1-based position in its list
    int cost = 0;
    Label coinTxt, levelTxt, youtube_Times, facebook_Times, twitter_Times;
    Label cancelTxt, useTxt, freeTxt, freeTxt_1, freeTxt_2;
    // buyBtn is the coin button, or for a video-reward skin (adverts on) its video button.
    Go useBtn, cancelBtn, buyBtn, buyBtn1, lockedBtn, coinBtn, youtube, facebook, twitter;
    Picture kafa, boynuz1, boynuz2, kuyruk, govde1, govde2, govde3, govde4;

    static inline bool isCanPlayButSou = false;
    static SkinGridItem* instance() { return instance_.get(); }

    void Fill(const Skin& skin, SkinType type, int id, int cost, const std::string& levelNumber);
    void SetAsUse();
    void SetAsCancel();
    // The state shown: "use", "selected", "buy", "locked" (tests and the trace).
    std::string State() const;

    void Select();
    void Cancel();
    void Buy();
    void OpenYoutube();
    void OpenFacebook();
    void OpenTwitter();
    void UnlockSocialMedia();
    static void UnlockSocialMedia1(int skinID, int type);

    // Video-reward skins: the number of videos that unlocks each, and which skin it unlocks.
    struct VideoReward {
        int threshold;
        int skin;
        SocialMedias button;
    };
    static constexpr std::array<VideoReward, 3> kVideoRewards{
        {{5, 15, SocialMedias::youtube}, {10, 14, SocialMedias::facebook}, {15, 13, SocialMedias::twitter}}};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Go& VideoButton(SocialMedias m) { return m == SocialMedias::youtube ? youtube : m == SocialMedias::facebook ? facebook : twitter; }
    Label& VideoCount(SocialMedias m) {
        return m == SocialMedias::youtube ? youtube_Times : m == SocialMedias::facebook ? facebook_Times : twitter_Times;
    }
    void OpenVideo(const char* what);
    void ApplyLanguage();
    int language_ = 0;  // the language of the labels shown
    std::array<int, 3> countShown_{-1, -1, -1};  // the video count each count label shows
    static inline engine::Handle<SkinGridItem> instance_;
};

}  // namespace Brevan::Kesmiro

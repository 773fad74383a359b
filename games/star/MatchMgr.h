#pragma once
// The star board: the 10 x 10 cells, the group search, removal with its scoring and timing,
// gravity in each column, the closing of empty columns, the idle hint, the level's life (new
// board, continue, end test, leftover bonus, next level), the board file and the boosters.
#include <functional>
#include <map>
#include <vector>

#include "core/helpers/Singleton.h"
#include "engine/math/Math.h"
#include "engine/runtime/Routine.h"
#include "games/star/SaveStarScene.h"
#include "games/star/StarItem.h"

namespace MiniGamesStar {

class ChangeColor;
class Hammer;

class MatchMgr : public TolvaneFrameWork::SingletonMono<MatchMgr> {
public:
    static inline bool IsGameOver = false;
    static inline bool IsPauseMatch = false;
    static inline engine::Vec3 FlyScoreEndPoint{0, 0, 0};
    static constexpr float _timeBetweenMatchSuggestions = 5.0f;

    std::vector<StarItem*> ListStars;
    std::vector<StarItem*> Friends;

    void Init() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnClear() override;

    // Gates.
    bool CanTouch() const;
    bool CanShuffle() const { return CanTouch(); }
    bool CanChangeColor() const { return CanTouch(); }
    bool CanHammer() const { return CanTouch(); }
    bool CanSuggest() const { return CanTouch() && !_isSuggestedMatch; }
    bool IsUseCnt() const { return _isShuffling || _isChangingColor || _isHammering; }
    bool IsHammering() const { return _isHammering; }
    bool IsChangingColor() const { return _isChangingColor; }
    bool IsShuffling() const { return _isShuffling; }
    bool IsSuggestedMatch() const { return _isSuggestedMatch; }

    // Cells.
    static int LeftPoint(int x, int y) { return x > 0 ? (x - 1) * 10000 + y : -1; }
    static int RightPoint(int x, int y) { return x < 9 ? (x + 1) * 10000 + y : -1; }
    static int UpPoint(int x, int y) { return y < 9 ? x * 10000 + y + 1 : -1; }
    static int DownPoint(int x, int y) { return y > 0 ? x * 10000 + y - 1 : -1; }
    StarItem* LeftItem(int point) const;
    StarItem* RightItem(int point) const;
    StarItem* UpItem(int point) const;
    StarItem* DownItem(int point) const;
    StarItem* FindItemByPoint(int point) const;
    void UpdatePoint(StarItem* cat);
    std::vector<StarItem*> FindOneLength(StarItem* cat) const;
    void GetFriends(StarItem* cat, std::vector<StarItem*>& listFriends) const;
    const std::map<int, StarItem*>& Board() const { return _dicStars; }

    // Moves.
    void Selected();
    void RemoveSelectedCats(engine::Vec3 touchPos);
    float RepairRow(int x);
    void RepairColumn(float waitTimeBonus);
    void HighlightRandomMatch();
    void ClearHint();
    const std::vector<StarItem*>& SuggestedStars() const { return _listSuggestStar; }
    void ShowOrHideStar(bool show);

    // Level flow and board file. A board file that cannot be placed in full is moved aside
    // (StarScece.msg.damaged-<time>) before a new board replaces it; one that cannot be read at all
    // (no permission, a folder, a pipe, beyond its cap) is left as it is and not written until a
    // later scene start reads it.
    void LoadFromFile();
    void SaveFile();
    void ClearFile(bool isSaveFile);
    void CreateStarts();
    void ResetData();
    void CreateNewStar();
    bool DoGameOver();
    void StartBonus(float waitTime);  // runs the level-end routine
    void NextLeveL();
    // The working array of cell codes (the board record's own array).
    const std::vector<int32_t>& ArrStarsType() const { return _saveFile.ArrStarsType; }
    bool NeedHasGameCreateStar() const { return _needHasGameCreateStar; }

    // Boosters.
    bool ShowChangeColor(bool show, StarItem* selectItem = nullptr);
    void ChangeStarColor(E_StarType starType);
    void ClearChangeColor();
    int IsTouchOnChangeColorMenu(engine::Vec2 position) const;
    bool ShowHammer(bool isShow, StarItem* selectItem = nullptr);
    void ClearHammer();
    void ShuffleStar();
    bool IsCanShuffleStar() const { return CanShuffle(); }
    StarItem* ChangeColorTarget() const { return _starNeedChangeColor; }
    StarItem* HammerTarget() const { return _starNeedHammer; }
    ChangeColor* ChangeColorMenu() const { return _changeColor; }
    Hammer* HammerMarker() const { return _hammer; }

    engine::Transform* cacnedStarRootTrans();

    // Random draws (tests replace them): an integer in [min, max) and a real in [min, max].
    std::function<int(int, int)> randomRange;
    std::function<float(float, float)> randomValue;

private:
    engine::Routine BonusScore(float waitTime);
    void PlaceStar(StarItem* star, int x, int y);
    void AfterSettle(float bonusWaitTime);
    int RandomLiveIndex();

    void WriteBoardFile();
    // Writes the board as it will stand once its stars have settled (empty when no group will be
    // left: the end test clears it then), in the frame that changed it, with that frame's score
    // and booster counts.
    void WriteBoardAsItWillStand(std::vector<int32_t> codes);

    SaveStarScene _saveFile;
    std::vector<int32_t> _writtenBoard;  // what the board file holds, as last read or written
    bool _boardFileUnreadable = false;
    bool _isShuffling = false;
    bool _isSuggestedMatch = false;
    bool _isChangingColor = false;
    bool _isHammering = false;
    ChangeColor* _changeColor = nullptr;
    Hammer* _hammer = nullptr;
    std::map<int, StarItem*> _dicStars;
    float _hintWaitTime = 0;
    std::vector<StarItem*> _listSuggestStar;
    engine::Handle<engine::Transform> _cachedStarRootTrans;
    bool _needHasGameCreateStar = false;
    StarItem* _starNeedChangeColor = nullptr;
    StarItem* _starNeedHammer = nullptr;
};

}  // namespace MiniGamesStar

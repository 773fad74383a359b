#pragma once
// The star game's rule book and memory: every numeric rule (targets, group scores, praise, the
// leftover bonus, gifts, revive price, end-of-run reward), the values kept between visits in
// stored settings, the pools of released stars and selection borders, and the star looks.
// One per visit of the star scene, made and dropped by the scene root.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MiniGamesStar {

class StarItem;

enum class E_StarType : int32_t { Red = 0, Yellow = 1, Blue = 2, Green = 3, Purple = 4 };
inline constexpr int kStarTypeCount = 5;
const char* StarTypeName(E_StarType t);

// A star's picture: its name (the colour's member name, or "block_select" for the border) and
// the colours it is drawn with.
struct StarSprite {
    std::string name;
    engine::Color tile;
    engine::Color rim;
    engine::Color glyph;
};

// The packed star pictures ("Star/Sprites/AtlasItem"): one per colour and the border.
const std::vector<StarSprite>& StarAtlas();

class ModuleStar {
public:
    static ModuleStar* Instance() { return instance_; }
    // Drops the instance (the scene root owns it).
    static void ClearInstance() { instance_ = nullptr; }

    ModuleStar();
    ~ModuleStar();

    bool IsTouchTwiceMode = false;
    bool HasShowPassLevel = false;
    bool HasGame = false;
    uint32_t HighScore = 0;
    uint32_t Score = 0;
    uint32_t Coin = 0;
    uint32_t TargetScore = 0;
    const uint32_t MaxItemCnt = 99;

    void Init();
    void LoadStarItemSprites();
    void LoadSaveSetting();
    void ResetVal();

    uint32_t Level() const { return _level; }
    void SetLevelValue(uint32_t level);  // the `Level` setter
    void SetLevel(uint32_t level);
    uint32_t LevelBeginScore() const { return _levelBeginScore; }
    void SetLevelBeginScore(uint32_t v);
    uint32_t ItemCntChangeColor() const { return _itemCntChangeColor; }
    void SetItemCntChangeColor(uint32_t v);
    uint32_t ItemCntShuffle() const { return _itemCntShuffle; }
    void SetItemCntShuffle(uint32_t v);
    uint32_t ItemCntHammer() const { return _itemCntHammer; }
    void SetItemCntHammer(uint32_t v);
    const std::string& ItemResFolder() const { return _itemResFolder; }
    void SetItemResFolder(const std::string& folder);
    const std::vector<StarSprite>& ListSpriteDefault() const { return _listSpriteDefault; }
    const StarSprite& SpriteOf(E_StarType t) const;

    void SetScore(uint32_t score, bool ShowLevelPass);
    void AddScoreOnly(uint32_t score);
    void AddScore(float animTime, bool showAddScoreAnim);
    void ShowPassLevel();
    void SetHighSocre(uint32_t highScore);
    void SetCoin(uint32_t coin);
    void SetTouchMode(bool isTwiceClick);
    void SetOpenAudio(bool isOpenAudio);

    // Pools.
    StarItem* GetStarItem(E_StarType type);
    void RemoveCat(StarItem* cat);
    engine::GameObject* GetWhiteSelectedBorder();
    void RemoveWhiteSelectedBorder(engine::GameObject* selBorder);
    size_t PooledStars() const { return _catsPool.size(); }

    // The counts (score, best, coins, level) stop at the most the stored settings hold, 2^31 - 1,
    // instead of wrapping; sums of counts go through this.
    static constexpr uint32_t kMaxCount = 2147483647u;
    static uint32_t AddCounts(uint32_t a, uint32_t b);

    // Rules.
    static uint32_t GetTargetScoreByLevel(uint32_t level);
    static uint32_t ScoreWithStarNumber(uint32_t number);
    static int NeedShowWord(uint32_t cnt);
    static uint32_t BonusScoreWithRetain(uint32_t leftCnt);
    static bool ShowJiaYou(uint32_t level);
    static void GetJiaYouItemCnt(uint32_t level, uint32_t& cntColor, uint32_t& cntHammer, uint32_t& cntShuffle);
    static uint32_t RecoveryNeedCoin(uint32_t level);
    static uint32_t GetRewardCoin(uint32_t level, uint32_t mul);

    // Where new stars and borders are made (the board's root); none: at the scene's top.
    engine::Handle<engine::Transform> poolParent;

private:
    static inline ModuleStar* instance_ = nullptr;
    uint32_t _level = 0;
    uint32_t _levelBeginScore = 0;
    uint32_t _itemCntChangeColor = 0;
    uint32_t _itemCntShuffle = 0;
    uint32_t _itemCntHammer = 0;
    std::string _itemResFolder;
    std::vector<StarSprite> _listSpriteDefault;
    bool _hasBorderSprite = false;
    StarSprite _spriteSelectedBorder;
    std::deque<engine::Handle<engine::GameObject>> _whiteBorderPool;
    std::vector<engine::Handle<StarItem>> _catsPool;
};

}  // namespace MiniGamesStar

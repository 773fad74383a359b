#pragma once
// The skin shop: two rows of cells (premium skins bought with arena coins, three of them won by
// watching rewarded videos; veteran skins unlocked by XP levels), the selected skin of the
// player's next snake, and random skins for the bots.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/arena_snake/ArenaSkins.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Brevan::Kesmiro {

class RandomSource;
class SkinGridItem;

class SkinManager : public engine::Component {
public:
    static SkinManager* instance() { return instance_.get(); }

    bool useSkinManager = true;
    Skin defaultSkin = skins::Default();
    Skin selectedSkin = skins::Default();
    std::vector<Skin> skins = skins::Premium();
    std::vector<Skin> skinsVeteran = skins::Veteran();
    std::vector<engine::Handle<SkinGridItem>> premiumSkinItems, veteranSkinItems;
    engine::Handle<engine::ui::RectTransform> premiumSkinGrid, veteranSkinGrid;
    std::vector<int> costs;
    const std::string lookAudioTimesSave = "LookAudioTimesSave";
    int lookAudioTimes = 0;
    engine::Handle<engine::GameObject> skinSelect_Panel;
    // Builds one cell in a grid (the scene's cell template).
    std::function<SkinGridItem*(engine::ui::RectTransform* grid)> skinGridPrefab;

    void ChangeMySkin(int skinID, int typeId);
    void CancelMySkin();
    void BuySkin(SkinGridItem* newSkinItem);
    // Default 20 in 100, a premium skin 40 in 100, a veteran skin 40 in 100, locked or not.
    Skin GetRandomSkin(RandomSource& random) const;
    uint32_t GetGovde(int index, int type) const { return List(type)[Index(index, type)].Govde; }
    uint32_t GetKafa(int index, int type) const { return List(type)[Index(index, type)].Kafa; }
    uint32_t GetBoynuz(int index, int type) const { return List(type)[Index(index, type)].Boynuz; }
    uint32_t GetKuyruk(int index, int type) const { return List(type)[Index(index, type)].Kuyruk; }
    void OnOpenSkinSelectPanel();
    void OnCloseSkinSelectPanel();

    // The cell of a skin (1-based id) in a list (0 premium, 1 veteran), or null.
    SkinGridItem* Cell(int skinID, int typeId) const;
    // A cell's width in its grid, and the grids' height.
    static constexpr float kCellWidth = 212, kGridHeight = 220;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const std::vector<Skin>& List(int type) const { return type != 0 ? skinsVeteran : skins; }
    size_t Index(int index, int type) const;
    void UpdatePreview();
    static inline engine::Handle<SkinManager> instance_;
};

}  // namespace Brevan::Kesmiro

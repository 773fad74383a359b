/*
 * Builds the two shop grids from the skin lists, then keeps the stored choice, `selectedSkin` and
 * the state shown by the cells in step. Start fills the cell vectors before it restores the stored
 * choice, because the restore looks its cell up in them. A purchase runs through BuySkin into
 * ChangeMySkin, which, like CancelMySkin, first hands the old cell back and ends by refreshing the
 * preview. Stored ids and cell ids are 1-based, with -1 for no choice, while Index works on
 * 0-based positions.
 */
#include "games/arena_snake/SkinManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaTables.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/RandomSource.h"
#include "games/arena_snake/SkinGridItem.h"

namespace Brevan::Kesmiro {

void SkinManager::Awake() { instance_ = this; }

void SkinManager::OnDestroy() {
    // Another manager may have taken the handle in its own Awake, so only the current holder
    // clears it.
    if (instance_.get() == this) instance_ = {};
}

// An index outside the list becomes 0, so the header's colour getters then read the first skin;
// they need a list that is not empty.
size_t SkinManager::Index(int index, int type) const {
    const size_t n = List(type).size();
    return index >= 0 && static_cast<size_t>(index) < n ? static_cast<size_t>(index) : 0;
}

SkinGridItem* SkinManager::Cell(int skinID, int typeId) const {
    // The last branch only gives the reference something to bind to; the next line turns such a
    // type away.
    const auto& cells = typeId == 0 ? premiumSkinItems : typeId == 1 ? veteranSkinItems : premiumSkinItems;
    if (typeId != 0 && typeId != 1) return nullptr;
    if (skinID < 1 || static_cast<size_t>(skinID) > cells.size()) return nullptr;
    return cells[static_cast<size_t>(skinID - 1)].get();
}

void SkinManager::Start() {
    costs = tables::primativeCoins();
    auto build = [this](engine::Handle<engine::ui::RectTransform>& grid, const std::vector<Skin>& list, SkinType type,
                        std::vector<engine::Handle<SkinGridItem>>& items) {
        if (!grid || !skinGridPrefab) return;
        // The width starts at 0 and grows with each cell built, so three cells make it 636.
        grid->setSizeDelta({0, kGridHeight});
        for (size_t i = 0; i < list.size(); ++i) {
            SkinGridItem* cell = skinGridPrefab(grid.get());
            if (!cell) continue;
            grid->setSizeDelta({grid->sizeDelta().x + kCellWidth, kGridHeight});
            const int id = static_cast<int>(i) + 1;
            const int cost = type == SkinType::premium ? (i < costs.size() ? costs[i] : 0) : 10000;
            // The level text matches the tier rule in XpManager: the third veteran cell reads 15,
            // and level 15 / 5 is tier 3.
            cell->Fill(list[i], type, id, cost, std::to_string(5 * id));
            cell->gameObject()->name = (type == SkinType::premium ? "Premium" : "Veteran") + std::to_string(id);
            items.push_back(cell);
        }
    };
    build(premiumSkinGrid, skins, SkinType::premium, premiumSkinItems);
    build(veteranSkinGrid, skinsVeteran, SkinType::veteran, veteranSkinItems);

    // With the shop switched off the stored choice is ignored and each Start draws a skin at
    // random, without touching the preview.
    if (!useSkinManager) {
        SeededRandom fallback(1);
        selectedSkin = GetRandomSkin(GameManager::instance ? GameManager::instance->random() : fallback);
        return;
    }
    const int id = Items::lastSelectedSkinID();
    if (id == -1) {
        selectedSkin = defaultSkin;
    } else {
        // A stored choice that names no skin, or one not unlocked, reads as the default skin.
        const int type = Items::lastSelectedSkinTypeIndex();
        SkinGridItem* cell = Cell(id, type);
        // A type other than 0 reads as veteran here, as it does in List, while Cell returns null
        // for anything but 0 and 1; hence the separate test of `cell` further down.
        const std::string list = type == 0 ? Items::unlockedPrimativeSkins() : Items::unlockedExperienceSkins();
        const size_t count = List(type).size();
        if (id < 1 || static_cast<size_t>(id) > count || !Items::ListContains(list, id)) {
            engine::LogWarning("arena: the stored skin " + std::to_string(id) + " of list " + std::to_string(type) +
                               " is not an unlocked skin; the default skin is used");
            selectedSkin = defaultSkin;
        } else {
            selectedSkin = List(type)[static_cast<size_t>(id - 1)];
            if (cell) cell->SetAsCancel();
        }
    }
    UpdatePreview();
}

void SkinManager::UpdatePreview() {
    if (GUiManager* g = GUiManager::instance()) g->SetSkinButtonUI(selectedSkin);
}

void SkinManager::ChangeMySkin(int skinID, int typeId) {
    // The old cell has to be found before the new id is stored, since afterwards the stored id
    // names the new cell. Picking the same skin again ends with it selected, because SetAsCancel
    // comes last.
    if (Items::lastSelectedSkinID() != -1) {
        if (SkinGridItem* old = Cell(Items::lastSelectedSkinID(), Items::lastSelectedSkinTypeIndex())) old->SetAsUse();
    }
    if ((typeId != 0 && typeId != 1) || skinID < 1 || static_cast<size_t>(skinID) > List(typeId).size()) {
        engine::LogWarning("arena: no skin " + std::to_string(skinID) + " in list " + std::to_string(typeId));
        return;
    }
    // Nothing here tests whether the skin is unlocked. Callers add it to the unlocked list
    // themselves, otherwise the next Start drops the choice for the default skin.
    Items::setLastSelectedSkinID(skinID);
    Items::setLastSelectedSkinTypeIndex(typeId);
    selectedSkin = List(typeId)[static_cast<size_t>(skinID - 1)];
    if (SkinGridItem* cell = Cell(skinID, typeId)) cell->SetAsCancel();
    UpdatePreview();
}

void SkinManager::CancelMySkin() {
    if (Items::lastSelectedSkinID() != -1) {
        if (SkinGridItem* old = Cell(Items::lastSelectedSkinID(), Items::lastSelectedSkinTypeIndex())) old->SetAsUse();
    }
    // The stored type can stay as it is, because it is read only after the id has proved not to be
    // -1.
    Items::setLastSelectedSkinID(-1);
    selectedSkin = defaultSkin;
    UpdatePreview();
}

void SkinManager::BuySkin(SkinGridItem* cell) {
    if (!cell) return;
    // Having exactly the price is enough: 500 coins buy a skin that costs 500 and leave 0.
    if (Items::coinCountPlayerHas() < cell->cost) {
        if (GUiManager* g = GUiManager::instance()) g->ShowPanel(g->moreVideoPopUp, true);
        return;
    }
    Items::AddCoins(-cell->cost);
    const std::string list = Items::unlockedPrimativeSkins();
    if (!Items::ListContains(list, cell->skinId)) Items::setUnlockedPrimativeSkins(Items::Appended(list, cell->skinId));
    ChangeMySkin(cell->skinId, static_cast<int>(cell->type));
    AnalyticLogManager::UnlockPremiumSkin(cell->skinId);
}

Skin SkinManager::GetRandomSkin(RandomSource& random) const {
    const int r = random.Range(0, 100);
    // The emptiness test looks at the list this draw would lead to: 45 checks the premium list, 75
    // the veteran one.
    if (r < 20 || (r < 60 ? skins.empty() : skinsVeteran.empty())) return defaultSkin;
    const auto& list = r < 60 ? skins : skinsVeteran;
    const int i = random.Range(0, static_cast<int>(list.size()));
    // The bounds test keeps the read inside the list whatever number the source returns.
    return list[i >= 0 && static_cast<size_t>(i) < list.size() ? static_cast<size_t>(i) : 0];
}

void SkinManager::OnOpenSkinSelectPanel() {
    if (skinSelect_Panel && !skinSelect_Panel->activeSelf()) skinSelect_Panel->SetActive(true);
    if (MyAdsManager* m = MyAdsManager::instance()) m->PlayCommonInsert();
}

void SkinManager::OnCloseSkinSelectPanel() {
    if (skinSelect_Panel && skinSelect_Panel->activeSelf()) skinSelect_Panel->SetActive(false);
    if (MyAdsManager* m = MyAdsManager::instance()) m->PlayCommonInsert();
}

}  // namespace Brevan::Kesmiro

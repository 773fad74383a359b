/*
 * Keeps one slot per game in the order added and answers the hall's lookups by walking the slots,
 * so the first match wins. Adding a game installs its hooks and stores their ids in the slot,
 * which is how replacing or removing the game takes them out again. Lookups return pointers into
 * the slots. These survive the adding of other games, because each slot is allocated separately,
 * but not the removal or replacement of their own game.
 */
#include "hall/catalogue/GameCatalogue.h"

#include <algorithm>

#include "core/data/ReliveData.h"
#include "core/messages/EventDispatcher.h"
#include "core/scenes/SceneHooks.h"
#include "engine/runtime/World.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"

namespace MiniGamesHall {

struct GameCatalogue::Slot {
    GameEntry entry;
    std::vector<int> hooks;  // SceneHooks ids

    void Install() {
        hooks = {SceneHooks::AddSwitch(entry.onSceneSwitch), SceneHooks::AddWindowPop(entry.onWindowPop)};
        if (entry.windows.build) hooks.push_back(SceneHooks::AddWindows(entry.windows.build));
        if (entry.windows.make.empty()) return;
        std::vector<E_UIType> types;
        for (auto& w : entry.windows.make) types.push_back(w.first);
        // The hook captures its own copy of the windows, so it does not depend on this slot
        // staying alive.
        GameWindows windows = entry.windows;
        hooks.push_back(SceneHooks::AddWindows([windows](UIMgr& ui) {
            if (windows.packages) windows.packages();
            for (auto& [type, make] : windows.make) ui.Register(type, make);
        }));
        hooks.push_back(SceneHooks::AddWindowTypes(std::move(types)));
    }
    void Uninstall() {
        for (int id : hooks) SceneHooks::Remove(id);
        // Clearing the ids makes a second Uninstall do nothing.
        hooks.clear();
    }
};

GameCatalogue& GameCatalogue::Get() {
    static GameCatalogue catalogue;
    return catalogue;
}

// Defined here because destroying the slots needs the full Slot type, which the header only
// declares.
GameCatalogue::~GameCatalogue() = default;

void GameCatalogue::Add(GameEntry entry) {
    auto slot = std::make_unique<Slot>();
    slot->entry = std::move(entry);
    // When a key is replaced, both entries' hooks are installed for a moment. The old ones are
    // removed by id, so the new ones stay.
    slot->Install();
    for (auto& s : slots_)
        if (s->entry.key == slot->entry.key) {
            s->Uninstall();
            s = std::move(slot);
            return;
        }
    slots_.push_back(std::move(slot));
}

void GameCatalogue::Remove(const std::string& key) {
    std::erase_if(slots_, [&](const std::unique_ptr<Slot>& s) {
        if (s->entry.key != key) return false;
        // Destroying a slot does not remove its hooks, so they have to go before the slot is
        // erased.
        s->Uninstall();
        return true;
    });
}

void GameCatalogue::Clear() {
    for (auto& s : slots_) s->Uninstall();
    slots_.clear();
}

std::vector<const GameEntry*> GameCatalogue::Entries() const {
    std::vector<const GameEntry*> out;
    for (auto& s : slots_) out.push_back(&s->entry);
    return out;
}

const GameEntry* GameCatalogue::Find(const std::string& key) const {
    for (auto& s : slots_)
        if (s->entry.key == key) return &s->entry;
    return nullptr;
}

const GameEntry* GameCatalogue::FindId(EGameId id) const {
    // None is the default id, so searching for it would return a game that never set one.
    if (id == EGameId::None) return nullptr;
    for (auto& s : slots_)
        if (s->entry.id == id) return &s->entry;
    return nullptr;
}

// Games without a prize keep day -1; the check for >= 0 stops a query for -1 from matching them.
const GameEntry* GameCatalogue::SignPrizeOn(int day) const {
    for (auto& s : slots_)
        if (s->entry.signPrize.day >= 0 && s->entry.signPrize.day == day) return &s->entry;
    return nullptr;
}

// When nothing matches, the caller's item pointer is left untouched.
const GameEntry* GameCatalogue::FindItem(const std::string& itemName, const HallItem** item) const {
    for (auto& s : slots_)
        for (const HallItem& i : s->entry.items)
            if (i.name == itemName) {
                if (item) *item = &i;
                return &s->entry;
            }
    return nullptr;
}

// The tower leaves card.item empty, so its card opens "tower", its first item. An entry without
// items gives an empty name.
std::string GameCatalogue::CardItem(const GameEntry& entry) {
    if (!entry.card.item.empty()) return entry.card.item;
    return entry.items.empty() ? std::string() : entry.items.front().name;
}

// An entry with an empty names.zh counts as having no card and is passed over even if its item
// matches.
const GameEntry* GameCatalogue::CardOf(const std::string& itemName) const {
    for (auto& s : slots_)
        if (!s->entry.card.names.zh.empty() && CardItem(s->entry) == itemName) return &s->entry;
    return nullptr;
}

const GameEntry* GameCatalogue::AtSpot(const std::string& spotName) const {
    for (auto& s : slots_) {
        auto& spots = s->entry.card.spots;
        if (std::find(spots.begin(), spots.end(), spotName) != spots.end()) return &s->entry;
    }
    return nullptr;
}

std::vector<const GameEntry*> GameCatalogue::Grid() const {
    std::vector<const GameEntry*> out;
    for (auto& s : slots_)
        if (!s->entry.card.gridButton.empty()) out.push_back(&s->entry);
    return out;
}

std::vector<const GameEntry*> GameCatalogue::GridById() const {
    auto out = Grid();
    // The stable sort keeps games with equal ids in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const GameEntry* a, const GameEntry* b) { return a->id < b->id; });
    return out;
}

std::vector<const GameEntry*> GameCatalogue::List() const {
    std::vector<const GameEntry*> out;
    for (auto& s : slots_)
        if (!s->entry.card.listRow.empty()) out.push_back(&s->entry);
    return out;
}

void GameCatalogue::RegisterScenes(engine::Registry& r) const {
    for (auto& s : slots_)
        if (s->entry.registerScenes) s->entry.registerScenes(r);
}

void GameCatalogue::ResetGames() const {
    for (auto& s : slots_)
        if (s->entry.resetForTests) s->entry.resetForTests();
}

void GameCatalogue::ResetRunForTests() {
    EventDispatcher::Cleanup();
    CoinSystem::ResetForTests();
    DateInfo::ResetForTests();
    ReliveData::ResetForRun();
    UIHall::IsFirstPanel = false;
    // Only values are reset; the entries and their hooks stay installed.
    Get().ResetGames();
}

}  // namespace MiniGamesHall

#pragma once
// Builders of the hall's panels. Each makes the panel's object tree under `parent` with the child
// names its controller binds, adds the controller, and returns the panel's root object.
#include "engine/runtime/GameObject.h"

namespace MiniGamesHall {

engine::GameObject* BuildSignPanel(engine::Transform* parent);     // "SignUI": the 7-day sign-in
engine::GameObject* BuildSettingPanel(engine::Transform* parent);  // "SettingUI" with "Content/Dropdown"
engine::GameObject* BuildShopPanel(engine::Transform* parent);     // "ShopUI": free coins for videos and shares
engine::GameObject* BuildStorePanel(engine::Transform* parent);    // "StoreUI": the ad-click task

}  // namespace MiniGamesHall

#pragma once
// The window-toolkit windows the window registry (UIMgr) knows, by type.
#include <cstdint>

enum class E_UIType : int32_t {
    Tip = 0,
    Star_Main = 1,
    Star_Game = 2,
    Star_Setting = 3,
    Star_Reward = 4,
    Star_Fail = 5,
    Star_JiaYou = 6,
    Cnt = 7,
};
// The member name ("Star_Main"); empty for a value outside the enumeration.
const char* E_UITypeName(E_UIType t);

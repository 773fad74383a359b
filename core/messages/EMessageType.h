#pragma once
// Message ids of the bus. Each id carries one fixed argument signature (see EventController).
#include <cstdint>
#include <functional>

namespace GameCore {

enum class EMessageType : int32_t {
    None = 0,
    ShowPassTip = 1,        // ()
    ShowErrorTip = 2,       // ()
    InitCoin = 3,           // ()
    UnLockedGame = 4,       // (EGameId)
    LockedGame = 5,         // (EGameId)
    ShowTip = 6,            // (title, content, DelPositive, DelNegative)
    CloseTip = 7,           // ()
    InitSignUI = 8,         // (int32 sign-in count)
    InitShopCoin = 9,       // (int32 coin balance)
    InitLookAdCount = 10,   // (int32 adverts watched today)
    InitShareCount = 11,    // (int32 shares today)
    InitTipButtonText = 12, // (positive caption, negative caption)
    ShowDialog = 13,        // (title, content, DelPositive)
    UpdateSettingUI = 14,   // ()
    TipSetactive = 15,      // ()
};

// The member name ("ShowTip"); the number for a value outside the enumeration.
const char* ToString(EMessageType id);

}  // namespace GameCore

// Confirm and cancel actions passed with ShowTip and ShowDialog; either may be empty.
using DelPositive = std::function<void()>;
using DelNegative = std::function<void()>;

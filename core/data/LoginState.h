#pragma once
// Whether the player's login went through and whether one is under way: answered by the ad and
// SDK layer (sdk/, above this one), read by the root (GameMgr::IsLoginSuccess and IsLogining are
// these two).
struct LoginState {
    static inline bool success = false;
    static inline bool underWay = false;
};

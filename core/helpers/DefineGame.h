/*
 * Compile-time constants read through the struct's name, with no instance needed; the design size
 * is portrait, 720 by 1280.
 */
#pragma once
// App-wide design constants.
struct DefineGame {
    static constexpr int DESIGN_WIDTH = 720;
    static constexpr int DESIGN_HEIGHT = 1280;
    // The values don't follow the declaration order: SortOrder_StarItem, 1, falls between the two
    // border values, 0 and 2.
    static constexpr int SortOrder_WhiteBorder = 0;
    static constexpr int SortOrder_WhiteBorderJump = 2;
    static constexpr int SortOrder_StarItem = 1;
    static constexpr int SortOrder_JumpItem = 4;
    static constexpr int SortOrder_BlockScore = 12;
    static constexpr int Select_Jump_Height = 22;
    static constexpr int ClickCloseChangeColor = 10;
    static constexpr const char* PackageResPath_Star = "Star/UI";
    static constexpr const char* PackageResPath_Hall = "Hall/UI";
};

#pragma once
// Key codes. Printable keys carry their lower-case ASCII value, as the system's key code numbers
// do (Escape is 27), so stored or scripted codes read the same everywhere.
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Home = 278, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

// "Escape", "Space", "A", "a", "1", "Alpha1", "Left", "LeftArrow", "F5"...; None when unknown.
KeyCode KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

}  // namespace engine

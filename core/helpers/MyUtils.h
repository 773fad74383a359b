#pragma once
// Whether the pointer that just went down is over a widget (the hop game ignores such presses):
// the mouse, or the first touch on a phone.
class MyUtils {
public:
    // Call only while a touch is down.
    static bool IsClickOnUI();
};

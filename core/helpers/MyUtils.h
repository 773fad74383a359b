#pragma once
// Whether the current touch is over a widget (the hop game ignores such touches). Without a
// host, as off the phone, the answer is always no.
class MyUtils {
public:
    // Call only while a touch is down.
    static bool IsClickOnUI();
};

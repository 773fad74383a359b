#pragma once
// The optional login screen: a login button shown only for the wifi login and a Facebook button
// shown only for the Facebook login. With neither configured the login counts as done at once.
#include "engine/runtime/Component.h"

class Login : public engine::Component {
public:
    void OnBtnLoginClick();
    void OnBtnFacebookClick() {}
    void GoToHallScene();
    void OnInitSuccessCallBack() {}

    void Awake() override;
    void Start() override;
};

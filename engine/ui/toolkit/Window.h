#pragma once
// A window of the toolkit: a top-level panel with a content pane, shown and hidden by the root.
#include "engine/ui/toolkit/Pane.h"

namespace engine::toolkit {

// A top-level panel with a content pane.
class Window : public Pane {
public:
    Window();
    ~Window() override;
    void SetContentPane(PanePtr pane);
    Pane* contentPane() const { return contentPane_.get(); }
    void Show();
    void Hide();
    void HideImmediately();
    bool isShowing() const { return showing_; }
    // Hides and drops the content; a disposed window shows again only after a new content pane.
    void Dispose();
    bool isDisposed() const { return disposed_; }
    // Raises the window over the other shown windows.
    void BringToFront();

protected:
    friend class Root;
    // Runs the first time the window is shown.
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }

private:
    PanePtr contentPane_;
    bool inited_ = false;
    bool showing_ = false;
    bool disposed_ = false;
};

}  // namespace engine::toolkit

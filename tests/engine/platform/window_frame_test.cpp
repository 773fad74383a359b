// The window's place under a window manager that puts a frame with a title bar around it: a run
// that ends where it was opened writes back the place it was opened at, so the window does not
// creep on every start. Runs on a virtual X server (Xvfb) with a small stand-in window manager;
// skipped where there is no Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/platform/Window.h"

// Xlib last: its macros (None, Bool, Status ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace {

constexpr int kTitleBar = 30, kBorder = 4;

// The few Xlib calls the stand-in window manager makes, from the library opened at run time (the
// tests link no X library of their own).
struct Xlib {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    int (*SelectInput)(Display*, ::Window, long) = nullptr;
    int (*Sync)(Display*, int) = nullptr;
    int (*Pending)(Display*) = nullptr;
    int (*NextEvent)(Display*, XEvent*) = nullptr;
    int (*MapWindow)(Display*, ::Window) = nullptr;
    int (*MoveWindow)(Display*, ::Window, int, int) = nullptr;
    int (*ConfigureWindow)(Display*, ::Window, unsigned, XWindowChanges*) = nullptr;
    int (*GetWindowAttributes)(Display*, ::Window, XWindowAttributes*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, int) = nullptr;
    int (*ChangeProperty)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    ::Window (*RootOf)(Display*, int) = nullptr;
    bool ok = false;
    Xlib() {
        if (!lib) return;
        auto bind = [this](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        ok = bind(OpenDisplay, "XOpenDisplay") && bind(CloseDisplay, "XCloseDisplay") && bind(SelectInput, "XSelectInput") &&
             bind(Sync, "XSync") && bind(Pending, "XPending") && bind(NextEvent, "XNextEvent") &&
             bind(MapWindow, "XMapWindow") && bind(MoveWindow, "XMoveWindow") && bind(ConfigureWindow, "XConfigureWindow") &&
             bind(GetWindowAttributes, "XGetWindowAttributes") && bind(InternAtom, "XInternAtom") &&
             bind(ChangeProperty, "XChangeProperty") && bind(RootOf, "XRootWindow");
    }
};

// Places windows as a window manager with title bars does: a new window's frame where the window
// asked to be, so its inner area lies a title bar lower and a border to the right; a move asked
// for places the frame there too. It tells the window its frame's size (_NET_FRAME_EXTENTS).
class FramingWindowManager {
public:
    FramingWindowManager(Xlib& x, const std::string& display) : x_(x) {
        // The server may still be starting; on a busy machine that takes seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!d_ && std::chrono::steady_clock::now() < until) {
            d_ = x_.OpenDisplay(display.c_str());
            if (!d_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!d_) return;
        x_.SelectInput(d_, x_.RootOf(d_, 0), SubstructureRedirectMask | SubstructureNotifyMask);
        x_.Sync(d_, 0);
        thread_ = std::thread([this] { Run(); });
    }
    ~FramingWindowManager() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) x_.CloseDisplay(d_);
    }
    bool running() const { return d_ != nullptr; }

private:
    void Run() {
        const Atom extents = x_.InternAtom(d_, "_NET_FRAME_EXTENTS", 0);
        while (!stop_) {
            while (x_.Pending(d_)) {
                XEvent e;
                x_.NextEvent(d_, &e);
                if (e.type == MapRequest) {
                    const ::Window w = e.xmaprequest.window;
                    const long frame[4] = {kBorder, kBorder, kTitleBar, kBorder};  // left, right, top, bottom
                    x_.ChangeProperty(d_, w, extents, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(frame), 4);
                    XWindowAttributes a;
                    x_.GetWindowAttributes(d_, w, &a);
                    x_.MoveWindow(d_, w, a.x + kBorder, a.y + kTitleBar);
                    x_.MapWindow(d_, w);
                } else if (e.type == ConfigureRequest) {
                    const XConfigureRequestEvent& r = e.xconfigurerequest;
                    XWindowChanges c{};
                    c.x = r.x + kBorder;
                    c.y = r.y + kTitleBar;
                    c.width = r.width;
                    c.height = r.height;
                    x_.ConfigureWindow(d_, r.window, static_cast<unsigned>(r.value_mask) & (CWX | CWY | CWWidth | CWHeight), &c);
                }
            }
            x_.Sync(d_, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Xlib& x_;
    Display* d_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A virtual X server on a display number of its own choosing.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;
    VirtualDisplay() {
        int fds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) name = ":" + std::to_string(std::atoi(buf));
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

class WindowFrameTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::Window::Close();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineTest::TearDown();
    }
    // Handles the window's events until the window stands at `expected` (or five seconds have
    // passed, on a busy machine the window manager answers late), then a little longer, so the
    // places the window manager gives have all arrived.
    static SDL_Point SettledPlace(SDL_Point expected) {
        SDL_Point p{};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int calm = 0;
        while (calm < 20 && std::chrono::steady_clock::now() < until) {
            engine::Window::PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            SDL_GetWindowPosition(engine::Window::handle(), &p.x, &p.y);
            calm = (p.x == expected.x && p.y == expected.y) ? calm + 1 : 0;
        }
        return p;
    }
    testing_support::TempDir tmp;
};

TEST_F(WindowFrameTest, ARestartUnderATitleBarPutsTheWindowWhereItWas) {
    VirtualDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "no virtual X server (Xvfb)";
    Xlib xlib;
    if (!xlib.ok) GTEST_SKIP() << "no X library";
    FramingWindowManager wm(xlib, display.name);
    // Seen on a machine running many such servers at once: one that never takes a connection.
    if (!wm.running()) GTEST_SKIP() << "the virtual X server on " << display.name << " took no connection";
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::files::SetDataDir(tmp.path);
    tmp.Write("window.json", R"({"x":200,"y":100,"width":400,"height":700})");

    SDL_Point first{};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (!engine::Window::Open({false})) GTEST_SKIP() << "no window on the virtual X server: " << SDL_GetError();
        const SDL_Point inner = SettledPlace(run == 0 ? SDL_Point{200 + kBorder, 100 + kTitleBar} : first);
        if (run == 0) {
            first = inner;
            EXPECT_EQ(inner.x, 200 + kBorder) << "the frame's corner where it was asked to be";
            EXPECT_EQ(inner.y, 100 + kTitleBar);
        }
        EXPECT_EQ(inner.x, first.x);
        EXPECT_EQ(inner.y, first.y);
        engine::Window::Close();
        auto g = engine::Window::ParseGeometry(engine::files::ReadFile(tmp.path / "window.json").value_or(""));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->x, 200) << "the place it was opened at, not the inner area's";
        EXPECT_EQ(g->y, 100);
    }
}

}  // namespace

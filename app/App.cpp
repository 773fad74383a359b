#include "app/App.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/Scenes.h"
#include "core/helpers/DebugUtil.h"
#include "framework/GameMgr.h"
#include "engine/audio/Audio.h"
#include "engine/data/Files.h"
#include "engine/data/FolderLock.h"
#include "engine/data/Prefs.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/HeapTrim.h"
#include "engine/platform/Window.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/physics/PhysicsServices.h"
#include "engine/render/FrameReport.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {
// The numbers arrive as the texts typed and are read here, whole: the parser's own reading took
// an empty text for 0 and a seed past 64 bits for some other number.
struct Options {
    bool headless = false;
    std::string framesText;
    int64_t frames = -1;
    std::string scene;
    std::string dataDir;
    std::string seedText;
    uint64_t seed = 0;
    std::string script;
    std::string trace;
    std::string screenshot;
    std::string frameReport;
    std::string host = "desktop";
    std::string gameBox = "yes";
    std::string videoText;
    double videoSeconds = 5;
    std::string advertText;
    double advertSeconds = -1;  // interstitials stay until closed
    bool developerKeys = false;
    bool verbose = false;
};

constexpr const char* kLogFile = "gamebox.log";

// Beyond this a frame limit is a mistake (it would run for days), not a limit.
constexpr int64_t kMaxFrames = 10'000'000;
constexpr double kMaxSeconds = 3600;

// A refusal of the command line: the reason, and exit status 2.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "gamebox: %s\n", why.c_str());
    return 2;
}

// The whole text read as a number of that type, or nothing (empty, a sign where none may be,
// trailing characters, out of the type's range).
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Reads a length in seconds from 0 to kMaxSeconds into `out`; what is wrong, or nothing.
std::string ReadSeconds(const char* option, const std::string& text, double& out) {
    std::optional<double> v = ReadNumber<double>(text);
    if (text.empty()) return std::string(option) + " needs a number of seconds, not an empty value";
    if (!v || !std::isfinite(*v) || *v < 0 || *v > kMaxSeconds)
        return std::string(option) + " must be a number of seconds from 0 to " +
               std::to_string(static_cast<int>(kMaxSeconds)) + ", not " + Quoted(text);
    out = *v;
    return {};
}

// Reads the numbers and checks the options; what is wrong, or nothing.
std::string CheckOptions(const CLI::App& cli, Options& o) {
    if (cli.count("--frames")) {
        std::optional<int64_t> v = ReadNumber<int64_t>(o.framesText);
        if (o.framesText.empty()) return "--frames needs a number of frames, not an empty value";
        if (!v || *v < 0 || *v > kMaxFrames)
            return "--frames must be a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
                   Quoted(o.framesText);
        o.frames = *v;
    }
    if (cli.count("--seed")) {
        if (o.seedText.empty()) return "--seed needs a number, not an empty value";
        if (o.seedText[0] == '-' && ReadNumber<int64_t>(o.seedText))
            return "--seed must be 0 or more, not " + o.seedText;
        std::optional<uint64_t> v = ReadNumber<uint64_t>(o.seedText);
        if (!v) {
            bool digits = o.seedText.find_first_not_of("0123456789") == std::string::npos;
            return digits ? "--seed must fit in 64 bits (at most 18446744073709551615), not " + o.seedText
                          : "--seed must be a whole number of 0 or more, not " + Quoted(o.seedText);
        }
        o.seed = *v;
    }
    if (cli.count("--scene") && o.scene.empty()) return "--scene needs a scene name, not an empty name";
    if (cli.count("--data-dir")) {
        if (o.dataDir.empty()) return "--data-dir needs a folder, not an empty name";
        // The folder itself, or the first of its parents that exists, must be a folder: under a
        // file no folder can be made, and nothing would be saved.
        for (std::filesystem::path p = o.dataDir; !p.empty(); p = p.parent_path()) {
            std::error_code ec;
            auto st = std::filesystem::status(p, ec);
            if (!std::filesystem::exists(st)) {
                if (p == p.parent_path()) break;
                continue;
            }
            if (!std::filesystem::is_directory(st))
                return p == std::filesystem::path(o.dataDir) ? "--data-dir " + o.dataDir + " is a file, not a folder"
                                                             : "--data-dir " + o.dataDir + " lies under " + p.string() +
                                                                   ", which is a file, not a folder";
            break;
        }
    }
    if (cli.count("--script") && o.script.empty()) return "--script needs a file, not an empty name";
    if (cli.count("--trace") && o.trace.empty()) return "--trace needs a file, not an empty name";
    if (cli.count("--screenshot") && o.screenshot.empty()) return "--screenshot needs a file, not an empty name";
    if (cli.count("--video-seconds"))
        if (std::string why = ReadSeconds("--video-seconds", o.videoText, o.videoSeconds); !why.empty()) return why;
    if (cli.count("--advert-seconds"))
        if (std::string why = ReadSeconds("--advert-seconds", o.advertText, o.advertSeconds); !why.empty()) return why;
    return {};
}

double g_processStartMs = -1;

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The trace's "first_frame" event: how long after the process started the first frame was
// shown, the CPU spent until then (every thread), and the resident memory then.
void ReportFirstFrame() {
    double now = MonotonicMs();
    engine::trace::Event("first_frame", {{"ms", now - g_processStartMs},
                                         {"cpuMs", ProcessCpuMs()},
                                         {"residentMB", engine::render::ResidentBytes() / 1048576.0},
                                         {"clockMs", now}});
}

// One copy to a data folder: a second one is refused (exit status 1) before it reads anything
// there, with a line and, where it would have opened a window, a message box.
bool HoldDataFolder(bool headless, const engine::NoticeBoxOptions& box) {
    using engine::files::FolderLock;
    std::string why;
    switch (FolderLock::Take(engine::files::DataDir(), &why)) {
        case FolderLock::Outcome::Held: return true;
        case FolderLock::Outcome::Unavailable:
            engine::LogWarning(why + "; a second copy on this folder would not be stopped");
            return true;
        case FolderLock::Outcome::Blocked:
            std::fprintf(stderr, "gamebox: %s\n", why.c_str());
            if (!headless)
                engine::Window::ShowError("游戏盒子 · Game Box · Hộp Trò Chơi",
                                          "游戏盒子无法锁定它的数据文件夹。\n"
                                          "The game box cannot lock its data folder.\n"
                                          "Hộp Trò Chơi không khóa được thư mục dữ liệu của nó.\n\n" +
                                              why,
                                          box);
            return false;
        case FolderLock::Outcome::HeldElsewhere: break;
    }
    std::fprintf(stderr, "gamebox: %s; close it first, or give this one a folder of its own with --data-dir\n", why.c_str());
    if (!headless)
        engine::Window::ShowError("游戏盒子 · Game Box · Hộp Trò Chơi",
                                  "游戏盒子已经在运行，请先关闭它。\n"
                                  "The game box is already running. Close it first.\n"
                                  "Hộp Trò Chơi đang chạy. Hãy đóng nó trước.\n\n" +
                                      why,
                                  box);
    return false;
}

void RegisterCoreActions() {
    using nlohmann::json;
    engine::script::RegisterAction("pause", [](const json& v, const json&) { engine::World::Get().SetPaused(v.is_boolean() ? v.get<bool>() : true); });
    engine::script::RegisterAction("resume", [](const json&, const json&) { engine::World::Get().SetPaused(false); });
    engine::script::RegisterAction("quit", [](const json&, const json&) { engine::World::Get().RequestQuit(); });
    engine::script::RegisterAction("dump", [](const json&, const json&) {
        engine::trace::Event("tree", engine::script::DumpTree());
    });
    // {"window":[288,512]}: the window's size in pixels from then on (a headless run draws at the
    // logical screen's size until told otherwise).
    engine::script::RegisterAction("window", [](const json& v, const json&) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() || v[0].get<int>() < 1 ||
            v[1].get<int>() < 1 || v[0].get<int>() > 8192 || v[1].get<int>() > 8192) {
            engine::LogWarning("script: window expects [width, height] in pixels, 1 to 8192, got " + v.dump());
            return;
        }
        engine::Window::KeepSize(v[0].get<int>(), v[1].get<int>());
    });
    // {"show":"Canvas/statisticsPopUp"} and {"hide":...}: an object shown or hidden as it is (a
    // panel that only a long play opens, for a look at it).
    for (bool show : {true, false})
        engine::script::RegisterAction(show ? "show" : "hide", [show](const json& v, const json&) {
            const std::string path = v.is_string() ? v.get<std::string>() : "";
            const size_t slash = path.find('/');
            engine::GameObject* root = path.empty() ? nullptr : engine::GameObject::Find(path.substr(0, slash));
            engine::Transform* t = !root                        ? nullptr
                                   : slash == std::string::npos ? root->transform()
                                                                : root->transform()->Find(path.substr(slash + 1));
            if (!t) {
                engine::LogWarning(std::string("script: ") + (show ? "show" : "hide") + ": no object '" + path + "'");
                return;
            }
            t->gameObject()->SetActive(show);
        });
}
}  // namespace

void SetProcessStart(double monotonicMs) { g_processStartMs = monotonicMs; }

int Run(int argc, char** argv) {
    if (g_processStartMs < 0) g_processStartMs = MonotonicMs();
   
    Options o;
    CLI::App cli{GB_APP_NAME ": a hall of small casual games with one shared coin balance"};
    cli.add_flag("--headless", o.headless, "Run without a window, stepping exactly 1/60 s a frame");
    cli.add_option("--frames", o.framesText, "Stop after this many frames (0 to 10000000)");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the start scene");
    cli.add_option("--data-dir", o.dataDir, "Folder for stored settings and save files");
    cli.add_option("--seed", o.seedText, "Seed of the random generator (0 to 2^64-1; default: from the clock)");
    cli.add_option("--script", o.script, "Input script (JSON Lines)");
    cli.add_option("--trace", o.trace, "Write a trace of events (JSON Lines)");
    cli.add_option("--screenshot", o.screenshot, "Write the last drawn frame to this PNG file on exit");
    cli.add_option("--frame-report", o.frameReport, "Write per-scene frame costs (CPU per phase, driver, draw calls, memory) as JSON on exit");
    cli.add_option("--host", o.host, "Phone host stand-in")->check(CLI::IsMember({"desktop", "none"}));
    cli.add_option("--game-box", o.gameBox, "Answer of the host's game-box edition query")->check(CLI::IsMember({"yes", "no"}));
    cli.add_option("--video-seconds", o.videoText, "Length of a rewarded video on the desktop host (0 to 3600)");
    cli.add_option("--advert-seconds", o.advertText,
                   "Close each interstitial of the desktop host after this many seconds (0 to 3600; 0: at once; "
                   "default: when the player closes it)");
    cli.add_flag("--verbose", o.verbose, "Print every log line on the terminal, not only the program's warnings and errors");
    cli.add_flag("--developer-keys", o.developerKeys,
                 "Let the games' developer keys act (the arena's Q and M, 2048's W and L); on in debug builds");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);  // prints help, or the error
        return code == 0 ? 0 : 2;
    }
    if (std::string why = CheckOptions(cli, o); !why.empty()) return Refuse(why);
    if (o.verbose) engine::SetVerbose(true);

    if (!o.trace.empty() && !engine::trace::Open(o.trace)) return Refuse("cannot write trace " + o.trace);
    if (!o.frameReport.empty() && !engine::render::FrameReport::Start(o.frameReport))
        return Refuse("cannot write frame report " + o.frameReport);
    engine::Random::InitState(cli.count("--seed") ? o.seed
                                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    engine::script::Player script;
    if (!o.script.empty()) {
        std::string err;
        if (!script.Load(o.script, &err)) return Refuse(err);
        if (o.frames >= 0 && script.lastFrame() > o.frames)
            std::fprintf(stderr, "gamebox: the script goes on to frame %lld, past --frames %lld; those lines do not run\n",
                         static_cast<long long>(script.lastFrame()), static_cast<long long>(o.frames));
    }

    engine::World& world = engine::World::Get();
    // Script actions run inside their frame, before any other service reads input.
    world.AddService("script", engine::Phase::Input, [&script] { script.RunFrame(engine::Time::frameCount()); });
    RegisterCoreActions();
    // ---- engine services (each service's own start-up call goes here)
    if (!o.dataDir.empty()) engine::files::SetDataDir(o.dataDir);
    // The refusal's box closes by itself after --frames (as a run would end) and is the
    // --screenshot's picture.
    if (!HoldDataFolder(o.headless, {o.frames, o.screenshot})) return 1;
    // Every line of the run, at its level, in the data folder (the terminal shows only the
    // program's own warnings and errors unless --verbose).
    engine::OpenLogFile((engine::files::DataDir() / kLogFile).string());
    engine::Prefs::Start();  // stored settings: loaded now, saved on pause, focus loss and quit
    engine::platform::StartHeapTrim();  // the heap's free pages back to the system every 120 frames
    engine::Window::Open({o.headless, GB_APP_NAME});
    engine::render::Graphics::Start({o.headless, ""});
    engine::InstallPhysics();
    engine::DesktopHost::Options hostOptions;
    hostOptions.gameBox = o.gameBox == "yes";
    hostOptions.videoSeconds = static_cast<float>(o.videoSeconds);
    hostOptions.advertSeconds = static_cast<float>(o.advertSeconds);
    hostOptions.openLinks = !o.headless;  // a headless run only traces the links it would open
    engine::host::Install(engine::host::Make(o.host, std::move(hostOptions)));
    if (o.developerKeys) engine::input::SetDeveloperKeys(true);
    engine::ui::Init();  // input, then canvases, layouts and pointer routing; registers tap/click/key...
    engine::audio::Prefer(o.headless ? engine::audio::Output::Dummy : engine::audio::Output::Device);  // opened after the first frame
    DebugUtil::EnsureSetUp();                 // framework logger: sees the engine's lines from now on
    GameMgr::SeedFromClock = cli.count("--seed") == 0;  // a given seed stays in force
    // ---- end of engine services
    RegisterScenes();
    std::string first = o.scene.empty() ? StartScene() : o.scene;
    if (first != StartScene()) PrepareDirectStart();
   
    if (!world.LoadScene(first)) return Refuse("unknown scene " + first);
   

    engine::FrameClock clock(o.headless);
    // In a window a drawn frame waits for its due time right before its swap, the drawing done.
    if (!o.headless) engine::render::Graphics::SetShowWait([&clock] { clock.WaitUntilDue(); });
    bool shown = false;
    while (!world.quitRequested()) {
        int64_t next = engine::Time::frameCount() + 1;
        if (o.frames >= 0 && next > o.frames) break;
        world.Step(clock.Begin());
        if (!shown && engine::render::Graphics::lastFrameDrawn()) {
            shown = true;
            ReportFirstFrame();
        }
        engine::audio::EnsureStarted();  // once the first frame is out (at once if a sound came first)
        clock.End();
    }
    engine::render::Graphics::SetShowWait({});
    world.Quit();
    int status = 0;
    // SaveScreenshot says why when there is nothing to write (no frame was drawn).
    if (!o.screenshot.empty() && !engine::render::Graphics::SaveScreenshot(o.screenshot)) status = 1;
    engine::render::FrameReport::Stop();
    engine::trace::Close();
    return status;
}

}  // namespace app

#pragma once
// Input scripts for tests and replays: JSON Lines, each line {"frame":N, <action>:<value>}.
// Services register the actions they understand (input, screenshots, ...).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::script {

using Action = std::function<void(const nlohmann::json& value, const nlohmann::json& line)>;

// `uses` names the further keys of a line that the action reads (a pointer's "id"): the player
// warns about a key only when no action of its line uses it.
void RegisterAction(const std::string& name, Action action, std::vector<std::string> uses = {});
bool HasAction(const std::string& name);

class Player {
public:
    // A script of hand-written or recorded input is small; beyond this it is not one.
    static constexpr size_t kMaxScriptBytes = 64u << 20;
    // Reads the script (a regular file of at most kMaxScriptBytes); false with a message in
    // `error` on a bad file or line (a frame below 0 included: it would never run, and a point a
    // float cannot hold: it would reach the games as infinity).
    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    // Runs every action of that frame, in file order.
    void RunFrame(int64_t frame);
    int64_t lastFrame() const { return lines_.empty() ? 0 : lines_.back().frame; }

private:
    // Each line's text, parsed again when its frame comes: a long play's script (tens of
    // thousands of lines) held as parsed values took about 450 bytes a line, several MB of the
    // process's memory for the whole run.
    struct Line {
        int64_t frame;
        size_t at, size;  // in text_
    };
    std::string text_;
    std::vector<Line> lines_;  // by frame, in file order within a frame
};

// The scene tree as {"roots":[{"name","active","text"?,"children"}]}; `text` comes from the
// label hook services install.
nlohmann::json DumpTree();
void SetLabelReader(std::function<bool(const void* gameObject, std::string& text)> reader);

}  // namespace engine::script

#pragma once
// JSON Lines trace of what the app did, for end-to-end tests: one event a line with "frame" and
// "event" and any further fields.
#include <nlohmann/json.hpp>
#include <string>

namespace engine::trace {

bool Open(const std::string& path);  // false when the file cannot be opened
void Close();
bool Enabled();
// Adds "frame" and "event" to the fields and writes the line.
void Event(const std::string& event, nlohmann::json fields = nlohmann::json::object());

}  // namespace engine::trace

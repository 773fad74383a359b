#pragma once
// Web links handed to the desktop's link opener (xdg-open): only http and https links, each as the
// opener's one argument, started without a shell.
#include <string>
#include <string_view>

namespace engine::links {

// True for an http or https link (the scheme in any case) with a host after "://", all of it
// printable ASCII with no spaces.
bool IsOpenable(std::string_view url);

// Starts `program` (looked up on PATH unless it holds a '/') with `url` as its only argument;
// false, with a log line, when it cannot be started. Openers that have finished are reaped here
// and by Reap().
bool Spawn(const std::string& url, const std::string& program = "xdg-open");
void Reap();
// Openers started and not yet reaped.
size_t Running();

}  // namespace engine::links

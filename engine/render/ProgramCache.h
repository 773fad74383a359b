#pragma once
// Linked shader programs kept as the driver's own binaries in the cache folder
// (engine::files::CacheDir()/programs), so that a later start links each program from its binary
// instead of compiling its sources: the driver's compiler is then never started. A binary is
// found by a key of the program's sources and the driver's name and version; a file that is
// damaged, of another driver or refused by the driver is compiled afresh and replaced.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine::render::programs {

// The key of a program: its sources, part by part, and the driver's identity.
uint64_t Key(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
             const std::string& driver);

// Links `program` from the binary stored under `key`; false when there is none or the driver
// refuses it (the file is then removed). Needs a current GL context.
bool Load(unsigned program, uint64_t key);
// Stores the binary of the linked `program` under `key`. Asks the driver, before linking, to keep
// the binary retrievable: call Retrievable(program) before glLinkProgram.
void Retrievable(unsigned program);
void Store(unsigned program, uint64_t key);

// Whether the driver can hand out and take back program binaries (at least one format).
bool Supported();

// Since the process started: programs linked from a stored binary, binaries stored, and stored
// files found damaged or refused by the driver.
struct Counts {
    int loaded = 0, stored = 0, dropped = 0;
};
Counts Tally();

// The file a key is stored in.
std::filesystem::path PathOf(uint64_t key);

// The whole file as written for a binary (header, then the driver's bytes), and the reverse;
// Parse gives false for anything but a whole, undamaged file of that key.
std::string Serialize(uint64_t key, uint32_t format, const std::string& binary);
bool Parse(const std::string& file, uint64_t key, uint32_t* format, std::string* binary);

}  // namespace engine::render::programs

#pragma once
// One copy of the program to a data folder: a lock on a file in the folder, held for as long as
// the process lives and let go by the system when it ends, however it ends (a crash, a kill). A
// second copy on the same folder is told so before it reads anything there, so two copies never
// undo each other's stored settings (the last to write would win).
//
//   std::string why;
//   if (FolderLock::Take(files::DataDir(), &why) == FolderLock::Outcome::HeldElsewhere) { /* refuse */ }
#include <filesystem>
#include <string>

namespace engine::files {

class FolderLock {
public:
    static constexpr const char* kFileName = "gamebox.lock";

    enum class Outcome {
        Held,           // this process holds the folder now (or already did)
        HeldElsewhere,  // another process holds it
        Blocked,        // a lock file stands in the way (a folder, a named pipe, a link, a file
                        // that cannot be opened): nothing held, and `why` says what to remove
        Unavailable,    // no lock can be had there (a folder that cannot be written, a file
                        // system without locks): nothing held
    };
    // Takes the lock of `folder`, writing this process's id into the lock file. `why`, when not
    // held, says what stands in the way (naming the folder, and the other process's id when
    // its file gives one).
    static Outcome Take(const std::filesystem::path& folder, std::string* why);
    // Lets the folder go (the end of the process does this by itself).
    static void Release();
};

}  // namespace engine::files

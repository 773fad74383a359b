#pragma once
// What one frame writes to the data folder reaches the disk as a whole. The save files a frame
// writes are held until its end and written there together with the stored settings' changes of
// the same frame (Prefs runs that end of frame), so that a kill leaves the files as they were
// before the frame or as they are after it, never some of each.
//
// One file is simply replaced through the atomic writer. Several are first written together into
// a journal beside them ("step.journal"), then each is replaced and the journal removed; a start
// that finds a journal (the process was killed in between) finishes those replacements before
// anything reads the files.
//
//   FrameWrites::Write(dataDir / "StarScece.msg", text);   // in a frame: held for its end
//   files::Read(dataDir / "StarScece.msg");                // sees the held text at once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::files {

struct FileBytes {
    std::filesystem::path path;
    std::string bytes;
};

class FrameWrites {
public:
    static constexpr const char* kJournal = "step.journal";

    // A save file's new content. Inside a frame it is held for the frame's end (a later write of
    // the same file in the frame replaces it); between frames it is written at once through the
    // atomic writer (false, with `error`, when that fails).
    static bool Write(const std::filesystem::path& file, std::string bytes, std::string* error = nullptr);
    // The content held for a file this frame, or null: a read of the file sees the frame's write.
    static const std::string* Held(const std::filesystem::path& file);
    // Forgets what is held for a file that is being removed.
    static void Drop(const std::filesystem::path& file);
    static bool holding();
    // What is held, in the order first written; Clear forgets it once it is on disk.
    static std::vector<FileBytes> HeldFiles();
    static void Clear();

    // Writes the files as one step (see above). False, with `error`, when not all of them were
    // written; then a journal, if one was written, stays for the next start to finish. Files in
    // different folders cannot share a journal and are written one by one.
    static bool WriteTogether(const std::vector<FileBytes>& files, std::string* error = nullptr);
    // Finishes a step that a kill interrupted in `dir`; the number of files written. A journal
    // that cannot be decoded (or names a file outside its folder) is moved aside, logged, and
    // nothing is written from it.
    static int Recover(const std::filesystem::path& dir);
};

}  // namespace engine::files

#pragma once
// Libraries opened when first needed instead of at start-up (the sound and picture libraries,
// with their decoders): loading them, and what they load, then costs the start nothing. They are
// opened for the process alone (not for the symbol lookups of libraries loaded later, such as
// the graphics driver's).
namespace engine::platform {

// Opens a library by its file name (a soname), or gives the one opened before; null when it
// cannot be opened, the reason logged once.
void* OpenLibrary(const char* soname);
// A function of an opened library; null (logged) when it has none of that name.
void* FindFunction(void* library, const char* name);

// Points `fn` at the library's function of that name; false (and null) when it has none.
template <class F>
bool Bind(void* library, F& fn, const char* name) {
    fn = reinterpret_cast<F>(FindFunction(library, name));
    return fn != nullptr;
}

}  // namespace engine::platform

#pragma once
// Font families by name. Built in: "minijz" (WenQuanYi Micro Hei, Chinese and Latin), "Arial"
// (DejaVu Sans), "agencyb" and "Agency FB Bold" (DejaVu Sans Bold). Files are looked up at their
// Debian paths, then by file name anywhere under the system font folders. A family that is not
// registered falls back to the default family, with one warning per name.
#include <string>
#include <string_view>

namespace engine::text {

// Registers (or replaces) a family backed by a font file (face `index` inside a collection).
// Returns false, changing nothing, when the file cannot be opened.
bool RegisterFont(std::string_view family, const std::string& path, int index = 0);
// Makes `family` another name for the registered family `existing`; false when that is unknown.
bool RegisterAlias(std::string_view family, std::string_view existing);
bool HasFamily(std::string_view family);

// The family used for an empty or unknown family name; initially "minijz".
void SetDefaultFamily(std::string_view family);
std::string DefaultFamily();

}  // namespace engine::text

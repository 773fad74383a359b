#pragma once
// Names and helpers of the asset bundles: the platform folder and file digests.
#include <string>

namespace AssetBundlePackage {

struct Define {
    static constexpr const char* ConfigTableMd5FileName = "md5ConfigTable.dat";
    static constexpr const char* AbAssetMd5FileName = "md5AbAsset.dat";
    static constexpr const char* EnvDir = "Wexa";
    // Base address of a download server; nothing downloads from it. A setting ("BundleServer").
    static std::string HttpServerDirectiory();
};

enum class RuntimePlatform { OSXPlayer, WindowsPlayer, IPhonePlayer, Android, WebGLPlayer, LinuxPlayer, Editor };

class Utility {
public:
    static std::string GetPlatformName();
    // "mac", "win", "ios", "android", "webGL", "linux"; empty for any other platform.
    static std::string GetPlatformForAssetBundles(RuntimePlatform platform);
    // 32 lowercase hexadecimal digits of the file's MD5; empty when it cannot be read.
    static std::string Md5file(const std::string& path);
};

}  // namespace AssetBundlePackage

// Paths of the packed-assets folder.
class PathHelper {
public:
    static std::string GetAssetsPath();      // folder + "/"
    static std::string GetAssetsPathUrl();   // the same; "file://" only inside an editor
};

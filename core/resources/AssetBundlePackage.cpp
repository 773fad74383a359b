/*
 * Supplies the bundle loader with a platform folder name, a server setting, file digests and the
 * packed-assets path. The platform is fixed to the Linux player, and its folder is looked up in a
 * constant table. Failures come back as empty strings, with no exception or log.
 */
#include "core/resources/AssetBundlePackage.h"

#include <openssl/evp.h>

#include <fstream>
#include <vector>

#include "core/kit/EnumNames.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"

namespace AssetBundlePackage {

std::string Define::HttpServerDirectiory() { return engine::Prefs::GetString("BundleServer", ""); }

std::string Utility::GetPlatformName() { return GetPlatformForAssetBundles(RuntimePlatform::LinuxPlayer); }

namespace {
// The bundle folder of each platform on the server.
constexpr auto kPlatformFolders = Kit::NameTable<RuntimePlatform>({
    {RuntimePlatform::OSXPlayer, "mac"},
    {RuntimePlatform::WindowsPlayer, "win"},
    {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::Android, "android"},
    {RuntimePlatform::WebGLPlayer, "webGL"},
    {RuntimePlatform::LinuxPlayer, "linux"},
});
}  // namespace

// Editor has no row in the table, so it yields the empty string.
std::string Utility::GetPlatformForAssetBundles(RuntimePlatform p) { return kPlatformFolders.NameOr(p, ""); }

std::string Utility::Md5file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // The last read is usually short and sets the fail state, but its bytes still count, so
        // gcount decides and not the stream state.
        if (in.gcount() > 0) EVP_DigestUpdate(ctx, buf.data(), static_cast<size_t>(in.gcount()));
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, md, &len);
    EVP_MD_CTX_free(ctx);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        // High half first: byte 0x3f gives '3' and then 'f'.
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace AssetBundlePackage

std::string PathHelper::GetAssetsPath() { return engine::files::AssetsDir().string() + "/"; }
std::string PathHelper::GetAssetsPathUrl() { return GetAssetsPath(); }

#pragma once
// The edition values fixed when the app is built: orientation, names, package ids, version and
// the analytics app keys. Every value comes from a build setting (see core/CMakeLists.txt); the
// analytics keys have no value in the source and are empty unless the build sets them.
#include <string>

struct AndroidMainfestConfig {
    static const bool islandscape;
    // The general edition.
    static const std::string companeName;
    static const std::string productName;
    static const std::string packageName;
    static const std::string umentKey;
    // The Chinese edition.
    static const std::string chinese_productName;
    static const std::string chinese_packageName;
    static const std::string chinese_umentKey;
    // The app's version text and version code.
    static const std::string bundleVersion;
    static const int bundleVersionCode;
    // Address (scheme and host) of the version-switch server.
    static const std::string versionSwitchServer;
};

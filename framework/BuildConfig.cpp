/*
 * Turns build macros into the constants of AndroidMainfestConfig. A macro the build defines wins,
 * and the #ifndef blocks supply a default only where it was left out, so a partial set of settings
 * still compiles. The strings are constructed during static initialization, so static initializers
 * in other source files must not read them.
 */
#include "framework/BuildConfig.h"

#ifndef GB_EDITION_LANDSCAPE
#define GB_EDITION_LANDSCAPE 1
#endif
#ifndef GB_EDITION_COMPANY
// A value passed by the build must bring its own quotes, because the macro initializes a
// std::string.
#define GB_EDITION_COMPANY "aaaaaaaaaaa"
#endif
#ifndef GB_EDITION_PRODUCT
#define GB_EDITION_PRODUCT "aaaaaaaaaaa"
#endif
#ifndef GB_EDITION_PACKAGE
#define GB_EDITION_PACKAGE "aaaaaaaaaaa"
#endif
#ifndef GB_EDITION_ANALYTICS_KEY
#define GB_EDITION_ANALYTICS_KEY ""
#endif
#ifndef GB_EDITION_CN_PRODUCT
#define GB_EDITION_CN_PRODUCT "aaaaaaaaaaa"
#endif
#ifndef GB_EDITION_CN_PACKAGE
#define GB_EDITION_CN_PACKAGE "aaaaaaaaaaa"
#endif
#ifndef GB_EDITION_CN_ANALYTICS_KEY
#define GB_EDITION_CN_ANALYTICS_KEY ""
#endif
#ifndef GB_EDITION_VERSION
#define GB_EDITION_VERSION "1.0"
#endif
#ifndef GB_EDITION_VERSION_CODE
#define GB_EDITION_VERSION_CODE 1
#endif
#ifndef GB_VERSION_SWITCH_SERVER
#define GB_VERSION_SWITCH_SERVER "https://switch.gamebox.invalid"
#endif

// Any non-zero setting means landscape: 0 gives false, 1 or 2 gives true.
const bool AndroidMainfestConfig::islandscape = GB_EDITION_LANDSCAPE != 0;
const std::string AndroidMainfestConfig::companeName = GB_EDITION_COMPANY;
const std::string AndroidMainfestConfig::productName = GB_EDITION_PRODUCT;
const std::string AndroidMainfestConfig::packageName = GB_EDITION_PACKAGE;
const std::string AndroidMainfestConfig::umentKey = GB_EDITION_ANALYTICS_KEY;
const std::string AndroidMainfestConfig::chinese_productName = GB_EDITION_CN_PRODUCT;
const std::string AndroidMainfestConfig::chinese_packageName = GB_EDITION_CN_PACKAGE;
const std::string AndroidMainfestConfig::chinese_umentKey = GB_EDITION_CN_ANALYTICS_KEY;
const std::string AndroidMainfestConfig::bundleVersion = GB_EDITION_VERSION;
const int AndroidMainfestConfig::bundleVersionCode = GB_EDITION_VERSION_CODE;
const std::string AndroidMainfestConfig::versionSwitchServer = GB_VERSION_SWITCH_SERVER;

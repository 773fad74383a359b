/*
 * Checks tables that turn enum values into names and back, including the fallback for unlisted
 * values, and the round trip of the scene type names.
 */
#include <gtest/gtest.h>

#include "core/kit/EnumNames.h"
#include "core/scenes/SceneType.h"

namespace {

// Plum stays out of the table and is negative, so the numeric fallback must keep the sign.
enum class Fruit : int { Apple = 0, Pear = 3, Plum = -2 };
constexpr auto kFruit = Kit::NameTable<Fruit>({{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}});

TEST(EnumNames, NamesAndParsesWhatIsListedAndFallsBackForTheRest) {
    static_assert(kFruit.size() == 2);
    static_assert(kFruit.Parse("Pear") == Fruit::Pear);  // usable at compile time
    EXPECT_EQ(kFruit.Name(Fruit::Apple), "Apple");
    EXPECT_EQ(kFruit.Name(Fruit::Plum), "-2");  // not listed: its number
    EXPECT_STREQ(kFruit.NameOr(Fruit::Plum, "?"), "?");
    EXPECT_EQ(kFruit.Find(Fruit::Plum), nullptr);
    EXPECT_EQ(kFruit.Parse("Apple"), Fruit::Apple);
    EXPECT_EQ(kFruit.Parse("apple"), std::nullopt);  // case matters
    EXPECT_EQ(kFruit.Parse(""), std::nullopt);
}

TEST(EnumNames, SceneNamesGoBothWays) {
    // The last scene type is the loop's bound; one appended after it is tested only once the bound
    // moves.
    for (int i = 0; i <= static_cast<int>(E_SceneType::PuzzleBall_SelectLevel); ++i) {
        auto type = static_cast<E_SceneType>(i);
        EXPECT_EQ(ParseSceneType(ToString(type)), type) << i;
    }
    EXPECT_EQ(ToString(E_SceneType::KnifeHome), "KnifeHome");
    EXPECT_EQ(ToString(static_cast<E_SceneType>(99)), "99");
}

}  // namespace

/*
 * One table of ids and names supplies both the text of an id and the list of games, so a new enum
 * member without a row here would be missing from that list.
 */
#include "hall/economy/EGameId.h"

#include "core/kit/EnumNames.h"

namespace {
constexpr auto kGameIdNames = Kit::NameTable<EGameId>({
    {EGameId::None, "None"},
    {EGameId::Jump, "Jump"},
    {EGameId::Tower, "Tower"},
    {EGameId::Quib, "Quib"},
    {EGameId::Game2048, "Game2048"},
    {EGameId::Knife, "Knife"},
    {EGameId::Star, "Star"},
    {EGameId::PuzzleBall, "PuzzleBall"},
    {EGameId::Snake, "Snake"},
    {EGameId::Moru, "Moru"},
});
}  // namespace

std::string ToString(EGameId id) { return kGameIdNames.Name(id); }

const std::vector<EGameId>& AllGameIds() {
    // Built at the first call; later calls return the same list.
    static const std::vector<EGameId> ids = [] {
        std::vector<EGameId> out;
        for (const auto& row : kGameIdNames.rows())
            if (row.first != EGameId::None) out.push_back(row.first);
        return out;
    }();
    return ids;
}

#pragma once

// What the finished-game row shows of a replay item: the game number, and for each player the
// name, the network code that colours it, the final bid, the tricks and the money result. Every
// text is clipped to toolkit::MAX_SHOWN as it is read, so that a list reads each row once and
// paints it from these texts.

#include <QString>
#include <array>
#include <boost/json/value.hpp>
#include <optional>

namespace website {

// A money result that reads as a number is a gain (0 or more) or a loss; any other value is shown
// as it is.
enum class MoneyResult { Gain, Loss, Unreadable };

struct GameRowPlayer {
    QString network; // the first two characters of the id; empty when the id is no text
    QString name;    // empty when missing or null
    QString bid;     // empty when missing or null
    QString trix;    // "[n]" when the whole text reads as a number, else as it is
    QString money;   // "n$" when the whole text reads as a number, else as it is
    MoneyResult moneyResult = MoneyResult::Unreadable;
};

struct GameRow {
    QString rid; // "#" followed by "rid" as text
    // Only when "id", "name", "bid", "trix" and "money" are all arrays of three entries.
    std::optional<std::array<GameRowPlayer, 3>> players;
};

GameRow readGameRow(const boost::json::value& item);

} // namespace website

#pragma once

#include "table/TableItems.h"

#include <array>
#include <boost/json/value.hpp>

class Money;
class QGraphicsTextItem;
class ScoreSheetDrawing;

// The score sheet of a game to a pool of 16, drawn as on paper: for each of the three seats its
// mountain, pool and two whist lists, its balance and a pile of banknotes; a circle in the middle
// with the pool target and a line across the top with the current pass-out price. Every number comes
// from the table states that the game server sends; the sheet keeps no game logic.
//
// Like the card table it works in two passes: `update` only stores the values and asks for a
// properties pass (run from the event loop), which writes every text and pile; a resize runs the
// layout pass, which draws the sheet, places the children and asks for another properties pass.
class Score : public TableCanvas {
    Q_OBJECT
public:
    static constexpr int MAX_POOL = 16;
    static constexpr int YOU = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    // Bits of a seat's "changed" mask: which list has just grown (its last entry shows bold).
    static constexpr quint32 MOUNT = 1;
    static constexpr quint32 POOL = 2;
    static constexpr quint32 WHIST1 = 4;
    static constexpr quint32 WHIST2 = 8;
    // The most terms the pass-out line writes; far more than fit across any screen.
    static constexpr quint32 MAX_PASS_TERMS = 1000;

    explicit Score(QWidget* parent = nullptr);
    ~Score() override;

    // Takes a table state's seat records ("users") and pass-out round count ("pass"). A record goes to
    // the seat named by its "pos"; a record without "money", or whose "pos" is not 0, 1 or 2, is skipped.
    void update(const boost::json::value& users, quint32 pass);
    void updateUser(const boost::json::value& user, quint32 seat);
    // Scatters the three piles again (when the sheet is brought on screen).
    void shake();
    // The pool is complete: every seat's pool list holds two entries or more and ends at 16 or above.
    bool finished() const;

    // The properties pass: writes every text and pile from the stored values. Normally run from the
    // event loop after update and after a resize.
    void commitProperties();
    // The layout pass for a sheet of w × h; a resize of the sheet runs it.
    void updateDisplayList(double w, double h) override;

    // The sheet's natural size: the whole screen in design units.
    QSize sizeHint() const override;

    // The texts of a seat, in field order.
    enum Field { Balance, Mount, Pool, Whist1, Whist2 };
    QGraphicsTextItem* field(int seat, Field f) const { return _fields.at(seat).at(f); }
    Money* pile(int seat) const { return _money.at(seat); }
    QGraphicsTextItem* passLine() const { return _pass; }
    QGraphicsTextItem* centre() const { return _max; }
    quint32 rounds() const { return _rounds; }

private:
    struct SeatEntry {
        int money = 0;
        quint32 changed = 0;
        // Each an array of numbers as the server sent it, or null when the last state had no array.
        boost::json::value mount = boost::json::array();
        boost::json::value pool = boost::json::array();
        boost::json::value whist1 = boost::json::array();
        boost::json::value whist2 = boost::json::array();
    };

    void createChildren();
    QGraphicsTextItem* createTextField();
    void invalidateProperties();
    static void setText(QGraphicsTextItem* field, const boost::json::value& list, bool bold);
    static void setPassText(QGraphicsTextItem* field, quint32 rounds);
    void scaleFont(int size);
    static int fontSizeFor(double width);
    void place(QGraphicsTextItem* field, double x, double y, double width);

    std::array<SeatEntry, 3> _data{};
    quint32 _rounds = 0;
    bool _widthChanged = false;
    bool _propertiesPending = false;
    double _width = 0;
    double _height = 0;
    ScoreSheetDrawing* _bg = nullptr;
    QGraphicsTextItem* _pass = nullptr;
    QGraphicsTextItem* _max = nullptr;
    std::array<Money*, 3> _money{};
    std::array<std::array<QGraphicsTextItem*, 5>, 3> _fields{};
};

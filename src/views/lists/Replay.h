#pragma once

#include "toolkit/View.h"
#include "website/documents/ReplayItem.h"

#include <QString>
#include <array>

class Deck;
class QBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace toolkit {
class Callout;
} // namespace toolkit

namespace views {

// The replay of one finished game, pushed with its replay item as the view data by the day's
// misère list and a profile's recent games. The card table shows the three players in their seats
// with every hand open as dealt; a slider steps through the tricks, and the button at the right
// of the action bar opens the talon and the discard. A tap on a seat opens that player's profile.
//
// The table only shows: its cards never take the mouse, whatever move the table view left pending
// in Card's statics, and nothing is ever sent. The replay starts at the deal each time it is shown.
class Replay : public toolkit::View {
    Q_OBJECT
public:
    // Shares of the table and the slider along the layout's direction.
    static constexpr int TABLE_SHARE = 100;
    static constexpr int SLIDER_SHARE = 20;

    explicit Replay(QWidget* parent = nullptr);
    ~Replay() override;

    // Reads the item and fills the table: title, talon and discard, seats, slider, then the deal.
    void showGame();
    // Draws the table after the first c tricks; the slider calls it for every value it reports.
    void updateDeck(int c);

    // Read access for tests, benchmarks and screenshots.
    const website::ReplayItem& item() const { return _item; }
    QString layoutState() const { return _layoutState; }
    Deck* deck() const { return _deck; }
    QSlider* slider() const { return _slider; }
    QToolButton* talonBtn() const { return _talonBtn; }
    toolkit::Callout* callout() const { return _callout; }
    QWidget* talonGrp() const { return _talonGrp; }
    QWidget* discardGrp() const { return _discardGrp; }
    QLabel* talon(int i) const { return _talon.at(std::size_t(i)); }
    QLabel* discard(int i) const { return _discard.at(std::size_t(i)); }

protected:
    void init() override;
    void onActivate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActionBar();
    void buildContent();
    // One row of the callout: a caption and two card labels.
    QWidget* cardRow(const char* captionKey, std::array<QLabel*, 2>& cards);
    void showCards(const std::array<QString, 2>& texts, const std::array<QLabel*, 2>& labels, QWidget* row);
    void applyFontSize();
    void applyLayoutState();

    website::ReplayItem _item;
    int _oldValue = 0;
    QString _layoutState = PORTRAIT;

    QToolButton* _talonBtn = nullptr;
    toolkit::Callout* _callout = nullptr;
    QWidget* _talonGrp = nullptr;
    QWidget* _discardGrp = nullptr;
    std::array<QLabel*, 2> _talon{};
    std::array<QLabel*, 2> _discard{};
    QList<QLabel*> _calloutLabels;
    QBoxLayout* _content = nullptr;
    Deck* _deck = nullptr;
    QSlider* _slider = nullptr;
};

} // namespace views

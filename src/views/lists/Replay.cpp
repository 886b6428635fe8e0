#include "views/lists/Replay.h"

#include "app/Texts.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/Callout.h"
#include "toolkit/Js.h"
#include "views/common/Art.h"
#include "views/profile/Profile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;

namespace views {

namespace {

// A thick groove and a large round thumb, to be dragged with a finger, in both directions.
const QString SLIDER_STYLE = QStringLiteral(
    "QSlider::groove:horizontal { height: 6px; margin: 0 18px; border-radius: 3px; background: #A8B8C8; }"
    "QSlider::handle:horizontal { width: 32px; margin: -13px -16px; border-radius: 16px; }"
    "QSlider::groove:vertical { width: 6px; margin: 18px 0; border-radius: 3px; background: #A8B8C8; }"
    "QSlider::handle:vertical { height: 32px; margin: -16px -13px; border-radius: 16px; }"
    "QSlider::handle { background: #FFFFFF; border: 3px solid #0066CC; }");

json::value cardArray(const QStringList& cards) {
    json::array a;
    for (const QString& c : cards)
        a.emplace_back(c.toStdString());
    return a;
}

} // namespace

Replay::Replay(QWidget* parent) : toolkit::View(parent) {
    buildActionBar();
    buildContent();
}

Replay::~Replay() = default;

void Replay::buildActionBar() {
    QToolButton* back = makeBackButton(art::icon(QStringLiteral("back")));
    _talonBtn = toolkit::makeBarButton(this, QStringLiteral("cards"), art::icon(QStringLiteral("cards")));
    _talonBtn->hide();

    const int p = int(Trelvan::PADDING);
    _callout = new toolkit::Callout(this);
    _callout->setPosition(toolkit::Callout::Position::After);
    auto* column = new QVBoxLayout(_callout);
    column->setContentsMargins(_callout->contentsMargins() + QMargins(p, p, p, p));
    column->setSpacing(0);
    _talonGrp = cardRow("replay.talon", _talon);
    _discardGrp = cardRow("replay.discard", _discard);
    column->addWidget(_talonGrp);
    column->addWidget(_discardGrp);
    connect(_talonBtn, &QToolButton::clicked, this, [this] { _callout->open(_talonBtn); });

    setNavigationContent({back});
    setActionContent({_talonBtn});
}

QWidget* Replay::cardRow(const char* captionKey, std::array<QLabel*, 2>& cards) {
    const int p = int(Trelvan::PADDING);
    auto* row = new QWidget(_callout);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(p, p, p, p);
    line->setSpacing(p);
    auto* caption = new QLabel(row);
    caption->setTextFormat(Qt::PlainText);
    bindLocalized(caption, QString::fromLatin1(captionKey),
                  [caption](const QString& text) { caption->setText(text); });
    line->addWidget(caption);
    _calloutLabels.append(caption);
    for (QLabel*& card : cards) {
        card = new QLabel(row);
        card->setTextFormat(Qt::PlainText);
        line->addWidget(card);
        _calloutLabels.append(card);
    }
    line->addStretch(1);
    row->hide();
    return row;
}

void Replay::buildContent() {
    art::fillBackground(this, QColor(0xF0F0F0));

    _content = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(0);

    _deck = new Deck(this);
    _deck->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _deck->setMinimumSize(0, 0);
    // The table only shows the game: its cards ignore the mouse, so that a move the table view
    // left pending in Card's statics can neither lift nor play one.
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (Card* card : _deck->hand(i))
            card->setAcceptedMouseButtons(Qt::NoButton);
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        _deck->trickCard(i)->setAcceptedMouseButtons(Qt::NoButton);
    _content->addWidget(_deck, TABLE_SHARE);

    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setMinimum(0);
    _slider->setMaximum(0);
    _slider->setSingleStep(1);
    _slider->setPageStep(1);
    _slider->setTracking(true);
    _slider->setFocusPolicy(Qt::NoFocus);
    _slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _slider->setStyleSheet(SLIDER_STYLE);
    _slider->hide();
    connect(_slider, &QSlider::valueChanged, this, &Replay::updateDeck);
    _content->addWidget(_slider, SLIDER_SHARE);

    Trelvan::follow(this, {QStringLiteral("FONT_SIZE")}, [this] { applyFontSize(); });
}

void Replay::init() {
    // A seat opens its player's profile. Coming back to a table view from there must look as it
    // did before the replay: the table view's flag for a visit to a profile keeps its value.
    _deck->setProfileView([viewing = Trelvan::VIEWING_PROFILE] {
        Trelvan::VIEWING_PROFILE = viewing;
        return new Profile;
    });
    for (User* seat : _deck->_user)
        seat->setVisible(false);
}

void Replay::onActivate() {
    showGame();
}

void Replay::showGame() {
    _item = website::ReplayItem::read(data());
    setTitle(_item.day());
    if (!_item.complete()) return;

    if (_item.talon()) showCards(*_item.talon(), _talon, _talonGrp);
    if (_item.discard()) showCards(*_item.discard(), _discard, _discardGrp);

    for (int p : _item.seats()) {
        const website::ReplayPlayer& player = _item.player(p);
        User* seat = _deck->_user[std::size_t(p)];
        seat->setData(json::object{{"id", js::textValue(player.id)}, {"bid", js::textValue(player.bid)}});
        seat->setAvatar(Trelvan::avatarRequest(player.avatar, false));
    }
    if (!_item.drawable()) return;

    if (_item.steps() > 0) {
        _slider->setMaximum(_item.steps());
        _slider->show();
    }
    _oldValue = 0;
    updateDeck(0);
}

void Replay::showCards(const std::array<QString, 2>& texts, const std::array<QLabel*, 2>& labels,
                       QWidget* row) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(texts[i]);
        QPalette colours = labels[i]->palette();
        colours.setColor(QPalette::WindowText, QColor(Util::isRed(texts[i]) ? 0xFF0000 : 0x000000));
        labels[i]->setPalette(colours);
    }
    row->show();
    _talonBtn->show();
}

void Replay::updateDeck(int c) {
    if (!_item.drawable()) return;
    const website::ReplayStep step = _item.step(c, c > _oldValue);
    std::array<QString, 3> onTable;
    for (std::size_t p = 0; p < 3; ++p) {
        const std::optional<website::ReplaySeatStep>& shown = step.seats[p];
        if (!shown) continue;
        User* seat = _deck->_user[p];
        seat->hand = shown->hand;
        seat->setPrev(cardArray(shown->prev));
        // At a misère the seat plays its sound as the misère player's count changes.
        seat->setTrix(shown->trix);
        onTable[p] = shown->card;
    }
    _deck->setGameNumber(QString::number(step.number));
    const auto& user = _deck->_user;
    _deck->updateCards(0, user[Deck::YOU]->hand, onTable[Deck::YOU], 0, user[Deck::LEFT]->hand,
                       onTable[Deck::LEFT], 0, user[Deck::RIGHT]->hand, onTable[Deck::RIGHT], 0, step.talon,
                       -1);
    _oldValue = c;
}

void Replay::applyFontSize() {
    const int size = int(Trelvan::FONT_SIZE());
    if (size <= 0) return; // not sized yet: the toolkit's default font
    for (QLabel* label : _calloutLabels) {
        QFont font = label->font();
        font.setPixelSize(size);
        label->setFont(font);
    }
    _callout->adjustSize();
}

void Replay::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    const QString state = layoutStateFor(size());
    if (state == _layoutState) return;
    _layoutState = state;
    applyLayoutState();
}

void Replay::applyLayoutState() {
    // Portrait: the slider lies under the table. Landscape: it stands at the table's right, turned
    // a quarter clockwise, so that the first step is at the top.
    const bool portrait = _layoutState == PORTRAIT;
    _content->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _slider->setOrientation(portrait ? Qt::Horizontal : Qt::Vertical);
    _slider->setInvertedAppearance(!portrait);
    _slider->setInvertedControls(!portrait);
}

} // namespace views

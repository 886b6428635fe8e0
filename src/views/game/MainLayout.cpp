// The table view's components: its action bar and its content area, with their settings.
#include "app/Trelvan.h"
#include "renderers/Game.h"
#include "renderers/MultiLine.h"
#include "renderers/RedBlack.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "views/common/Art.h"
#include "views/game/Main.h"
#include "views/game/TableLists.h"
#include "views/profile/Profile.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QToolButton>

namespace views {

namespace {

// Action bar icons, in design units: small enough that four buttons with their counts fit in
// the half of a phone's bar that the action area gets.
constexpr int kIcon = 24;
constexpr int kKukuIcon = 32;

QToolButton* barButton(const char* iconName, QWidget* parent) {
    const QString name = QString::fromLatin1(iconName);
    QToolButton* button = toolkit::makeBarButton(parent, name, art::icon(name), QSize(kIcon, kIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet(
        QStringLiteral("QToolButton { padding: 3px; min-width: 24px; font-weight: bold; }"));
    return button;
}

QWidget* group(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->hide();
    return w;
}

} // namespace

void Main::buildActionBar() {
    const int p = int(Trelvan::PADDING);

    _backBtn = barButton("back", this);
    _backBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(_backBtn, &QToolButton::clicked, this, &Main::handleLeave);

    auto* titleArea = new QWidget(this);
    auto* title = new QHBoxLayout(titleArea);
    title->setContentsMargins(0, 0, 0, 0);
    _titleTxt = new QLabel(titleArea);
    _titleTxt->setTextFormat(Qt::PlainText);
    _titleTxt->setAlignment(Qt::AlignCenter);
    _titleTxt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _titleTxt->setMinimumWidth(0);
    QFont titleFont = _titleTxt->font();
    titleFont.setPixelSize(20); // as the action bar's own title
    titleFont.setBold(true);
    _titleTxt->setFont(titleFont);
    auto* shadow = new QGraphicsDropShadowEffect(_titleTxt);
    shadow->setColor(QColor(0, 0, 0, 160));
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(2);
    _titleTxt->setGraphicsEffect(shadow);
    _titleTxt->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    _busy = new toolkit::BusyIndicator(titleArea);
    _busy->setSymbolColor(QColor(0xFFFFFF));
    _busy->hide();
    // The title and the busy indicator beside it stay together in the middle of the bar.
    title->addStretch(1);
    title->addWidget(_titleTxt);
    title->addWidget(_busy);
    title->addStretch(1);

    _leftBtn = barButton("vip", this);
    _leftBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    _leftBtn->hide();
    _leftCallout = new toolkit::Callout(this);
    _leftCallout->setPosition(toolkit::Callout::Position::After);
    auto* column = new QVBoxLayout(_leftCallout);
    column->setContentsMargins(_leftCallout->contentsMargins() + QMargins(p, p, p, p));
    for (std::size_t i = 0; i < _left.size(); ++i) {
        _left[i] = new QLabel(_leftCallout);
        _left[i]->setTextFormat(Qt::PlainText);
        // Diamonds and hearts (labels 1 and 3) are red whatever they hold.
        if (i % 2 == 1) _left[i]->setStyleSheet(QStringLiteral("color: #FF0000;"));
        column->addWidget(_left[i]);
    }
    connect(_leftBtn, &QToolButton::clicked, this, [this] { _leftCallout->open(_leftBtn); });

    _scoreBtn = barButton("money", this);
    _scoreBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    _scoreBtn->hide();
    connect(_scoreBtn, &QToolButton::clicked, this, &Main::toggleScore);
    _chatBtn = barButton("chat", this);
    _chatBtn->hide();
    connect(_chatBtn, &QToolButton::clicked, this, &Main::toggleChat);
    _bidsBtn = barButton("menu", this);
    _bidsBtn->hide();
    connect(_bidsBtn, &QToolButton::clicked, this, &Main::toggleBids);

    setNavigationContent({_backBtn});
    setTitleContent(titleArea);
    setActionContent({_leftBtn, _scoreBtn, _chatBtn, _bidsBtn});
}

void Main::buildContent() {
    const int p = int(Trelvan::PADDING);
    art::fillBackground(this, QColor(0xF0F0F0));

    _content = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(p);

    _logo = group(this);
    auto* logoBox = new QVBoxLayout(_logo);
    auto* logoPicture = new QLabel(_logo);
    logoPicture->setAlignment(Qt::AlignCenter);
    const bool saturday = TODAY().dayOfWeek() == 6;
    logoPicture->setPixmap(
        art::icon(QString::fromLatin1(saturday ? "weekend" : "load_game")).pixmap(QSize(240, 200)));
    logoBox->addWidget(logoPicture, 0, Qt::AlignCenter);

    _lobbyGroup = group(this);
    auto* lobby = new QVBoxLayout(_lobbyGroup);
    lobby->setContentsMargins(0, 0, 0, 0);
    lobby->setSpacing(0);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(p, p, p, p);
    _radioLabel = new QLabel(_lobbyGroup);
    _radioLabel->setTextFormat(Qt::PlainText);
    _allBtn = new QRadioButton(_lobbyGroup);
    _vacBtn = new QRadioButton(_lobbyGroup);
    _fullBtn = new QRadioButton(_lobbyGroup);
    _filter = new QButtonGroup(this);
    for (QRadioButton* b : {_allBtn, _vacBtn, _fullBtn})
        _filter->addButton(b);
    _allBtn->setChecked(true);
    connect(_filter, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) handleRadio();
    });
    filterRow->addWidget(_radioLabel);
    filterRow->addWidget(_allBtn);
    filterRow->addWidget(_vacBtn);
    filterRow->addWidget(_fullBtn);
    filterRow->addStretch(1);
    lobby->addLayout(filterRow);
    _lobbyList = new QListView(_lobbyGroup);
    _lobbyList->setModel(_games);
    _lobbyList->setItemDelegate(new renderers::Game(_lobbyList));
    _lobbyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lobbyList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lobbyList->setUniformItemSizes(true);
    _lobbyList->setFocusPolicy(Qt::NoFocus);
    lobby->addWidget(_lobbyList, 1);

    _deckComp = new Deck(this);
    _deckComp->setProfileView([] { return new Profile; });
    _deckComp->hide();

    _bidsList = new QListView(this);
    _bidsList->setModel(_args);
    _bidsList->setItemDelegate(new renderers::RedBlack(_bidsList));
    _bidsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _bidsList->setUniformItemSizes(true);
    _bidsList->setFocusPolicy(Qt::NoFocus);
    _bidsList->hide();

    _scoreComp = new Score(this);
    _scoreComp->viewport()->installEventFilter(this);
    _scoreComp->hide();

    _chatGroup = group(this);
    auto* chat = new QVBoxLayout(_chatGroup);
    chat->setContentsMargins(0, 0, 0, 0);
    chat->setSpacing(0);
    _chatList = new QListView(_chatGroup);
    _chatList->setModel(_buffer);
    auto* chatRows = new renderers::MultiLine(_chatList);
    chatRows->keepLabels(ChatModel::MAX_LINES);
    _chatList->setItemDelegate(chatRows);
    _chatList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _chatList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chatList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _chatList->setWordWrap(true);
    _chatList->setResizeMode(QListView::Adjust);
    _chatList->setFocusPolicy(Qt::NoFocus);
    connect(_chatList, &QListView::clicked, this, &Main::hideChat);
    connect(_buffer, &QAbstractItemModel::rowsInserted, this, &Main::scrollChat, Qt::QueuedConnection);
    chat->addWidget(_chatList, 1);
    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(p, p, p, p);
    _kukuBtn = new QToolButton(_chatGroup);
    _kukuBtn->setIcon(art::icon(QStringLiteral("bird")));
    _kukuBtn->setIconSize(QSize(kKukuIcon, kKukuIcon));
    connect(_kukuBtn, &QToolButton::clicked, this, &Main::handleKuku);
    _chatInput = new QLineEdit(_chatGroup);
    connect(_chatInput, &QLineEdit::returnPressed, this, &Main::handleEnter);
    inputRow->addWidget(_kukuBtn);
    inputRow->addWidget(_chatInput, 1);
    inputRow->addStretch(1); // the input takes half the row
    chat->addLayout(inputRow);

    for (QWidget* w : {_logo, _lobbyGroup, static_cast<QWidget*>(_deckComp), static_cast<QWidget*>(_bidsList),
                       static_cast<QWidget*>(_scoreComp), _chatGroup}) {
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        w->setMinimumSize(0, 0);
        _content->addWidget(w, 1);
    }

    Trelvan::follow(this, {QStringLiteral("FONT_SIZE")}, [this] { applyFontSize(); });
}

void Main::applyFontSize() {
    const int size = int(Trelvan::FONT_SIZE());
    if (size <= 0) return; // not sized yet: the toolkit's default font
    auto sized = [](QWidget* w, int px) {
        QFont f = w->font();
        f.setPixelSize(px);
        w->setFont(f);
    };
    for (QLabel* label : _left)
        sized(label, size);
    sized(_chatList, size);
    sized(_bidsList, size + 4);
}

} // namespace views

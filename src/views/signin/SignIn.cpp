#include "views/signin/SignIn.h"

#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/ClampedLabel.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"
#include "views/game/Main.h"
#include "views/signin/Avatar.h"
#include "views/signin/AvatarBox.h"
#include "views/signin/AvatarImage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <cmath>

namespace views {

namespace {

const char* const LAST_KEY = "LAST_KEY";
constexpr int PADDING = int(Trelvan::PADDING);
constexpr int CARD_LINES = 2;

} // namespace

SignIn::SignIn(const QString& key, const QString& title, QWidget* parent) : toolkit::View(parent), _key(key) {
    setTitle(title);

    _back = makeBackButton(art::icon(QStringLiteral("back")));
    setNavigationContent({_back});

    _busy = new toolkit::BusyIndicator(this);
    _busy->setObjectName(QStringLiteral("busy"));
    _busy->setSymbolColor(Qt::white);
    _busy->hide();
    _reload = toolkit::makeBarButton(this, QStringLiteral("reload"), art::icon(QStringLiteral("reload")));
    _reload->hide();
    connect(_reload, &QToolButton::clicked, this, &SignIn::clearInfo);
    setActionContent({_busy, _reload});

    auto* avatarGroup = new AvatarBox(this);
    avatarGroup->setObjectName(QStringLiteral("avatarGroup"));
    avatarGroup->installEventFilter(this);
    _avatarGroup = avatarGroup;
    _avatar = avatarGroup->image();

    _info = new QWidget(this);
    _info->setObjectName(QStringLiteral("info"));
    auto* lines = new QVBoxLayout(_info);
    lines->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    for (QLabel** label : {&_desc, &_first, &_gender, &_city}) {
        // Names and cities come from the website and the providers: plain text, in two lines at
        // most, however long.
        *label = new toolkit::ClampedLabel(CARD_LINES, _info);
        lines->addWidget(*label);
    }
    _desc->setObjectName(QStringLiteral("desc"));
    _first->setObjectName(QStringLiteral("first"));
    _gender->setObjectName(QStringLiteral("gender"));
    _city->setObjectName(QStringLiteral("city"));

    _play = new QPushButton(this);
    _play->setObjectName(QStringLiteral("play"));
    _play->hide();
    connect(_play, &QPushButton::clicked, this, &SignIn::startGame);

    // Texts in the size class's font size; buttons big enough for a finger.
    setStyleSheet(QStringLiteral("QLabel, QLineEdit, QPushButton { font-size: %1px; }"
                                 "QPushButton { padding: 6px 18px; }")
                      .arg(Trelvan::textPixels()));
}

void SignIn::arrange(const QList<QWidget*>& children, const QMargins& margins) {
    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(margins);
    _layout->setSpacing(PADDING);
    for (QWidget* child : children)
        _layout->addWidget(child);
    // The content starts at the top (portrait) or at the left (landscape).
    _layout->addStretch(1);
    for (QWidget* child : children)
        _layout->setAlignment(child, Qt::AlignHCenter);
}

void SignIn::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    const QString state = layoutStateFor(size());
    if (state == _layoutState || !_layout) return;
    _layoutState = state;
    const bool portrait = state == PORTRAIT;
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (int i = 0; i < _layout->count(); ++i)
        if (QWidget* child = _layout->itemAt(i)->widget())
            _layout->setAlignment(child, portrait ? Qt::AlignHCenter : Qt::AlignVCenter);
    applyLayoutState();
}

bool SignIn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _avatarGroup && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            _avatarGroup->rect().contains(release->position().toPoint())) {
            zoomAvatar();
            return true;
        }
    }
    return toolkit::View::eventFilter(watched, event);
}

void SignIn::setShown(QWidget* widget, bool shown) {
    widget->setVisible(shown);
}

void SignIn::onActivate() {
    loadInfo();
}

void SignIn::localize() {
    _desc->setText(localized(QStringLiteral("login.desc")));
    _first->setText(localized(QStringLiteral("login.first")));
    _gender->setText(localized(QStringLiteral("login.gender")));
    _city->setText(localized(QStringLiteral("login.city")));
    _play->setText(localized(QStringLiteral("login.play")));
}

void SignIn::loadInfo() {
    localize();
    _data = Trelvan::SO().get(_key.toStdString());
    if (Trelvan::CHECK_INFO(_data)) {
        fillCard();
        showCard();
    } else {
        showSignedOut();
    }
}

void SignIn::fillCard() {
    const boost::json::value& first = js::get(_data, "FIRST");
    _first->setText(localized(QStringLiteral("login.first")) + ' ' + js::string(first));
    if (showsGender()) {
        const bool female = js::truthy(js::get(_data, "FEMALE"));
        _gender->setText(localized(QStringLiteral("login.gender")) + ' ' +
                         localized(female ? QStringLiteral("login.female") : QStringLiteral("login.male")));
    }
    // A city that is not a text counts as none: the caption and the blank stay.
    if (showsCity())
        _city->setText(localized(QStringLiteral("login.city")) + ' ' + js::string(js::get(_data, "CITY")));
    // Only a text is a picture reference and only a Boolean says female.
    QString picture;
    bool female = false;
    if (showsPicture()) {
        picture = js::string(js::get(_data, "AVATAR"));
        const boost::json::value& flag = js::get(_data, "FEMALE");
        female = flag.is_bool() && flag.get_bool();
    }
    _data.as_object()["zoom"] = AvatarImage::zoomEntry(Trelvan::avatarRequest(picture, female));
    _avatar->setSource(
        Trelvan::avatarRequest(picture, female, Trelvan::AVATAR_WIDTH(), Trelvan::AVATAR_HEIGHT()));
}

bool SignIn::saveInfo(const boost::json::value& o) {
    boost::json::value record = buildRecord(o);
    if (!storeRecord(_key, record)) return false;
    _data = std::move(record);
    return true;
}

bool SignIn::storeRecord(const QString& key, const boost::json::value& record) {
    if (!Trelvan::CHECK_INFO(record)) return false;
    Trelvan::SO().set(key.toStdString(), record);
    Trelvan::flushStore();
    Trelvan::ID = js::string(js::get(record, "ID"));
    Trelvan::AUTH = js::string(js::get(record, "AUTH"));
    Trelvan::FIRST = js::string(js::get(record, "FIRST"));
    return true;
}

void SignIn::clearInfo() {
    _data = nullptr;
    Trelvan::SO().remove(_key.toStdString());
    Trelvan::flushStore();
    forgetInputs();
    loadInfo();
}

void SignIn::startGame() {
    toolkit::LocalStore& store = Trelvan::SO();
    // The count as a whole number, kept within the whole numbers a double holds exactly.
    Trelvan::setStoredGames(qint64(std::clamp(std::trunc(Trelvan::storedGames()), -9e15, 9e15)) + 1);
    store.set(LAST_KEY, boost::json::string(_key.toStdString()));
    Trelvan::flushStore();
    if (toolkit::Navigator* navigator = this->navigator()) navigator->pushView<Main>(_data);
}

void SignIn::zoomAvatar() {
    if (toolkit::Navigator* navigator = this->navigator()) navigator->pushView<Avatar>(_data);
}

} // namespace views

#include "views/profile/Profile.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/IconRow.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/ClampedLabel.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"
#include "views/common/PlayerDocument.h"
#include "views/shell/ShellPlatform.h"
#include "views/signin/Avatar.h"
#include "views/signin/AvatarBox.h"
#include "views/signin/AvatarImage.h"
#include "website/Request.h"
#include "website/documents/PlayerRow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

namespace views {

namespace {

constexpr int PADDING = int(Trelvan::PADDING);
constexpr int TEXT_GAP = 16;
constexpr int TEXT_WIDTH = 200;
constexpr int TEXT_LINES = 2;
constexpr int TAB_ROLE = Qt::UserRole + 1;

struct TabItem {
    ProfileTabs::Tab tab;
    const char* label;
    const char* icon;
};

// The nine tabs, in the order the list shows them.
constexpr TabItem TAB_ITEMS[] = {
    {ProfileTabs::Tab::Matches, "profile.matches", "pie"},
    {ProfileTabs::Tab::Money, "profile.money", "pie"},
    {ProfileTabs::Tab::Game, "profile.game", "pie"},
    {ProfileTabs::Tab::Pass, "profile.pass", "pie"},
    {ProfileTabs::Tab::Misere, "profile.misere", "pie"},
    {ProfileTabs::Tab::Catch, "profile.catch", "pie"},
    {ProfileTabs::Tab::Rep, "profile.rep", "pie"},
    {ProfileTabs::Tab::Comments, "profile.comments", "chat"},
    {ProfileTabs::Tab::Cards, "profile.cards", "cards"},
};

// Colours by palette and underline by font: the label's text stays plain whatever it holds. No
// colour gives the label back the text colour of the view.
void setLook(QLabel* label, const std::optional<QColor>& colour, bool underline) {
    QPalette palette;
    if (colour) palette.setColor(QPalette::WindowText, *colour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
    label->setCursor(underline ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace

QString Profile::USER() {
    return Util::MAIN_SITE() + QStringLiteral("/top-json.php?&id=");
}

QString Profile::GMAPS() {
    return Config::instance().mapSearch();
}

QUrl Profile::playerPage(const QString& id) {
    return playerAddress(Util::MAIN_SITE() + u'/', id);
}

QUrl Profile::mapSearch(const QString& city, bool android) {
    return playerAddress(android ? GEO : GMAPS(), city);
}

Profile::Profile(QWidget* parent)
    : DocumentView(UnusableAddress::Waits, parent), _ac(new QStandardItemModel(this)) {
    auto* avatarBox = new AvatarBox(this);
    avatarBox->setObjectName(QStringLiteral("avatarBox"));
    avatarBox->installEventFilter(this);
    avatarBox->setCursor(Qt::PointingHandCursor);
    _avatarBox = avatarBox;
    _avatar = avatarBox->image();

    _info = buildInfo();

    _stats = new QListView(this);
    _stats->setObjectName(QStringLiteral("stats"));
    _stats->setModel(_ac);
    _stats->setItemDelegate(new ProfileInnerClass0(_stats));
    _stats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _stats->setFrameShape(QFrame::NoFrame);
    _stats->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _stats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _stats->setEnabled(false);
    connect(_stats, &QListView::clicked, this, &Profile::showStats);

    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(PADDING, PADDING, 0, 0);
    _layout->setSpacing(PADDING);
    _layout->addWidget(_avatarBox);
    _layout->addWidget(_info);
    _layout->addWidget(_stats, 1);
    applyLayoutState();

    setStyleSheet(QStringLiteral("QLabel { font-size: %1px; }").arg(Trelvan::textPixels()));
}

QWidget* Profile::buildInfo() {
    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("info"));
    auto* lines = new QVBoxLayout(info);
    lines->setContentsMargins(PADDING, 0, PADDING, 0);
    lines->setSpacing(TEXT_GAP);
    // Names and cities come from the website: plain text, in two lines at most, so that a long one
    // neither gets cut nor pushes the tabs away.
    _first = new toolkit::ClampedLabel(TEXT_LINES, info);
    _money = new QLabel(info);
    _money->setTextFormat(Qt::PlainText);
    _city = new toolkit::ClampedLabel(TEXT_LINES, info);
    for (QLabel* label : {_first, _money, _city})
        lines->addWidget(label);
    _first->setObjectName(QStringLiteral("first"));
    _money->setObjectName(QStringLiteral("money"));
    _city->setObjectName(QStringLiteral("city"));
    _first->setMaximumWidth(TEXT_WIDTH);
    _city->setMaximumWidth(TEXT_WIDTH);
    QFont bold = _money->font();
    bold.setBold(true);
    _money->setFont(bold);
    _first->installEventFilter(this);
    _city->installEventFilter(this);
    return info;
}

void Profile::init() {
    _player = data();
}

void Profile::localize() {
    setTitle(localized(QStringLiteral("profile.loading")));
    _ac->clear();
    for (const TabItem& item : TAB_ITEMS) {
        auto* row = new QStandardItem(art::icon(QStringLiteral("profile/") + QLatin1String(item.icon)),
                                      localized(QString::fromLatin1(item.label)));
        row->setData(int(item.tab), TAB_ROLE);
        _ac->appendRow(row);
    }
}

void Profile::startLoading() {
    localize();
    const QString id = playerId(_player);
    if (id.isNull()) {
        displayInfo();
        return;
    }
    // From here the profile holds an object: a later activation shows it without asking again.
    _player = boost::json::object{{"id", id.toStdString()}};
    request()->get(QNetworkRequest(playerAddress(USER(), id)));
}

bool Profile::readDocument(const QByteArray& body) {
    const website::PlayerReply reply = website::readPlayerReply(body);
    if (reply.outcome == website::PlayerReply::Unreadable) return false;
    // An answer without exactly one row leaves the profile waiting.
    if (reply.outcome == website::PlayerReply::OneRow) {
        _player = reply.row;
        displayInfo();
    }
    return true;
}

void Profile::displayInfo() {
    const website::PlayerInfo info = website::readPlayer(_player);
    if (info.id.isEmpty()) return;
    busy()->hide();
    _stats->setEnabled(true);

    if (info.money != 0) {
        _money->setText(QString::number(info.money) + u'$');
        setLook(_money, info.money > 0 ? QColor(0x008000) : QColor(0xFF0000), false);
    }
    const auto colour = Util::COLORS().constFind(info.id.left(2));
    setLook(_first, colour != Util::COLORS().cend() ? std::optional<QColor>(*colour) : std::nullopt, true);
    setTitle(info.name);
    _first->setText(info.name);
    _nameOpens = true;
    if (info.city.size() >= 2) {
        setLook(_city, QColor(0x0000FF), true);
        _city->setText(info.city);
        _cityOpens = true;
    }

    _player.as_object()["zoom"] = AvatarImage::zoomEntry(Trelvan::avatarRequest(info.avatar, info.female));
    _avatar->setSource(
        Trelvan::avatarRequest(info.avatar, info.female, Trelvan::AVATAR_WIDTH(), Trelvan::AVATAR_HEIGHT()));
}

void Profile::showStats(const QModelIndex& index) {
    if (!_stats->isEnabled() || !index.isValid()) return;
    const toolkit::ViewFactory factory = ProfileTabs::factory(ProfileTabs::Tab(index.data(TAB_ROLE).toInt()));
    toolkit::Navigator* nav = navigator();
    // A tab whose view is not registered opens nothing.
    if (!factory || !nav) return;
    nav->pushView(factory, boost::json::string(js::string(js::get(_player, "id")).toStdString()));
}

void Profile::zoomAvatar() {
    if (toolkit::Navigator* nav = navigator()) nav->pushView<Avatar>(_player);
}

void Profile::showProfile() {
    ShellPlatform::openUrl(playerPage(js::string(js::get(_player, "id"))));
}

void Profile::showCity() {
    ShellPlatform::openUrl(mapSearch(js::string(js::get(_player, "city")),
                                     toolkit::Device::instance().platformContains(QStringLiteral("AND"))));
}

bool Profile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* release = static_cast<QMouseEvent*>(event);
        const bool tap =
            release->button() == Qt::LeftButton && widget->rect().contains(release->position().toPoint());
        if (tap && watched == _avatarBox) {
            zoomAvatar();
            return true;
        }
        if (tap && watched == _first && _nameOpens) {
            showProfile();
            return true;
        }
        if (tap && watched == _city && _cityOpens) {
            showCity();
            return true;
        }
    }
    return toolkit::View::eventFilter(watched, event);
}

void Profile::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    const QString state = layoutStateFor(size());
    if (state == _layoutState) return;
    _layoutState = state;
    applyLayoutState();
}

void Profile::applyLayoutState() {
    // Portrait: picture, texts and tabs one below the other, centred across; landscape: side by
    // side, centred from top to bottom. The tabs take all the room left.
    const bool portrait = _layoutState == PORTRAIT;
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (QWidget* part : {_avatarBox, _info})
        _layout->setAlignment(part, portrait ? Qt::AlignHCenter : Qt::AlignVCenter);
}

} // namespace views

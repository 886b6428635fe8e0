#include "views/profile/Comments.h"

#include "app/Texts.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/IconRow.h"
#include "renderers/ItemRoles.h"
#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "views/common/RowHeights.h"
#include "views/profile/FilterRow.h"
#include "views/profile/Profile.h"
#include "website/Request.h"

#include <QCheckBox>
#include <QListView>
#include <QRegularExpression>

namespace views {

namespace {

const QString PATH = QStringLiteral("/com-json.php?id=");
enum Box { Good, Bad, Without };

// A cookie value's characters (RFC 6265 cookie-octet): printable ASCII without blank, '"', ',',
// ';' and '\'.
bool isCookieValue(const QString& value) {
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x21 || u > 0x7E || u == '"' || u == ',' || u == ';' || u == '\\') return false;
    }
    return true;
}

} // namespace

QString Comments::COMMENTS() {
    return Util::MAIN_SITE() + PATH;
}

std::optional<QByteArray> Comments::signedInCookie() {
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QString& id = Trelvan::ID;
    const QString& auth = Trelvan::AUTH;
    if (id.size() < 3 || !isCookieValue(id) || !digest.match(auth).hasMatch()) return std::nullopt;
    return (QStringLiteral("trel_id=") + id + QStringLiteral("; trel_auth=") + auth).toLatin1();
}

Comments::Comments(QWidget* parent)
    : FilteredPlayerList(
          QStringLiteral("profile.comments"), PATH, renderers::CommentRowRole,
          [this](const boost::json::value& row) { return rowOf(row); }, parent) {
    for (website::Face face : {website::Face::MaleHappy, website::Face::FemaleHappy, website::Face::MaleSad,
                               website::Face::FemaleSad})
        _faces[std::size_t(face)] = QIcon(faceResource(face));
    // A comment's row is as high as its text: the rows are measured as they come into view, and
    // the others while the list is idle, so that a long document shows as soon as a short one.
    auto* row = new CommentsInnerClass0(_list);
    _list->setItemDelegate(row);
    _list->setUniformItemSizes(false);
    _heights = new RowHeights(_list, [row](const QStyleOptionViewItem& option, const QModelIndex& index) {
        return row->measure(option, index);
    });
    row->setHeights([heights = _heights](int position) { return heights->height(position); });
}

QString Comments::faceResource(website::Face face) {
    switch (face) {
    case website::Face::MaleHappy:
        return QStringLiteral(":/avatars/male_happy.svg");
    case website::Face::FemaleHappy:
        return QStringLiteral(":/avatars/female_happy.svg");
    case website::Face::MaleSad:
        return QStringLiteral(":/avatars/male_sad.svg");
    case website::Face::FemaleSad:
        return QStringLiteral(":/avatars/female_sad.svg");
    }
    return {};
}

QVariant Comments::rowOf(const boost::json::value& row) const {
    const website::Comment comment = website::readComment(row);
    return QVariant::fromValue(CommentsInnerClass0::rowOf(_faces[std::size_t(comment.face)], comment));
}

QCheckBox* Comments::good() const {
    return _group->box(Good);
}

QCheckBox* Comments::bad() const {
    return _group->box(Bad);
}

QCheckBox* Comments::without() const {
    return _group->box(Without);
}

void Comments::prepareRequest(QNetworkRequest& request) const {
    const std::optional<QByteArray> cookie = signedInCookie();
    if (!cookie) return;
    // The cookie holds the session digest: it goes as the sign-in did, never in clear text.
    request.setUrl(website::secureAddress(request.url()));
    website::Request::setOwnCookie(request, *cookie);
}

bool Comments::passes(const boost::json::value& row) const {
    switch (website::commentRating(js::get(row, "nice"))) {
    case website::Rating::Good:
        return _group->isChecked(Good);
    case website::Rating::Bad:
        return _group->isChecked(Bad);
    case website::Rating::Unrated:
        return _group->isChecked(Without);
    case website::Rating::Unmatched:
        return false;
    }
    return false;
}

void Comments::handleChange(const boost::json::value& row) {
    const boost::json::value& author = js::get(row, "author");
    toolkit::Navigator* nav = navigator();
    if (!js::truthy(author) || !nav) return;
    nav->pushView<Profile>(author);
}

void Comments::updateLabels() {
    const website::RatingCounts counts = website::countRatings(rows());
    const QString form = useShortLabels() ? QStringLiteral("_short") : QStringLiteral("_long");
    const auto label = [&form](const char* key, unsigned count) {
        return localized(QLatin1String(key) + form) + u' ' + QString::number(count);
    };
    _group->setTexts(QString(), {label("comments.good", counts.good), label("comments.bad", counts.bad),
                                 label("comments.without", counts.unrated)});
}

} // namespace views

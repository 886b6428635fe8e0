#include "views/profile/Cards.h"

#include "app/Texts.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "toolkit/Navigator.h"
#include "views/lists/Replay.h"
#include "views/profile/FilterRow.h"
#include "views/profile/RowFilter.h"
#include "website/documents/Document.h"
#include "website/documents/RecentGames.h"
#include "website/documents/ReplayItem.h"

#include <QCheckBox>
#include <QListView>
#include <QStandardItemModel>

namespace views {

namespace {
const QString PATH = QStringLiteral("/cards-json.php?id=");
enum Box { Pass, Misere, Usual };
} // namespace

QString Cards::STATS() {
    return Util::MAIN_SITE() + PATH;
}

Cards::Cards(QWidget* parent)
    : FilteredPlayerList(QStringLiteral("profile.cards"), PATH, parent),
      _games(new QStandardItemModel(this)) {
    setSource(_games);
    _ac->setFilter([this](int row) { return filterGames(row); });
    _list->setItemDelegate(new renderers::Result(_list));
}

QCheckBox* Cards::pass() const {
    return _group->box(Pass);
}

QCheckBox* Cards::misere() const {
    return _group->box(Misere);
}

QCheckBox* Cards::usual() const {
    return _group->box(Usual);
}

bool Cards::handleComplete(const QByteArray& body) {
    const std::optional<boost::json::value> document = website::parseDocument(body);
    if (!document) return false;
    std::optional<boost::json::array> rows = website::readRecentGames(*document);
    if (!rows) return false;
    // The new rows replace the old ones; each keeps the row object as the website sent it, and
    // the list the texts its row shows.
    _rows = std::move(*rows);
    _games->clear();
    for (const boost::json::value& row : _rows) {
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(renderers::Result::texts(row)), renderers::GameRowRole);
        _games->appendRow(item);
    }
    return true;
}

bool Cards::filterGames(int row) const {
    const std::optional<website::GameKind> kind = website::gameKind(_rows.at(std::size_t(row)));
    if (!kind) return false;
    switch (*kind) {
    case website::GameKind::Misere:
        return _group->isChecked(Misere);
    case website::GameKind::AllPass:
        return _group->isChecked(Pass);
    case website::GameKind::Ordinary:
        return _group->isChecked(Usual);
    }
    return false;
}

void Cards::handleChange(const QModelIndex& sourceIndex) {
    toolkit::Navigator* nav = navigator();
    if (!sourceIndex.isValid() || !nav) return;
    nav->pushView<Replay>(_rows.at(std::size_t(sourceIndex.row())));
}

void Cards::updateLabels() {
    if (useShortLabels()) {
        _group->setTexts(QString(), {localized(QStringLiteral("cards.pass_short")),
                                     localized(QStringLiteral("cards.misere_short")),
                                     localized(QStringLiteral("cards.game_short"))});
    } else {
        _group->setTexts(localized(QStringLiteral("cards.show")),
                         {localized(QStringLiteral("cards.pass_long")),
                          localized(QStringLiteral("cards.misere_long")),
                          localized(QStringLiteral("cards.game_long"))});
    }
}

} // namespace views

#include "views/lists/Top.h"

#include "app/Texts.h"
#include "renderers/ItemRoles.h"
#include "renderers/TopInnerClass0.h"
#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"
#include "views/common/RowList.h"
#include "views/lists/RowCollection.h"
#include "views/profile/Profile.h"
#include "website/documents/TopRow.h"

#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace json = boost::json;

namespace views {

namespace {

// The search box of the action bar: a white field whose keyboard labels its return key "search".
class SearchBox : public QLineEdit {
public:
    explicit SearchBox(QWidget* parent) : QLineEdit(parent) {
        setObjectName(QStringLiteral("search"));
        setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #222222; border: none; "
                                     "border-radius: 4px; padding: 4px 6px; font-size: 16px; }"));
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnterKeyType) return int(Qt::EnterKeySearch);
        return QLineEdit::inputMethodQuery(query);
    }
};

} // namespace

Top::Top(QWidget* parent)
    : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))),
      SEARCH(art::icon(QStringLiteral("search"))), GOLD(art::icon(QStringLiteral("medal_gold"))),
      SILVER(art::icon(QStringLiteral("medal_silver"))), BRONZE(art::icon(QStringLiteral("medal_bronze"))),
      MALE_HAPPY(art::icon(QStringLiteral("male_happy"))),
      FEMALE_HAPPY(art::icon(QStringLiteral("female_happy"))),
      MALE_OFFLINE(art::icon(QStringLiteral("male_offline"))),
      FEMALE_OFFLINE(art::icon(QStringLiteral("female_offline"))),
      _ac(new RowCollection(
          renderers::TopRowRole,
          [this](const json::value& row) { return QVariant::fromValue(_row->rowOf(row)); }, this)) {
    // The search box stands in the title's place; the title is still the view's.
    bindTitle(this, QStringLiteral("menu.weekly"));
    _search = new SearchBox(this);
    connect(_search, &QLineEdit::returnPressed, this, &Top::handleSearch);
    _searchButton = toolkit::makeBarButton(this, QStringLiteral("searchButton"), SEARCH);
    connect(_searchButton, &QToolButton::clicked, this, &Top::handleSearch);
    setNavigationContent({makeBackButton(BACK)});
    setTitleContent(_search);
    setActionContent({_searchButton});

    _list = makeRowList(this, _ac);
    _list->setObjectName(QStringLiteral("list"));
    _row = new TopInnerClass0(
        &Top::labelFunc, [this](const json::value& row) { return iconFunc(row); }, {GOLD, SILVER, BRONZE},
        _list);
    _list->setItemDelegate(_row);
    _ac->followList(_list);
    connect(_list, &QListView::clicked, this, &Top::handleChange);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_list);
}

void Top::onActivate() {
    _ac->setSource(&data());
    _ac->refresh();
    if (!LOWER.isEmpty()) {
        _search->setText(LOWER);
        handleSearch();
    }
    // After the list has been laid out with the search it had.
    QTimer::singleShot(0, this, &Top::restoreIndex);
}

void Top::restoreIndex() {
    // Once only, and only here: a row tapped in an earlier list, or one beyond this list, is
    // forgotten.
    const qint32 index = _tapped;
    _tapped = -1;
    INDEX = -1;
    if (index < 1 || index >= _ac->rowCount()) return;
    _list->scrollTo(_ac->index(index), QAbstractItemView::EnsureVisible);
}

json::value Top::saveState() const {
    // Showing a list clears INDEX, so whatever it holds now was tapped in this one.
    return INDEX;
}

void Top::restoreState(const json::value& state) {
    _tapped = js::toInt32(state);
}

QString Top::labelFunc(const json::value& row) {
    return website::TopRow::label(row);
}

QIcon Top::iconFunc(const json::value& row) const {
    switch (website::TopRow::face(row)) {
    case website::TopRow::Face::FemaleHappy:
        return FEMALE_HAPPY;
    case website::TopRow::Face::MaleHappy:
        return MALE_HAPPY;
    case website::TopRow::Face::FemaleOffline:
        return FEMALE_OFFLINE;
    case website::TopRow::Face::MaleOffline:
        break;
    }
    return MALE_OFFLINE;
}

void Top::handleChange(const QModelIndex& index) {
    toolkit::Navigator* navigator = this->navigator();
    if (!navigator || !index.isValid()) return;
    INDEX = index.row();
    navigator->pushView<Profile>(_ac->row(index.row()));
}

void Top::handleSearch() {
    const QString text = _search->text();
    if (text.isEmpty()) {
        // An emptied search is no search: it does not come back after a visit to a profile.
        LOWER = QString();
        _ac->setFilter({});
    } else {
        // Not trimmed: a blank is searched for like any other character.
        LOWER = text.toLower();
        _ac->setFilter(&Top::filterNames);
    }
    _ac->refresh();
}

bool Top::filterNames(const json::value& row) {
    return website::TopRow::matches(row, LOWER);
}

} // namespace views

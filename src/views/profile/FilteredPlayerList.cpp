#include "views/profile/FilteredPlayerList.h"

#include "app/Texts.h"
#include "app/Util.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "views/common/PlayerDocument.h"
#include "views/common/RowList.h"
#include "views/profile/FilterRow.h"
#include "website/Request.h"
#include "website/documents/Document.h"

#include <QCheckBox>
#include <QListView>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <boost/json/array.hpp>

namespace views {

FilteredPlayerList::FilteredPlayerList(const QString& titleKey, const QString& documentPath, int rowRole,
                                       RowCollection::Prepare prepare, QWidget* parent)
    : DocumentView(UnusableAddress::Waits, parent), _ac(new RowCollection(rowRole, std::move(prepare), this)),
      _documentPath(documentPath) {
    bindTitle(this, titleKey);
    _ac->setFilter([this](const boost::json::value& row) { return passes(row); });

    _group = new FilterRow(this);
    _list = makeRowList(this, _ac);
    // The rows that pass the boxes now show from the first, wherever the list stood before.
    connect(_group, &FilterRow::changed, this, [this] {
        _ac->refresh();
        _list->scrollToTop();
    });
    _list->setObjectName(QStringLiteral("list"));
    _ac->followList(_list);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) handleChange(_ac->row(index.row()));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_group);
    layout->addWidget(_list, 1);
}

bool FilteredPlayerList::useShortLabels() const {
    return FilterRow::useShortLabels(_layoutState == PORTRAIT);
}

boost::json::value FilteredPlayerList::saveState() const {
    boost::json::array boxes;
    for (int i = 0; i < 3; ++i)
        boxes.emplace_back(_group->isChecked(i));
    return boxes;
}

void FilteredPlayerList::restoreState(const boost::json::value& state) {
    for (int i = 0; i < 3; ++i)
        if (const boost::json::value& checked = js::at(state, std::size_t(i)); checked.is_bool())
            _group->box(i)->setChecked(checked.get_bool());
    _ac->refresh();
}

void FilteredPlayerList::startLoading() {
    const QString id = playerId(data());
    if (id.isNull()) return;
    QNetworkRequest request(playerAddress(Util::MAIN_SITE() + _documentPath, id));
    prepareRequest(request);
    this->request()->get(request);
}

bool FilteredPlayerList::readDocument(const QByteArray& body) {
    std::optional<boost::json::value> document = website::parseDocument(body);
    std::optional<boost::json::array> rows = document ? website::takeListRows(*document) : std::nullopt;
    if (!rows) return false;
    // The new rows replace the old ones.
    _rows = std::move(*rows);
    _ac->setSource(&_rows);
    _ac->refresh();
    updateLabels();
    busy()->hide();
    return true;
}

void FilteredPlayerList::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    _layoutState = layoutStateFor(size());
    updateLabels();
}

} // namespace views

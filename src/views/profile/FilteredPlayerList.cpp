#include "views/profile/FilteredPlayerList.h"

#include "app/Texts.h"
#include "app/Util.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "views/common/PlayerDocument.h"
#include "views/profile/FilterRow.h"
#include "views/profile/RowFilter.h"
#include "website/Request.h"

#include <QCheckBox>
#include <QListView>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <boost/json/array.hpp>

namespace views {

FilteredPlayerList::FilteredPlayerList(const QString& titleKey, const QString& documentPath, QWidget* parent)
    : DocumentView(UnusableAddress::Waits, parent), _ac(new RowFilter(this)), _documentPath(documentPath) {
    bindTitle(this, titleKey);

    _group = new FilterRow(this);
    connect(_group, &FilterRow::changed, _ac, &RowFilter::refresh);
    _list = new QListView(this);
    _list->setObjectName(QStringLiteral("list"));
    _list->setModel(_ac);
    _list->setUniformItemSizes(false);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { handleChange(_ac->mapToSource(index)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_group);
    layout->addWidget(_list, 1);
}

void FilteredPlayerList::setSource(QAbstractItemModel* source) {
    _ac->setSourceModel(source);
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
    if (!handleComplete(body)) return false;
    busy()->hide();
    return true;
}

void FilteredPlayerList::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    _layoutState = layoutStateFor(size());
    updateLabels();
}

} // namespace views

#pragma once

#include "views/common/DocumentView.h"

#include <QNetworkRequest>
#include <QString>

class QAbstractItemModel;
class QListView;
class QModelIndex;

namespace views {

class FilterRow;
class RowFilter;

// What the player's recent games and the comments about the player share: a view pushed with the
// player's id that loads one list document of the website on activation (and closes the request
// on deactivation), shows a busy sign until the answer, three filter boxes above the list, and a
// list whose rows the boxes filter at once. A failed load or an unreadable answer pops the view;
// an id that is not a text of 3 or more characters, or an address that cannot be asked, loads
// nothing and leaves the busy sign turning until the player goes back.
class FilteredPlayerList : public DocumentView {
    Q_OBJECT
public:
    // Asks for the player's document, unless the view data is no usable id.
    void startLoading() override;

    // "portrait" while the view is taller than wide, else "landscape"; only the labels follow it.
    const QString& layoutState() const { return _layoutState; }

    FilterRow* group() const { return _group; }
    QListView* list() const { return _list; }
    // The rows shown: the loaded rows that pass the boxes.
    RowFilter* collection() const { return _ac; }

protected:
    // titleKey: the text key of the view's title; documentPath: the document's path and query up to
    // the id ("/cards-json.php?id=").
    FilteredPlayerList(const QString& titleKey, const QString& documentPath, QWidget* parent);

    // Headers of the document request beyond the address (the comments' cookie).
    virtual void prepareRequest(QNetworkRequest& request) const { Q_UNUSED(request) }
    // The answer's body; returns false when it cannot be read, which pops the view.
    virtual bool handleComplete(const QByteArray& body) = 0;
    // The player tapped a loaded row (an index of the source model).
    virtual void handleChange(const QModelIndex& sourceIndex) = 0;
    // Sets the filter boxes' labels for the layout state.
    virtual void updateLabels() = 0;

    // Hands the body to handleComplete; once it is read, the busy sign goes.
    bool readDocument(const QByteArray& body) final;
    // The boxes keep what the player set while a replay or a profile covers the list.
    boost::json::value saveState() const override;
    void restoreState(const boost::json::value& state) override;
    void resizeEvent(QResizeEvent* event) override;

    // The model of every loaded row; the list shows those that the filter of _ac lets through.
    void setSource(QAbstractItemModel* source);
    bool useShortLabels() const;

    RowFilter* _ac;
    FilterRow* _group;
    QListView* _list;

private:
    QString _documentPath;
    QString _layoutState = PORTRAIT;
};

} // namespace views

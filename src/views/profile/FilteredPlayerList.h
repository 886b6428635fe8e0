#pragma once

#include "views/common/DocumentView.h"
#include "views/lists/RowCollection.h"

#include <QNetworkRequest>
#include <QString>
#include <boost/json/value.hpp>

class QListView;
class QModelIndex;

namespace views {

class FilterRow;

// What the player's recent games and the comments about the player share: a view pushed with the
// player's id that loads one list document of the website on activation (and closes the request
// on deactivation), shows a busy sign until the answer, three filter boxes above the list, and a
// list whose rows the boxes filter at once (the rows that pass show from the first). A failed load
// or an unreadable answer pops the view; an id that is not a text of 3 or more characters, or an
// address that cannot be asked, loads nothing and leaves the busy sign turning until the player
// goes back.
//
// The view keeps the document's rows as they came; the list prepares what a row shows when it is
// shown, as the day's games do.
class FilteredPlayerList : public DocumentView {
    Q_OBJECT
public:
    // Asks for the player's document, unless the view data is no usable id.
    void startLoading() override;

    // "portrait" while the view is taller than wide, else "landscape"; only the labels follow it.
    const QString& layoutState() const { return _layoutState; }

    FilterRow* group() const { return _group; }
    QListView* list() const { return _list; }
    // Every loaded row, shown or not, as decoded.
    const boost::json::array& rows() const { return _rows.get_array(); }
    // The rows shown: the loaded rows that pass the boxes.
    RowCollection* collection() const { return _ac; }

protected:
    // titleKey: the text key of the view's title; documentPath: the document's path and query up to
    // the id ("/cards-json.php?id="); rowRole and prepare: the role under which a row reaches the
    // list's row renderer and what it gets there, prepared from the row when it is first shown.
    FilteredPlayerList(const QString& titleKey, const QString& documentPath, int rowRole,
                       RowCollection::Prepare prepare, QWidget* parent);

    // Headers of the document request beyond the address (the comments' cookie).
    virtual void prepareRequest(QNetworkRequest& request) const { Q_UNUSED(request) }
    // Whether a loaded row is shown with the boxes as they are.
    virtual bool passes(const boost::json::value& row) const = 0;
    // The player tapped a loaded row.
    virtual void handleChange(const boost::json::value& row) = 0;
    // Sets the filter boxes' labels for the layout state.
    virtual void updateLabels() = 0;

    // Takes the answer's rows, shows those that pass and relabels the boxes; false when the answer
    // cannot be read, which pops the view. Once it is read, the busy sign goes.
    bool readDocument(const QByteArray& body) final;
    // The boxes keep what the player set while a replay or a profile covers the list.
    boost::json::value saveState() const override;
    void restoreState(const boost::json::value& state) override;
    void resizeEvent(QResizeEvent* event) override;

    bool useShortLabels() const;

    RowCollection* _ac;
    FilterRow* _group;
    QListView* _list;

private:
    QString _documentPath;
    QString _layoutState = PORTRAIT;
    // The rows of the last answer read: an array, empty until then.
    boost::json::value _rows = boost::json::array();
};

} // namespace views

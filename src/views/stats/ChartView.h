#pragma once

#include "views/common/DocumentView.h"
#include "website/documents/StatsDocument.h"

#include <QString>
#include <vector>

class QBoxLayout;

namespace views {

// The frame of the seven statistics charts. A chart view is pushed with a player's id as its data;
// on activation it asks the website for that player's statistics document, shows the busy sign
// in the action bar until the document is there, and hands the document's rows to its chart. A
// failed request and a document that cannot be read close the view; leaving it closes the request.
//
// The title follows the language. The view is in the "portrait" state while it is taller than
// wide, else "landscape"; a view whose content changes with the state follows applyLayoutState.
class ChartView : public DocumentView {
    Q_OBJECT
public:
    // Starts the load of the view's document (on activation): localize(), then a request for the
    // player's document when the view data is a usable id. Without one nothing is asked and the
    // busy sign goes: the chart stays empty.
    void startLoading() override;

    // The cells each row of the document must have.
    virtual std::size_t cellsPerRow() const = 0;
    // Replaces what the chart shows with the document's rows (valid only during the call).
    virtual void showRows(const std::vector<website::StatsRow>& rows) = 0;

    QString layoutState() const { return _layoutState; }

protected:
    // stats: the document's address without the id; titleKey: the text key of the view's title.
    ChartView(const QString& stats, const QString& titleKey, QWidget* parent);

    // Sets the texts that the view's own code shows (series names, labels); runs on every activation.
    virtual void localize() {}
    // The state changed between portrait and landscape.
    virtual void applyLayoutState() {}

    // The view's content, top to bottom (the chart first), with no margins until the view sets them.
    QBoxLayout* content() const { return _content; }

    bool readDocument(const QByteArray& body) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _stats;
    QBoxLayout* _content;
    QString _layoutState = PORTRAIT;
};

} // namespace views

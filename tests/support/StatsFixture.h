#pragma once

// What the statistics chart suites (tst_stats, tst_statslegends) share: the seven chart views by
// their documents, a document's bytes, and the fixture that the suites derive from: the stand-in
// website with its fixture documents as the client's website, and for each case a shell stage
// with a stand-in for the profile that the charts are opened from.

#include "support/ShellStage.h"
#include "support/StandinWebsite.h"
#include "toolkit/View.h"

#include <QList>
#include <QString>
#include <boost/json/value.hpp>
#include <memory>

namespace stats {

// The seven views: how to build one, the path of its document, the "title" it asks for (none
// for money and matches) and the cells of each row.
struct ViewCase {
    const char* name;
    toolkit::ViewFactory factory;
    QString path;
    QString title;
    int cells;
};

const QList<ViewCase>& viewCases();

QByteArray document(const boost::json::value& v);

} // namespace stats

class StatsFixture {
protected:
    // In initTestCase: the website listens, with its fixture documents, as the client's website;
    // the client's texts; views change at once.
    void startSuite();
    // In init: a fresh stage with the profile's stand-in on it, and a website that has been asked
    // nothing and holds no scripted reply.
    void startCase();
    // In cleanup: the stage closed, and the device a desktop again.
    void endCase();

    // Opens a chart view for the player id over the profile; the view, when it is a V.
    template <class V> V* push(const boost::json::value& id) {
        return push<V>(id, [] { return new V; });
    }
    template <class V> V* push(const boost::json::value& id, const toolkit::ViewFactory& factory) {
        _stage->navigator->pushView(factory, id, toolkit::Transition::None);
        return qobject_cast<V*>(_stage->navigator->activeView());
    }

    StandinWebsite _site;
    std::unique_ptr<shell::Stage> _stage;
};

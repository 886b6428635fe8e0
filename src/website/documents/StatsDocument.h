#pragma once

// The statistics documents of the chart views: a table in the shape of a Google Visualization
// DataTable, {"rows": [{"c": [{"v": value}, …]}, …]}. Only "rows", "c" and "v" are read.

#include <QString>
#include <boost/json/value.hpp>
#include <cstddef>
#include <optional>
#include <vector>

namespace website {

// One row: the "v" of each cell read, in column order; null where a cell has no "v". The pointers
// point into the document, which must outlive the row.
using StatsRow = std::vector<const boost::json::value*>;

// The first `cells` cells of every row, in row order. No "rows" (or "rows" null) is a table without
// rows; "rows" an object gives its values as the rows, in document order. Nothing when the table
// cannot be read: the document is not an object, "rows" is neither an array nor an object, or a row
// is not an object, its "c" is not an array, holds fewer than `cells` cells, or one of them is not
// an object. A cell without "v" is no failure: its value is missing.
std::optional<std::vector<StatsRow>> readStatsRows(const boost::json::value& document, std::size_t cells);

// A cell's value as the charts read it: its text (a number as its shortest decimal text; empty when
// the value is missing or null; clipped to toolkit::MAX_SHOWN, since a week's label, a wedge's label
// or a legend's name is a few words) and its number (text read as a number; NaN when missing).
QString statsText(const boost::json::value* v);
double statsNumber(const boost::json::value* v);

} // namespace website

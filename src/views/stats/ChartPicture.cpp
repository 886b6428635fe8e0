#include "views/stats/ChartPicture.h"

#include <cmath>

namespace views {

QSize ChartPicture::pixels(QSizeF size, qreal ratio) {
    // A product that is whole but for the rounding of its factors stays that whole number.
    const auto cover = [ratio](qreal units) { return int(std::ceil(units * ratio - 1e-6)); };
    return {cover(size.width()), cover(size.height())};
}

} // namespace views

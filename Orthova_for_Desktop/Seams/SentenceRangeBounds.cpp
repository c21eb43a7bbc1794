// SentenceRange::bounds() lives apart from the type: it asks the checker, which carries
// sentence ranges itself.
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"

namespace Orthova {

QList<QRectF> SentenceRange::bounds() {
    if (!cachedBounds)
        cachedBounds = Checker::shared()->boundsForSentenceRange(*this);
    return *cachedBounds;
}

}  // namespace Orthova

#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"

#include "Orthova_for_Desktop/Seams/Checker.h"

namespace Orthova {

UnderlineModel::UnderlineModel(const std::shared_ptr<Checker> &checker, QObject *parent) : QObject(parent) {
    // A new parse or sentences leave the placed proposals as they are: nothing to lay out again.
    checker->outcome().subscribe(this, [this](const CheckOutcome &outcome) {
        Placed placed{outcome.correctionProposals, outcome.visibleFrame};
        if (m_placed == placed)
            return;
        m_placed = placed;
        placedChanged(placed);
    });
}

void UnderlineModel::placedChanged(const Placed &placed) {
    if (placed.proposals.isEmpty()) {
        // A pause or a disabled application must take the underlines away at once.
        m_debouncer.cancel();
        if (!underlines.value().isEmpty())
            underlines.set({});
        return;
    }
    m_debouncer.call([this, placed] { underlines.set(underlinesFor(placed.proposals, placed.visibleFrame)); });
}

}  // namespace Orthova

#include "moc_UnderlineModel.cpp"

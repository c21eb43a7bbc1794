#include "TNExperimentation/impl/VersionComparison.h"

#include "TNExperimentation/impl/DecimalInteger.h"

#include <QList>

namespace TNExperimentation {

namespace {
QList<qint64> numericPieces(QStringView version) {
    QList<qint64> pieces;
    for (const QStringView piece : version.split(u'.', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> number = parseDecimalInteger(piece))
            pieces.append(*number);
    }
    return pieces;
}
}  // namespace

std::strong_ordering compareVersions(QStringView left, QStringView right) {
    const QList<qint64> leftPieces = numericPieces(left);
    const QList<qint64> rightPieces = numericPieces(right);
    for (qsizetype index = 0; index < std::max(leftPieces.size(), rightPieces.size()); ++index) {
        const qint64 leftPiece = leftPieces.value(index, 0);
        const qint64 rightPiece = rightPieces.value(index, 0);
        if (leftPiece != rightPiece)
            return leftPiece <=> rightPiece;
    }
    return std::strong_ordering::equal;
}

}  // namespace TNExperimentation

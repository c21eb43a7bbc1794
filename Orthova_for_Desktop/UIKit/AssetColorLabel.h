#pragma once

#include <QLabel>
#include <QString>

class QFont;

namespace Orthova {

// A plain-text label in a font and an asset colour; the colour is read while painting, so the
// label follows the appearance. Main thread.
class AssetColorLabel : public QLabel {
public:
    AssetColorLabel(const QString &text, const QFont &font, QString colorName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_colorName;
};

}  // namespace Orthova

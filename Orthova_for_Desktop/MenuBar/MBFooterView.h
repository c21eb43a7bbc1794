#pragma once

#include "Orthova_for_Desktop/MenuBar/impl/HeartTapCounter.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace Orthova {

// The popover's last row, "Made with ❤️ by Orthova"; five taps in a row on the heart switch the
// debug mode, which the heart shows in blue. Main thread.
class MBFooterView : public QWidget {
public:
    explicit MBFooterView(QWidget *parent = nullptr);

    // The heart for the debug mode.
    static QString heart(bool isInDebugMode);

    QLabel *heartLabel() const { return m_heart; }
    // A tap on the heart at the task clock's time.
    void tapHeart();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDebugMode();

    QLabel *m_heart;
    HeartTapCounter m_taps;
};

}  // namespace Orthova

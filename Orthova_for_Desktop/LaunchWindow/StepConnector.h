#pragma once

#include <QWidget>

namespace Orthova {

// The line between two step markers: the selected colour once the step before it is finished,
// grey otherwise. Main thread.
class StepConnector : public QWidget {
public:
    explicit StepConnector(bool isFinished, QWidget *parent = nullptr);

    bool isFinished() const { return m_isFinished; }
    QString colorName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isFinished;
};

}  // namespace Orthova

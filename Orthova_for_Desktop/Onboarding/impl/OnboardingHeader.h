#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace Orthova {

// A page's headline and the explanation under it, both wrapping.
class OnboardingHeader final : public QWidget {
public:
    OnboardingHeader(const QString &headline, const QString &description, QWidget *parent = nullptr);

    QLabel *headline() const { return m_headline; }
    QLabel *description() const { return m_description; }

private:
    QLabel *m_headline;
    QLabel *m_description;
};

}  // namespace Orthova

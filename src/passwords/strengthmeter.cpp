/*
 * Shows the rating of a password as a bar and a text, both refreshed by `setPassword`, which the
 * constructor also calls to begin in the empty state.
 */
#include "passwords/strengthmeter.h"

#include "passwords/strength.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

StrengthMeter::StrengthMeter(QWidget *parent) : QWidget(parent)
{
    setObjectName("strengthMeter");
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("strengthBar");
    // Matches the score's range, 0 to 4, so the score is the bar's value unchanged.
    m_bar->setRange(0, 4);
    m_bar->setTextVisible(false);
    m_bar->setMaximumWidth(90);
    m_bar->setMaximumHeight(12);
    m_text = new QLabel(this);
    m_text->setObjectName("strengthText");
    lay->addWidget(m_bar);
    lay->addWidget(m_text, 1);
    setPassword(QString());
}

QString StrengthMeter::text() const
{
    return m_text->text();
}

void StrengthMeter::setPassword(const QString &password)
{
    // An empty box shows no verdict at all. A score of 0 also leaves the bar empty, so the words
    // are what tells a very weak or unrated password from no input.
    if (password.isEmpty()) {
        m_bar->setValue(0);
        m_text->clear();
        m_bar->setAccessibleName(QString());
        return;
    }
    const Strength::Estimate e = Strength::estimate(password);
    m_bar->setValue(e.score);
    const QString words = Strength::describe(e);
    m_text->setText(words);
    // Read out as the words, never the password.
    m_bar->setAccessibleName(tr("Надёжность пароля: %1").arg(words));
}

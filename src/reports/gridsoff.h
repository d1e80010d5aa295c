#pragma once
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Reports {
// Disables the grids for the run and enables them again on every way out; the one that had
// the keyboard focus gets it back (a disabled widget loses it for good).
class GridsOff
{
public:
    explicit GridsOff(const QList<QWidget *> &w)
    {
        QWidget *focus = QApplication::focusWidget();
        for (QWidget *x : w) {
            if (!x)
                continue;
            m_w << x;
            if (focus && (focus == x || x->isAncestorOf(focus)))
                m_focus = focus;
            x->setEnabled(false);
        }
    }
    ~GridsOff()
    {
        for (QWidget *x : std::as_const(m_w))
            if (x)
                x->setEnabled(true);
        if (m_focus && m_focus->isEnabled())
            m_focus->setFocus(Qt::OtherFocusReason);
    }
    GridsOff(const GridsOff &) = delete;
    GridsOff &operator=(const GridsOff &) = delete;

private:
    QList<QPointer<QWidget>> m_w;
    QPointer<QWidget> m_focus;
};
}

#pragma once
#include <QLineEdit>

#include <functional>

// A password shown in the clear that leaves the box only through the vault's own clipboard:
// a selection is never exported to the X primary selection, dragged out, or copied as plain
// text; Ctrl+C, Ctrl+X and the menu's "copy" hand it to `onCopy` (the secret clipboard,
// which marks it and takes it back).
class SecretLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SecretLineEdit(QWidget *parent = nullptr);
    void setOnCopy(std::function<void(const QString &)> onCopy) { m_onCopy = std::move(onCopy); }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void copySelected(bool cut);
    // A primary selection holding part of this box's text while this program owns it (an
    // export by a path of the toolkit not covered above) is taken back at once.
    void guardSelection();

    std::function<void(const QString &)> m_onCopy;
};

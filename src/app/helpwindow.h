#pragma once
#include <QDialog>

class QListWidget;
class QTextBrowser;

// The user guide shipped inside the program: its contents on the left, the text on the
// right. Needs no browser.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    QListWidget *contents() const { return m_contents; }
    QTextBrowser *browser() const { return m_browser; }
    // Opens the guide at a chapter ("notebook", "backup", …); empty: at the top.
    void showChapter(const QString &anchor = QString());
    // The guide in the interface language.
    static QString guideFile();

private:
    QListWidget *m_contents;
    QTextBrowser *m_browser;
};

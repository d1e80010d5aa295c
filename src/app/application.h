#pragma once
#include <QApplication>

// The application object: an error a handler does not catch ends that handler, its text
// is shown in the standard error box, and the program goes on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

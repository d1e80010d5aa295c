/*
 * Runs the database rebuild from a dialog and shows its progress. runOptimisation() asks first,
 * then closes the datasets, calls Rebuild::run(), reports the result, opens the datasets again and
 * emits reopened(). Closing comes first because the rebuild swaps the file under any open
 * connection, and an error from the rebuild does not stop the reopening.
 */
#include "store/repair.h"

#include "platform/messagebox.h"
#include "store/database.h"
#include "store/rebuild.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Repair::Repair(DataBase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName("Repair");
    setWindowTitle(tr("Оптимизация и реорганизация базы данных"));
    auto *lay = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Прогресс выполнения"), this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("progress");
    m_bar->setRange(0, 100);
    m_bar->setFormat("%p%");
    m_bar->setValue(0);
    label->setBuddy(m_bar);
    lay->addWidget(label);
    lay->addWidget(m_bar);
    auto *buttons = new QHBoxLayout;
    m_run = new QPushButton(tr("Выполнить"), this);
    m_run->setObjectName("run");
    auto *close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName("close");
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    lay->addLayout(buttons);
    connect(m_run, &QPushButton::clicked, this, &Repair::runOptimisation);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(380, 130);
}

void Repair::showEvent(QShowEvent *e)
{
    m_bar->setValue(0);
    QDialog::showEvent(e);
}

void Repair::runOptimisation()
{
    // A refusal leaves before anything is closed, and reopened() is not emitted.
    if (!Msg::warning(tr("Будет выполнена оптимизация и реорганизация базы данных. Продолжить?")))
        return;
    const QString file = m_db.file();
    m_db.closeAll();
    QString err;
    try {
        err = Rebuild::run(file, [this](int pct) {
            // Events are run so that the bar repaints during the blocking call; user input is held
            // back, so no click can start a second run or close the dialog.
            m_bar->setValue(pct);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &e) {
        // An exception becomes text like a returned error, so control still reaches openAll().
        err = QString::fromUtf8(e.what());
    }
    if (!err.isEmpty())
        Msg::error(err);
    else
        Msg::info(tr("Оптимизация и реорганизация успешно завершены."));
    m_bar->setValue(0);
    // Reopened in every case; each dataset keeps the statement it had.
    try {
        m_db.openAll();
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    // Sent even after openAll() failed, so a receiver can't take it as proof of open datasets.
    emit reopened();
}

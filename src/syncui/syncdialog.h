#pragma once
#include "sync/syncengine.h"

#include "syncui/syncconfig.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class SyncThread;

// "Синхронизация": the server, the user and the password; "Проверить" finds the collections
// on a thread of its own (the window answers meanwhile, and the search can be stopped), and
// for each of the notebook, the reminders and the addresses the user picks one found, a new
// one (made on the server when the dialog is closed with "OK") or none.
class SyncDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SyncDialog(QWidget *parent = nullptr);
    ~SyncDialog() override;

    // [Sync] into the fields (each opening).
    void load();
    // "Проверить".
    void check();
    // "OK": the new collections made, the password kept, [Sync] written, the dialog closed.
    void save();
    // "Прервать": the answer of the search or the save in progress is not waited for.
    void stop();
    bool working() const { return m_working; }

    QLineEdit *serverBox() const { return m_server; }
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QSpinBox *everyBox() const { return m_every; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *okButton() const { return m_ok; }
    QComboBox *choice(SyncTarget::Data data) const { return m_rows[data].choice; }
    QLineEdit *newName(SyncTarget::Data data) const { return m_rows[data].name; }
    // The entries of a choice list: none, a new one, then the collections (their addresses).
    static constexpr int kNone = 0, kNew = 1;

signals:
    // A search ended: found, failed (told in a box) or stopped.
    void checked(bool found);
    void saved();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    struct Row {
        QComboBox *choice = nullptr;
        QLineEdit *name = nullptr;
    };
    struct Found;
    SyncConfig fields() const;
    void setWorking(bool on, const QString &what = {});
    void fillChoices(const QList<DavCollection> &collections);
    void offer(SyncTarget::Data data, const QList<DavCollection> &collections, const QUrl &chosen);
    QUrl chosen(SyncTarget::Data data) const;
    // The certificate refused: the user may trust it, and then it is asked again.
    bool trustCertificate(const DavError &e);
    SyncThread &thread();
    void abandonThread();

    QLineEdit *m_server, *m_user, *m_password;
    QSpinBox *m_every;
    QPushButton *m_check, *m_stop, *m_ok, *m_cancel;
    QProgressBar *m_busy;
    QLabel *m_what;
    Row m_rows[3];
    QByteArray m_fingerprint;
    SyncThread *m_thread = nullptr;
    int m_attempt = 0; // an answer of an earlier attempt (stopped) is dropped
    // Set when the search is stopped: its request in flight is given up, so the thread ends soon.
    std::shared_ptr<std::atomic_bool> m_stopSearch;
    bool m_working = false;
};

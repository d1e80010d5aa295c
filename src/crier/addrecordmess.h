#pragma once
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QTime>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// The message editor: adds a reminder message to Rirur or changes the current one of
// `Mess`. Created once and reused; every opening prepares it again from its mode.
class AddRecordMess : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Edit, FromNotebook, FromAddress };
    static constexpr int kTextLimit = 254; // Rirur.Message

    explicit AddRecordMess(QWidget *parent = nullptr);
    // The program's one editor (owned by the main window once there is one).
    static AddRecordMess *instance();

    // Each checks its source, prepares the dialog and runs it modally; false when the
    // source was empty and the dialog did not open.
    bool openAdd();
    bool openEdit();               // the current row of `Mess`
    bool openFromNotebookRecord(); // the current row of `Recs`
    bool openFromAddress();        // the current row of `ABook`

    Mode mode() const { return m_mode; }
    void setMode(Mode m) { m_mode = m; }
    // Fills the inputs from the mode and the rows it reads (done by every opening).
    void prepare();
    // "Применить": true when a row was written.
    bool apply();
    // The IDRecord of the last row written.
    qint64 lastId() const { return m_lastId; }

    // Opens a date input's calendar as a click on its arrow would (Space on the input).
    static void dropDownCalendar(QDateEdit *edit);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int kind() const;
    void setKind(int kind);
    void setListsFrom(const QDate &d);
    void updateEnabled();
    // A character typed into the date or time box at its cursor; false leaves it to the box.
    bool typeOver(QDateTimeEdit *box, QChar c);
    void chooseSoundFile();
    void playSound();
    bool runIfSource(Mode m, const char *dataset, bool refuseAsError);

    Mode m_mode = Mode::Add;
    qint64 m_editId = -1;
    qint64 m_lastId = -1;
    QPointer<QWidget> m_focus;
    QObject *m_typedIn = nullptr; // the date or time box the last digit went to
    int m_typedSection = -1;      // its field before that digit

    QDateEdit *m_date;
    QTimeEdit *m_time;
    QButtonGroup *m_kinds;
    QRadioButton *m_kindButtons[5];
    QComboBox *m_weekday, *m_monthDay, *m_yearDay, *m_month;
    QGroupBox *m_soundGroup;
    QRadioButton *m_soundStandard, *m_soundPersonal;
    QLineEdit *m_soundFile;
    QPushButton *m_browse, *m_play;
    QPlainTextEdit *m_text;
    QPushButton *m_apply, *m_cancel;
};

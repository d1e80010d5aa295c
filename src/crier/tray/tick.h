#pragma once
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

// The keys of section Rirur that this program reads, with its own defaults.
struct RirurSettings {
    bool onstart = true;
    bool conexit = false;
    bool onsound = true;
    bool ontip = true;
    QString fsound; // the default sound file until the file names one
    RirurSettings();
    // A missing key keeps its default; a missing fsound keeps the value held before.
    void read(const QString &iniFile);
};

// One look for the messages due in the current minute. Holds the database connection only
// while it reads the due rows, so the main program may rebuild or restore between ticks.
class RirurTick : public QObject
{
    Q_OBJECT
public:
    enum class Result {
        Ended,   // onstart is off: the program ends
        Off,     // the display switch is off: nothing asked
        Skipped, // an earlier tick still shows its messages
        Failed,  // the database could not be read; the error was shown
        Done,    // every due message (none, perhaps) was shown
    };

    explicit RirurTick(QObject *parent = nullptr); // reads the settings at once
    Result run();

    void readSettings();
    const RirurSettings &settings() const { return m_settings; }
    void setDisplayOn(bool on) { m_displayOn = on; }
    bool displayOn() const { return m_displayOn; }
    bool busy() const { return m_busy; }
    int queriesRun() const { return m_queries; }

    static const char *const kTitle; // "Сообщение глашатая"

signals:
    void endRequested();

private:
    RirurSettings m_settings;
    bool m_displayOn = true;
    bool m_busy = false;
    int m_queries = 0;
    // The 59-second timer gives some minutes two ticks: what one showed the other leaves out.
    QDateTime m_shownMinute;
    QSet<qint64> m_shownInMinute;
};

#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;

// Fills an RTF template from an ordered list of data sources and writes the result.
//
// Template notation: tags are plain ASCII text in the RTF, written without formatting
// inside a tag (an editor that splits a tag with control words breaks it):
//
//   [[Source.Field]]        the field's value in the source's current row: the row of the
//                           innermost scan over that source, or, outside every scan over
//                           it, the row the source stands on (no row: empty text)
//   [[scan Source]] ... [[endscan]]
//                           the enclosed RTF once for each row of the source; scans nest,
//                           and are numbered from 1 in the order their opening tags appear
//
// A source's rows are counted when its scan starts, after the record event of the
// enclosing scan's row, so the event may reopen an inner source for the current row.
// Values are written as RTF text, never as RTF code: backslashes, braces and every
// non-ASCII character are escaped, and a tag right after a control word ("\b[[X.Y]]") gets
// a space before its value, so no value can change the document's structure.
// Dates are written dd.MM.yyyy and booleans as "True" and "False".
class RtfOut;

class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual bool hasField(const QString &field) const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;

    // A field's position for writeValue(), resolved once per tag; -1 for an unknown field.
    // The defaults go by name through hasField() and value(); a source that can write its
    // values faster overrides both.
    virtual int fieldIndex(const QString &field) const;
    virtual void writeValue(RtfOut &out, int row, int field) const;

private:
    mutable QStringList m_named; // the fields the defaults resolved, by position
};

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) { }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The document as it is made: RTF code from the template copied as it is, values written
// as RTF text. With a device the text goes there in pieces of a few megabytes, written on
// a thread of their own while the next piece is made (the device is not touched by anyone
// else until flush() returns or the object is gone); without one it stays in memory for
// take().
class RtfOut
{
public:
    explicit RtfOut(QIODevice *device = nullptr);
    ~RtfOut();
    RtfOut(const RtfOut &) = delete;
    RtfOut &operator=(const RtfOut &) = delete;

    void raw(const char *p, qsizetype n);
    void raw(const QByteArray &b) { raw(b.constData(), b.size()); }
    // A text as RTF text: backslashes and braces escaped, new lines and tabs as their
    // control words, other control characters dropped, everything beyond ASCII as \uN
    // (UTF-16 code units, so characters beyond the Basic Multilingual Plane become their
    // surrogate pair) inside a group "{\uc0 ...}" of the text's own, so that no fallback
    // character is needed and the template's skip count does not matter. The UTF-8 form
    // writes the same for the same text; a byte that is not part of a valid UTF-8
    // sequence is written as U+FFFD.
    void text(QStringView s);
    void utf8(const char *p, qsizetype n);
    // Writes everything to the device and waits for it; throws ReportError with the
    // device's error text (also for an earlier piece that failed).
    void flush();
    // Everything written so far (without a device).
    QByteArray take();

private:
    char *room(qsizetype n);
    void ship(); // hands the buffer to the writer and goes on with an empty one
    struct Writer;

    QIODevice *m_device;
    QByteArray m_buf;
    qsizetype m_used = 0;
    std::unique_ptr<Writer> m_writer;
};

class RtfFiller
{
public:
    // Called for each record of each scan, before the record's section is filled.
    using RecordEvent = std::function<void(int scan, int row)>;

    void setTemplateFile(const QString &path) { m_template = path; }
    void setOutputFile(const QString &path) { m_output = path; }
    QString templateFile() const { return m_template; }
    QString outputFile() const { return m_output; }
    void setRecordEvent(RecordEvent e) { m_event = std::move(e); }

    // Reads the template, fills it and writes the output (replacing an existing one only
    // with a complete new file). Throws ReportError with a Russian text.
    void run(const QList<const ReportSource *> &sources) const;
    // The filled document for a template text (run() without the files).
    QByteArray fill(const QByteArray &templ, const QList<const ReportSource *> &sources) const;

    // A value as RTF text.
    static QByteArray escape(const QString &text);
    static QString format(const QVariant &v);

private:
    QString m_template, m_output;
    RecordEvent m_event;
};

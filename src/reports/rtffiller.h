#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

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
// non-ASCII character are escaped, so no value can change the document's structure.
// Dates are written dd.MM.yyyy and booleans as "True" and "False".
class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual bool hasField(const QString &field) const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
};

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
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

#pragma once
#include <QString>
#include <stdexcept>

// An engine error: the handler that meets it ends and its text is shown in the error box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};
